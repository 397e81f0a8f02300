// Text helpers shared by the whole program. All text is UTF-8 in std::string.
// Positions and lengths are counted in characters (UTF-8 code points) from 1,
// the way the rest of the program counts them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::text {

// The one rule for comparing texts: exact, case-sensitive byte equality.
bool Equals(std::string_view a, std::string_view b);

// Decimal number at the start of the text (after leading blanks and an
// optional sign), 0 without one. Saturates to the 32-bit range; never throws;
// independent of the process locale.
std::int32_t Val(std::string_view s);

// Decimal text of a number, locale-independent.
std::string Str(std::int64_t n);

// Unicode simple lower-casing, one character at a time (so the text never
// grows or shrinks by characters); bytes that are not UTF-8 stay as they are.
// For the rules that lower-case a text (the ".xml" ending, property-list tag
// names); comparisons without regard to case use FoldCase.
std::string Lowercase(std::string_view s);

// Unicode full case folding (as ICU folds by default): wherever texts are
// compared without regard to case, they compare equal when their folded forms
// are equal. Bytes that are not UTF-8 stay as they are, so they compare exactly.
std::string FoldCase(std::string_view s);

// Removes blanks (spaces, tabs, line ends) from both ends.
std::string Trim(std::string_view s);

// Removes every occurrence of the character c.
std::string RemoveAll(std::string_view s, char c);

// Number of characters.
std::size_t Len(std::string_view s);

// Characters start..start+count-1 (1-based); count < 0 means to the end.
// Out-of-range parts are clipped; never throws.
std::string Mid(std::string_view s, std::int64_t start, std::int64_t count = -1);
std::string Left(std::string_view s, std::int64_t count);
std::string Right(std::string_view s, std::int64_t count);

// The text cut into pieces of count characters (count > 0), then the rest,
// which is empty when the length is a multiple of count: Len(s) / count + 1
// pieces, the same as Mid(s, i * count + 1, count) for i from 0 to that.
std::vector<std::string_view> CutEvery(std::string_view s, std::size_t count);

// Fields separated by a (non-empty) separator, empty fields kept.
// CountFields of the empty text is 0; NthField is 1-based and gives the
// empty text for a position outside 1..CountFields.
std::vector<std::string> Split(std::string_view s, std::string_view sep);
std::size_t CountFields(std::string_view s, std::string_view sep);
std::string NthField(std::string_view s, std::string_view sep, std::int64_t n);

// Replaces the first occurrence / every occurrence of what by with.
std::string Replace(std::string_view s, std::string_view what, std::string_view with);
std::string ReplaceAll(std::string_view s, std::string_view what, std::string_view with);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);

// Replaces invalid UTF-8 sequences with U+FFFD so the text is safe to show.
std::string SanitizeUtf8(std::string_view s);

}  // namespace velmora::text
