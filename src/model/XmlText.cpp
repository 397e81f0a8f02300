#include "model/XmlText.h"

#include <cstdint>
#include <sstream>

namespace velmora::xml {

namespace {

bool IsXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 character at the start of text when it is one that
// XML allows; 0 otherwise.
std::size_t XmlCharLength(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char b = p[0];
    if (b < 0x80) return IsXmlChar(b) ? 1 : 0;
    const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (len == 0 || b > 0xF4 || len > text.size()) return 0;
    std::uint32_t c = b & (0xFFu >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[k] & 0x3Fu);
    }
    const std::uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    return c >= least && IsXmlChar(c) ? len : 0;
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

bool IsXmlText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t len = XmlCharLength(text);
        if (len == 0) return false;
        text.remove_prefix(len);
    }
    return true;
}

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

std::string Serialize(const pugi::xml_document& doc) {
    CarriageReturnWriter writer;
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.out);
}

}  // namespace velmora::xml
