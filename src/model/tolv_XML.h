// Small helpers over the pugixml DOM, shared by the project reader and the
// document file of the main window. Every function raises
// velmora::NilObjectError when it is handed a null node.
#pragma once

#include <pugixml.hpp>

#include "model/XmlText.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolv_XML {

// Parses the bytes of a whole XML text into doc with the given pugixml options.
// UTF-8, UTF-16 and UTF-32 (by byte-order mark or first characters) and
// ISO-8859-1 are read by pugixml itself; a declaration naming any other
// encoding has the text converted to UTF-8 first. A byte-order mark wins over
// the declaration, also over a name that no converter knows: the text is read
// as the mark says. Answers "" for a well-formed text; otherwise why it is not
// and where, from the parser or from the checks it leaves out
// (velmora::xml::FindXmlRulesProblem; bytes that are no UTF-8 character are kept
// for the reader to convert). Throws velmora::TextEncodingError when the
// declared encoding is unknown or the bytes are not valid in it.
std::string LoadXml(pugi::xml_document& doc, std::string_view bytes, unsigned options);

// The first direct child element of node named name; a null node when there is none.
pugi::xml_node FirstMatch(pugi::xml_node node, std::string_view name);

// The value of node's first child node when that child is a text node (not
// CDATA); otherwise "". Nothing is trimmed and later children are not added.
std::string ExtractText(pugi::xml_node node);

// ExtractText of FirstMatch(node, name), or "" when there is no such child.
std::string ExtractTextFromFirstMatch(pugi::xml_node node, std::string_view name);

// Every direct child element of node named name, in document order.
std::vector<pugi::xml_node> Matches(pugi::xml_node node, std::string_view name);

// The line end written between the lines of indented documents.
inline constexpr const char* kLineEnd = "\n";

// Appends child to parent on a line of its own, indented by tabs: the level L is
// depth plus the number of ancestors parent has now (the document node counts).
// When parent is still empty it first gets a line end and L tabs, otherwise one
// tab (following what the previous call left); after the child come a line end
// and L - 1 tabs. Every line end and tab is a text node of its own.
// child must belong to doc: a node elsewhere in doc is moved, a node of
// another document is copied. Answers the appended node.
pugi::xml_node AppendNiceChild(pugi::xml_node parent, pugi::xml_document& doc, pugi::xml_node child, int depth);

// The same for a new element of the given name, created in place and answered.
pugi::xml_node AppendNiceChild(pugi::xml_node parent, pugi::xml_document& doc, std::string_view childName, int depth);

// Why LoadXml could not read the bytes: what is wrong, with the line of the
// fault where the problem has a place in the text.
std::string FailureWithLine(std::string_view bytes, const velmora::xml::XmlProblem& problem);

}  // namespace tolv_XML
