/*
 * Reads the root dictionary of a property list from XML text and writes the whole list back as XML
 * text. The reading constructor parses the text with pugixml and rejects any text that fails to
 * parse or fails FindXmlRulesProblem. It then finds the first top-level "plist" element of version
 * 1.0 and the first "dict" inside it, and fills root through the dictionary's private Read.
 * GetXMLString builds a new document with the declaration, the DOCTYPE and the "plist" element. It
 * then has the root write itself, with a loop guard that already holds the root.
 */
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
    // Only top-level nodes are looked at; the name is matched without regard to case, and the
    // first match is used.
    for (pugi::xml_node node : doc.children()) {
        if (NameIs(node, "plist")) {
            plist = node;
            break;
        }
    }
    if (!plist) return {};
    double version = velmora::plist::ValReal(plist.attribute("version").value());
    // The capitalised attribute is tried only when the lowercase one reads as 0.0, for example
    // when it is missing.
    if (version == 0.0) version = velmora::plist::ValReal(plist.attribute("Version").value());
    // The version is compared as a number, as ValReal answers it, not as text.
    if (version != 1.0) return {};
    for (pugi::xml_node node : plist.children())
        if (NameIs(node, "dict")) return node;
    return {};
}

}  // namespace

tolv_PropertyList::tolv_PropertyList() : root(std::make_shared<tolv_DictProperty>()) {}

tolv_PropertyList::tolv_PropertyList(std::string_view xmlText) : root(std::make_shared<tolv_DictProperty>()) {
    // Whitespace-only text is dropped; comments are kept so that a leaf holding
    // one counts it as a child node. The DTD is neither fetched nor used.
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default | pugi::parse_comments);
    // On any failure, root stays the empty dictionary made in the initializer.
    if (!parsed || !velmora::xml::FindXmlRulesProblem(xmlText).what.empty()) return;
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
    // With the root marked visited from the start, a root held inside itself is written as the
    // loop comment, even when it is the root's first entry.
    visited.insert(root.get());
    // Indent 1 puts the root's entries after one tab and its end tag after none.
    root->GetValueAsXMLElement(plist, &visited, 1);
    AppendLineEnd(plist);

    return velmora::xml::Serialize(doc);
}
