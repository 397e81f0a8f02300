// Text conversions of the property-list format: Base64 and real numbers.
// Everything here is independent of the process locale.
#pragma once

#include <string>
#include <string_view>

namespace velmora::plist {

// The line end written into property-list files and between Base64 lines.
inline constexpr std::string_view kLineEnd = "\n";

// Base64 of the bytes, broken into lines of lineLength characters with
// kLineEnd between them (no break after the last line); no breaks when
// lineLength is 0 or less.
std::string EncodeBase64(std::string_view bytes, int lineLength);

// The bytes of a Base64 text. Characters outside the Base64 alphabet
// (line ends, blanks, anything else) are passed over; decoding stops at
// the first "=". A trailing group too short to hold a byte is dropped.
std::string DecodeBase64(std::string_view text);

// The decimal number at the start of the text (after blanks, with an
// optional sign, fraction and exponent); 0 without one. "inf" and "nan"
// are not numbers here.
double ValReal(std::string_view text);

// Shortest decimal text that reads back as the same number ("0.1", "3",
// "-2.5e-07"); "inf", "-inf" or "nan" for those values.
std::string StrReal(double value);

}  // namespace velmora::plist
