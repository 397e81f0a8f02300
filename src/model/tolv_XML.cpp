#include "model/tolv_XML.h"

#include "model/ReadingGuard.h"

#include <stdexcept>

namespace tolv_XML {

using velmora::Require;

pugi::xml_node FirstMatch(pugi::xml_node node, std::string_view name) {
    Require(node);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) return child;
    }
    return {};
}

std::vector<pugi::xml_node> Matches(pugi::xml_node node, std::string_view name) {
    std::vector<pugi::xml_node> found;
    for (pugi::xml_node child = Require(node).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) found.push_back(child);
    }
    return found;
}

std::string ExtractText(pugi::xml_node node) {
    pugi::xml_node first = Require(node).first_child();
    if (first && first.type() == pugi::node_pcdata) return first.value();
    return {};
}

std::string ExtractTextFromFirstMatch(pugi::xml_node node, std::string_view name) {
    pugi::xml_node found = FirstMatch(node, name);
    return found ? ExtractText(found) : std::string();
}

namespace {

int CountAncestors(pugi::xml_node node) {
    int n = 0;
    for (pugi::xml_node up = node.parent(); up; up = up.parent()) ++n;
    return n;
}

void AppendText(pugi::xml_node parent, const char* text) {
    parent.append_child(pugi::node_pcdata).set_value(text);
}

// Appends the indentation that goes before the child and answers the level.
int OpenLine(pugi::xml_node parent, int depth) {
    const int level = depth + CountAncestors(parent);
    if (!parent.first_child()) {
        AppendText(parent, kLineEnd);
        for (int i = 0; i < level; ++i) AppendText(parent, "\t");
    } else {
        AppendText(parent, "\t");
    }
    return level;
}

void CloseLine(pugi::xml_node parent, int level) {
    AppendText(parent, kLineEnd);
    for (int i = 1; i < level; ++i) AppendText(parent, "\t");
}

}  // namespace

pugi::xml_node AppendNiceChild(pugi::xml_node parent, pugi::xml_document& doc, pugi::xml_node child, int depth) {
    Require(parent);
    Require(child);
    const bool sameDocument = child.root() == doc.root();
    if (sameDocument) {
        for (pugi::xml_node up = parent; up; up = up.parent()) {
            if (up == child) throw std::invalid_argument("AppendNiceChild: a node cannot hold itself");
        }
    }
    const int level = OpenLine(parent, depth);
    pugi::xml_node appended = sameDocument ? parent.append_move(child) : parent.append_copy(child);
    CloseLine(parent, level);
    return appended;
}

pugi::xml_node AppendNiceChild(pugi::xml_node parent, pugi::xml_document& doc, std::string_view childName, int depth) {
    (void)doc;
    Require(parent);
    const int level = OpenLine(parent, depth);
    pugi::xml_node appended = parent.append_child(std::string(childName).c_str());
    CloseLine(parent, level);
    return appended;
}

}  // namespace tolv_XML
