/*
 * Exercises PartsControl through RowList inputs: ProcessClasses fills a numbered class list, and
 * ProcessIncludes turns ticked include rows into the answers of the Wants queries. Each test
 * starts from a fresh object. Processing a new list replaces the earlier result rather than adding
 * to it, so an empty or all-unticked list clears what came before.
 */
#include "model/PartsControl.h"

#include <gtest/gtest.h>

using velmora::RowList;

namespace {

// The include list of a document window, with the given rows ticked (all when empty).
RowList IncludeRows(std::initializer_list<int> ticked = {}) {
    // Twelve rows of member kind, scope and a third text column. A row's index in this table is
    // the number that callers pass in ticked, so 7 names the Methods / Private row.
    static const char* rows[12][3] = {
        {"Constants", "Public", "[Global]"}, {"Constants", "Protected", "[Public]"}, {"Constants", "Private", ""},
        {"Events", "", ""},                  {"Menu Handlers", "", ""},
        {"Methods", "Public", "[Global]"},   {"Methods", "Protected", "[Public]"},   {"Methods", "Private", ""},
        {"New Events", "", ""},
        {"Properties", "Public", "[Global]"}, {"Properties", "Protected", "[Public]"}, {"Properties", "Private", ""},
    };
    RowList list;
    for (int r = 0; r < 12; ++r) {
        // With an empty list every row is ticked. Otherwise only rows whose index appears in the
        // list are ticked, so a list such as {99} ticks none.
        bool on = ticked.size() == 0;
        for (int t : ticked) on = on || t == r;
        list.Add({rows[r][0], rows[r][1], rows[r][2]}, on);
    }
    return list;
}

}  // namespace

TEST(PartsControl, NewObjectIsEmpty) {
    PartsControl pc;
    EXPECT_EQ(pc.CountClasses(false), 0);
    EXPECT_EQ(pc.CountWindows(true), 0);
    for (int s : {-1, 0, 1, 2}) {
        EXPECT_FALSE(pc.WantsConstants(s));
        EXPECT_FALSE(pc.WantsMethods(s));
        EXPECT_FALSE(pc.WantsProperties(s));
    }
    EXPECT_FALSE(pc.WantsEvents() || pc.WantsMenuHandlers() || pc.WantsNewEvents() || pc.DoesIgnoreNoDocs());
    EXPECT_EQ(pc.GetNoteLineEnd(), "");
    EXPECT_EQ(pc.GetCommentLineEnd(), "");
    EXPECT_EQ(pc.GetClassName(1), "");
    EXPECT_FALSE(pc.IsClassChecked(0));
}

TEST(PartsControl, RowsKeepListOrderAndTicks) {
    PartsControl pc;
    // Duplicate names stay as separate rows in list order, and indices start at 1.
    // CountClasses(true) counts only the ticked rows, which gives 1 here.
    pc.ProcessClasses(RowList{{{"B"}, false}, {{"A"}, true}, {{"B"}, false}});
    EXPECT_EQ(pc.CountClasses(false), 3);
    EXPECT_EQ(pc.CountClasses(true), 1);
    EXPECT_EQ(pc.GetClassName(1), "B");
    EXPECT_EQ(pc.GetClassName(2), "A");
    EXPECT_TRUE(pc.IsClassChecked(2));
    EXPECT_EQ(pc.GetClassName(3), "B");
    // An index past the last row answers an empty name rather than failing.
    EXPECT_EQ(pc.GetClassName(4), "");
    pc.ProcessClasses(RowList{});
    EXPECT_EQ(pc.CountClasses(false), 0);
    EXPECT_EQ(pc.CountInterfaces(false), 0);
}

TEST(PartsControl, IncludeTable) {
    PartsControl pc;
    pc.SetIgnoreNoDocs(true);
    pc.SetNoteLineEnd("<BR>");
    pc.ProcessIncludes(IncludeRows({7}));  // Methods / Private only
    // Ticking only the Private row makes -1 true, since -1 asks whether any scope is ticked, and
    // makes scope 2 true, while scopes 0 and 1 stay false.
    EXPECT_TRUE(pc.WantsMethods(-1));
    EXPECT_TRUE(pc.WantsMethods(2));
    EXPECT_FALSE(pc.WantsMethods(0));
    EXPECT_FALSE(pc.WantsMethods(1));
    EXPECT_FALSE(pc.WantsConstants(-1) || pc.WantsProperties(-1) || pc.WantsEvents() || pc.WantsMenuHandlers() ||
                 pc.WantsNewEvents());
    EXPECT_TRUE(pc.DoesIgnoreNoDocs());
    EXPECT_EQ(pc.GetNoteLineEnd(), "<BR>");

    pc.ProcessIncludes(IncludeRows());
    // Processing the same list again leaves the same answers.
    pc.ProcessIncludes(IncludeRows());  // twice gives the same
    for (int s : {-1, 0, 1, 2}) {
        EXPECT_TRUE(pc.WantsConstants(s));
        EXPECT_TRUE(pc.WantsMethods(s));
        EXPECT_TRUE(pc.WantsProperties(s));
    }
    EXPECT_TRUE(pc.WantsEvents() && pc.WantsMenuHandlers() && pc.WantsNewEvents());
    // Scopes outside -1..2 answer false even when every row is ticked.
    EXPECT_FALSE(pc.WantsConstants(3));
    EXPECT_FALSE(pc.WantsConstants(-2));

    // Every row is unticked, so this replaces the all-ticked state and clears it.
    RowList none = IncludeRows({99});
    pc.ProcessIncludes(none);
    EXPECT_FALSE(pc.WantsConstants(-1) || pc.WantsEvents());
}

// Neither Constants row counts, one with an empty scope and one with the lower-case "public", so
// scope text must match exactly. The Events row turns events on whatever its scope column holds,
// and an unknown kind turns nothing on.
TEST(PartsControl, IncludeOddRows) {
    PartsControl pc;
    pc.ProcessIncludes(RowList{{{"Constants", ""}, true},
                               {{"Constants", "public"}, true},
                               {{"Events", "Private"}, true},
                               {{"Widgets", "Public"}, true}});
    EXPECT_FALSE(pc.WantsConstants(-1));
    EXPECT_TRUE(pc.WantsEvents());
    EXPECT_FALSE(pc.WantsMethods(-1));
}
