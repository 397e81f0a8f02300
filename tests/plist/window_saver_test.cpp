// The window-state saver on a window of plain test controls.
#include "plist/WindowSaver.h"
#include "plist/plist_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using velmora::ControlKind;
using velmora::testing::Entries;

namespace {

// A control of any kind, holding the state the saver reads and sets.
struct FakeControl : velmora::WindowControl {
    // index stays -1 for a control outside any control array, such as "lone" or "edit". The saver
    // then keys it by bare name, so a key such as "edit.0" finds nothing.
    FakeControl(std::string n, ControlKind k, int i = -1) : name(std::move(n)), kind(k), index(i) {}
    std::string Name() const override { return name; }
    int Index() const override { return index; }
    ControlKind Kind() const override { return kind; }
    bool KeepsOnOffState() const override { return toggle; }
    std::string Text() const override {
        // A popup reports the text of its selected row rather than a number, so capture stores
        // "two" for row 1. With no row selected (-1) it reports an empty string.
        if (kind == ControlKind::PopupMenu) return selected >= 0 ? rows[static_cast<std::size_t>(selected)] : "";
        return text;
    }
    void SetText(const std::string& t) override { text = t; }
    bool IsOn() const override { return on; }
    // Switching a member on switches every other member of its group off, the way a radio array
    // behaves. Switching one off touches no other member, so a group can end up with none on or,
    // by direct field writes, several on.
    void SetOn(bool v) override {
        on = v;
        if (v && group)
            for (FakeControl* other : *group)
                if (other != this) other->on = false;
    }
    int IntValue() const override { return number; }
    void SetIntValue(int v) override { number = v; }
    // A list box counts its rows of cells; every other kind counts its popup rows.
    int ListCount() const override {
        return kind == ControlKind::Listbox ? static_cast<int>(cells.size()) : static_cast<int>(rows.size());
    }
    std::string List(int row) const override { return rows[static_cast<std::size_t>(row)]; }
    void SetListIndex(int row) override { selected = row; }
    int ColumnCount() const override { return columns; }
    std::string Cell(int r, int c) const override { return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
    bool CellCheck(int r, int c) const override { return checks[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
    // The row is ignored: only column checkColumn holds check boxes, and -1 means no column does.
    bool IsCheckBoxCell(int, int c) const override { return c == checkColumn; }
    // Clearing resets last to -1 so LastIndex reports that there is no row.
    void DeleteAllRows() override {
        cells.clear();
        checks.clear();
        last = -1;
    }
    // The new row gets `columns` empty cells and false checks, and its first cell holds the given
    // text. LastIndex then points at this row, so later SetCell and SetCellCheck calls fill it.
    void AddRow(const std::string& first) override {
        cells.emplace_back(static_cast<std::size_t>(columns));
        checks.emplace_back(static_cast<std::size_t>(columns));
        cells.back()[0] = first;
        last = static_cast<int>(cells.size()) - 1;
    }
    int LastIndex() const override { return last; }
    // at() throws on a row or column out of range instead of writing past the row.
    void SetCell(int r, int c, const std::string& t) override { cells.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(c)) = t; }
    void SetCellCheck(int r, int c, bool v) override { checks.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(c)) = v; }

    std::string name;
    ControlKind kind;
    int index;
    // True means the control has an on/off state. The fixture clears it for "push", which capture
    // then skips and restore refuses.
    bool toggle = true;
    std::string text;
    bool on = false;
    int number = 0;
    std::vector<std::string> rows;  // popup rows
    int selected = -1;
    std::vector<FakeControl*>* group = nullptr;  // radio buttons switched off together
    int columns = 0;
    // -1: no column holds check boxes.
    int checkColumn = -1;
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<bool>> checks;
    int last = -1;
};

// Each control lives in its own unique_ptr, so the reference returned by Add stays valid when
// later Adds grow the vector.
struct FakeWindow : velmora::ControlWindow {
    FakeControl& Add(std::string name, ControlKind kind, int index = -1) {
        controls.push_back(std::make_unique<FakeControl>(std::move(name), kind, index));
        return *controls.back();
    }
    // One more than the number of controls because of the empty slot at position 0. With three
    // controls this gives 4, and positions 1..3 map to controls[0..2].
    int ControlCount() const override { return static_cast<int>(controls.size()) + 1; }
    // Position 0 holds no control, which the saver passes over.
    velmora::WindowControl* Control(int position) const override {
        return position == 0 ? nullptr : controls[static_cast<std::size_t>(position - 1)].get();
    }
    std::vector<std::unique_ptr<FakeControl>> controls;
};

// Builds an array property with the items in order, used both for a row of cells and for a
// check-box cell inside a row.
PropertyPtr Cells(std::initializer_list<PropertyPtr> items) {
    auto a = std::make_shared<tolv_ArrayProperty>();
    for (const auto& i : items) a->Append(i);
    return a;
}
PropertyPtr S(const char* s) { return std::make_shared<tolv_StringProperty>(s); }
PropertyPtr B(bool b) { return std::make_shared<tolv_BooleanProperty>(b); }

// A window with one control of every kind, and a radio-button array "mode".
struct WindowSaver : ::testing::Test {
    // Controls are added in the order that capture lists them, as the expected string in the first
    // test shows. The three "mode" radio buttons get indexes 0..2 and share modeGroup.
    WindowSaver() {
        edit = &w.Add("edit", ControlKind::EditField);
        edit->text = "hello";
        check = &w.Add("includeTemplateComments", ControlKind::CheckBox);
        check->on = true;
        // A one-member array with index 2, saved under the key "opt.2".
        opt2 = &w.Add("opt", ControlKind::CheckBox, 2);
        bevel = &w.Add("bevel", ControlKind::BevelButton);
        bevel->on = true;
        push = &w.Add("push", ControlKind::BevelButton);
        push->toggle = false;
        combo = &w.Add("combo", ControlKind::ComboBox);
        combo->text = "free text";
        popup = &w.Add("popup", ControlKind::PopupMenu);
        popup->rows = {"one", "two", "two"};
        popup->selected = 1;
        slider = &w.Add("slider", ControlKind::Slider);
        slider->number = 42;
        for (int i = 0; i < 3; ++i) {
            mode[i] = &w.Add("mode", ControlKind::RadioButton, i);
            mode[i]->group = &modeGroup;
            modeGroup.push_back(mode[i]);
        }
        mode[1]->on = true;
        lone = &w.Add("lone", ControlKind::RadioButton);
        // A kind the saver does not handle, so it is neither captured nor restored.
        label = &w.Add("label", ControlKind::Other);
    }
    FakeWindow w;
    FakeControl *edit, *check, *opt2, *bevel, *push, *combo, *popup, *slider, *mode[3], *lone, *label;
    std::vector<FakeControl*> modeGroup;
};

}  // namespace

TEST_F(WindowSaver, CaptureKeysEveryHandledControlByName) {
    // An empty exclusion string excludes nothing. push and label are absent from the result. The
    // radio array is stored as the integer index of the member that is on, the lone radio button
    // as a boolean, and the popup as its row text.
    auto list = tolv_WindowSaver::CreatePlist(w, "");
    EXPECT_EQ(Entries(*list),
              "edit=string:hello,includeTemplateComments=boolean:true,opt.2=boolean:false,bevel=boolean:true,"
              "combo=string:free text,popup=string:two,slider=integer:42,mode=integer:1,lone=boolean:false");

    mode[1]->on = false;
    // With no member of the array on, no "mode" entry is written at all.
    EXPECT_FALSE(tolv_WindowSaver::CreatePlist(w, "")->HasKey("mode"));
    mode[0]->on = mode[2]->on = true;  // several on: the last in control order wins
    EXPECT_EQ(tolv_WindowSaver::CreatePlist(w, "")->GetItemAsString("mode"), "2");
}

TEST_F(WindowSaver, ExclusionsAreBareNamesWithoutSpaces) {
    // Spaces around each comma-separated name are ignored, so " edit " excludes edit.
    EXPECT_EQ(Entries(*tolv_WindowSaver::CreatePlist(w, " edit , combo,popup,slider,bevel,lone,includeTemplateComments")),
              "opt.2=boolean:false,mode=integer:1");
    EXPECT_FALSE(tolv_WindowSaver::CreatePlist(w, "mode")->HasKey("mode"));
    // An exclusion matches a control's bare name, not its indexed key. So "opt.2" excludes
    // nothing, while "opt" excludes opt.2.
    EXPECT_TRUE(tolv_WindowSaver::CreatePlist(w, "opt.2")->HasKey("opt.2"));
    EXPECT_FALSE(tolv_WindowSaver::CreatePlist(w, "opt")->HasKey("opt.2"));
}

TEST_F(WindowSaver, CaptureThenRestoreGivesTheSameStates) {
    // The state is captured first and every control is then changed, so each check below shows a
    // value coming back from the list.
    auto list = tolv_WindowSaver::CreatePlist(w, "");
    edit->text = "changed";
    check->on = false;
    bevel->on = false;
    combo->text = "other";
    popup->selected = 0;
    slider->number = 1;
    mode[1]->on = false;
    mode[2]->on = true;
    lone->on = true;
    EXPECT_TRUE(tolv_WindowSaver::SetControlsFromPlist(w, list));
    EXPECT_EQ(edit->text, "hello");
    EXPECT_TRUE(check->on);
    EXPECT_TRUE(bevel->on);
    EXPECT_EQ(combo->text, "free text");
    EXPECT_EQ(popup->selected, 1);
    EXPECT_EQ(slider->number, 42);
    EXPECT_TRUE(mode[1]->on);
    // Restoring mode=1 switches mode[1] on, and through the group this switches mode[2] off.
    EXPECT_FALSE(mode[2]->on);
    EXPECT_FALSE(lone->on);

    // An empty list changes nothing and answers true; a missing list answers false.
    EXPECT_TRUE(tolv_WindowSaver::SetControlsFromPlist(w, std::make_shared<tolv_PropertyList>()));
    EXPECT_FALSE(tolv_WindowSaver::SetControlsFromPlist(w, nullptr));
}

TEST_F(WindowSaver, RestoreAnswersFalseForEachEntryItCannotApply) {
    struct Case {
        const char* key;
        PropertyPtr value;
        bool applied;
    };
    // Each case is restored alone from a fresh list, so the result reflects that single entry.
    // Edit and combo fields take any value by its text, as true becomes "true" and 5 becomes "5".
    // Check boxes and bevels need a boolean, sliders need an integer, a radio array needs an
    // integer naming an existing member, and a lone radio button needs a boolean.
    const Case cases[] = {
        {"edit", B(true), true},                                       // any value, by its text
        {"combo", std::make_shared<tolv_IntegerProperty>(5), true},    // not through the rows
        {"includeTemplateComments", std::make_shared<tolv_IntegerProperty>(1), false},
        {"includeTemplateComments", S("true"), false},
        {"bevel", S("true"), false},
        {"push", B(true), false},                                       // no on/off state
        {"slider", S("7"), false},
        {"mode", std::make_shared<tolv_IntegerProperty>(7), false},     // no member 7
        {"mode", B(true), false},
        {"lone", std::make_shared<tolv_IntegerProperty>(1), false},
        {"label", S("x"), false},                                       // a kind not handled
        {"nothing", S("x"), false},                                     // no such control
        {"edit.0", S("x"), false},                                      // a lone control has no index 0
    };
    for (const auto& c : cases) {
        tolv_PropertyList list;
        list.Add(c.key, c.value);
        // The key labels any failing case in the report.
        EXPECT_EQ(tolv_WindowSaver::SetControlsFromPlist(w, &list), c.applied) << c.key;
    }
    // Only the two text-taking cases changed anything; every refused entry left its control as the
    // fixture set it.
    EXPECT_EQ(edit->text, "true");
    EXPECT_EQ(combo->text, "5");
    EXPECT_TRUE(check->on);
    EXPECT_TRUE(mode[1]->on);
    EXPECT_FALSE(lone->on);

    // A failing entry does not stop the later ones.
    tolv_PropertyList mixed;
    // The check box refuses the integer, yet the slider entry after it is still applied; the
    // overall answer is false.
    mixed.Add("includeTemplateComments", 0);
    mixed.Add("slider", 9);
    EXPECT_FALSE(tolv_WindowSaver::SetControlsFromPlist(w, &mixed));
    EXPECT_EQ(slider->number, 9);
}

TEST_F(WindowSaver, PopupSelectsTheFirstRowWithTheText) {
    // The rows are "one", "two", "two", so "two" selects row 1, the first match, not row 2.
    tolv_WindowSaver::SetPopup(*popup, "two");
    EXPECT_EQ(popup->selected, 1);
    // Text with no matching row clears the selection to -1.
    tolv_WindowSaver::SetPopup(*popup, "none");
    EXPECT_EQ(popup->selected, -1);
    FakeControl empty("empty", ControlKind::PopupMenu);
    empty.selected = 3;
    // A popup with no rows keeps its old selection, here 3, untouched.
    tolv_WindowSaver::SetPopup(empty, "x");
    EXPECT_EQ(empty.selected, 3);
}

// A key with exactly one full stop is split into name and index, and the index is read as a
// number, so "02" finds index 2. Name matching is case-sensitive. A key with two full stops is
// taken whole as a name, so "a.b.c" finds its control while "a.b" looks for a control named "a"
// and finds none.
TEST(WindowSaverFind, KeysWithOneFullStopNameAnIndex) {
    FakeWindow w;
    FakeControl& lone = w.Add("choice", ControlKind::CheckBox);
    FakeControl& c0 = w.Add("choice", ControlKind::CheckBox, 0);
    FakeControl& c2 = w.Add("choice", ControlKind::CheckBox, 2);
    FakeControl& dotted = w.Add("a.b", ControlKind::EditField);
    FakeControl& twoDots = w.Add("a.b.c", ControlKind::EditField);
    EXPECT_EQ(tolv_WindowSaver::FindControl(w, "choice"), &lone);  // the first of that name
    EXPECT_EQ(tolv_WindowSaver::FindControl(w, "choice.2"), &c2);
    EXPECT_EQ(tolv_WindowSaver::FindControl(w, "choice.02"), &c2);
    EXPECT_EQ(tolv_WindowSaver::FindControl(w, "choice.0"), &c0);
    EXPECT_EQ(tolv_WindowSaver::FindControl(w, "choice.5"), nullptr);
    EXPECT_EQ(tolv_WindowSaver::FindControl(w, "Choice"), nullptr);
    EXPECT_EQ(tolv_WindowSaver::FindControl(w, "a.b"), nullptr);  // read as name "a", index "b"
    EXPECT_EQ(tolv_WindowSaver::FindControl(w, "a.b.c"), &twoDots);
    (void)dotted;
}

// Two columns, and column 0 holds check boxes.
TEST(WindowSaverListbox, RowsOfCellsWithCheckStates) {
    FakeWindow w;
    FakeControl& list = w.Add("lb", ControlKind::Listbox);
    list.columns = 2;
    list.checkColumn = 0;
    list.cells = {{"a", "x"}, {"b", "y"}};
    list.checks = {{true, false}, {false, false}};

    // Saved through the file format and read back.
    const std::string rows = tolv_WindowSaver::CreatePlist(w, "")->GetXMLString();
    tolv_PropertyList reread(rows);
    // A check-box cell is saved as an array of its text and its check state. Every other cell is
    // saved as a plain string, and each row is saved as an array of its cells.
    EXPECT_NE(rows.find("<array>\n\t\t\t<array>\n\t\t\t\t<string>a</string>\n\t\t\t\t<true/>\n\t\t\t</array>\n"
                        "\t\t\t<string>x</string>\n\t\t</array>"),
              std::string::npos)
        << rows;

    // A different row is put in place first to show that restore deletes the old rows before
    // adding the stored ones.
    list.cells = {{"old", "old"}};
    list.checks = {{false, false}};
    EXPECT_TRUE(tolv_WindowSaver::SetControlsFromPlist(w, &reread));
    EXPECT_EQ(list.cells, (std::vector<std::vector<std::string>>{{"a", "x"}, {"b", "y"}}));
    EXPECT_EQ(list.checks, (std::vector<std::vector<bool>>{{true, false}, {false, false}}));

    // Stored rows that do not fit.
    auto apply = [&](std::initializer_list<PropertyPtr> rowList) {
        tolv_PropertyList l;
        auto rowsArray = std::make_shared<tolv_ArrayProperty>();
        for (const auto& r : rowList) rowsArray->Append(r);
        l.Add("lb", PropertyPtr(rowsArray));
        return tolv_WindowSaver::SetControlsFromPlist(w, &l);
    };
    // An empty array removes every row and counts as applied.
    EXPECT_TRUE(apply({}));
    EXPECT_TRUE(list.cells.empty());
    // Cells beyond the column count are dropped, and an empty row adds no row; both count as
    // applied.
    EXPECT_TRUE(apply({Cells({S("1"), S("2"), S("3 beyond the columns")}), Cells({})}));
    EXPECT_EQ(list.cells, (std::vector<std::vector<std::string>>{{"1", "2"}}));
    // Cells that a short row lacks stay empty.
    EXPECT_TRUE(apply({Cells({S("only")})}));
    EXPECT_EQ(list.cells, (std::vector<std::vector<std::string>>{{"only", ""}}));

    // A malformed first cell adds no row, and the row's later cells go nowhere.
    EXPECT_FALSE(apply({Cells({S("r1"), S("c1")}), Cells({B(true), S("stray")}), S("not a row")}));
    EXPECT_EQ(list.cells, (std::vector<std::vector<std::string>>{{"r1", "c1"}}));
    // The first cell is a check-box array whose second item is not a boolean, so the row is never
    // added and its second cell is discarded.
    EXPECT_FALSE(apply({Cells({Cells({S("t"), S("not a bool")}), Cells({S("a"), B(true), S("three")})})}));
    EXPECT_TRUE(list.cells.empty());
    // The row is kept with its two fitting cells, but the malformed third cell still makes the
    // answer false.
    EXPECT_FALSE(apply({Cells({S("ok"), S("x"), Cells({B(true)})})}));  // malformed, though beyond the columns
    EXPECT_EQ(list.cells, (std::vector<std::vector<std::string>>{{"ok", "x"}}));

    // A list box value that is no array leaves the rows alone.
    tolv_PropertyList wrong;
    // A string instead of an array is refused, and the one row left by the previous step stays.
    wrong.Add("lb", "text");
    EXPECT_FALSE(tolv_WindowSaver::SetControlsFromPlist(w, &wrong));
    EXPECT_EQ(list.cells.size(), 1u);
}
