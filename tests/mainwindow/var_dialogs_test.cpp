// The variable editor and the delete confirmation on their own.
#include "mainwindow/win_confirmDeleteVar.h"
#include "mainwindow/win_editVar.h"
#include "model/Messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Sends a single key-press event to the widget synchronously, with no matching release, so the
// dialog's default-button and Escape handling run without a real keyboard or event loop.
void PressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// A name found in the taken list blocks saving. Exactly one message reaches the sink, wasOK stays
// false, and the dialog stays shown with its fields as they were. Changing only the case, to
// "title", is enough to pass: the save then hides the dialog.
TEST(EditVarDialogTest, SaveRefusesATakenNameAndKeepsTheDialogAsItIs) {
    velmora::RecordingMessageSink sink;
    // While scoped is alive, messages go to the recording sink, where the test can read them,
    // instead of being shown.
    velmora::ScopedMessageSink scoped(&sink);
    win_editVar* dlg = win_editVar::Instance();
    EXPECT_EQ(dlg->windowTitle(), "Edit Var");
    dlg->SetInfo("Title", "one\ntwo", {"Header", "Title", ""});
    dlg->show();
    dlg->b_save()->click();
    EXPECT_THAT(sink.messages, ElementsAre("There is already a var with that name."));
    EXPECT_FALSE(dlg->wasOK());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->Name(), "Title");

    dlg->ef_name()->setText("title");  // the comparison is exact
    dlg->b_save()->click();
    EXPECT_TRUE(dlg->wasOK());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->Value(), "one\ntwo");
    // The accepted save added no second message.
    EXPECT_EQ(sink.messages.size(), 1u);
    // Close ends this use, so the next test's Instance starts afresh, as
    // EveryUseAfterCloseStartsAfresh checks.
    dlg->Close();
}

TEST(EditVarDialogTest, EmptyNameIsAcceptedUnlessTaken) {
    velmora::RecordingMessageSink sink;
    velmora::ScopedMessageSink scoped(&sink);
    win_editVar* dlg = win_editVar::Instance();
    dlg->SetInfo("", "", {"Title"});
    // The empty name is checked against the list like any other name. With only "Title" taken it
    // passes. Calling b_save_Action directly needs no shown dialog.
    dlg->b_save_Action();
    EXPECT_TRUE(dlg->wasOK());
    dlg->SetInfo("", "", {"Title", ""});
    dlg->b_save_Action();
    EXPECT_THAT(sink.messages, ElementsAre("There is already a var with that name."));
    dlg->Close();
}

TEST(EditVarDialogTest, CancelEscapeAndCloseLeaveWithoutOK) {
    // The value of way picks the exit: 0 is the Cancel button, 1 is the Escape key and 2 is the
    // window's close. Each must leave the dialog hidden and without OK.
    for (int way = 0; way < 3; ++way) {
        win_editVar* dlg = win_editVar::Instance();
        dlg->SetInfo("A", "", {});
        dlg->show();
        if (way == 0) dlg->b_cancel()->click();
        if (way == 1) PressKey(dlg, Qt::Key_Escape);
        if (way == 2) dlg->close();
        EXPECT_FALSE(dlg->wasOK()) << way;
        EXPECT_FALSE(dlg->isVisible()) << way;
        dlg->Close();
    }
}

// Instance gives back the same object until Close. After Close, a new dialog has no OK and empty
// fields.
TEST(EditVarDialogTest, EveryUseAfterCloseStartsAfresh) {
    win_editVar* first = win_editVar::Instance();
    EXPECT_EQ(win_editVar::Instance(), first);
    first->SetInfo("Name", "Value", {"Other"});
    first->b_save_Action();
    ASSERT_TRUE(first->wasOK());
    first->Close();
    win_editVar* second = win_editVar::Instance();
    EXPECT_FALSE(second->wasOK());
    EXPECT_EQ(second->Name(), "");
    EXPECT_EQ(second->Value(), "");
    second->Close();
    // Delivers pending DeferredDelete events, so any object queued for deferred deletion is
    // destroyed before the test returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Bytes that are not UTF-8 show as replacement characters; a field the user
// leaves as shown gives back the bytes it was given, an altered one its text.
TEST(EditVarDialogTest, FieldsLeftAsShownKeepTheirBytes) {
    const std::string name = "Caf\xE9";
    const std::string value = "\xFF\xFE value\r\n";
    win_editVar* dlg = win_editVar::Instance();
    // The taken name is the text the field displays, replacement character included, yet the save
    // succeeds: the check uses the bytes that were given.
    dlg->SetInfo(name, value, {"Caf\xEF\xBF\xBD"});
    dlg->b_save_Action();
    EXPECT_TRUE(dlg->wasOK());  // the name shown is not the name taken
    EXPECT_EQ(dlg->Name(), name);
    EXPECT_EQ(dlg->Value(), value);

    // Once the name is edited, Name returns the field's text. Value was not touched, so it still
    // gives back the original bytes.
    dlg->ef_name()->setText("Caf\xC3\xA9");
    EXPECT_EQ(dlg->Name(), "Caf\xC3\xA9");
    EXPECT_EQ(dlg->Value(), value);
    dlg->ef_value()->setPlainText("new");
    EXPECT_EQ(dlg->Value(), "new");
    dlg->Close();
}

// One instance is reused, and wasOK keeps the last answer until the next one. Return triggers the
// default Delete and sets it; Escape and close clear it; clicking Delete sets it even while the
// dialog is hidden.
TEST(ConfirmDeleteVarDialogTest, ReusedAndRemembersTheLastAnswer) {
    win_confirmDeleteVar* dlg = win_confirmDeleteVar::Instance();
    EXPECT_EQ(dlg->windowTitle(), "Confirm Delete Var");
    EXPECT_FALSE(dlg->wasOK);
    dlg->show();
    PressKey(dlg, Qt::Key_Return);  // Delete is the default button
    EXPECT_TRUE(dlg->wasOK);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(win_confirmDeleteVar::Instance(), dlg);
    EXPECT_TRUE(dlg->wasOK);

    dlg->show();
    PressKey(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->wasOK);
    dlg->b_delete()->click();
    EXPECT_TRUE(dlg->wasOK);
    dlg->show();
    dlg->close();
    EXPECT_FALSE(dlg->wasOK);
}

}  // namespace
