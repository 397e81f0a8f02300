// Interfaces, modules and menus.
#pragma once

#include "model/rbpElement.h"

class rbInterface : public rbpElement {
public:
    rbInterface();
    int GetType() const override;
};

class rbModule : public rbpElement {
public:
    rbModule();
    int GetType() const override;
};

class rbMenu : public rbpElement {
public:
    rbMenu();
    // The element steps, then the menu items.
    void Constructor(pugi::xml_node e, const std::string& marker) override;
    int GetType() const override;
    // Documented when a menu item is, else as any element.
    bool HasDocs() const override;

protected:
    virtual void ExtractMenuItems(pugi::xml_node e, const std::string& marker);
};
