#include "plist/PropertyList.h"

#include "model/Text.h"
#include "model/XmlText.h"
#include "plist/PlistText.h"

namespace {

constexpr const char* kDoctype =
    "plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

void AppendLineEnd(pugi::xml_node parent) {
    parent.append_child(pugi::node_pcdata).set_value(std::string(velmora::plist::kLineEnd).c_str());
}

bool NameIs(pugi::xml_node node, std::string_view lowerName) {
    return node.type() == pugi::node_element && velmora::text::Lowercase(node.name()) == lowerName;
}

// The root dictionary element of a parsed document, or an empty node.
pugi::xml_node FindRootDict(const pugi::xml_document& doc) {
    if (!doc.document_element()) return {};
    pugi::xml_node plist;
    for (pugi::xml_node node : doc.children()) {
        if (NameIs(node, "plist")) {
            plist = node;
            break;
        }
    }
    if (!plist) return {};
    double version = velmora::plist::ValReal(plist.attribute("version").value());
    if (version == 0.0) version = velmora::plist::ValReal(plist.attribute("Version").value());
    if (version != 1.0) return {};
    for (pugi::xml_node node : plist.children())
        if (NameIs(node, "dict")) return node;
    return {};
}

// True when the text, as written, holds a reference to U+0000 ("&#0;", "&#x00;").
bool HasNullReferenceIn(std::string_view text) {
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        std::size_t i = at + 2;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) ++i;
        const std::size_t digits = i;
        while (i < text.size() && text[i] == '0') ++i;
        if (i > digits && i < text.size() && text[i] == ';') return true;
    }
    return false;
}

// What the parser takes although XML 1.0 forbids it: text beside the root
// element, a second root element, characters that XML does not allow
// (written as they are or as references). The text is read once more as a
// fragment, which keeps text beside the root, with references left as they
// stand, since the parser turns a reference to U+0000 into the end of the
// text where no check on the parsed document can see it.
bool BreaksXmlRules(pugi::xml_document& doc, std::string_view xmlText) {
    struct CharacterCheck : pugi::xml_tree_walker {
        bool bad = false;
        bool for_each(pugi::xml_node& node) override {
            bad = !velmora::xml::IsXmlText(node.name()) || !velmora::xml::IsXmlText(node.value());
            for (pugi::xml_attribute a = node.first_attribute(); a && !bad; a = a.next_attribute())
                bad = !velmora::xml::IsXmlText(a.name()) || !velmora::xml::IsXmlText(a.value());
            return !bad;
        }
    } characters;
    doc.traverse(characters);
    if (characters.bad) return true;

    pugi::xml_document raw;
    const unsigned options = (pugi::parse_default | pugi::parse_fragment) & ~pugi::parse_escapes;
    if (!raw.load_buffer(xmlText.data(), xmlText.size(), options)) return true;
    int roots = 0;
    for (pugi::xml_node node : raw.children()) {
        if (node.type() == pugi::node_element) ++roots;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return true;
    }
    if (roots != 1) return true;
    struct ReferenceCheck : pugi::xml_tree_walker {
        bool found = false;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_pcdata) found = HasNullReferenceIn(node.value());
            for (pugi::xml_attribute a = node.first_attribute(); a && !found; a = a.next_attribute())
                found = HasNullReferenceIn(a.value());
            return !found;
        }
    } references;
    raw.traverse(references);
    return references.found;
}

}  // namespace

tolv_PropertyList::tolv_PropertyList() : root(std::make_shared<tolv_DictProperty>()) {}

tolv_PropertyList::tolv_PropertyList(std::string_view xmlText) : root(std::make_shared<tolv_DictProperty>()) {
    // Whitespace-only text is dropped; comments are kept so that a leaf holding
    // one counts it as a child node. The DTD is neither fetched nor used.
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default | pugi::parse_comments);
    if (!parsed || BreaksXmlRules(doc, xmlText)) return;
    if (pugi::xml_node dict = FindRootDict(doc)) root->Read(dict, 1);
}

std::string tolv_PropertyList::GetXMLString() const {
    velmora::plist::Visited visited;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    AppendLineEnd(doc);
    doc.append_child(pugi::node_doctype).set_value(kDoctype);
    AppendLineEnd(doc);
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    AppendLineEnd(plist);
    visited.insert(root.get());
    root->GetValueAsXMLElement(plist, &visited, 1);
    AppendLineEnd(plist);

    return velmora::xml::Serialize(doc);
}
