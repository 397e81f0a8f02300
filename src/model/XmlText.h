// Text as XML 1.0 can hold it. XML allows only some characters (no control
// characters but tab, line feed and carriage return; no U+FFFE, U+FFFF or
// surrogates) and only in UTF-8 here, and a reader turns every carriage
// return written as such into a line feed. The writers of this program's
// files use these functions so that what they save is well-formed for any
// strict reader and a carriage return reads back as one.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::xml {

// True when the text is UTF-8 made only of characters that XML 1.0 allows.
bool IsXmlText(std::string_view text);

// The text with every character that XML 1.0 does not allow, and every byte
// that is not part of a UTF-8 character, replaced by U+FFFD.
std::string ToXmlText(std::string_view text);

// Whether bytes that are no UTF-8 character make a text not well-formed,
// or are let through as text in another encoding (project files hold such
// text, which the reader converts by the item's encoding code).
enum class StrayBytes { Refused, Kept };

// What is wrong with a text, where (an offset as the parser counts it, -1
// when unknown) and the encoding the parser read the text in; an empty what
// when nothing is wrong.
struct XmlProblem {
    std::string what;
    std::ptrdiff_t offset = -1;
    pugi::xml_encoding encoding = pugi::encoding_auto;
};

// Why the parser refused a text, and where.
XmlProblem ParseProblem(const pugi::xml_parse_result& result);

// What makes a text that the parser takes (with the given encoding) not
// well-formed XML 1.0. The parser checks neither of these: a character that
// XML does not allow, wherever it stands (the declaration, the DOCTYPE,
// processing instructions, comments, CDATA, names, text and attribute
// values), a character reference that is malformed or names such a
// character by its whole value, also in an entity value or attribute default
// of the internal subset; and text beside the root element, or more than one
// root element.
XmlProblem FindXmlRulesProblem(std::string_view text, pugi::xml_encoding encoding = pugi::encoding_auto,
                               StrayBytes stray = StrayBytes::Refused);

// The document as UTF-8 text, with no whitespace added and every carriage
// return in a text written as the character reference "&#13;".
std::string Serialize(const pugi::xml_document& doc);

}  // namespace velmora::xml
