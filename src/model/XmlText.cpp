#include "model/XmlText.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace velmora::xml {

namespace {

bool IsXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 character at the start of text, which goes to c;
// 0 when the bytes there are not one.
std::size_t Utf8CharLength(std::string_view text, std::uint32_t& c) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char b = p[0];
    c = b;
    if (b < 0x80) return 1;
    const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (len == 0 || b > 0xF4 || len > text.size()) return 0;
    c = b & (0xFFu >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[k] & 0x3Fu);
    }
    const std::uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    return c >= least ? len : 0;
}

// The length of the UTF-8 character at the start of text when it is one that
// XML allows; 0 otherwise.
std::size_t XmlCharLength(std::string_view text) {
    std::uint32_t c = 0;
    const std::size_t len = Utf8CharLength(text, c);
    return len > 0 && IsXmlChar(c) ? len : 0;
}

// IsXmlText, where stray bytes (of text in another encoding) may be let
// through; a UTF-8 character that XML does not allow never is.
bool HoldsOnlyXmlChars(std::string_view text, StrayBytes stray) {
    while (!text.empty()) {
        std::uint32_t c = 0;
        std::size_t len = Utf8CharLength(text, c);
        if (len == 0 && stray == StrayBytes::Kept)
            len = 1;
        else if (len == 0 || !IsXmlChar(c))
            return false;
        text.remove_prefix(len);
    }
    return true;
}

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    if (hex && lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// True when the text at the start of text is a character reference ("&#65;",
// "&#x41;") to a character that XML allows. The value counts whole, however
// many digits it has: once above the last character it stays above.
bool IsAllowedCharReference(std::string_view text) {
    std::size_t i = 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex) ++i;
    const std::size_t digits = i;
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] != ';'; ++i) {
        const int d = DigitValue(text[i], hex);
        if (d < 0) return false;
        if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    return i > digits && i < text.size() && IsXmlChar(value);
}

// True when every character reference in text, as written, is one that XML allows.
bool CharReferencesAllowed(std::string_view text) {
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2))
        if (!IsAllowedCharReference(text.substr(at))) return false;
    return true;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':' || (c & 0x80) != 0;
}

// The same for the text of a DOCTYPE, where references count only in the
// entity values and attribute defaults of the internal subset: a literal
// after SYSTEM (one) or PUBLIC (two) is an identifier, and comments and
// processing instructions hold plain text.
bool DoctypeReferencesAllowed(std::string_view doctype) {
    constexpr auto npos = std::string_view::npos;
    int identifiers = 0;  // literals still to come that are identifiers
    std::size_t i = 0;
    auto skipPast = [&](std::string_view end) {
        const std::size_t at = doctype.find(end, i);
        i = at == npos ? doctype.size() : at + end.size();
    };
    while (i < doctype.size()) {
        const char c = doctype[i];
        if (doctype.substr(i, 4) == "<!--") {
            i += 4;
            skipPast("-->");
        } else if (doctype.substr(i, 2) == "<?") {
            i += 2;
            skipPast("?>");
        } else if (c == '"' || c == '\'') {
            const std::size_t close = std::min(doctype.find(c, i + 1), doctype.size());
            const std::string_view literal = doctype.substr(i + 1, close - i - 1);
            i = close + 1;
            if (identifiers > 0)
                --identifiers;
            else if (!CharReferencesAllowed(literal))
                return false;
        } else if (IsNameChar(c)) {
            const std::size_t start = i;
            while (i < doctype.size() && IsNameChar(doctype[i])) ++i;
            const std::string_view word = doctype.substr(start, i - start);
            if (word == "SYSTEM") identifiers = 1;
            if (word == "PUBLIC") identifiers = 2;
        } else {
            if (c == '>') identifiers = 0;
            ++i;
        }
    }
    return true;
}

// The byte offset of the first U+0000 in text as the parser read it, in
// code units of its encoding; -1 when there is none. The parser takes that
// character for the end of the text, so what follows it is never seen.
std::ptrdiff_t NullCharacterOffset(std::string_view text, pugi::xml_encoding encoding) {
    std::size_t unit = 1;
    if (encoding == pugi::encoding_utf16_le || encoding == pugi::encoding_utf16_be) unit = 2;
    if (encoding == pugi::encoding_utf32_le || encoding == pugi::encoding_utf32_be) unit = 4;
    if (unit == 1) {
        const std::size_t at = text.find('\0');
        return at == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at);
    }
    for (std::size_t at = 0; at + unit <= text.size(); at += unit)
        if (text.substr(at, unit).find_first_not_of('\0') == std::string_view::npos)
            return static_cast<std::ptrdiff_t>(at);
    return -1;
}

// What breaks the rules in one node of a document read with its references
// left as written; "" when nothing does.
std::string NodeProblem(const pugi::xml_node& node, StrayBytes stray) {
    const bool atTop = node.parent().type() == pugi::node_document;
    const pugi::xml_node_type type = node.type();
    const char* problem = nullptr;
    if (!HoldsOnlyXmlChars(node.name(), stray) || !HoldsOnlyXmlChars(node.value(), stray))
        problem = "Character that XML does not allow";
    else if (atTop && (type == pugi::node_pcdata || type == pugi::node_cdata))
        problem = "Text outside the document element";
    else if ((type == pugi::node_pcdata && !CharReferencesAllowed(node.value())) ||
             (type == pugi::node_doctype && !DoctypeReferencesAllowed(node.value())))
        problem = "Character reference that XML does not allow";
    for (pugi::xml_attribute a = node.first_attribute(); a && !problem; a = a.next_attribute()) {
        if (!HoldsOnlyXmlChars(a.name(), stray) || !HoldsOnlyXmlChars(a.value(), stray))
            problem = "Character that XML does not allow";
        else if (!CharReferencesAllowed(a.value()))
            problem = "Character reference that XML does not allow";
    }
    return problem ? std::string(problem) : std::string();
}

// Writes the serialiser's output with each carriage return as a reference.
class CarriageReturnWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        const std::string_view chunk(static_cast<const char*>(data), size);
        for (char c : chunk) {
            if (c == '\r')
                out += "&#13;";
            else
                out += c;
        }
    }
    std::string out;
};

}  // namespace

bool IsXmlText(std::string_view text) { return HoldsOnlyXmlChars(text, StrayBytes::Refused); }

std::string ToXmlText(std::string_view text) {
    if (IsXmlText(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    while (!text.empty()) {
        const std::size_t len = XmlCharLength(text);
        if (len == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, len));
            text.remove_prefix(len);
        }
    }
    return out;
}

XmlProblem ParseProblem(const pugi::xml_parse_result& result) {
    return {result.description(), result.status == pugi::status_out_of_memory ? -1 : result.offset, result.encoding};
}

XmlProblem FindXmlRulesProblem(std::string_view text, pugi::xml_encoding encoding, StrayBytes stray) {
    // Read once more with every kind of node kept, text beside the root
    // included, and references left as written: the parser reads a
    // reference by its last digits only, and one to U+0000 as the end of the text.
    pugi::xml_document raw;
    const unsigned options = (pugi::parse_full | pugi::parse_fragment) & ~pugi::parse_escapes;
    const pugi::xml_parse_result parsed = raw.load_buffer(text.data(), text.size(), options, encoding);
    if (!parsed) return ParseProblem(parsed);
    if (const std::ptrdiff_t null = NullCharacterOffset(text, parsed.encoding); null >= 0)
        return {"Character that XML does not allow", null, parsed.encoding};
    struct Check : pugi::xml_tree_walker {
        explicit Check(StrayBytes s) : stray(s) {}
        StrayBytes stray;
        XmlProblem problem;
        pugi::xml_node secondRoot;
        int roots = 0;
        bool for_each(pugi::xml_node& node) override {
            if (node.type() == pugi::node_element && node.parent().type() == pugi::node_document && ++roots == 2)
                secondRoot = node;
            problem.what = NodeProblem(node, stray);
            problem.offset = node.offset_debug();
            return problem.what.empty();
        }
    } check(stray);
    raw.traverse(check);
    check.problem.encoding = parsed.encoding;
    if (!check.problem.what.empty()) return check.problem;
    if (check.roots == 0) return {"No document element found", static_cast<std::ptrdiff_t>(text.size()), parsed.encoding};
    if (check.secondRoot) return {"More than one document element", check.secondRoot.offset_debug(), parsed.encoding};
    return {};
}

std::string Serialize(const pugi::xml_document& doc) {
    CarriageReturnWriter writer;
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.out);
}

}  // namespace velmora::xml
