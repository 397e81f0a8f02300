/*
 * Provides text helpers over UTF-8 byte strings. Lengths and 1-based positions count characters
 * rather than bytes. CharStarts maps each character to its byte offset and gives Len, Mid, Left,
 * Right and CutEvery their positions. DecodeAt accepts only well-formed sequences, and Lowercase,
 * FoldCase and SanitizeUtf8 treat every other byte one at a time. Case mapping and folding use
 * ICU.
 */
#include "model/Text.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/stringpiece.h>

#include <algorithm>
#include <limits>

namespace velmora::text {

namespace {

// Length in bytes of the UTF-8 sequence starting with byte b (1 for stray bytes).
std::size_t SeqLen(unsigned char b) {
    // Reads the sequence length from the lead byte; a continuation or invalid lead byte counts as
    // a one-byte character.
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    return 1;
}

// Byte offsets of every character start, plus the end.
std::vector<std::size_t> CharStarts(std::string_view s) {
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    while (i < s.size()) {
        starts.push_back(i);
        // A sequence cut short is taken only up to its last continuation byte. For example, "aé"
        // gives starts {0, 1, 3}.
        std::size_t n = SeqLen(static_cast<unsigned char>(s[i]));
        // Do not run past the end or across a byte that starts a new character.
        std::size_t j = 1;
        while (j < n && i + j < s.size() && (static_cast<unsigned char>(s[i + j]) & 0xC0) == 0x80) ++j;
        i += j;
    }
    starts.push_back(s.size());
    return starts;
}

// Encodes one code point as one to four bytes, by the standard UTF-8 layout.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one well-formed UTF-8 character at s[i]; returns false when malformed.
bool DecodeAt(std::string_view s, std::size_t i, char32_t& c, std::size_t& len) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    len = SeqLen(b);
    if (len == 1) {
        c = b;
        return b < 0x80;
    }
    if (i + len > s.size()) return false;
    // Keeps only the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and 0x07
    // for four.
    c = b & (0xFF >> (len + 1));
    for (std::size_t j = 1; j < len; ++j) {
        unsigned char cb = static_cast<unsigned char>(s[i + j]);
        if ((cb & 0xC0) != 0x80) return false;
        c = (c << 6) | (cb & 0x3F);
    }
    static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (two bytes encoding a value below 0x80), values above U+10FFFF and
    // surrogates.
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    return true;
}

}  // namespace

// Compares bytes exactly, with no case folding or normalization.
bool Equals(std::string_view a, std::string_view b) { return a == b; }

// Reads optional spaces or tabs, one sign, then leading digits, and ignores the rest. "12abc"
// gives 12, and "abc" or a lone "-" gives 0.
std::int32_t Val(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and clamp, so overflow never happens.
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        any = true;
        // Accumulation stops once the value passes 2^31. Beyond that no further digit can change
        // the clamped result, and the 64-bit value cannot overflow.
        if (value <= limit) value = value * 10 + (s[i] - '0');
        ++i;
    }
    if (!any) return 0;
    // "-2147483648" gives 2147483648, which negated is exactly the int32 minimum; larger
    // magnitudes clamp to the bounds.
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::string Str(std::int64_t n) { return std::to_string(n); }

std::string Lowercase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c;
        std::size_t len;
        if (DecodeAt(s, i, c, len)) {
            // Uses ICU's simple one-to-one mapping, so each character stays one character.
            AppendUtf8(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
            i += len;
        } else {
            out += s[i];  // keep stray bytes as they are
            ++i;
        }
    }
    return out;
}

namespace {

// Appends the full case folding of a run of well-formed UTF-8 text.
void AppendFolded(std::string& out, std::string_view run) {
    if (run.empty()) return;
    // Full case folding may change the length, for example "ß" becomes "ss", so runs are folded
    // whole rather than per character.
    const icu::UnicodeString folded =
        icu::UnicodeString::fromUTF8(icu::StringPiece(run.data(), static_cast<std::int32_t>(run.size())))
            .foldCase(U_FOLD_CASE_DEFAULT);
    if (folded.isBogus()) {
        out.append(run);  // out of memory: compare the run exactly
        return;
    }
    folded.toUTF8String(out);
}

}  // namespace

std::string FoldCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c;
        std::size_t len;
        // Well-formed characters only extend the current run and are folded when the run ends.
        if (DecodeAt(s, i, c, len)) {
            i += len;
            continue;
        }
        // A byte that is not UTF-8 ends the run before it and stays as it is.
        AppendFolded(out, s.substr(runStart, i - runStart));
        // For example, "A", a stray byte and "B" give "a", the same byte and "b".
        out += s[i];
        runStart = ++i;
    }
    AppendFolded(out, s.substr(runStart));
    return out;
}

std::string Trim(std::string_view s) {
    // Only space, tab, CR and LF are trimmed.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string RemoveAll(std::string_view s, char c) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s)
        if (ch != c) out += ch;
    return out;
}

// Subtracts one for the end offset; an empty text has length 0.
std::size_t Len(std::string_view s) { return CharStarts(s).size() - 1; }

std::string Mid(std::string_view s, std::int64_t start, std::int64_t count) {
    auto starts = CharStarts(s);
    const std::int64_t n = static_cast<std::int64_t>(starts.size()) - 1;
    if (start < 1) start = 1;
    if (start > n) return {};
    // A negative count means up to the end. For example, Mid("héllo", 2, 3) has n = 5 and end = 4,
    // and returns bytes 1 to 5, "éll".
    std::int64_t end = (count < 0 || count > n) ? n : std::min(n, start - 1 + count);
    if (end < start - 1) return {};
    return std::string(s.substr(starts[start - 1], starts[end] - starts[start - 1]));
}

std::string Left(std::string_view s, std::int64_t count) {
    // Counts of zero or less give the empty text.
    if (count <= 0) return {};
    return Mid(s, 1, count);
}

std::string Right(std::string_view s, std::int64_t count) {
    if (count <= 0) return {};
    auto n = static_cast<std::int64_t>(Len(s));
    if (count >= n) return std::string(s);
    // Right("hello", 2) calls Mid(s, 4, 2) and gives "lo".
    return Mid(s, n - count + 1, count);
}

// Returns views into s, so s must outlive them. Each piece holds count characters, and no
// multibyte character is split.
std::vector<std::string_view> CutEvery(std::string_view s, std::size_t count) {
    const auto starts = CharStarts(s);
    const std::size_t n = starts.size() - 1;
    std::vector<std::string_view> pieces;
    pieces.reserve(n / count + 1);
    // Since first runs up to n, a length that is a multiple of count ends with an empty piece, and
    // an empty text gives one empty piece.
    for (std::size_t first = 0; first <= n; first += count) {
        const std::size_t last = std::min(n, first + count);
        pieces.push_back(s.substr(starts[first], starts[last] - starts[first]));
    }
    return pieces;
}

std::vector<std::string> Split(std::string_view s, std::string_view sep) {
    std::vector<std::string> fields;
    // The empty text gives no fields, so CountFields of "" is 0; an empty separator gives the
    // whole text as one field.
    if (s.empty()) return fields;
    if (sep.empty()) {
        fields.emplace_back(s);
        return fields;
    }
    std::size_t pos = 0;
    while (true) {
        // Adjacent or trailing separators give empty fields: "a,,b" gives "a", "", "b".
        std::size_t hit = s.find(sep, pos);
        if (hit == std::string_view::npos) {
            fields.emplace_back(s.substr(pos));
            break;
        }
        fields.emplace_back(s.substr(pos, hit - pos));
        pos = hit + sep.size();
    }
    return fields;
}

std::size_t CountFields(std::string_view s, std::string_view sep) { return Split(s, sep).size(); }

std::string NthField(std::string_view s, std::string_view sep, std::int64_t n) {
    auto fields = Split(s, sep);
    // Positions are 1-based; outside 1 to the field count the result is empty.
    if (n < 1 || n > static_cast<std::int64_t>(fields.size())) return {};
    return fields[static_cast<std::size_t>(n - 1)];
}

// Only the first occurrence is replaced.
std::string Replace(std::string_view s, std::string_view what, std::string_view with) {
    if (what.empty()) return std::string(s);
    std::size_t hit = s.find(what);
    if (hit == std::string_view::npos) return std::string(s);
    std::string out(s.substr(0, hit));
    out += with;
    out += s.substr(hit + what.size());
    return out;
}

std::string ReplaceAll(std::string_view s, std::string_view what, std::string_view with) {
    if (what.empty()) return std::string(s);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = s.find(what, pos);
        if (hit == std::string_view::npos) break;
        out += s.substr(pos, hit - pos);
        out += with;
        // The search goes on after the inserted text, so matches don't overlap: "aaa" with "aa"
        // replaced by "b" gives "ba".
        pos = hit + what.size();
    }
    out += s.substr(pos);
    return out;
}

// A prefix longer than s compares a shorter piece and so fails; an empty prefix always matches.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size check comes first, so the start offset cannot wrap below zero.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string SanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c;
        std::size_t len;
        if (DecodeAt(s, i, c, len)) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            // Each bad byte becomes its own U+FFFD. A three-byte sequence cut after its second
            // byte gives two replacement characters.
            AppendUtf8(out, 0xFFFD);
            ++i;
        }
    }
    return out;
}

}  // namespace velmora::text
