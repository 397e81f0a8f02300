// Restoring the order and ticks of a check list by name, and reading it back.
#include "mainwindow/ItemLists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QListWidget>

using ::testing::ElementsAre;

namespace {

// "Name" or "Name*" for a ticked row, top to bottom.
std::vector<std::string> Rows(const QListWidget& list) {
    std::vector<std::string> out;
    // The row reader gives column 0 as the text, and Rows marks ticked rows with a trailing "*".
    velmora::ListWidgetRows rows(list);
    for (int r = 0; r < rows.RowCount(); ++r)
        out.push_back(rows.CellText(r, 0) + (rows.IsChecked(r) ? "*" : ""));
    return out;
}

void Fill(QListWidget& list, std::initializer_list<const char*> names) {
    // Each name is added as a checkable row at the end, in the order given.
    for (const char* n : names) velmora::AddCheckRow(list, n);
}

TEST(ItemListsTest, SnapshotOrderAndTicksComeFirstNewRowsFollow) {
    QListWidget list;
    Fill(list, {"Gamma", "Delta", "Alpha", "Beta"});
    // Snapshot names come first in snapshot order with their ticks; "Gone" has no row and is
    // skipped; Delta, absent from the snapshot, follows them.
    velmora::RestoreOrderAndTicks(list, {{"Alpha", true}, {"Beta", false}, {"Gamma", true}, {"Gone", true}});
    EXPECT_THAT(Rows(list), ElementsAre("Alpha*", "Beta", "Gamma*", "Delta"));
}

TEST(ItemListsTest, FirstOfTwoEntriesForOneNameDecides) {
    QListWidget list;
    Fill(list, {"One", "Two", "Three"});
    // The first entry for Two (ticked) wins over the later one; an empty snapshot then leaves
    // order and ticks as they were.
    velmora::RestoreOrderAndTicks(list, {{"Two", true}, {"One", false}, {"Two", false}});
    EXPECT_THAT(Rows(list), ElementsAre("Two*", "One", "Three"));
    velmora::RestoreOrderAndTicks(list, {});
    EXPECT_THAT(Rows(list), ElementsAre("Two*", "One", "Three"));
}

TEST(ItemListsTest, ComparisonIsExactAndChangesFireNoSignal) {
    QListWidget list;
    int changed = 0;
    QObject::connect(&list, &QListWidget::itemChanged, [&] { ++changed; });
    Fill(list, {"alpha", "Alpha"});
    // Names match case-sensitively, so only "Alpha" moves up and "alpha" keeps its place.
    velmora::RestoreOrderAndTicks(list, {{"Alpha", true}});
    EXPECT_THAT(Rows(list), ElementsAre("Alpha*", "alpha"));
    velmora::SetTicks(list, [](const std::string& name) { return name == "alpha"; });
    EXPECT_THAT(Rows(list), ElementsAre("Alpha", "alpha*"));
    // Neither restoring nor SetTicks emits itemChanged, so these programmatic changes do not look
    // like user edits.
    EXPECT_EQ(changed, 0);
    velmora::ListWidgetRows rows(list);
    // An absent column or an out-of-range row gives empty text, and a negative row reads as
    // unticked.
    EXPECT_EQ(rows.CellText(0, 1), "");
    EXPECT_EQ(rows.CellText(5, 0), "");
    EXPECT_FALSE(rows.IsChecked(-1));
}

}  // namespace
