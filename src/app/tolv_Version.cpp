/*
 * Stores a five-part version, compares it part by part from major down to non-release, and formats
 * it as text with a stage letter.
 */
#include "app/tolv_Version.h"

#include "model/Text.h"

#include <array>

tolv_Version::tolv_Version(std::int32_t major_, std::int32_t minor_, std::int32_t bug_, std::int32_t stage_,
                           std::int32_t nonRelease_)
    : bug(bug_), major(major_), minor(minor_), nonRelease(nonRelease_), stage(stage_) {}

int tolv_Version::Compare(std::int32_t major_, std::int32_t minor_, std::int32_t bug_, std::int32_t stage_,
                          std::int32_t nonRelease_) const {
    // Packing both sides in the same order makes the loop a lexicographic comparison where the
    // first part that differs decides: 1.2.9 against 1.3.0 answers 1 at minor without looking
    // further.
    const std::array<std::int32_t, 5> mine{major, minor, bug, stage, nonRelease};
    const std::array<std::int32_t, 5> theirs{major_, minor_, bug_, stage_, nonRelease_};
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] < theirs[i]) return 1;
        if (mine[i] > theirs[i]) return -1;
    }
    return 0;
}

std::string tolv_Version::GetAsString() const {
    using velmora::text::Str;
    std::string s = Str(major) + "." + Str(minor);
    // A bug number of 0 or below is left out, so 1.2 with bug 0 prints "1.2".
    if (bug >= 1) s += "." + Str(bug);
    switch (stage) {
        case kDevelopment: s += "d" + Str(nonRelease); break;
        case kAlpha: s += "a" + Str(nonRelease); break;
        case kBeta: s += "b" + Str(nonRelease); break;
        // A final version with non-release 0 adds no suffix; a stage value outside the four codes
        // adds none either.
        case kFinal:
            if (nonRelease != 0) s += "f" + Str(nonRelease);
            break;
        default: break;
    }
    return s;
}
