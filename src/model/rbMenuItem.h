// One item of a project menu, with its text, help text and submenu items.
#pragma once

#include "model/rbSubElement.h"

class rbMenuItem : public rbSubElement {
public:
    rbMenuItem();

    // Submenus deeper than this are not read.
    static constexpr int kMaxDepth = 64;

    void Constructor(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                     const rbpElement* parent) override;
    // "ITEMTEXT", "ITEMHELP", "ITEMTEXTNOAMP", then the member keys.
    std::string GetInfo(const std::string& key, const PartsControl& pc) const override;
    // Documented when a nested item is, else when it has help text, else as any member.
    bool HasDocs() const override;

    // Which MenuItem children a menu or menu item reads: those whose plain
    // ItemSpecialMenu text is "0", in document order.
    static std::vector<pugi::xml_node> TakenMenuItems(pugi::xml_node container);

protected:
    void ExtractMyNote(pugi::xml_node parentElement, const std::string& marker) override;
    void ExtractName(pugi::xml_node item) override;
    virtual void ExtractItemHelp(pugi::xml_node item);
    virtual void ExtractItemText(pugi::xml_node item);
    virtual void ExtractMenuItems(pugi::xml_node item, const std::string& marker);

    std::string itemHelp;
    std::string itemText;
    // How many menu items enclose this one (0 for an item of a menu).
    int depth = 0;
};
