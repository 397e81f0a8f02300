/*
 * Builds and wires the main window. BuildControls lays out the Project tab (project-file box, five
 * item lists, include list, options), the Template tab (template popup and variable list) and a
 * bottom row with a progress bar and the Preview and Generate/Export buttons. It then connects
 * signals and registers menu commands by name. Most user actions end in a handler that only calls
 * SetDirty(true). One constructor sets up a new document with default variables and every include
 * row ticked; the other reads a document file and rejects the window when no file path results.
 */
#include "mainwindow/win_main.h"

#include "app/App.h"
#include "model/rbProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <QVBoxLayout>

namespace {

// Both the starting size and the smallest size the window allows.
constexpr int kWidth = 700;
constexpr int kHeight = 540;

// The twelve fixed rows of the include list: kind, scope, how the scope reads in modules.
const char* const kIncludeRows[12][3] = {
    {"Constants", "Public", "[Global]"},     {"Constants", "Protected", "[Public]"},
    {"Constants", "Private", ""},            {"Events", "", ""},
    {"Menu Handlers", "", ""},               {"Methods", "Public", "[Global]"},
    {"Methods", "Protected", "[Public]"},    {"Methods", "Private", ""},
    {"New Events", "", ""},                  {"Properties", "Public", "[Global]"},
    {"Properties", "Protected", "[Public]"}, {"Properties", "Private", ""},
};

// The user variables of a new document, in order.
const char* const kDefaultVars[] = {"Title", "NavTop", "Heading1", "Header", "Footer", "NavBottom"};

// Neither default nor auto-default, so Enter in a field presses no button of the window.
QPushButton* MakeButton(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* MakeLabel(const char* name, const char* caption, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

// Tabs a little narrower than the style's, so that the five item pages fit
// beside the include list at the window's smallest width.
class CompactTabStyle : public QProxyStyle {
public:
    // Caps the horizontal padding of a tab at 12 pixels: a style value of 20 becomes 12 and one of
    // 8 stays 8. Every other metric passes through unchanged.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::min(value, 12) : value;
    }
};

velmora::ItemListBox* MakeItemList(const char* name, QWidget* parent) {
    auto* l = new velmora::ItemListBox(true, true, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

}  // namespace

// ---- construction ----

win_main::win_main() {
    // The controls are built, and shown by BuildControls, before HandleOpen runs.
    BuildControls();
    HandleOpen();
    pc = std::make_unique<PartsControl>();
    if (pop_template_->count() > 0) {
        // Signals are blocked, so choosing the first template does not mark the document changed.
        const QSignalBlocker quiet(pop_template_);
        pop_template_->setCurrentIndex(0);
    }
    // Each default name goes into both vars and lb_vars_, in the same order, so the rows and the
    // entries line up.
    for (const char* name : kDefaultVars) {
        vars.Set(name, "");
        lb_vars_->AddRow(name);
    }
    for (int row = 0; row < lb_includes_->RowCount(); ++row) lb_includes_->SetChecked(row, true);
    // This comes last, so the setup above leaves the document marked unchanged.
    SetDirty(false);
}

win_main::win_main(const QString& documentFile) {
    BuildControls();
    HandleOpen();
    show();
    pc = std::make_unique<PartsControl>();
    // documentBeingRead holds the absolute path only while LoadFromFile runs, and is empty again
    // afterwards.
    documentBeingRead = QFileInfo(documentFile).absoluteFilePath();
    LoadFromFile(documentFile);
    documentBeingRead.clear();
    // A file that could not be read leaves no empty window behind.
    if (!IsClosed() && GetFilePath().isEmpty()) RejectDocument();
}

win_main::~win_main() = default;

void win_main::BuildControls() {
    setWindowTitle(QStringLiteral("Untitled"));
    resize(kWidth, kHeight);
    // The window never shrinks below its starting size of 700 by 540.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(32000, 32000);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(8, 6, 8, 8);
    // Project is page 0 and Template is page 1, and the Project page is current at start.
    MainTabPanel_ = new QTabWidget(central);
    MainTabPanel_->setObjectName(QStringLiteral("MainTabPanel"));
    MainTabPanel_->addTab(BuildProjectTab(), QStringLiteral("Project"));
    MainTabPanel_->addTab(BuildTemplateTab(), QStringLiteral("Template"));
    MainTabPanel_->setCurrentIndex(0);
    // The tab panel takes all spare height, while the bottom row keeps its natural height.
    outer->addWidget(MainTabPanel_, 1);
    outer->addWidget(BuildBottomRow());
    setCentralWidget(central);

    cm_items_ = new QMenu(this);
    cm_items_->setObjectName(QStringLiteral("cm_items"));
    // Triggered actions are passed on by their caption, so these texts are what cm_items_Action
    // and cm_path_Action receive.
    for (const char* row : {"Check All", "Check None", "Check Documented"})
        cm_items_->addAction(QString::fromUtf8(row));
    cm_path_ = new QMenu(this);
    cm_path_->setObjectName(QStringLiteral("cm_path"));
    for (const char* row : {"Choose File...", "Reload"}) cm_path_->addAction(QString::fromUtf8(row));

    ConnectHandlers();
    AddMenuHandlers();
    // Showing the window here puts it on screen before HandleOpen runs in either constructor.
    show();
}

QWidget* win_main::BuildProjectTab() {
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);

    gb_projectfile_ = new velmora::DropGroupBox(QStringLiteral("RB XML Project File:"), "xml", tab);
    gb_projectfile_->setObjectName(QStringLiteral("gb_projectfile"));
    auto* boxLayout = new QVBoxLayout(gb_projectfile_);
    st_path_ = MakeLabel("st_path", "", gb_projectfile_);
    st_path_->setWordWrap(true);
    st_path_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for two lines of a wrapped path, even while the label is empty.
    st_path_->setMinimumHeight(2 * st_path_->fontMetrics().lineSpacing());
    st_path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The path text is drawn in black whatever the style's palette gives.
    QPalette black = st_path_->palette();
    black.setColor(QPalette::WindowText, QColor(0, 0, 0));
    st_path_->setPalette(black);
    boxLayout->addWidget(st_path_);
    grid->addWidget(gb_projectfile_, 0, 0, 1, 2);

    ItemsTabPanel_ = new QTabWidget(tab);
    ItemsTabPanel_->setObjectName(QStringLiteral("ItemsTabPanel"));
    auto* tabStyle = new CompactTabStyle;
    // The proxy style is parented to the tab widget, so it is deleted with it; setStyle on the bar
    // does not take ownership.
    tabStyle->setParent(ItemsTabPanel_);
    ItemsTabPanel_->tabBar()->setStyle(tabStyle);
    lb_classes_ = MakeItemList("lb_classes", ItemsTabPanel_);
    lb_interfaces_ = MakeItemList("lb_interfaces", ItemsTabPanel_);
    lb_modules_ = MakeItemList("lb_modules", ItemsTabPanel_);
    lb_windows_ = MakeItemList("lb_windows", ItemsTabPanel_);
    lb_menus_ = MakeItemList("lb_menus", ItemsTabPanel_);
    ItemsTabPanel_->addTab(lb_classes_, QStringLiteral("Classes"));
    ItemsTabPanel_->addTab(lb_interfaces_, QStringLiteral("Interfaces"));
    ItemsTabPanel_->addTab(lb_modules_, QStringLiteral("Modules"));
    ItemsTabPanel_->addTab(lb_windows_, QStringLiteral("Windows"));
    ItemsTabPanel_->addTab(lb_menus_, QStringLiteral("Menus"));
    ItemsTabPanel_->setCurrentIndex(0);
    grid->addWidget(ItemsTabPanel_, 1, 0);

    auto* includeColumn = new QVBoxLayout;
    auto* includeLabels = new QHBoxLayout;
    StaticText5_ = MakeLabel("StaticText5", "Include:", tab);
    StaticText2_ = MakeLabel("StaticText2", "[in Modules]", tab);
    StaticText2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    includeLabels->addWidget(StaticText5_);
    includeLabels->addStretch(1);
    includeLabels->addWidget(StaticText2_);
    includeColumn->addLayout(includeLabels);
    // One width fraction per column of kIncludeRows; the three add up to 1.0.
    lb_includes_ = new velmora::ColumnListBox({0.44, 0.38, 0.18}, tab);
    lb_includes_->setObjectName(QStringLiteral("lb_includes"));
    // Row r of lb_includes_ is row r of kIncludeRows, and all twelve are added in that order.
    for (const auto& row : kIncludeRows)
        lb_includes_->AddRow({QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2])});
    // Fixed at 318 pixels, so the item tabs in column 0 take the rest of the width.
    lb_includes_->setFixedWidth(318);
    // Tall enough that all twelve rows show at once.
    lb_includes_->setMinimumHeight(lb_includes_->HeightForAllRows());
    includeColumn->addWidget(lb_includes_, 1);
    grid->addLayout(includeColumn, 1, 1);

    cb_ignore_nodocs_ = new QCheckBox(QStringLiteral("Ignore items without documentation"), tab);
    cb_ignore_nodocs_->setObjectName(QStringLiteral("cb_ignore_nodocs"));
    cb_ignore_nodocs_->setChecked(false);
    grid->addWidget(cb_ignore_nodocs_, 2, 0, Qt::AlignLeft);

    auto* markerRow = new QHBoxLayout;
    markerRow->setSpacing(6);
    StaticText3_ = MakeLabel("StaticText3", "Special Marker:", tab);
    ef_marker_ = new QLineEdit(QStringLiteral("']"), tab);
    ef_marker_->setObjectName(QStringLiteral("ef_marker"));
    ef_marker_->setMaxLength(32767);
    markerRow->addStretch(1);
    markerRow->addWidget(StaticText3_);
    markerRow->addWidget(ef_marker_);
    ef_marker_->setFixedWidth(110);
    grid->addLayout(markerRow, 2, 1);

    // Column 0 and row 1 take all spare space, so the item lists grow with the window.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    return tab;
}

QWidget* win_main::BuildTemplateTab() {
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);

    auto* templateRow = new QHBoxLayout;
    StaticText1_ = MakeLabel("StaticText1", "Template:", tab);
    pop_template_ = new QComboBox(tab);
    pop_template_->setObjectName(QStringLiteral("pop_template"));
    pop_template_->setMinimumWidth(260);
    pop_template_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    b_refresh_ = MakeButton("b_refresh", "Refresh", tab);
    templateRow->addWidget(StaticText1_);
    templateRow->addWidget(pop_template_);
    templateRow->addWidget(b_refresh_);
    templateRow->addStretch(1);
    column->addLayout(templateRow);

    GroupBox4_ = new QGroupBox(QStringLiteral("Vars"), tab);
    GroupBox4_->setObjectName(QStringLiteral("GroupBox4"));
    auto* varsLayout = new QHBoxLayout(GroupBox4_);
    lb_vars_ = new velmora::ItemListBox(false, true, GroupBox4_);
    lb_vars_->setObjectName(QStringLiteral("lb_vars"));
    varsLayout->addWidget(lb_vars_, 1);
    auto* buttons = new QVBoxLayout;
    b_new_ = MakeButton("b_new", "New", GroupBox4_);
    b_edit_ = MakeButton("b_edit", "Edit", GroupBox4_);
    b_delete_ = MakeButton("b_delete", "Delete", GroupBox4_);
    // Edit and Delete start disabled; lb_vars_Change turns them on once a row is selected.
    b_edit_->setEnabled(false);
    b_delete_->setEnabled(false);
    buttons->addWidget(b_new_);
    buttons->addWidget(b_edit_);
    buttons->addWidget(b_delete_);
    buttons->addStretch(1);
    varsLayout->addLayout(buttons);
    column->addWidget(GroupBox4_, 1);
    return tab;
}

QWidget* win_main::BuildBottomRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    pb_processing_ = new QProgressBar(row);
    pb_processing_->setObjectName(QStringLiteral("pb_processing"));
    // The range starts at 0 to 100, and the bar stays hidden until something shows it.
    pb_processing_->setRange(0, 100);
    pb_processing_->setValue(0);
    pb_processing_->setTextVisible(false);
    pb_processing_->setFixedWidth(220);
    QSizePolicy keepPlace = pb_processing_->sizePolicy();
    // The hidden bar keeps its width, so the buttons beside it stay in place when it appears or
    // goes.
    keepPlace.setRetainSizeWhenHidden(true);
    pb_processing_->setSizePolicy(keepPlace);
    pb_processing_->setVisible(false);
    b_preview_ = MakeButton("b_preview", "Preview", row);
    b_export_ = MakeButton("b_export", "Generate/Export", row);
    layout->addWidget(pb_processing_);
    layout->addStretch(1);
    layout->addWidget(b_preview_);
    layout->addWidget(b_export_);
    return row;
}

void win_main::ConnectHandlers() {
    using velmora::ItemListBox;
    connect(ItemsTabPanel_, &QTabWidget::currentChanged, this, [this] { ItemsTabPanel_Change(); });
    // Each lambda captures its list, so one set of handlers serves all five lists and learns which
    // one raised the signal.
    for (ItemListBox* list : {lb_classes_, lb_interfaces_, lb_modules_, lb_windows_, lb_menus_}) {
        connect(list, &ItemListBox::cellAction, this, [this, list](int row) { lb_items_CellAction(list, row); });
        connect(list, &ItemListBox::dragReorderRows, this, [this, list] { lb_items_DragReorderRows(list); });
        connect(list, &ItemListBox::contextualClick, this,
                [this, list](const QPoint& at) { lb_items_MouseDown(list, at); });
    }
    connect(gb_projectfile_, &velmora::DropGroupBox::fileDropped, this,
            [this](const QString& file) { gb_projectfile_DropObject(file); });
    connect(gb_projectfile_, &velmora::DropGroupBox::contextualClick, this,
            [this](const QPoint& at) { gb_projectfile_MouseDown(at); });
    // Only what the user does: clicked and textEdited are not raised by code, and
    // the code's own changes of the template popup are made with its signals blocked.
    // A new choice marks the document; picking the template already chosen does not.
    connect(pop_template_, &QComboBox::currentIndexChanged, this, [this] { pop_template_Change(); });
    connect(cb_ignore_nodocs_, &QCheckBox::clicked, this, [this] { cb_ignore_nodocs_Action(); });
    connect(ef_marker_, &QLineEdit::textEdited, this, [this] { ef_marker_TextChange(); });
    connect(lb_vars_, &ItemListBox::dragReorderRows, this, [this] { lb_vars_DragReorderRows(); });
    connect(lb_vars_, &ItemListBox::doubleClick, this, [this] { lb_vars_DoubleClick(); });
    connect(lb_vars_, &ItemListBox::itemSelectionChanged, this, [this] { lb_vars_Change(); });
    connect(b_new_, &QPushButton::clicked, this, [this] { b_new_Action(); });
    connect(b_edit_, &QPushButton::clicked, this, [this] { b_edit_Action(); });
    connect(b_delete_, &QPushButton::clicked, this, [this] { b_delete_Action(); });
    connect(lb_includes_, &velmora::ColumnListBox::cellAction, this, [this](int row) { lb_includes_CellAction(row); });
    connect(b_refresh_, &QPushButton::clicked, this, [this] { b_refresh_Action(); });
    connect(b_preview_, &QPushButton::clicked, this, [this] { b_preview_Action(); });
    connect(b_export_, &QPushButton::clicked, this, [this] { b_export_Action(); });
    connect(cm_items_, &QMenu::triggered, this, [this](QAction* a) { cm_items_Action(a->text()); });
    connect(cm_path_, &QMenu::triggered, this, [this](QAction* a) { cm_path_Action(a->text()); });
}

void win_main::AddMenuHandlers() {
    // Each command is registered under its name and reports itself handled by returning true.
    AddMenuHandler("AllCheckAll", [this] { return AllCheckAll(); });
    AddMenuHandler("AllCheckDocumented", [this] { return AllCheckDocumented(); });
    AddMenuHandler("AllCheckNone", [this] { return AllCheckNone(); });
    AddMenuHandler("OptionsReloadRBProjectXMLFile", [this] { return OptionsReloadRBProjectXMLFile(); });
    AddMenuHandler("OptionsSelectRBProjectXMLFile", [this] { return OptionsSelectRBProjectXMLFile(); });
    AddMenuHandler("SpecificCheckAll", [this] { return SpecificCheckAll(); });
    AddMenuHandler("SpecificCheckDocumented", [this] { return SpecificCheckDocumented(); });
    AddMenuHandler("SpecificCheckNone", [this] { return SpecificCheckNone(); });
    AddMenuHandler("FileClose", [this] { return FileClose(); });
    AddMenuHandler("FileSave", [this] { return FileSave(); });
    AddMenuHandler("FileSaveAs", [this] { return FileSaveAs(); });
}

void win_main::Open() {
    // The check-box columns of the six lists exist from their creation, unticked.
    vars = velmora::UserVariables();
    // vars was just replaced by an empty dictionary while the rows of lb_vars_ stay as they are;
    // the template popup is refilled and the path label emptied.
    RefreshTemplatesPopup();
    st_path_->setText(QString());
    // UpdateSpecificMenu also runs whenever the item page changes.
    UpdateSpecificMenu();
}

// Page numbers follow the order in which BuildProjectTab adds the tabs; any other number, such as
// -1, gives nullptr.
velmora::ItemListBox* win_main::ItemListOfPage(int page) const {
    switch (page) {
        case 0: return lb_classes_;
        case 1: return lb_interfaces_;
        case 2: return lb_modules_;
        case 3: return lb_windows_;
        case 4: return lb_menus_;
        default: return nullptr;
    }
}

// ---- handlers that mark the document changed ----

void win_main::ItemsTabPanel_Change() { UpdateSpecificMenu(); }
// Ticking or moving rows in any of the five item lists only marks the document changed.
void win_main::lb_items_CellAction(velmora::ItemListBox*, int) { SetDirty(true); }
void win_main::lb_items_DragReorderRows(velmora::ItemListBox*) { SetDirty(true); }
// The context menu opens at the global position the list reports.
void win_main::lb_items_MouseDown(velmora::ItemListBox*, const QPoint& globalPos) { cm_items_->popup(globalPos); }
// A dropped file goes straight to SetProjectFile.
void win_main::gb_projectfile_DropObject(const QString& file) { SetProjectFile(file); }
// The path menu opens where the user clicked on the project-file box.
void win_main::gb_projectfile_MouseDown(const QPoint& globalPos) { cm_path_->popup(globalPos); }
void win_main::pop_template_Change() { SetDirty(true); }
void win_main::cb_ignore_nodocs_Action() { SetDirty(true); }
void win_main::ef_marker_TextChange() { SetDirty(true); }
void win_main::lb_vars_DragReorderRows() { SetDirty(true); }
// A double click and the Edit button both end in EditSelectedVar.
void win_main::lb_vars_DoubleClick() { EditSelectedVar(); }
void win_main::lb_includes_CellAction(int) { SetDirty(true); }
void win_main::b_edit_Action() { EditSelectedVar(); }

void win_main::lb_vars_Change() {
    // Edit and Delete are enabled only while a variable row is selected; SelectedRow gives a
    // negative number when none is.
    const bool selected = lb_vars_->SelectedRow() >= 0;
    b_edit_->setEnabled(selected);
    b_delete_->setEnabled(selected);
}

// The bytes given to markerBytes while the field still shows them, else the field's text.
std::string win_main::SpecialMarker() const { return markerBytes.Of(ef_marker_->text()); }

// ---- menu handlers ----

bool win_main::AllCheckAll() {
    // Acts on the five item lists only, leaving the include and variable lists alone; update()
    // schedules a repaint of the window.
    for (auto* list : {lb_classes_, lb_interfaces_, lb_modules_, lb_windows_, lb_menus_}) DoCheckAll(list);
    update();
    return true;
}

bool win_main::AllCheckDocumented() {
    // One call per item kind, in tab order.
    DoCheckDocumentedClasses();
    DoCheckDocumentedInterfaces();
    DoCheckDocumentedModules();
    DoCheckDocumentedWindows();
    DoCheckDocumentedMenus();
    update();
    return true;
}

bool win_main::AllCheckNone() {
    // Unticks the five item lists, while the include list keeps its ticks.
    for (auto* list : {lb_classes_, lb_interfaces_, lb_modules_, lb_windows_, lb_menus_}) DoCheckNone(list);
    update();
    return true;
}

bool win_main::OptionsReloadRBProjectXMLFile() {
    // No repaint here, unlike the check commands.
    DoReloadRBProjectXMLFile();
    return true;
}

bool win_main::OptionsSelectRBProjectXMLFile() {
    DoSelectRBProjectXMLFile();
    return true;
}

bool win_main::SpecificCheckAll() {
    // Each Specific command hands off to its Do function, then repaints and reports itself
    // handled.
    DoSpecificCheckAll();
    update();
    return true;
}

bool win_main::SpecificCheckDocumented() {
    DoSpecificCheckDocumented();
    update();
    return true;
}

bool win_main::SpecificCheckNone() {
    DoSpecificCheckNone();
    update();
    return true;
}
