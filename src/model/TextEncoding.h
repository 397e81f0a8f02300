// Project text: hexadecimal byte pairs and conversion to UTF-8 from the Mac OS
// text-encoding codes that RB XML Project Files carry.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

// Mac OS text-encoding code of UTF-8 (0x08000100).
inline constexpr std::int32_t kTextEncodingUTF8 = 0x08000100;

// The bytes that a text of hexadecimal digit pairs stands for; "" when the text's
// length in characters is odd. A pair that is not two hexadecimal digits gives
// the value of its leading hexadecimal digits (0 without any).
std::string DecodeHex(std::string_view hex);

// bytes, taken as text in the encoding the code names, converted to UTF-8.
// Code 0 gives the bytes unchanged. ICU converts the Mac Roman variants and
// Mac Greek, Cyrillic, Central European and Turkish, Mac Icelandic as Mac
// Roman with its own letters, and SCSU, HZ and ISO-2022-JP-1, which glibc
// lacks; glibc iconv the other codes it knows (Unicode forms, ISO 8859, DOS
// and Windows code pages, CJK, EBCDIC, VISCII, Mac Ukrainian). A variant
// without a converter of its own reads as its base encoding, Unicode text of
// any version by its format. A base encoding that no library converts is read
// as Mac Roman, so the result is always UTF-8 with one character per byte. A byte
// sequence that is not valid in the encoding becomes U+FFFD. UTF-16 and UTF-32
// text that starts with a byte-order mark is read in the mark's byte order,
// without the mark. Never throws for bad input; embedded NUL bytes are kept.
std::string ConvertToUtf8(std::string_view bytes, std::int32_t code);

// A text that cannot be read in the encoding it names; what() says why.
class TextEncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A whole file's bytes, taken as text in the named encoding (an IANA name such
// as "windows-1252", "macintosh" or "Shift_JIS"), converted to UTF-8 by ICU,
// or by glibc iconv for a name that ICU does not know. Throws
// TextEncodingError when no converter knows the name or a byte sequence is not
// valid in the encoding: nothing is guessed or replaced.
std::string TranscodeToUtf8(std::string_view bytes, const std::string& encoding);

}  // namespace velmora
