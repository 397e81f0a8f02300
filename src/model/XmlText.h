// Text as XML 1.0 can hold it. XML allows only some characters (no control
// characters but tab, line feed and carriage return; no U+FFFE, U+FFFF or
// surrogates) and only in UTF-8 here, and a reader turns every carriage
// return written as such into a line feed. The writers of this program's
// files use these functions so that what they save is well-formed for any
// strict reader and a carriage return reads back as one.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace velmora::xml {

// True when the text is UTF-8 made only of characters that XML 1.0 allows.
bool IsXmlText(std::string_view text);

// The text with every character that XML 1.0 does not allow, and every byte
// that is not part of a UTF-8 character, replaced by U+FFFD.
std::string ToXmlText(std::string_view text);

// The document as UTF-8 text, with no whitespace added and every carriage
// return in a text written as the character reference "&#13;".
std::string Serialize(const pugi::xml_document& doc);

}  // namespace velmora::xml
