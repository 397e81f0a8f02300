/*
 * Reads a menu item: the member steps, then its text and help, then its nested items. Each nested
 * item is built the same way one level deeper, so one call reads a whole submenu tree, and depth
 * stops the descent at kMaxDepth.
 */
#include "model/rbMenuItem.h"

#include "model/ReadingGuard.h"
#include "model/Text.h"
#include "model/tolv_XML.h"

namespace text = velmora::text;
using velmora::GuardedStep;

rbMenuItem::rbMenuItem() = default;

std::vector<pugi::xml_node> rbMenuItem::TakenMenuItems(pugi::xml_node container) {
    std::vector<pugi::xml_node> taken;
    for (pugi::xml_node item : tolv_XML::Matches(container, "MenuItem")) {
        // Only the text "0" keeps an item; any other value of ItemSpecialMenu leaves it out.
        if (text::Equals(tolv_XML::ExtractTextFromFirstMatch(item, "ItemSpecialMenu"), "0")) taken.push_back(item);
    }
    return taken;
}

void rbMenuItem::Constructor(pugi::xml_node item, pugi::xml_node parentElement, const std::string& marker,
                             const rbpElement* parent) {
    rbSubElement::Constructor(item, parentElement, marker, parent);
    ExtractItemText(item);
    ExtractItemHelp(item);
    ExtractMenuItems(item, marker);
}

void rbMenuItem::ExtractItemHelp(pugi::xml_node item) {
    GuardedStep("8.1", [&] { itemHelp = GetXMLText(item, "ItemHelp"); });
}

void rbMenuItem::ExtractItemText(pugi::xml_node item) {
    GuardedStep("8.2", [&] { itemText = GetXMLText(item, "ItemText"); });
}

void rbMenuItem::ExtractMenuItems(pugi::xml_node item, const std::string& marker) {
    // Every taken item becomes one nested item, in document order, whatever its name.
    if (depth >= kMaxDepth) return;
    for (pugi::xml_node child : TakenMenuItems(item)) {
        auto nested = std::make_shared<rbMenuItem>();
        // The depth must be set before Constructor runs, because Constructor reads the nested
        // item's own children at that depth.
        nested->depth = depth + 1;
        nested->Constructor(child, item, marker, nullptr);
        menuitems.push_back(std::move(nested));
    }
}

// Menu items attach no note of their own.
void rbMenuItem::ExtractMyNote(pugi::xml_node, const std::string&) {}

void rbMenuItem::ExtractName(pugi::xml_node item) {
    GuardedStep("8.3", [&] { name = GetXMLText(item, "ItemName"); });
}

std::string rbMenuItem::GetInfo(const std::string& key, const PartsControl& pc) const {
    if (text::Equals(key, "ITEMTEXT")) return itemText;
    if (text::Equals(key, "ITEMHELP")) return itemHelp;
    // Drops just one leading "&": "&File" gives "File", and "&&Edit" gives "&Edit".
    if (text::Equals(key, "ITEMTEXTNOAMP")) return text::StartsWith(itemText, "&") ? itemText.substr(1) : itemText;
    return rbSubElement::GetInfo(key, pc);
}

bool rbMenuItem::HasDocs() const {
    for (const auto& nested : menuitems) {
        if (nested->HasDocs()) return true;
    }
    if (!itemHelp.empty()) return true;
    return rbSubElement::HasDocs();
}
