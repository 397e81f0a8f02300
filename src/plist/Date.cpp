/*
 * Formats a Date as zero-filled date and time text and parses such text back. ReadField and Expect
 * advance one shared index through the trimmed text, so any missing or extra piece makes the parse
 * fail.
 */
#include "plist/Date.h"

#include "model/Text.h"

#include <cstdio>

namespace velmora::plist {

namespace {

// Reads one unsigned decimal field of 1 to 9 digits at s[i]; advances i.
bool ReadField(std::string_view s, std::size_t& i, int& out) {
    std::size_t start = i;
    long value = 0;
    // Reading is capped at 9 digits so the value fits an int. A tenth digit fails the check below,
    // so "0000000001" is refused.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 9) {
        value = value * 10 + (s[i] - '0');
        ++i;
    }
    if (i == start || (i < s.size() && s[i] >= '0' && s[i] <= '9')) return false;
    out = static_cast<int>(value);
    return true;
}

bool Expect(std::string_view s, std::size_t& i, char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
}

}  // namespace

std::string Date::SQLDateTime() const {
    char buf[96];
    // 96 bytes hold all six fields even at the widest int values.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool Date::SetSQLDateTime(std::string_view text) {
    const std::string s = velmora::text::Trim(text);
    std::size_t i = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!ReadField(s, i, y) || !Expect(s, i, '-') || !ReadField(s, i, mo) || !Expect(s, i, '-') ||
        !ReadField(s, i, d))
        return false;
    // After the date, a blank and HH:MM are required, and ":SS" may follow. Anything after that
    // fails.
    if (i < s.size()) {
        if (!Expect(s, i, ' ') || !ReadField(s, i, h) || !Expect(s, i, ':') || !ReadField(s, i, mi)) return false;
        if (i < s.size() && (!Expect(s, i, ':') || !ReadField(s, i, sec))) return false;
        if (i != s.size()) return false;
    }
    // Each field is checked only against its own range, and the year may be any value ReadField
    // accepts.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 59) return false;
    // The fields are assigned only after every check, so a failed parse changes nothing.
    year = y;
    month = mo;
    day = d;
    hour = h;
    minute = mi;
    second = sec;
    return true;
}

}  // namespace velmora::plist
