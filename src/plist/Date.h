// A calendar date and clock time as property lists hold it: plain fields in
// the date's own time zone, never converted to or from universal time.
// Dates are shared by reference (std::shared_ptr), so a change made through
// one holder shows in every other.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora::plist {

class Date {
public:
    Date() = default;
    Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
        : year(year), month(month), day(day), hour(hour), minute(minute), second(second) {}

    // "YYYY-MM-DD HH:MM:SS", each field zero-filled to its width.
    std::string SQLDateTime() const;

    // Reads "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD" (blanks
    // around it allowed). A text that is none of these, or whose fields are
    // out of range, answers false and leaves every field as it was.
    bool SetSQLDateTime(std::string_view text);

    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

using DatePtr = std::shared_ptr<Date>;

}  // namespace velmora::plist
