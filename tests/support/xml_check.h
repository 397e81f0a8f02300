// A strict check that a saved text is well-formed XML 1.0 as far as its
// characters go, which pugixml does not check: the bytes are UTF-8, every
// character is one that XML 1.0 allows, and so is every character reference.
// The structure is left to pugixml's parse.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace velmora::testing {

inline bool IsXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Empty when the text passes; otherwise what is wrong and where.
inline std::string StrictXmlProblem(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        std::uint32_t c = b;
        std::size_t len = 1;
        if (b >= 0x80) {
            len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
            if (len == 0 || b > 0xF4 || i + len > n) return "not UTF-8 at byte " + std::to_string(i);
            c = b & (0xFF >> (len + 1));
            for (std::size_t k = 1; k < len; ++k) {
                if ((p[i + k] & 0xC0) != 0x80) return "not UTF-8 at byte " + std::to_string(i);
                c = (c << 6) | (p[i + k] & 0x3F);
            }
            const std::uint32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
            if (c < least || (c >= 0xD800 && c <= 0xDFFF)) return "not UTF-8 at byte " + std::to_string(i);
        }
        if (!IsXmlChar(c)) return "character not allowed at byte " + std::to_string(i);
        if (b == '&' && i + 2 < n && p[i + 1] == '#') {
            std::size_t k = i + 2;
            const bool hex = p[k] == 'x';
            if (hex) ++k;
            std::uint32_t value = 0;
            for (; k < n && p[k] != ';'; ++k) {
                const int d = (p[k] >= '0' && p[k] <= '9')            ? p[k] - '0'
                              : hex && (p[k] | 0x20) >= 'a' && (p[k] | 0x20) <= 'f' ? (p[k] | 0x20) - 'a' + 10
                                                                                    : -1;
                if (d < 0 || value > 0x10FFFF) return "bad character reference at byte " + std::to_string(i);
                value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
            }
            if (!IsXmlChar(value)) return "reference to a character not allowed at byte " + std::to_string(i);
        }
        i += len;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) return std::string("not well-formed: ") + parsed.description();
    return {};
}

}  // namespace velmora::testing
