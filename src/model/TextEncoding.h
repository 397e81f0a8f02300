// Project text: hexadecimal byte pairs and conversion to UTF-8 from the Mac OS
// text-encoding codes that RB XML Project Files carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// Mac OS text-encoding code of UTF-8 (0x08000100).
inline constexpr std::int32_t kTextEncodingUTF8 = 0x08000100;

// The bytes that a text of hexadecimal digit pairs stands for; "" when the text's
// length in characters is odd. A pair that is not two hexadecimal digits gives
// the value of its leading hexadecimal digits (0 without any).
std::string DecodeHex(std::string_view hex);

// The iconv name of the encoding a code names; nullptr for 0 and unknown codes.
const char* ConverterNameForCode(std::int32_t code);

// bytes, taken as text in the encoding the code names, converted to UTF-8.
// Code 0 and codes that name no known encoding give the bytes unchanged; a
// byte sequence that is not valid in the encoding becomes U+FFFD. Never throws
// for bad input; embedded NUL bytes are kept.
std::string ConvertToUtf8(std::string_view bytes, std::int32_t code);

}  // namespace velmora
