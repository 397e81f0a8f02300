/*
 * Interfaces, modules and menus differ from a plain element only by their type code. A menu also
 * reads its taken menu items as members and counts as documented when any one of them is.
 */
#include "model/rbInterface.h"

#include "model/Positions.h"

rbInterface::rbInterface() = default;
int rbInterface::GetType() const { return 2; }

rbModule::rbModule() = default;
int rbModule::GetType() const { return 4; }

rbMenu::rbMenu() = default;

void rbMenu::Constructor(pugi::xml_node e, const std::string& marker) {
    rbpElement::Constructor(e, marker);
    ExtractMenuItems(e, marker);
}

void rbMenu::ExtractMenuItems(pugi::xml_node e, const std::string& marker) {
    // Every taken item becomes one menu item, in document order, whatever its name.
    for (pugi::xml_node item : rbMenuItem::TakenMenuItems(e)) menuitems.push_back(MakeMember<rbMenuItem>(item, e, marker, this));
}

int rbMenu::GetType() const { return 3; }

bool rbMenu::HasDocs() const {
    for (const auto& item : menuitems) {
        if (item->HasDocs()) return true;
    }
    // Reached only when no menu item is documented.
    return rbpElement::HasDocs();
}
