#include "model/TextEncoding.h"

#include "model/Text.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <unordered_map>
#include <utility>

namespace velmora {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Mac OS text-encoding values (base encoding in the low 16 bits, Unicode
// format in bits 26-28) and the glibc converter that reads them.
struct CodeName {
    std::int32_t code;
    const char* name;
};

constexpr CodeName kCodes[] = {
    // Mac script encodings (Mac Roman itself is code 0, taken unchanged; its
    // currency-sign and euro-sign variants are not).
    {0x00010000, "MACINTOSH"},
    {0x00020000, "MACINTOSH"},
    {1, "SHIFT_JIS"},            // Japanese
    {2, "BIG5"},                 // traditional Chinese
    {3, "EUC-KR"},               // Korean
    {7, "MAC-CYRILLIC"},
    {25, "EUC-CN"},              // simplified Chinese
    {29, "MAC-CENTRALEUROPE"},
    {37, "MAC-IS"},              // Icelandic
    {152, "MAC-UK"},             // Ukrainian
    // Unicode.
    {0x00000100, "UTF-16BE"},    // Mac UTF-16 is big-endian
    {0x00000103, "UTF-16BE"},
    {0x04000100, "UTF-7"},
    {0x08000100, "UTF-8"},
    {0x08000103, "UTF-8"},
    {0x0C000100, "UTF-32BE"},
    {0x10000100, "UTF-16BE"},
    {0x14000100, "UTF-16LE"},
    {0x18000100, "UTF-32BE"},
    {0x1C000100, "UTF-32LE"},
    // ISO 8859.
    {0x0201, "ISO-8859-1"},
    {0x0202, "ISO-8859-2"},
    {0x0203, "ISO-8859-3"},
    {0x0204, "ISO-8859-4"},
    {0x0205, "ISO-8859-5"},
    {0x0206, "ISO-8859-6"},
    {0x0207, "ISO-8859-7"},
    {0x0208, "ISO-8859-8"},
    {0x0209, "ISO-8859-9"},
    {0x020A, "ISO-8859-10"},
    {0x020D, "ISO-8859-13"},
    {0x020E, "ISO-8859-14"},
    {0x020F, "ISO-8859-15"},
    {0x0210, "ISO-8859-16"},
    // DOS code pages.
    {0x0400, "CP437"},
    {0x0405, "CP737"},
    {0x0406, "CP775"},
    {0x0410, "CP850"},
    {0x0412, "CP852"},
    {0x0413, "CP855"},
    {0x0414, "CP857"},
    {0x0415, "CP860"},
    {0x0416, "CP861"},
    {0x0417, "CP862"},
    {0x0418, "CP863"},
    {0x0419, "CP864"},
    {0x041A, "CP865"},
    {0x041B, "CP866"},
    {0x041C, "CP869"},
    {0x041D, "CP874"},
    {0x0420, "CP932"},
    {0x0421, "CP936"},
    {0x0422, "CP949"},
    {0x0423, "CP950"},
    // Windows code pages.
    {0x0500, "CP1252"},          // Windows Latin-1 (1280)
    {0x0501, "CP1250"},
    {0x0502, "CP1251"},
    {0x0503, "CP1253"},
    {0x0504, "CP1254"},
    {0x0505, "CP1255"},
    {0x0506, "CP1256"},
    {0x0507, "CP1257"},
    {0x0508, "CP1258"},
    {0x0510, "JOHAB"},
    // Others.
    {0x0600, "ASCII"},
    {0x0631, "GBK"},
    {0x0632, "GB18030"},
    {0x0820, "ISO-2022-JP"},
    {0x0821, "ISO-2022-JP-2"},
    {0x0830, "ISO-2022-CN"},
    {0x0840, "ISO-2022-KR"},
    {0x0920, "EUC-JP"},
    {0x0930, "EUC-CN"},
    {0x0931, "EUC-TW"},
    {0x0940, "EUC-KR"},
    {0x0A01, "SHIFT_JIS"},
    {0x0A02, "KOI8-R"},
    {0x0A03, "BIG5"},
    {0x0A06, "BIG5-HKSCS"},
    {0x0A08, "KOI8-U"},
};

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

class Converter {
public:
    explicit Converter(const char* from) : cd_(iconv_open("UTF-8", from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; an unconvertible or incomplete sequence becomes one
    // U+FFFD and conversion resumes one byte later.
    std::string Run(std::string_view in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        out.reserve(in.size() * 2 + 16);
        char buffer[4096];
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: skip one byte and start afresh.
            out += kReplacement;
            ++src;
            --left;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::string DecodeHex(std::string_view hex) {
    // Lengths count characters; any byte of a multi-byte character is not a
    // digit, so counting code points only matters for the odd-length test.
    std::size_t chars = 0;
    for (unsigned char c : hex) {
        if ((c & 0xC0) != 0x80) ++chars;
    }
    if (chars % 2 != 0) return {};
    std::string out;
    out.reserve(chars / 2);
    std::size_t i = 0;
    while (i < hex.size()) {
        // One pair of characters; a character may span several bytes.
        std::string_view pair[2];
        for (auto& ch : pair) {
            std::size_t start = i++;
            while (i < hex.size() && (static_cast<unsigned char>(hex[i]) & 0xC0) == 0x80) ++i;
            ch = hex.substr(start, i - start);
        }
        int value = 0;
        const int high = pair[0].size() == 1 ? HexDigit(pair[0][0]) : -1;
        const int low = pair[1].size() == 1 ? HexDigit(pair[1][0]) : -1;
        if (high >= 0) value = low >= 0 ? high * 16 + low : high;
        out.push_back(static_cast<char>(value));
    }
    return out;
}

const char* ConverterNameForCode(std::int32_t code) {
    for (const auto& entry : kCodes) {
        if (entry.code == code) return entry.name;
    }
    return nullptr;
}

std::string ConvertToUtf8(std::string_view bytes, std::int32_t code) {
    const char* from = ConverterNameForCode(code);
    if (!from || bytes.empty()) return std::string(bytes);
    if (std::string_view(from) == "UTF-8") return text::SanitizeUtf8(bytes);
    // Opening a converter costs far more than a short conversion: keep one per code.
    thread_local std::unordered_map<std::int32_t, std::unique_ptr<Converter>> converters;
    auto& converter = converters[code];
    if (!converter) converter = std::make_unique<Converter>(from);
    if (!converter->ok()) return std::string(bytes);
    return converter->Run(bytes);
}

}  // namespace velmora
