// The XML form of the property-list values: each value writes its own
// element, and the containers read theirs back leniently.
#include "plist/Properties.h"

#include "model/Text.h"
#include "model/XmlText.h"
#include "plist/PlistText.h"

#include <cmath>
#include <cstdio>
#include <limits>

using velmora::plist::Visited;

namespace {

// Characters that XML cannot hold are written as U+FFFD.
void AppendText(pugi::xml_node parent, std::string_view text) {
    parent.append_child(pugi::node_pcdata).set_value(velmora::xml::ToXmlText(text).c_str());
}

// A key or a string. The reader passes over text of blanks, tabs and line
// feeds only (it is taken for indentation), so such a text goes into a CDATA
// section, which the reader keeps. Every other text, one with a carriage
// return included, is an ordinary text node: a carriage return is written as
// a reference, which keeps the node, and could not stand in a CDATA section.
void AppendValueText(pugi::xml_node parent, std::string_view text) {
    const bool indentationLike = !text.empty() && text.find_first_not_of(" \t\n") == std::string_view::npos;
    if (indentationLike)
        parent.append_child(pugi::node_cdata).set_value(std::string(text).c_str());
    else
        AppendText(parent, text);
}

void AppendTabs(pugi::xml_node parent, int count) {
    if (count > 0) AppendText(parent, std::string(static_cast<std::size_t>(count), '\t'));
}

void AppendLineEnd(pugi::xml_node parent) { AppendText(parent, velmora::plist::kLineEnd); }

// Writes one entry's value, or the loop-guard comment when the write has met
// the value already. Answers false for the comment.
bool MayWrite(pugi::xml_node element, const PropertyPtr& value, const Visited& visited) {
    if (!visited.count(value.get())) return true;
    element.append_child(pugi::node_comment).set_value(velmora::plist::kLoopComment);
    AppendLineEnd(element);
    return false;
}

}  // namespace

// ---- writing ----

pugi::xml_node tolv_PropertyCore::GetValueAsXMLElement(pugi::xml_node, Visited*, int) const {
    return pugi::xml_node();
}

pugi::xml_node tolv_PropertyCore::AppendLeaf(pugi::xml_node parent, const char* name, const std::string* text,
                                             Visited* visited) const {
    pugi::xml_node element = parent.append_child(name);
    if (visited) visited->insert(this);
    if (text) AppendValueText(element, *text);
    return element;
}

pugi::xml_node tolv_BooleanProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited* visited, int) const {
    return AppendLeaf(parent, value ? "true" : "false", nullptr, visited);
}

pugi::xml_node tolv_IntegerProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited* visited, int) const {
    const std::string text = GetValueAsString();
    return AppendLeaf(parent, "integer", &text, visited);
}

pugi::xml_node tolv_RealProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited* visited, int) const {
    const std::string text = GetValueAsString();
    return AppendLeaf(parent, "real", &text, visited);
}

pugi::xml_node tolv_StringProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited* visited, int) const {
    return AppendLeaf(parent, "string", &value, visited);
}

pugi::xml_node tolv_DateProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited* visited, int) const {
    // The date's own clock fields, not converted to universal time despite the "Z".
    std::string text;
    if (mydate) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", mydate->year, mydate->month, mydate->day,
                      mydate->hour, mydate->minute, mydate->second);
        text = buf;
    }
    return AppendLeaf(parent, "date", &text, visited);
}

pugi::xml_node tolv_DataProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited* visited, int indent) const {
    pugi::xml_node element = AppendLeaf(parent, "data", nullptr, visited);
    // Pieces of 60 characters, each on its own indented line; a text whose
    // length is a multiple of 60 ends with a line of tabs alone.
    AppendLineEnd(element);
    for (const std::string_view piece : velmora::text::CutEvery(data, 60)) {
        AppendTabs(element, indent);
        AppendText(element, piece);
        AppendLineEnd(element);
    }
    AppendTabs(element, indent - 1);
    return element;
}

namespace {

// Writes a container at depth n: each entry on lines of n tabs (a dictionary's
// key line first), the end tag after n - 1 tabs. The container enters the
// loop guard when it writes its first entry that the guard does not hold.
template <typename Entries, typename WriteKey, typename ValueOf>
pugi::xml_node WriteContainer(const tolv_PropertyCore* self, const char* name, const Entries& entries,
                              WriteKey writeKey, ValueOf valueOf, pugi::xml_node parent, Visited* visited,
                              int indent) {
    Visited own;
    if (!visited) visited = &own;
    pugi::xml_node element = parent.append_child(name);
    AppendLineEnd(element);
    for (const auto& entry : entries) {
        const PropertyPtr& item = valueOf(entry);
        if (!item || !MayWrite(element, item, *visited)) continue;
        visited->insert(self);
        writeKey(element, entry, indent);
        AppendTabs(element, indent);
        item->GetValueAsXMLElement(element, visited, indent + 1);
        AppendLineEnd(element);
    }
    AppendTabs(element, indent - 1);
    return element;
}

}  // namespace

pugi::xml_node tolv_ArrayProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited* visited, int indent) const {
    return WriteContainer(
        this, "array", items, [](pugi::xml_node, const PropertyPtr&, int) {},
        [](const PropertyPtr& item) -> const PropertyPtr& { return item; }, parent, visited, indent);
}

pugi::xml_node tolv_DictProperty::GetValueAsXMLElement(pugi::xml_node parent, Visited* visited, int indent) const {
    using Entry = std::pair<std::string, PropertyPtr>;
    return WriteContainer(
        this, "dict", children.Entries(),
        [](pugi::xml_node element, const Entry& entry, int n) {
            AppendTabs(element, n);
            AppendValueText(element.append_child("key"), entry.first);
            AppendLineEnd(element);
        },
        [](const Entry& entry) -> const PropertyPtr& { return entry.second; }, parent, visited, indent);
}

// ---- reading ----

namespace {

enum class ValueName { None, Array, Dict, True, False, String, Integer, Real, Data, Date };

ValueName NameOf(pugi::xml_node node) {
    if (node.type() != pugi::node_element) return ValueName::None;
    const std::string name = velmora::text::Lowercase(node.name());
    if (name == "array") return ValueName::Array;
    if (name == "dict") return ValueName::Dict;
    if (name == "true") return ValueName::True;
    if (name == "false") return ValueName::False;
    if (name == "string") return ValueName::String;
    if (name == "integer") return ValueName::Integer;
    if (name == "real") return ValueName::Real;
    if (name == "data") return ValueName::Data;
    if (name == "date") return ValueName::Date;
    return ValueName::None;
}

// Number of child nodes, counting no further than two.
int ChildCount(pugi::xml_node node) {
    int n = 0;
    for (pugi::xml_node c = node.first_child(); c && n < 2; c = c.next_sibling()) ++n;
    return n;
}

std::int32_t ToInteger(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);  // toward zero
}

}  // namespace

namespace velmora::plist {

PropertyPtr ReadValueElement(pugi::xml_node element, int depth) {
    const ValueName kind = NameOf(element);
    const int children = ChildCount(element);
    const char* text = children == 1 ? element.first_child().value() : "";
    switch (kind) {
        case ValueName::Array: {
            if (depth > kMaxReadDepth) return nullptr;
            auto array = std::make_shared<tolv_ArrayProperty>();
            array->Read(element, depth);
            return array;
        }
        case ValueName::Dict: {
            if (depth > kMaxReadDepth) return nullptr;
            auto dict = std::make_shared<tolv_DictProperty>();
            dict->Read(element, depth);
            return dict;
        }
        case ValueName::True: return std::make_shared<tolv_BooleanProperty>(true);
        case ValueName::False: return std::make_shared<tolv_BooleanProperty>(false);
        case ValueName::String:
            if (children > 1) return nullptr;
            return std::make_shared<tolv_StringProperty>(text);
        case ValueName::Integer:
            if (children > 1) return nullptr;
            return std::make_shared<tolv_IntegerProperty>(ToInteger(ValReal(text)));
        case ValueName::Real:
            if (children > 1) return nullptr;
            return std::make_shared<tolv_RealProperty>(ValReal(text));
        case ValueName::Data:
            if (children > 1) return nullptr;
            return std::make_shared<tolv_DataProperty>(text, true);
        case ValueName::Date:
            if (children != 1) return nullptr;
            return std::make_shared<tolv_DateProperty>(std::string_view(text));
        case ValueName::None: break;
    }
    return nullptr;
}

}  // namespace velmora::plist

// Every value read is a new object, so the containment search is skipped.

void tolv_ArrayProperty::Read(pugi::xml_node element, int depth) {
    for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
        if (PropertyPtr value = velmora::plist::ReadValueElement(node, depth + 1)) items.push_back(std::move(value));
    }
}

void tolv_DictProperty::Read(pugi::xml_node element, int depth) {
    pugi::xml_node node = element.first_child();
    while (node) {
        const bool isKey = node.type() == pugi::node_element &&
                           velmora::text::Lowercase(node.name()) == "key" && ChildCount(node) == 1;
        if (!isKey) {
            node = node.next_sibling();
            continue;
        }
        // The key pairs with the next value element, whatever stands between.
        const std::string key = node.first_child().value();
        pugi::xml_node valueNode = node.next_sibling();
        while (valueNode && NameOf(valueNode) == ValueName::None) valueNode = valueNode.next_sibling();
        if (!valueNode) break;
        if (PropertyPtr value = velmora::plist::ReadValueElement(valueNode, depth + 1))
            Store(key, std::move(value));
        node = valueNode.next_sibling();
    }
}
