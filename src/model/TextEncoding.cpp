#include "model/TextEncoding.h"

#include "model/Text.h"

#include <iconv.h>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/ustring.h>

#include <cerrno>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <utility>

namespace velmora {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Mac OS text-encoding values (base encoding in the low 16 bits, variant in
// bits 16-25, Unicode format in bits 26-31) and the converter that reads them.
// ICU converts the Mac encodings it has (with Apple's current mappings); glibc
// iconv converts the rest. A code not listed here reads as its base encoding
// (see EntryForCode); one whose converter cannot be opened, or whose base
// encoding is not listed either, is read as Mac Roman (see ConvertToUtf8).
enum class Library { Iconv, Icu };

// A byte that an encoding reads differently from the converter it is built on.
struct ByteChar {
    unsigned char byte;
    const char* utf8;
};

struct CodeName {
    std::int32_t code;
    Library library;
    const char* name;
    // Bytes read differently from the converter (single-byte converters only).
    std::span<const ByteChar> differences = {};
};

constexpr const char* kMacRoman = "macos-0_2-10.2";

// Mac Roman before Mac OS 8.5: the currency sign where later versions have the euro sign.
constexpr ByteChar kMacRomanCurrencySign[] = {{0xDB, "\u00A4"}};
// Apple's Mac Icelandic is Mac Roman with the Icelandic letters in place of six
// signs (glibc's MAC-IS is another table: it differs from Apple's at twelve bytes).
constexpr ByteChar kMacIcelandic[] = {
    {0xA0, "\u00DD"}, {0xDC, "\u00D0"}, {0xDD, "\u00F0"}, {0xDE, "\u00DE"}, {0xDF, "\u00FE"}, {0xE0, "\u00FD"},
};
// Mac Cyrillic before Mac OS 9: cent sign, partial differential and currency sign
// where later versions (and the Ukrainian variant before them) have the two
// Ukrainian letters and the euro sign.
constexpr ByteChar kMacCyrillicBeforeOS9[] = {{0xA2, "\u00A2"}, {0xB6, "\u2202"}, {0xFF, "\u00A4"}};

constexpr CodeName kCodes[] = {
    // Mac script encodings (Mac Roman itself is code 0, taken unchanged).
    {0x00010000, Library::Icu, kMacRoman, kMacRomanCurrencySign},  // Mac Roman before Mac OS 8.5
    {0x00020000, Library::Icu, kMacRoman},                         // Mac Roman with the euro sign
    {1, Library::Iconv, "SHIFT_JIS"},                               // Japanese
    {2, Library::Iconv, "BIG5"},                                    // traditional Chinese
    {3, Library::Iconv, "EUC-KR"},                                  // Korean
    {6, Library::Icu, "macos-6_2-10.4"},                           // Greek
    {0x00020006, Library::Icu, "macos-6_2-10.4"},                  // Greek with the euro sign
    {7, Library::Icu, "macos-7_3-10.2"},                           // Cyrillic (Mac OS 9 and later)
    {0x00010007, Library::Icu, "macos-7_3-10.2", kMacCyrillicBeforeOS9},  // Cyrillic before Mac OS 9
    {0x00020007, Library::Iconv, "MAC-UK"},                         // Cyrillic, Ukrainian variant
    {0x00030007, Library::Icu, "macos-7_3-10.2"},                  // Cyrillic with the euro sign
    {25, Library::Iconv, "EUC-CN"},                                 // simplified Chinese
    {29, Library::Icu, "macos-29-10.2"},                           // Central European
    {35, Library::Icu, "macos-35-10.2"},                           // Turkish
    {37, Library::Icu, kMacRoman, kMacIcelandic},                  // Icelandic
    {152, Library::Iconv, "MAC-UK"},                                // Ukrainian
    // Unicode.
    {0x00000100, Library::Iconv, "UTF-16BE"},                // Mac UTF-16 is big-endian
    {0x04000100, Library::Iconv, "UTF-7"},
    {0x08000100, Library::Iconv, "UTF-8"},
    {0x0C000100, Library::Iconv, "UTF-32BE"},
    {0x10000100, Library::Iconv, "UTF-16BE"},
    {0x14000100, Library::Iconv, "UTF-16LE"},
    {0x18000100, Library::Iconv, "UTF-32BE"},
    {0x1C000100, Library::Iconv, "UTF-32LE"},
    {0x20000100, Library::Icu, "SCSU"},
    // ISO 8859.
    {0x0201, Library::Iconv, "ISO-8859-1"},
    {0x0202, Library::Iconv, "ISO-8859-2"},
    {0x0203, Library::Iconv, "ISO-8859-3"},
    {0x0204, Library::Iconv, "ISO-8859-4"},
    {0x0205, Library::Iconv, "ISO-8859-5"},
    {0x0206, Library::Iconv, "ISO-8859-6"},
    {0x0207, Library::Iconv, "ISO-8859-7"},
    {0x0208, Library::Iconv, "ISO-8859-8"},
    {0x0209, Library::Iconv, "ISO-8859-9"},
    {0x020A, Library::Iconv, "ISO-8859-10"},
    {0x020B, Library::Iconv, "ISO-8859-11"},
    {0x020D, Library::Iconv, "ISO-8859-13"},
    {0x020E, Library::Iconv, "ISO-8859-14"},
    {0x020F, Library::Iconv, "ISO-8859-15"},
    {0x0210, Library::Iconv, "ISO-8859-16"},
    // DOS code pages.
    {0x0400, Library::Iconv, "CP437"},
    {0x0405, Library::Iconv, "CP737"},
    {0x0406, Library::Iconv, "CP775"},
    {0x0410, Library::Iconv, "CP850"},
    {0x0411, Library::Iconv, "CP851"},
    {0x0412, Library::Iconv, "CP852"},
    {0x0413, Library::Iconv, "CP855"},
    {0x0414, Library::Iconv, "CP857"},
    {0x0415, Library::Iconv, "CP860"},
    {0x0416, Library::Iconv, "CP861"},
    {0x0417, Library::Iconv, "CP862"},
    {0x0418, Library::Iconv, "CP863"},
    {0x0419, Library::Iconv, "CP864"},
    {0x041A, Library::Iconv, "CP865"},
    {0x041B, Library::Iconv, "CP866"},
    {0x041C, Library::Iconv, "CP869"},
    {0x041D, Library::Iconv, "CP874"},
    {0x0420, Library::Iconv, "CP932"},
    {0x0421, Library::Iconv, "CP936"},
    {0x0422, Library::Iconv, "CP949"},
    {0x0423, Library::Iconv, "CP950"},
    // Windows code pages.
    {0x0500, Library::Iconv, "CP1252"},          // Windows Latin-1 (1280)
    {0x0501, Library::Iconv, "CP1250"},
    {0x0502, Library::Iconv, "CP1251"},
    {0x0503, Library::Iconv, "CP1253"},
    {0x0504, Library::Iconv, "CP1254"},
    {0x0505, Library::Iconv, "CP1255"},
    {0x0506, Library::Iconv, "CP1256"},
    {0x0507, Library::Iconv, "CP1257"},
    {0x0508, Library::Iconv, "CP1258"},
    {0x0510, Library::Iconv, "JOHAB"},
    // Others.
    {0x0600, Library::Iconv, "ASCII"},
    {0x0628, Library::Iconv, "SHIFT_JISX0213"},
    {0x0631, Library::Iconv, "GBK"},
    {0x0632, Library::Iconv, "GB18030"},
    {0x0641, Library::Iconv, "JOHAB"},
    {0x0820, Library::Iconv, "ISO-2022-JP"},
    {0x0821, Library::Iconv, "ISO-2022-JP-2"},
    {0x0822, Library::Icu, "ISO-2022-JP-1"},
    {0x0823, Library::Iconv, "ISO-2022-JP-3"},
    {0x0830, Library::Iconv, "ISO-2022-CN"},
    {0x0831, Library::Iconv, "ISO-2022-CN-EXT"},
    {0x0840, Library::Iconv, "ISO-2022-KR"},
    {0x0920, Library::Iconv, "EUC-JP"},
    {0x0930, Library::Iconv, "EUC-CN"},
    {0x0931, Library::Iconv, "EUC-TW"},
    {0x0940, Library::Iconv, "EUC-KR"},
    {0x0A01, Library::Iconv, "SHIFT_JIS"},
    {0x0A02, Library::Iconv, "KOI8-R"},
    {0x0A03, Library::Iconv, "BIG5"},
    {0x0A05, Library::Icu, "HZ"},
    {0x0A06, Library::Iconv, "BIG5-HKSCS"},
    {0x0A07, Library::Iconv, "VISCII"},
    {0x0A08, Library::Iconv, "KOI8-U"},
    {0x0A10, Library::Iconv, "UTF-7-IMAP"},
    // EBCDIC.
    {0x0C01, Library::Iconv, "EBCDIC-US"},
    {0x0C02, Library::Iconv, "IBM037"},
};

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A converter from one encoding to UTF-8.
class Decoder {
public:
    virtual ~Decoder() = default;
    virtual bool ok() const = 0;
    // Converts all of in. Lenient: an unconvertible or incomplete sequence
    // becomes U+FFFD and conversion goes on. Strict (bad != nullptr): stops at
    // such a sequence, sets *bad to its byte offset and answers false.
    virtual bool Run(std::string_view in, std::string& out, std::size_t* bad) = 0;
};

class IconvDecoder : public Decoder {
public:
    explicit IconvDecoder(const char* from) : cd_(iconv_open("UTF-8", from)) {}
    ~IconvDecoder() override {
        if (ok()) iconv_close(cd_);
    }
    IconvDecoder(const IconvDecoder&) = delete;
    IconvDecoder& operator=(const IconvDecoder&) = delete;
    bool ok() const override { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // A bad sequence is replaced by one U+FFFD and conversion resumes one byte later.
    bool Run(std::string_view in, std::string& out, std::size_t* bad) override {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.reserve(out.size() + in.size() * 2 + 16);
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
            if (bad) {
                *bad = static_cast<std::size_t>(src - in.data());
                return false;
            }
            out += kReplacement;
            ++src;
            --left;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        return true;
    }

private:
    iconv_t cd_;
};

class IcuDecoder : public Decoder {
public:
    explicit IcuDecoder(const char* from) {
        UErrorCode status = U_ZERO_ERROR;
        cnv_ = ucnv_open(from, &status);
        if (U_FAILURE(status)) cnv_ = nullptr;
    }
    ~IcuDecoder() override {
        if (cnv_) ucnv_close(cnv_);
    }
    IcuDecoder(const IcuDecoder&) = delete;
    IcuDecoder& operator=(const IcuDecoder&) = delete;
    bool ok() const override { return cnv_ != nullptr; }

    // ICU's own substitution gives U+FFFD for a bad sequence.
    bool Run(std::string_view in, std::string& out, std::size_t* bad) override {
        ucnv_reset(cnv_);
        UErrorCode status = U_ZERO_ERROR;
        if (bad) {
            ucnv_setToUCallBack(cnv_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        } else {
            ucnv_setToUCallBack(cnv_, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
        }
        const char* src = in.data();
        const char* const end = in.data() + in.size();
        UChar units[2048];
        char utf8[sizeof units / sizeof units[0] * 3];
        std::int32_t kept = 0;  // a first surrogate held back from the previous round
        bool done = false;
        while (!done) {
            UChar* target = units + kept;
            status = U_ZERO_ERROR;
            ucnv_toUnicode(cnv_, &target, units + std::size(units), &src, end, nullptr, true, &status);
            done = status != U_BUFFER_OVERFLOW_ERROR;
            if (done && U_FAILURE(status)) {
                if (bad) {
                    char invalid[32];
                    int8_t length = sizeof invalid;
                    UErrorCode ignored = U_ZERO_ERROR;
                    ucnv_getInvalidChars(cnv_, invalid, &length, &ignored);
                    *bad = static_cast<std::size_t>(src - in.data()) - static_cast<std::size_t>(length);
                }
                return false;
            }
            // A surrogate pair may be split at the end of the buffer: hold its first half back.
            std::int32_t count = static_cast<std::int32_t>(target - units);
            kept = !done && count > 0 && U16_IS_LEAD(units[count - 1]) ? 1 : 0;
            count -= kept;
            std::int32_t written = 0;
            UErrorCode utfStatus = U_ZERO_ERROR;
            u_strToUTF8WithSub(utf8, sizeof utf8, &written, units, count, 0xFFFD, nullptr, &utfStatus);
            out.append(utf8, static_cast<std::size_t>(written));
            if (kept) units[0] = units[count];
        }
        return true;
    }

private:
    UConverter* cnv_ = nullptr;
};

// One decoder per library and name for the whole run: opening one costs far
// more than a short conversion.
Decoder* DecoderFor(Library library, const char* name) {
    thread_local std::map<std::pair<Library, std::string>, std::unique_ptr<Decoder>> decoders;
    auto& decoder = decoders[{library, name}];
    if (!decoder) {
        if (library == Library::Icu)
            decoder = std::make_unique<IcuDecoder>(name);
        else
            decoder = std::make_unique<IconvDecoder>(name);
    }
    return decoder->ok() ? decoder.get() : nullptr;
}

std::string Lenient(Decoder& decoder, std::string_view bytes) {
    std::string out;
    decoder.Run(bytes, out, nullptr);
    return out;
}

// A single-byte converter, with the bytes that the encoding reads differently.
std::string WithDifferences(Decoder& decoder, std::string_view bytes, std::span<const ByteChar> differences) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (const ByteChar& difference : differences) {
            if (static_cast<unsigned char>(bytes[i]) != difference.byte) continue;
            decoder.Run(bytes.substr(from, i - from), out, nullptr);
            out += difference.utf8;
            from = i + 1;
            break;
        }
    }
    decoder.Run(bytes.substr(from), out, nullptr);
    return out;
}

const CodeName* ListedEntry(std::uint32_t code) {
    for (const auto& entry : kCodes) {
        if (static_cast<std::uint32_t>(entry.code) == code) return &entry;
    }
    return nullptr;
}

// The code's own entry; else that of its base encoding, without variant and
// format, or for Unicode (base encodings 0x100 to 0x1FF, one per Unicode
// version) that of its format.
const CodeName* EntryForCode(std::int32_t code) {
    const auto value = static_cast<std::uint32_t>(code);
    if (const CodeName* entry = ListedEntry(value)) return entry;
    const std::uint32_t base = value & 0xFFFFu;
    const std::uint32_t format = value & 0xFC000000u;
    return ListedEntry(base >= 0x100 && base <= 0x1FF ? 0x100 | format : base);
}

// A leading byte-order mark of UTF-16 or UTF-32 text decides the byte order and is dropped.
std::string_view TakeByteOrderMark(std::string_view bytes, const char*& name) {
    const std::string_view n(name);
    auto startsWith = [&bytes](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (n == "UTF-16BE" || n == "UTF-16LE") {
        if (startsWith("\xFE\xFF")) name = "UTF-16BE";
        else if (startsWith("\xFF\xFE")) name = "UTF-16LE";
        else return bytes;
        return bytes.substr(2);
    }
    if (n == "UTF-32BE" || n == "UTF-32LE") {
        if (startsWith(std::string_view("\0\0\xFE\xFF", 4))) name = "UTF-32BE";
        else if (startsWith(std::string_view("\xFF\xFE\0\0", 4))) name = "UTF-32LE";
        else return bytes;
        return bytes.substr(4);
    }
    return bytes;
}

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

std::string ConvertToUtf8(std::string_view bytes, std::int32_t code) {
    if (code == 0 || bytes.empty()) return std::string(bytes);
    const CodeName* entry = EntryForCode(code);
    if (entry) {
        const char* name = entry->name;
        const std::string_view text = TakeByteOrderMark(bytes, name);
        if (std::string_view(name) == "UTF-8") return text::SanitizeUtf8(text);
        if (Decoder* decoder = DecoderFor(entry->library, name)) {
            if (!entry->differences.empty()) return WithDifferences(*decoder, text, entry->differences);
            return Lenient(*decoder, text);
        }
    }
    // No library converts this code: read it as Mac Roman, the Mac's base
    // encoding, which gives every byte a character of its own.
    if (Decoder* macRoman = DecoderFor(Library::Icu, kMacRoman)) return Lenient(*macRoman, bytes);
    return text::SanitizeUtf8(bytes);
}

std::string TranscodeToUtf8(std::string_view bytes, const std::string& encoding) {
    // An empty name would open ICU's default converter.
    Decoder* decoder = encoding.empty() ? nullptr : DecoderFor(Library::Icu, encoding.c_str());
    if (!decoder && !encoding.empty()) decoder = DecoderFor(Library::Iconv, encoding.c_str());
    if (!decoder) throw TextEncodingError("The file's declared encoding \"" + encoding + "\" is not supported.");
    std::string out;
    std::size_t bad = 0;
    if (!decoder->Run(bytes, out, &bad))
        throw TextEncodingError("The file is not valid " + encoding + " text at byte " + text::Str(static_cast<std::int64_t>(bad)) + ".");
    return out;
}

}  // namespace velmora
