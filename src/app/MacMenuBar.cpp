/*
 * Builds the application's five menus once, in the constructor, in a fixed order, so menus_[3] is
 * always the Window menu; the Window-item methods and velmora::menus::WindowMenu depend on that
 * position. The top-level menus are owned through owned_, while items and submenus are Qt children
 * of the menu that holds them. What QAction has no field for, the auto-enable flag and the family
 * index, is kept in dynamic properties. Every item's triggered signal becomes itemChosen(name,
 * index), and every menu's aboutToShow becomes menusAboutToShow. The free accessors look items up
 * by name in the menu bar of TheApp.
 */
#include "app/MacMenuBar.h"

#include "app/App.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {
// Dynamic property names on QAction; an item without the property reads as false for auto-enable
// and as 0 for the index.
constexpr const char* kAutoEnable = "velmoraAutoEnable";
constexpr const char* kIndex = "velmoraIndex";
constexpr const char* kWindowItemName = "WindowWindowItem";
}  // namespace

MacMenuBar::MacMenuBar() {
    FileMenu();
    EditMenu();
    OptionsMenu();
    WindowMenu();
    HelpMenu();
}

MacMenuBar::~MacMenuBar() = default;

void MacMenuBar::AttachTo(QMenuBar* bar) const {
    for (QMenu* m : menus_) bar->addMenu(m);
}

QMenu* MacMenuBar::AddMenu(const char* name, const char* caption, bool autoEnable) {
    // Top-level menus get no Qt parent; owned_ deletes them together with the bar, since
    // QMenuBar::addMenu does not take them over.
    owned_.push_back(std::make_unique<QMenu>(QString::fromUtf8(caption)));
    QMenu* menu = owned_.back().get();
    menu->setObjectName(QString::fromUtf8(name));
    // The title action carries the menu's name too, so FindItem can find a whole menu by name
    // through AllItems.
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setProperty(kAutoEnable, autoEnable);
    menus_.push_back(menu);
    Watch(menu);
    return menu;
}

QAction* MacMenuBar::AddItem(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                             bool autoEnable) {
    auto* item = new QAction(QString::fromUtf8(caption), menu);
    item->setObjectName(QString::fromUtf8(name));
    item->setProperty(kAutoEnable, autoEnable);
    // Every item starts as index 0; only AddWindowWindowItem sets another index, after this call
    // returns.
    item->setProperty(kIndex, 0);
    // A caption of exactly "-" makes a separator, and any shortcut passed with it is ignored.
    if (QString::fromUtf8(caption) == QLatin1String("-")) {
        item->setSeparator(true);
        item->setText(QString());  // some styles would print a separator's text
    } else if (shortcut && *shortcut) {
        // The shortcuts are written with the Command key; on Linux that is Ctrl.
        QString keys = QString::fromUtf8(shortcut);
        // For example "Cmd+N" becomes "Ctrl+N" before it is parsed as a key sequence.
        keys.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
        item->setShortcut(QKeySequence(keys));
    }
    menu->addAction(item);
    Connect(item);
    return item;
}

QMenu* MacMenuBar::AddSubmenu(QMenu* menu, const char* name, const char* caption) {
    auto* sub = new QMenu(QString::fromUtf8(caption), menu);
    sub->setObjectName(QString::fromUtf8(name));
    sub->menuAction()->setObjectName(QString::fromUtf8(name));
    sub->menuAction()->setProperty(kAutoEnable, true);
    sub->menuAction()->setProperty(kIndex, 0);
    menu->addMenu(sub);
    Watch(sub);
    return sub;
}

void MacMenuBar::Watch(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, this, &MacMenuBar::menusAboutToShow);
}

void MacMenuBar::Connect(QAction* item) {
    // The index is read when the item fires, not when it is connected, so an index set after
    // AddItem is still reported.
    connect(item, &QAction::triggered, this, [this, item] { emit itemChosen(item->objectName(), Index(item)); });
}

void MacMenuBar::FileMenu() {
    QMenu* m = AddMenu("FileMenu", "&File", false);
    AddItem(m, "FileNew", "New", "Cmd+N", true);
    AddItem(m, "FileOpen", "Open", "Cmd+O", false);
    AddItem(m, "FileClose", "Close", "Cmd+W", true);
    AddItem(m, "FileSave", "Save", "Cmd+S", true);
    AddItem(m, "FileSaveAs", "Save As...", "", true);
    AddItem(m, "FileQuit", "Quit", "Cmd+Q", true)->setMenuRole(QAction::QuitRole);
}

void MacMenuBar::EditMenu() {
    QMenu* m = AddMenu("EditMenu", "&Edit", false);
    AddItem(m, "EditUndo", "Undo", "Cmd+Z", false);
    // Separators still get names, so they take part in FindItem and AllItems like any other item.
    AddItem(m, "UntitledMenu3", "-", "", false);
    AddItem(m, "EditCut", "Cut", "Cmd+X", false);
    AddItem(m, "EditCopy", "Copy", "Cmd+C", false);
    AddItem(m, "EditPaste", "Paste", "Cmd+V", false);
    AddItem(m, "EditClear", "Clear", "", false);
    AddItem(m, "UntitledMenu2", "-", "", false);
    AddItem(m, "EditPreferences", "Preferences...", "", false)->setMenuRole(QAction::PreferencesRole);
}

void MacMenuBar::OptionsMenu() {
    QMenu* m = AddMenu("OptionsMenu", "Options", false);
    AddItem(m, "OptionsSelectRBProjectXMLFile", "Select RB XML Project File...", "", true);
    AddItem(m, "OptionsReloadRBProjectXMLFile", "Reload RB XML Project File", "", true);
    AddItem(m, "UntitledMenu1", "-", "", true);
    AddItem(m, "OptionsShowTemplatesFolder", "Show Templates Folder", "", true);
    AddItem(m, "UntitledMenu0", "-", "", true);
    QMenu* all = AddSubmenu(m, "OptionsAll", "All");
    AddItem(all, "AllCheckAll", "Check All", "", true);
    AddItem(all, "AllCheckNone", "Check None", "", true);
    AddItem(all, "AllCheckDocumented", "Check Documented", "", true);
    QMenu* specific = AddSubmenu(m, "OptionsSpecific", "Specific");
    AddItem(specific, "SpecificCheckAll", "Check All", "", true);
    AddItem(specific, "SpecificCheckNone", "Check None", "", true);
    AddItem(specific, "SpecificCheckDocumented", "Check Documented", "", true);
}

void MacMenuBar::WindowMenu() {
    QMenu* m = AddMenu("WindowMenu", "Window", true);
    // The family's first member keeps index 0; later members are numbered by AddWindowWindowItem.
    QAction* first = AddItem(m, kWindowItemName, "WindowItem", "", true);
    first->setCheckable(true);
}

void MacMenuBar::HelpMenu() {
    QMenu* m = AddMenu("HelpMenu", "Help", true);
    AddItem(m, "HelpVelmoraHelp", "Velmora Help...", "Cmd+?", true);
    AddItem(m, "AppleAbout", "About Velmora...", "", true)->setMenuRole(QAction::AboutRole);
}

namespace {
void Collect(const QMenu* menu, std::vector<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        out.push_back(a);
        // Depth first: a submenu's title action comes just before the submenu's own items.
        if (a->menu()) Collect(a->menu(), out);
    }
}
}  // namespace

std::vector<QAction*> MacMenuBar::AllItems() const {
    std::vector<QAction*> out;
    for (QMenu* m : menus_) {
        // Each menu's title action is listed before its items.
        out.push_back(m->menuAction());
        Collect(m, out);
    }
    return out;
}

QAction* MacMenuBar::FindItem(const QString& name) const {
    // A linear scan over every item; when two items share a name, the first in menu order wins.
    for (QAction* a : AllItems())
        if (a->objectName() == name) return a;
    return nullptr;
}

QAction* MacMenuBar::WindowWindowItem(int index) const {
    for (QAction* a : menus_[3]->actions())
        if (a->objectName() == QLatin1String(kWindowItemName) && Index(a) == index) return a;
    return nullptr;
}

int MacMenuBar::CountWindowWindowItems() const {
    int n = 0;
    for (QAction* a : menus_[3]->actions())
        if (a->objectName() == QLatin1String(kWindowItemName)) ++n;
    return n;
}

QAction* MacMenuBar::AddWindowWindowItem() {
    // The new index is the member count before adding: with only the first member present, the
    // count is 1, so the new member gets index 1.
    const int index = CountWindowWindowItems();
    QAction* item = AddItem(menus_[3], kWindowItemName, "WindowItem", "", true);
    item->setProperty(kIndex, index);
    item->setCheckable(true);
    return item;
}

void MacMenuBar::RemoveWindowItemsAfterFirst() {
    // A copy of the action list, so removing actions in the loop does not shift the positions
    // still to be visited.
    const auto items = menus_[3]->actions();
    for (int i = 1; i < items.size(); ++i) {
        menus_[3]->removeAction(items[i]);
        // deleteLater leaves the actual deletion to the event loop rather than deleting the action
        // here.
        items[i]->deleteLater();
    }
}

// Both a null item and a missing property give false.
bool MacMenuBar::AutoEnable(const QAction* item) { return item && item->property(kAutoEnable).toBool(); }
int MacMenuBar::Index(const QAction* item) { return item ? item->property(kIndex).toInt() : 0; }

namespace velmora::menus {
namespace {
QAction* Item(const char* name) {
    // Null while no App exists; the menu bar itself may also be null, and that is checked as well.
    MacMenuBar* bar = TheApp() ? TheApp()->MenuBar() : nullptr;
    return bar ? bar->FindItem(QString::fromUtf8(name)) : nullptr;
}
}  // namespace
QAction* FileNew() { return Item("FileNew"); }
QAction* FileOpen() { return Item("FileOpen"); }
QAction* FileClose() { return Item("FileClose"); }
QAction* FileSave() { return Item("FileSave"); }
QAction* FileSaveAs() { return Item("FileSaveAs"); }
QAction* EditPreferences() { return Item("EditPreferences"); }
QAction* OptionsSelectRBProjectXMLFile() { return Item("OptionsSelectRBProjectXMLFile"); }
QAction* OptionsReloadRBProjectXMLFile() { return Item("OptionsReloadRBProjectXMLFile"); }
QAction* OptionsShowTemplatesFolder() { return Item("OptionsShowTemplatesFolder"); }
QAction* OptionsAll() { return Item("OptionsAll"); }
QAction* OptionsSpecific() { return Item("OptionsSpecific"); }
QMenu* WindowMenu() {
    MacMenuBar* bar = TheApp() ? TheApp()->MenuBar() : nullptr;
    // Position 3 is the Window menu because the constructor builds the menus in that order.
    return bar ? bar->Menus()[3] : nullptr;
}
QAction* WindowWindowItem(int index) {
    MacMenuBar* bar = TheApp() ? TheApp()->MenuBar() : nullptr;
    return bar ? bar->WindowWindowItem(index) : nullptr;
}
}  // namespace velmora::menus
