// The main window: a new document's initial state, which changes mark the
// document changed, and the window's controls.
#include "app/MacMenuBar.h"
#include "support/app_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

using velmora::testing::AppFixture;

// Every test here starts from a fresh AppFixture with StartUp already run, so NewDocument builds
// its window from the program defaults.
class MainWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartUp();
    }
};

// Two template files are written first so the template popup has entries to count. Everything else
// checked here is what a window holds before the user touches it.
TEST_F(MainWindowTest, NewDocumentStartsWithTheDefaults) {
    WriteFile("Templates/Standard.html", "<html></html>");
    WriteFile("Templates/Plain.txt", "x");
    win_main* w = NewDocument();
    ASSERT_NE(w, nullptr);

    // The six built-in variables come in this order, and each holds an empty value. Rows compares
    // the list text, while the Entries loop checks the values held behind it.
    EXPECT_EQ(Rows(w->lb_vars()), (QStringList{"Title", "NavTop", "Heading1", "Header", "Footer", "NavBottom"}));
    ASSERT_EQ(w->GetVars().Count(), 6);
    for (const auto& [name, value] : w->GetVars().Entries()) EXPECT_EQ(value, "") << name;
    // There are twelve include rows, all ticked. Constants, Methods and Properties each appear in
    // three visibilities, plus Events, Menu Handlers and New Events, as ControlsAndCaptions lists
    // them.
    ASSERT_EQ(w->lb_includes()->RowCount(), 12);
    for (int r = 0; r < 12; ++r) EXPECT_TRUE(w->lb_includes()->IsChecked(r)) << r;
    // Pages 0 to 4 are the five item pages, Classes to Menus. With no project loaded, every one of
    // them is empty.
    for (int page = 0; page < 5; ++page) EXPECT_EQ(w->ItemListOfPage(page)->RowCount(), 0);
    EXPECT_EQ(w->st_path()->text(), "");
    EXPECT_EQ(w->ef_marker()->text(), "']");
    EXPECT_FALSE(w->cb_ignore_nodocs()->isChecked());
    EXPECT_TRUE(w->pb_processing()->isHidden());
    EXPECT_EQ(w->pb_processing()->maximum(), 100);
    EXPECT_EQ(w->MainTabPanel()->currentIndex(), 0);
    EXPECT_EQ(w->ItemsTabPanel()->currentIndex(), 0);
    // The specific options menu item takes the name of the current items page, so page 0 gives
    // Classes. OnlyTheUsersChangesMarkTheDocument shows it turning into Interfaces.
    EXPECT_EQ(velmora::menus::OptionsSpecific()->text(), "Classes");
    EXPECT_TRUE(w->b_new()->isEnabled());
    EXPECT_FALSE(w->b_edit()->isEnabled());
    EXPECT_FALSE(w->b_delete()->isEnabled());
    // Two template files give two entries, and the first is chosen. WithNoTemplatesNothingIsChosen
    // covers the case of zero files.
    EXPECT_EQ(w->pop_template()->count(), 2);
    EXPECT_EQ(w->pop_template()->currentIndex(), 0);
    EXPECT_FALSE(w->IsDirty());
    EXPECT_EQ(w->GetProjectFile(), "");
    // No project is loaded yet, but the parts control already exists on a new window.
    EXPECT_EQ(w->GetProject(), nullptr);
    EXPECT_NE(w->GetPartsControl(), nullptr);
    EXPECT_EQ(w->minimumSize(), QSize(700, 540));
    EXPECT_GE(w->width(), 700);

    // Closing it at once asks nothing.
    w->close();
    // A window that is not dirty closes without a save prompt, so the fixture records no dialog.
    EXPECT_TRUE(ui.dialogs.empty());
}

// With an empty Templates folder the popup stays empty and its index is -1, Qt's value for no
// current item.
TEST_F(MainWindowTest, WithNoTemplatesNothingIsChosen) {
    win_main* w = NewDocument();
    EXPECT_EQ(w->pop_template()->count(), 0);
    EXPECT_EQ(w->pop_template()->currentIndex(), -1);
}

TEST_F(MainWindowTest, ControlsAndCaptions) {
    win_main* w = NewDocument();
    EXPECT_EQ(w->MainTabPanel()->tabText(0), "Project");
    EXPECT_EQ(w->MainTabPanel()->tabText(1), "Template");
    QStringList pages;
    for (int i = 0; i < w->ItemsTabPanel()->count(); ++i) pages << w->ItemsTabPanel()->tabText(i);
    EXPECT_EQ(pages, (QStringList{"Classes", "Interfaces", "Modules", "Windows", "Menus"}));
    EXPECT_EQ(w->gb_projectfile()->title(), "RB XML Project File:");
    EXPECT_EQ(w->StaticText1()->text(), "Template:");
    EXPECT_EQ(w->StaticText3()->text(), "Special Marker:");
    EXPECT_EQ(w->StaticText5()->text(), "Include:");
    EXPECT_EQ(w->StaticText2()->text(), "[in Modules]");
    EXPECT_EQ(w->GroupBox4()->title(), "Vars");
    EXPECT_EQ(w->cb_ignore_nodocs()->text(), "Ignore items without documentation");
    // Each of the six buttons is checked for its caption and for not being the default button.
    for (auto [button, caption] : {std::pair{w->b_new(), "New"}, {w->b_edit(), "Edit"}, {w->b_delete(), "Delete"},
                                   {w->b_refresh(), "Refresh"}, {w->b_preview(), "Preview"},
                                   {w->b_export(), "Generate/Export"}}) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_FALSE(button->isDefault());
    }
    QStringList items;
    for (QAction* a : w->cm_items()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Check All", "Check None", "Check Documented"}));
    QStringList path;
    for (QAction* a : w->cm_path()->actions()) path << a->text();
    EXPECT_EQ(path, (QStringList{"Choose File...", "Reload"}));

    // The columns are kind, visibility and a bracketed note. Rows without a visibility leave the
    // last two cells empty; for example, row 3 is Events, blank, blank.
    const char* includes[12][3] = {
        {"Constants", "Public", "[Global]"},     {"Constants", "Protected", "[Public]"},
        {"Constants", "Private", ""},            {"Events", "", ""},
        {"Menu Handlers", "", ""},               {"Methods", "Public", "[Global]"},
        {"Methods", "Protected", "[Public]"},    {"Methods", "Private", ""},
        {"New Events", "", ""},                  {"Properties", "Public", "[Global]"},
        {"Properties", "Protected", "[Public]"}, {"Properties", "Private", ""},
    };
    // All 36 cells are compared, and the row and column are printed on a mismatch.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(w->lb_includes()->CellText(r, c), includes[r][c]) << r << "," << c;

    // The item lists and the variable list reorder by dragging; the include list does not.
    for (int page = 0; page < 5; ++page)
        EXPECT_EQ(w->ItemListOfPage(page)->dragDropMode(), QAbstractItemView::InternalMove);
    EXPECT_EQ(w->lb_vars()->dragDropMode(), QAbstractItemView::InternalMove);
    EXPECT_EQ(w->lb_includes()->dragDropMode(), QAbstractItemView::NoDragDrop);
}

// The setup edits use the widgets' own setters and must leave the document clean, even setChecked
// on the ignore box. Only the user gestures in changes below may dirty it, such as click() on that
// same box.
TEST_F(MainWindowTest, OnlyTheUsersChangesMarkTheDocument) {
    WriteFile("Templates/A.html", "a");
    WriteFile("Templates/B.html", "b");
    win_main* w = NewDocument();
    w->lb_classes()->AddRow("Alpha");
    w->lb_classes()->SetChecked(0, true);
    w->lb_includes()->SetChecked(0, false);
    w->ef_marker()->setText("#");
    w->cb_ignore_nodocs()->setChecked(true);
    w->ItemsTabPanel()->setCurrentIndex(1);
    EXPECT_FALSE(w->IsDirty());
    EXPECT_EQ(velmora::menus::OptionsSpecific()->text(), "Interfaces");  // a page change only renames

    struct Change {
        const char* what;
        std::function<void()> act;
    };
    // Each action stands for one user gesture: ticking through the view's item, clicking, emitting
    // textEdited (which setText does not emit), choosing the other of the two templates as 1 minus
    // the current index, or the drag signal the lists emit after a reorder.
    const Change changes[] = {
        {"item tick", [&] { w->lb_classes()->item(0)->setCheckState(Qt::Unchecked); }},
        {"include tick", [&] { w->lb_includes()->topLevelItem(4)->setCheckState(0, Qt::Unchecked); }},
        {"ignore box", [&] { w->cb_ignore_nodocs()->click(); }},
        {"marker typed", [&] { emit w->ef_marker()->textEdited("x"); }},
        {"template picked", [&] { w->pop_template()->setCurrentIndex(1 - w->pop_template()->currentIndex()); }},
        {"item rows dragged", [&] { emit w->lb_classes()->dragReorderRows(); }},
        {"variables dragged", [&] { emit w->lb_vars()->dragReorderRows(); }},
    };
    // The save dialog is answered with Changes.velmora. After a save, the title is that file's
    // base name, and a dirty document shows it followed by " *".
    ui.AnswerSaveFile(Path("Changes.velmora"));
    for (const auto& c : changes) {
        // Saving before each change makes every case start clean, so a dirty flag left by one
        // change cannot hide a missed one in the next.
        w->FileSave();  // clean again
        ASSERT_FALSE(w->IsDirty());
        c.act();
        EXPECT_TRUE(w->IsDirty()) << c.what;
        EXPECT_EQ(w->windowTitle(), "Changes *") << c.what;
    }
}

// Selecting row 2 enables Edit and Delete, and clearing the selection with -1 disables both again.
// Selection alone leaves the document clean.
TEST_F(MainWindowTest, VariableButtonsFollowTheSelection) {
    win_main* w = NewDocument();
    w->lb_vars()->SetSelectedRow(2);
    EXPECT_TRUE(w->b_edit()->isEnabled());
    EXPECT_TRUE(w->b_delete()->isEnabled());
    w->lb_vars()->SetSelectedRow(-1);
    EXPECT_FALSE(w->b_edit()->isEnabled());
    EXPECT_FALSE(w->b_delete()->isEnabled());
    EXPECT_FALSE(w->IsDirty());
}

// Eleven handlers are registered on the window, and FileNew is not among them.
TEST_F(MainWindowTest, WindowRegistersItsMenuHandlers) {
    win_main* w = NewDocument();
    for (const char* name : {"AllCheckAll", "AllCheckDocumented", "AllCheckNone", "OptionsReloadRBProjectXMLFile",
                             "OptionsSelectRBProjectXMLFile", "SpecificCheckAll", "SpecificCheckDocumented",
                             "SpecificCheckNone", "FileClose", "FileSave", "FileSaveAs"})
        EXPECT_TRUE(w->HasMenuHandler(name)) << name;
    EXPECT_FALSE(w->HasMenuHandler("FileNew"));

    // Save through the menu command reaches the window's base class.
    w->lb_includes()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Unticking an include first makes the document dirty, so the clean flag after the menu
    // command shows that the save really ran.
    ui.AnswerSaveFile(Path("ViaMenu.velmora"));
    // DoMenuCommand returns true once the command is handled. The title is then the saved file's
    // name without its extension.
    EXPECT_TRUE(app->DoMenuCommand("FileSave"));
    EXPECT_FALSE(w->IsDirty());
    EXPECT_EQ(w->TrueTitle(), "ViaMenu");
}

}  // namespace
