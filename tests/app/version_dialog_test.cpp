// The version record (text form and the sign of Compare) and the message dialog.
#include "app/tolv_Dialog.h"
#include "app/tolv_Version.h"
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace {

using velmora::DialogButton;
using velmora::testing::ScriptedUi;

// One row of the text-form table: the five constructor arguments in order, then the text
// GetAsString must give for them.
struct TextCase {
    int major, minor, bug, stage, nonRelease;
    const char* text;
};

TEST(VersionTest, TextForm) {
    // By these rows, a bug number of 0 or below is left out and 10 prints whole. Stage 3 with
    // non-release 0 gives no suffix ("1.2"), but with 5 gives "1.2f5". Stages 2, 1 and 0 add "b",
    // "a" and "d" with the non-release number, even when it is 0 ("2.0d0"). Stage 7 prints like a
    // final version.
    const TextCase cases[] = {
        {1, 2, 0, 3, 0, "1.2"},   {1, 2, 1, 2, 4, "1.2.1b4"}, {2, 0, 0, 0, 0, "2.0d0"},
        {1, 2, 0, 3, 5, "1.2f5"}, {1, 2, 0, 7, 5, "1.2"},      {1, 2, -3, 1, 7, "1.2a7"},
        {-1, -2, 0, 3, 0, "-1.-2"}, {1, 2, 10, 3, 0, "1.2.10"},
    };
    for (const auto& c : cases) {
        tolv_Version v(c.major, c.minor, c.bug, c.stage, c.nonRelease);
        // Streaming the expected text names the failing row in the failure message.
        EXPECT_EQ(v.GetAsString(), c.text) << c.text;
        EXPECT_EQ(v.Major(), c.major);
        EXPECT_EQ(v.NonRelease(), c.nonRelease);
    }
}

// Compare takes the other version's five parts. It answers 1 when this version is lower, -1 when
// it is higher and 0 when they are equal.
TEST(VersionTest, CompareAnswersOneWhenThisIsLower) {
    struct Case {
        tolv_Version mine;
        int theirs[5];
        int expected;
    };
    // The parts are compared as signed numbers in the order major, minor, bug, stage, non-release,
    // and the first that differs decides. So 1.2 against 1.10 answers 1, because minor 2 < 10.
    const Case cases[] = {
        {{1, 2, 0, 3, 0}, {1, 2, 0, 3, 0}, 0},
        {{1, 2, 0, 3, 0}, {1, 10, 0, 3, 0}, 1},   // numeric, not textual
        {{1, 10, 0, 3, 0}, {1, 9, 0, 3, 0}, -1},
        {{1, 2, 0, 2, 9}, {1, 2, 0, 3, 0}, 1},    // stage decides before non-release
        {{1, 2, 0, 3, 0}, {1, 2, 0, 3, 1}, 1},    // final versions still differ by non-release
        {{2, 0, 0, 0, 0}, {1, 9, 9, 3, 9}, -1},
        {{1, 2, 1, 3, 0}, {1, 2, 0, 3, 0}, -1},
        {{-1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1},   // signed
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mine.Compare(c.theirs[0], c.theirs[1], c.theirs[2], c.theirs[3], c.theirs[4]), c.expected)
            << c.mine.GetAsString();
}

// ShowModal calls take the queued answers in order, and ui.dialogs holds what each shown dialog
// looked like.
TEST(DialogTest, AnswersThePressedButtonsCaption) {
    ScriptedUi ui;
    tolv_Dialog d(1, "Message", "Explanation");
    d.SetButtons("Open", "Cancel", "");
    // The recorded default below is Cancel, so 2 picks the cancel button.
    d.SetDefaultButton(2);
    ui.AnswerDialog(DialogButton::Action);
    ui.AnswerDialog(DialogButton::Cancel);
    EXPECT_EQ(d.ShowModal(), "Open");
    EXPECT_EQ(d.ShowModal(), "Cancel");  // the cancel button answers its caption, not ""

    ASSERT_EQ(ui.dialogs.size(), 2u);
    const auto& shown = ui.dialogs[0];
    EXPECT_EQ(shown.icon, 1);
    EXPECT_EQ(shown.message, "Message");
    EXPECT_EQ(shown.explanation, "Explanation");
    // A cancel caption makes the cancel button visible, and the empty alternate caption keeps the
    // alternate hidden.
    EXPECT_TRUE(shown.cancelVisible);
    EXPECT_FALSE(shown.alternateVisible);
    EXPECT_EQ(shown.defaultButton, DialogButton::Cancel);
}

TEST(DialogTest, ButtonSettings) {
    ScriptedUi ui;
    // This constructor takes no icon argument.
    tolv_Dialog d("m", "e");
    // With all captions empty, the action button keeps the platform's caption and the other two
    // buttons are hidden.
    d.SetButtons("", "", "");
    const auto* spec = d.Spec();
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->actionCaption, "OK");  // the platform's caption stays
    EXPECT_FALSE(spec->cancelVisible);
    EXPECT_FALSE(spec->alternateVisible);

    // Only the empty string hides a button or keeps the default caption; a single blank is used as
    // given.
    d.SetButtons(" ", "Stop", "Other");  // blanks count as a caption
    EXPECT_EQ(spec->actionCaption, " ");
    EXPECT_TRUE(spec->alternateVisible);
    EXPECT_EQ(spec->alternateCaption, "Other");

    // 3 picks the alternate button. The out-of-range numbers after it leave that choice unchanged.
    d.SetDefaultButton(3);
    for (int ignored : {0, 4, -1}) {
        d.SetDefaultButton(ignored);
        EXPECT_EQ(spec->defaultButton, DialogButton::Alternate);
    }
    // Pressing the alternate button answers its caption.
    ui.AnswerDialog(DialogButton::Alternate);
    EXPECT_EQ(d.ShowModal(), "Other");
}

}  // namespace
