// Adding, editing, renaming and deleting user variables through the window.
#include "main_window_fixture.h"

#include "mainwindow/win_confirmDeleteVar.h"
#include "mainwindow/win_editVar.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using velmora::testing::MainJobTest;

namespace {

// These helpers queue answers to the variable editor and the delete confirmation before the window
// opens them as modal dialogs.
class UserVarsTest : public MainJobTest {
protected:
    // Answers the next variable editor: fills name and value, then presses Save.
    void AnswerEditor(const QString& name, const QString& value, std::string* seenName = nullptr) {
        // The callback runs on the next modal. The dynamic_cast to a reference throws if a
        // different dialog comes up, which fails the test.
        ui.AnswerModal([=](QDialog& d) {
            auto& editor = dynamic_cast<win_editVar&>(d);
            // This records the name the editor was opened with, before it is overwritten.
            if (seenName) *seenName = editor.Name();
            editor.ef_name()->setText(name);
            editor.ef_value()->setPlainText(value);
            // Save is pressed last, after both fields are filled.
            editor.b_save()->click();
        });
    }
    void AnswerDelete(bool confirm) {
        // This presses Delete to confirm or Cancel to refuse.
        ui.AnswerModal([=](QDialog& d) {
            auto& dlg = dynamic_cast<win_confirmDeleteVar&>(d);
            (confirm ? dlg.b_delete() : dlg.b_cancel())->click();
        });
    }
    static std::vector<std::string> Names(const velmora::testing::TestWindow* w) {
        return Rows(w->lb_vars());
    }
};

// New adds Author after the six defaults even though row 1 is selected. It keeps the multi-line
// value as typed, leaves the selection on row 1 and opens one editor titled Edit Var.
TEST_F(UserVarsTest, NewAppendsTheVariableWhateverRowIsSelected) {
    auto* w = NewWindow();
    w->lb_vars()->SetSelectedRow(1);
    AnswerEditor("Author", "line one\nline two");
    w->b_new()->click();
    EXPECT_THAT(Names(w), ElementsAre("Title", "NavTop", "Heading1", "Header", "Footer", "NavBottom", "Author"));
    EXPECT_EQ(w->vars.Value("Author"), "line one\nline two");
    EXPECT_EQ(w->lb_vars()->SelectedRow(), 1);
    EXPECT_TRUE(w->IsDirty());
    EXPECT_THAT(ui.modalTitles, ElementsAre("Edit Var"));
}

// A new variable named like an existing one (Header) is refused on Save with a message, and the
// editor stays open with wasOK false. Cancel then leaves six variables and a clean document.
TEST_F(UserVarsTest, NewWithATakenNameIsRefusedUntilCancelled) {
    auto* w = NewWindow();
    ui.AnswerModal([](QDialog& d) {
        auto& editor = dynamic_cast<win_editVar&>(d);
        editor.ef_name()->setText("Header");
        editor.b_save()->click();  // refused, the editor stays
        EXPECT_FALSE(editor.wasOK());
        editor.b_cancel()->click();
    });
    w->b_new_Action();
    EXPECT_THAT(ui.messages, ElementsAre("There is already a var with that name."));
    EXPECT_EQ(w->lb_vars()->RowCount(), 6);
    EXPECT_EQ(w->vars.Count(), 6);
    EXPECT_FALSE(w->IsDirty());
}

// Saving under the same name only replaces the value. Saving under a new name renames the variable
// in its own row, so Heading stays at row 2, Heading1 is gone and the count stays six.
TEST_F(UserVarsTest, EditReplacesTheValueOrRenamesInPlace) {
    auto* w = NewWindow();
    w->lb_vars()->SetSelectedRow(2);  // Heading1
    std::string shownName;
    AnswerEditor("Heading1", "Welcome", &shownName);
    w->b_edit()->click();
    EXPECT_EQ(shownName, "Heading1");
    EXPECT_EQ(w->vars.Value("Heading1"), "Welcome");
    EXPECT_TRUE(w->IsDirty());

    w->SetDirty(false);
    AnswerEditor("Heading", "Welcome back");
    // A double-click on the list edits the selected row, just as the Edit button does.
    w->lb_vars_DoubleClick();
    EXPECT_THAT(Names(w), ElementsAre("Title", "NavTop", "Heading", "Header", "Footer", "NavBottom"));
    EXPECT_FALSE(w->vars.HasKey("Heading1"));
    EXPECT_EQ(w->vars.Value("Heading"), "Welcome back");
    EXPECT_EQ(w->vars.Count(), 6);
    EXPECT_TRUE(w->IsDirty());

    // Renaming onto another variable's name is refused.
    ui.AnswerModal([](QDialog& d) {
        auto& editor = dynamic_cast<win_editVar&>(d);
        editor.ef_name()->setText("Title");
        editor.b_save()->click();
        editor.reject();
    });
    w->b_edit_Action();
    EXPECT_THAT(ui.messages, ElementsAre("There is already a var with that name."));
    EXPECT_EQ(w->lb_vars()->RowText(2), "Heading");
}

// With no row selected, editing beeps and opens no dialog.
TEST_F(UserVarsTest, EditWithoutSelectionOnlyBeeps) {
    auto* w = NewWindow();
    w->lb_vars_DoubleClick();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_THAT(ui.modalTitles, IsEmpty());
    EXPECT_FALSE(w->IsDirty());
}

// A double-click of the mouse at a point of the list's viewport.
void DoubleClickAt(velmora::ItemListBox* list, const QPoint& at) {
    // Events go to the viewport, where the list takes its mouse input. The local and global
    // positions given are for the same point.
    QWidget* viewport = list->viewport();
    const QPointF local(at);
    const QPointF global(viewport->mapToGlobal(at));
    // Press, release, double-click, release is the order in which a real double-click arrives.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // A release reports no button held, since the button has just gone up. Press and
        // double-click report the left button down.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
}

// The Template tab is made current and events are processed so the list is laid out.
// visualItemRect then gives a real point for row 1, NavTop.
TEST_F(UserVarsTest, DoubleClickOnARowEditsItAndBelowTheRowsOnlyBeeps) {
    auto* w = NewWindow();
    w->MainTabPanel()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* list = w->lb_vars();
    std::string shownName;
    AnswerEditor("NavTop", "x", &shownName);
    DoubleClickAt(list, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(shownName, "NavTop");
    EXPECT_EQ(ui.beeps, 0);

    // Five pixels above the bottom of the viewport lies below the six rows. The selection clears,
    // the window beeps and no second editor opens.
    DoubleClickAt(list, QPoint(10, list->viewport()->height() - 5));
    EXPECT_EQ(list->SelectedRow(), -1);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(ui.modalTitles.size(), 1u);
}

// An empty name is treated like any other name. The first is accepted as a seventh variable, and
// the second is refused as taken.
TEST_F(UserVarsTest, EmptyNameIsAcceptedOnce) {
    auto* w = NewWindow();
    AnswerEditor("", "x");
    w->b_new_Action();
    ui.AnswerModal([](QDialog& d) {
        auto& editor = dynamic_cast<win_editVar&>(d);
        editor.b_save()->click();  // the name field is empty again
        editor.b_cancel()->click();
    });
    w->b_new_Action();
    EXPECT_EQ(w->lb_vars()->RowCount(), 7);
    EXPECT_THAT(ui.messages, ElementsAre("There is already a var with that name."));
}

// Cancel keeps all six variables and the document clean. Delete then removes Title, clears the
// selection, and disables Edit and Delete.
TEST_F(UserVarsTest, DeleteAfterConfirmationOnly) {
    auto* w = NewWindow();
    w->lb_vars()->SetSelectedRow(0);
    EXPECT_TRUE(w->b_edit()->isEnabled());
    EXPECT_TRUE(w->b_delete()->isEnabled());
    AnswerDelete(false);
    w->b_delete()->click();
    EXPECT_EQ(w->lb_vars()->RowCount(), 6);
    EXPECT_FALSE(w->IsDirty());

    AnswerDelete(true);
    w->b_delete()->click();
    EXPECT_THAT(Names(w), ElementsAre("NavTop", "Heading1", "Header", "Footer", "NavBottom"));
    EXPECT_FALSE(w->vars.HasKey("Title"));
    EXPECT_EQ(w->lb_vars()->SelectedRow(), -1);
    EXPECT_FALSE(w->b_edit()->isEnabled());
    EXPECT_FALSE(w->b_delete()->isEnabled());
    EXPECT_TRUE(w->IsDirty());
    EXPECT_THAT(ui.modalTitles, ElementsAre("Confirm Delete Var", "Confirm Delete Var"));

    // Confirmed with no row selected: nothing happens.
    w->SetDirty(false);
    // With the selection gone, even a confirmed delete removes nothing and leaves the document
    // clean.
    AnswerDelete(true);
    w->b_delete_Action();
    EXPECT_EQ(w->lb_vars()->RowCount(), 5);
    EXPECT_FALSE(w->IsDirty());
}

TEST_F(UserVarsTest, ReorderMarksTheDocumentChanged) {
    auto* w = NewWindow();
    // A drag reorder of the variables counts as a change.
    emit w->lb_vars()->dragReorderRows();
    EXPECT_TRUE(w->IsDirty());
}

// A document may name a variable with bytes that are not UTF-8, in hex form or
// as they stand; the row shows them as replacement characters but stands for
// the variable of those very bytes.
TEST_F(UserVarsTest, ANameThatIsNotUtf8KeepsItsBytesThroughEditDeleteAndSave) {
    // The same bytes are written two ways, in hex form and raw. Each file also holds a variable
    // whose name ends in a stray \xFF byte, and a plain one.
    const std::string odd = "Caf\xE9";
    const std::string written[] = {"<Name form=\"hex\">43 61 66 E9</Name>", "<Name>" + odd + "</Name>"};
    int n = 0;
    for (const std::string& name : written) {
        SCOPED_TRACE(name);
        const QString file = WriteFile(QString("Odd%1.velmora").arg(n++),
                                       "<?xml version=\"1.0\"?>\n<VelmoraData vMajor=\"2\"><UserVars>"
                                       "<Var>" + name + "<Value>hex-named</Value></Var>"
                                       "<Var><Name>Gone\xFF</Name><Value>g</Value></Var>"
                                       "<Var><Name>Plain</Name><Value>p</Value></Var></UserVars></VelmoraData>\n");
        auto* w = new velmora::testing::TestWindow(file);
        ASSERT_EQ(w->lb_vars()->RowCount(), 3);
        // The row text is the bytes read as text, replacement characters included. RowName below
        // gives back the bytes themselves.
        EXPECT_EQ(w->lb_vars()->RowText(0), QString::fromStdString(odd));

        // Edit finds the variable and, with the name left alone, keeps its bytes.
        w->lb_vars()->SetSelectedRow(0);
        std::string shownName;
        ui.AnswerModal([&shownName](QDialog& d) {
            auto& editor = dynamic_cast<win_editVar&>(d);
            shownName = editor.Name();
            editor.ef_value()->setPlainText("edited");
            editor.b_save()->click();
        });
        w->b_edit()->click();
        EXPECT_EQ(ui.beeps, 0);
        // No beep, and the original bytes shown in the editor, mean the selected row found its
        // variable. The value changes while the name's bytes are kept.
        EXPECT_EQ(shownName, odd);
        EXPECT_EQ(w->vars.Value(odd), "edited");
        EXPECT_EQ(w->lb_vars()->RowName(0), odd);

        // Delete takes the variable with its row.
        w->lb_vars()->SetSelectedRow(1);
        AnswerDelete(true);
        w->b_delete()->click();
        EXPECT_FALSE(w->vars.HasKey("Gone\xFF"));
        EXPECT_EQ(w->vars.Count(), 2);

        // The saved document holds the name's bytes and its value, and reads back the same.
        w->FileSave();
        const std::string saved = ReadFile(file);
        EXPECT_NE(saved.find("<Name form=\"hex\">43 61 66 E9</Name>\n\t\t\t<Value>edited</Value>"), std::string::npos)
            << saved;
        // Reading back gives the edited odd-named variable and then Plain, in that order.
        auto* reopened = new velmora::testing::TestWindow(file);
        EXPECT_EQ(reopened->vars.Entries(),
                  (std::vector<velmora::UserVariables::Entry>{{odd, "edited"}, {"Plain", "p"}}));
        EXPECT_EQ(reopened->lb_vars()->RowName(0), odd);
        // Each of the two windows, the first and the reopened one, reports once that the document
        // names no project file.
        EXPECT_THAT(ui.messages, ElementsAre("RB XML Project File cannot be found/opened.\nno project file chosen",
                                             "RB XML Project File cannot be found/opened.\nno project file chosen"));
        // Messages and beeps are cleared so the next written form starts with none.
        ui.messages.clear();
        ui.beeps = 0;
    }
}

}  // namespace
