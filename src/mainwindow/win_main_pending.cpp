// Minimal bodies of the main window's project loading, template choice,
// output, check commands and user-variable commands, enough for the window
// to open, save and reopen documents. Their full versions replace this file.
#include "mainwindow/win_main.h"

#include "app/App.h"
#include "app/MacMenuBar.h"
#include "app/ModalUi.h"
#include "model/Globals.h"
#include "model/Messages.h"
#include "model/rbProject.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>

// ---- project loading ----

void win_main::SetProjectFile(const QString& file) {
    // Ignores an empty path, a missing file or a folder; otherwise stores the absolute path and
    // runs the full reload, which snapshots the lists before loading.
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists() || info.isDir()) return;
    rbXMLProjectFile = info.absoluteFilePath();
    DoReloadRBProjectXMLFile();
}

// Takes over the project; a null one leaves the lists untouched. Rows are appended, not replaced,
// so the caller clears the lists first, and names are fetched with 1-based indexes, 1 through the
// count inclusive.
void win_main::FinishLoadingProjectXMLData(std::shared_ptr<rbProject> project) {
    rbps = std::move(project);
    if (!rbps) return;
    for (int i = 1; i <= rbps->CountClasses(false); ++i) lb_classes_->AddRow(QString::fromStdString(rbps->GetClassName(i)));
    for (int i = 1; i <= rbps->CountInterfaces(false); ++i)
        lb_interfaces_->AddRow(QString::fromStdString(rbps->GetInterfaceName(i)));
    for (int i = 1; i <= rbps->CountMenus(false); ++i) lb_menus_->AddRow(QString::fromStdString(rbps->GetMenuName(i)));
    for (int i = 1; i <= rbps->CountModules(false); ++i) lb_modules_->AddRow(QString::fromStdString(rbps->GetModuleName(i)));
    for (int i = 1; i <= rbps->CountWindows(false); ++i) lb_windows_->AddRow(QString::fromStdString(rbps->GetWindowName(i)));
}

void win_main::LoadProjectXMLData() {
    const QFileInfo info(rbXMLProjectFile);
    // A missing path turns the label red and reports it; the lists and the loaded project stay as
    // they were.
    if (rbXMLProjectFile.isEmpty() || !info.exists() || info.isDir()) {
        QPalette red = st_path_->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        st_path_->setPalette(red);
        velmora::MsgBox("RB XML Project File cannot be found/opened.");
        return;
    }
    // The lists are emptied and the path shown in black before the file is read.
    ClearRBProjectData();
    st_path_->setText(info.absoluteFilePath());
    QPalette black = st_path_->palette();
    black.setColor(QPalette::WindowText, QColor(0, 0, 0));
    st_path_->setPalette(black);
    try {
        // The marker text is handed to the reader; only ProjectLoadError is caught here, any other
        // exception goes on to the caller.
        FinishLoadingProjectXMLData(std::make_shared<rbProject>(info.absoluteFilePath().toStdString(),
                                                                ef_marker_->text().toStdString(), nullptr));
    } catch (const velmora::ProjectLoadError& e) {
        velmora::MsgBox(std::string("Not a valid RB XML Project File.\n") + e.what());
    }
}

void win_main::ClearRBProjectData() {
    // Only the five item lists are emptied; the includes list keeps its rows.
    for (auto* list : {lb_classes_, lb_interfaces_, lb_menus_, lb_modules_, lb_windows_}) list->DeleteAllRows();
}

void win_main::UpdatePC() {
    // Snapshots the window into PartsControl, created on first use: the rows of each list, the
    // comment and note line ends, the includes and the no-docs checkbox. It must run while the
    // lists still hold the user's state, that is before a load clears them.
    if (!pc) pc = std::make_unique<PartsControl>();
    pc->ProcessClasses(velmora::ListRows(*lb_classes_));
    pc->ProcessInterfaces(velmora::ListRows(*lb_interfaces_));
    pc->ProcessMenus(velmora::ListRows(*lb_menus_));
    pc->ProcessModules(velmora::ListRows(*lb_modules_));
    pc->ProcessWindows(velmora::ListRows(*lb_windows_));
    pc->SetCommentLineEnd(gTOLV_VELM_LineEnd_Default);
    pc->SetNoteLineEnd(gTOLV_VELM_LineEnd_Default);
    pc->ProcessIncludes(velmora::ListRows(*lb_includes_));
    pc->SetIgnoreNoDocs(cb_ignore_nodocs_->isChecked());
}

void win_main::AdjustClassesFromPC() {}
void win_main::AdjustInterfacesFromPC() {}
void win_main::AdjustMenusFromPC() {}
void win_main::AdjustModulesFromPC() {}
void win_main::AdjustWindowsFromPC() {}

void win_main::AdjustToMatchPC() {
    AdjustClassesFromPC();
    AdjustInterfacesFromPC();
    AdjustMenusFromPC();
    AdjustModulesFromPC();
    AdjustWindowsFromPC();
}

// Order matters: the snapshot is taken before the load clears the lists and applied after. The
// document is marked dirty even when the load fails.
void win_main::DoReloadRBProjectXMLFile() {
    UpdatePC();
    LoadProjectXMLData();
    AdjustToMatchPC();
    SetDirty(true);
}

// Returns false when the dialog is cancelled or the file no longer exists; otherwise loads and
// returns true, also when the load reported a problem, since LoadProjectXMLData returns nothing.
bool win_main::SelectRBProjectXMLFile() {
    velmora::FileDialogSpec spec;
    spec.title = "Select a REALbasic XML Project file";
    spec.filter = "xml";
    const QString file = velmora::Ui().ChooseOpenFile(spec);
    if (file.isEmpty() || !QFileInfo::exists(file)) return false;
    rbXMLProjectFile = QFileInfo(file).absoluteFilePath();
    LoadProjectXMLData();
    SetDirty(true);
    return true;
}

void win_main::DoSelectRBProjectXMLFile() {
    // The snapshot is taken before the dialog, while the lists still hold the user's state.
    UpdatePC();
    if (SelectRBProjectXMLFile()) {
        AdjustToMatchPC();
        SetDirty(true);
    }
}

void win_main::cm_path_Action(const QString& itemText) {
    // Handles the path label's context menu by exact caption; any other caption beeps.
    if (itemText == QLatin1String("Choose File..."))
        DoSelectRBProjectXMLFile();
    else if (itemText == QLatin1String("Reload"))
        DoReloadRBProjectXMLFile();
    else
        velmora::Beep();
}

// ---- templates and output ----

void win_main::RefreshTemplatesPopup() {
    const QSignalBlocker quiet(pop_template_);
    pop_template_->clear();
    const QDir folder(velmora::TemplatesFolderPath());
    if (!folder.exists()) return;
    // Lists plain files only, sorted by name; a missing folder leaves the popup empty.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files, QDir::Name))
        pop_template_->addItem(entry.fileName());
    pop_template_->setCurrentIndex(-1);
}

void win_main::FindAndSetTemplatePopup(const std::string& name) {
    if (pop_template_->count() == 0) return;
    const QSignalBlocker quiet(pop_template_);
    // findText gives -1 when no row matches exactly, which clears the selection.
    pop_template_->setCurrentIndex(pop_template_->findText(QString::fromStdString(name), Qt::MatchExactly));
}

std::string win_main::BuildHTML() { return {}; }
void win_main::b_refresh_Action() {}
void win_main::b_preview_Action() {}
void win_main::b_export_Action() {}

// ---- check commands and menus ----

void win_main::DoCheckAll(velmora::ItemListBox* list) {
    for (int row = 0; row < list->RowCount(); ++row) list->SetChecked(row, true);
    // The document is marked dirty even if no tick changed.
    SetDirty(true);
}

void win_main::DoCheckNone(velmora::ItemListBox* list) {
    for (int row = 0; row < list->RowCount(); ++row) list->SetChecked(row, false);
    SetDirty(true);
}

void win_main::DoCheckDocumentedClasses() {}
void win_main::DoCheckDocumentedInterfaces() {}
void win_main::DoCheckDocumentedMenus() {}
void win_main::DoCheckDocumentedModules() {}
void win_main::DoCheckDocumentedWindows() {}

void win_main::DoSpecificCheckAll() {
    // Nothing happens when the current page has no list.
    if (auto* list = ItemListOfPage(ItemsTabPanel_->currentIndex())) DoCheckAll(list);
}
void win_main::DoSpecificCheckNone() {
    if (auto* list = ItemListOfPage(ItemsTabPanel_->currentIndex())) DoCheckNone(list);
}
void win_main::DoSpecificCheckDocumented() {}

void win_main::cm_items_Action(const QString& itemText) {
    if (itemText == QLatin1String("Check All"))
        DoSpecificCheckAll();
    else if (itemText == QLatin1String("Check None"))
        DoSpecificCheckNone();
    else if (itemText == QLatin1String("Check Documented"))
        DoSpecificCheckDocumented();
    update();
}

void win_main::UpdateSpecificMenu() {
    // Captions follow the tab order; page -1 or any page past 4 shows Specific.
    static const char* const captions[] = {"Classes", "Interfaces", "Modules", "Windows", "Menus"};
    const int page = ItemsTabPanel_->currentIndex();
    if (QAction* item = velmora::menus::OptionsSpecific())
        item->setText(QString::fromUtf8(page >= 0 && page < 5 ? captions[page] : "Specific"));
}

void win_main::EnableMenuItems() {
    namespace menus = velmora::menus;
    // Only enables: the project-file items and the All submenu each time, Specific only when the
    // current page has a list with rows.
    for (QAction* item : {menus::OptionsSelectRBProjectXMLFile(), menus::OptionsReloadRBProjectXMLFile()})
        if (item) item->setEnabled(true);
    auto enableSubmenu = [](QAction* submenu) {
        if (!submenu) return;
        submenu->setEnabled(true);
        if (submenu->menu())
            for (QAction* item : submenu->menu()->actions()) item->setEnabled(true);
    };
    enableSubmenu(menus::OptionsAll());
    if (auto* list = ItemListOfPage(ItemsTabPanel_->currentIndex()); list && list->RowCount() > 0)
        enableSubmenu(menus::OptionsSpecific());
}

// ---- user variables ----

void win_main::EditSelectedVar() { velmora::Beep(); }
// The output always ends empty, whatever name is given.
void win_main::GetOtherVarNames(const std::string&, std::vector<std::string>& names) { names.clear(); }
void win_main::b_new_Action() {}
void win_main::b_delete_Action() {}
