// Main window: the check commands of the Options menu and of the item lists'
// contextual menu, the Specific submenu and the window's menu enabling.
#include "mainwindow/win_main.h"

#include "app/MacMenuBar.h"
#include "model/rbProject.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace {

// Ticks every row of the list whose element the project says is documented.
template <typename HasDocs>
void TickDocumented(velmora::ItemListBox* list, HasDocs hasDocs) {
    // Each row's name goes to hasDocs and sets the tick both ways, so rows without docs are
    // unticked and the list ends with exactly the documented rows ticked.
    for (int row = 0; row < list->RowCount(); ++row) list->SetChecked(row, hasDocs(list->RowName(row)));
}

}  // namespace

// Marks the document dirty even when the list is empty or every row was already ticked.
void win_main::DoCheckAll(velmora::ItemListBox* list) {
    for (int row = 0; row < list->RowCount(); ++row) list->SetChecked(row, true);
    SetDirty(true);
}

void win_main::DoCheckNone(velmora::ItemListBox* list) {
    for (int row = 0; row < list->RowCount(); ++row) list->SetChecked(row, false);
    SetDirty(true);
}

void win_main::DoCheckDocumentedClasses() {
    // With no project loaded the predicate returns false for each row, so every class is unticked.
    TickDocumented(lb_classes_, [this](const std::string& n) { return rbps && rbps->DoesClassHaveDocs(n); });
    SetDirty(true);
}

void win_main::DoCheckDocumentedInterfaces() {
    TickDocumented(lb_interfaces_, [this](const std::string& n) { return rbps && rbps->DoesInterfaceHaveDocs(n); });
    SetDirty(true);
}

void win_main::DoCheckDocumentedMenus() {
    TickDocumented(lb_menus_, [this](const std::string& n) { return rbps && rbps->DoesMenuHaveDocs(n); });
    SetDirty(true);
}

void win_main::DoCheckDocumentedModules() {
    TickDocumented(lb_modules_, [this](const std::string& n) { return rbps && rbps->DoesModuleHaveDocs(n); });
    SetDirty(true);
}

void win_main::DoCheckDocumentedWindows() {
    TickDocumented(lb_windows_, [this](const std::string& n) { return rbps && rbps->DoesWindowHaveDocs(n); });
    SetDirty(true);
}

void win_main::DoSpecificCheckAll() {
    // ItemListOfPage may give null for the current page; then nothing changes and nothing is
    // marked dirty.
    if (auto* list = ItemListOfPage(ItemsTabPanel_->currentIndex())) DoCheckAll(list);
}

void win_main::DoSpecificCheckNone() {
    if (auto* list = ItemListOfPage(ItemsTabPanel_->currentIndex())) DoCheckNone(list);
}

void win_main::DoSpecificCheckDocumented() {
    // Page indexes must follow the tab order: 0 classes, 1 interfaces, 2 modules, 3 windows, 4
    // menus, the same order as the captions in UpdateSpecificMenu; any other index does nothing.
    switch (ItemsTabPanel_->currentIndex()) {
        case 0: DoCheckDocumentedClasses(); break;
        case 1: DoCheckDocumentedInterfaces(); break;
        case 2: DoCheckDocumentedModules(); break;
        case 3: DoCheckDocumentedWindows(); break;
        case 4: DoCheckDocumentedMenus(); break;
        default: break;
    }
}

void win_main::cm_items_Action(const QString& itemText) {
    // Dispatches on the exact menu caption; an unknown caption only triggers the repaint.
    if (itemText == QLatin1String("Check All"))
        DoSpecificCheckAll();
    else if (itemText == QLatin1String("Check None"))
        DoSpecificCheckNone();
    else if (itemText == QLatin1String("Check Documented"))
        DoSpecificCheckDocumented();
    update();
}

void win_main::UpdateSpecificMenu() {
    // Captions are indexed by tab page; page -1 when there is no current tab, or any page past 4,
    // shows Specific.
    static const char* const captions[] = {"Classes", "Interfaces", "Modules", "Windows", "Menus"};
    const int page = ItemsTabPanel_->currentIndex();
    if (QAction* item = velmora::menus::OptionsSpecific())
        item->setText(QString::fromUtf8(page >= 0 && page < 5 ? captions[page] : "Specific"));
}

// Only enables and never disables: the two project-file items and the All submenu with its items
// each time, the Specific submenu only when the current page has a list with rows. Items left out
// keep their earlier state.
void win_main::EnableMenuItems() {
    namespace menus = velmora::menus;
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
