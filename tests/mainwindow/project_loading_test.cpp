// Choosing, loading and reloading the project file of a main window.
#include "main_window_fixture.h"

#include "mainwindow/ProgressBarSink.h"
#include "mainwindow/RowOrder.h"
#include "model/rbProject.h"
#include "template/TemplateProcessor.h"
#include "support/corpus.h"
#include "support/xml_check.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QProgressBar>
#include <QWindow>

#include <algorithm>
#include <random>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using velmora::testing::ClassBlock;
using velmora::testing::MainJobTest;
using velmora::testing::ModuleBlock;
using velmora::testing::TestWindow;

namespace {

// This reads the text colour of the path label. The tests expect black while the project file is
// usable and pure red after it fails to load.
QColor PathColour(const win_main* w) { return w->st_path()->palette().color(QPalette::WindowText); }

// Selecting a project asks through the open dialog with its title and an xml filter. It then fills
// the class and module lists in the file's order, with every row unticked.
TEST_F(MainJobTest, ChoosingAProjectFillsTheListsUntickedInModelOrder) {
    const QString project = WriteProjectXml(ClassBlock("Beta") + ClassBlock("Alpha") + ModuleBlock("Util"));
    auto* w = NewWindow();
    ui.AnswerOpenFile(project);
    EXPECT_TRUE(w->OptionsSelectRBProjectXMLFile());
    ASSERT_EQ(ui.openDialogs.size(), 1u);
    EXPECT_EQ(ui.openDialogs[0].title, "Select a REALbasic XML Project file");
    EXPECT_EQ(ui.openDialogs[0].filter, "xml");
    // Beta stays above Alpha because rows follow the project file, not alphabetical order. No row
    // carries the tick mark.
    EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("Beta", "Alpha"));
    EXPECT_THAT(Rows(w->lb_modules()), ElementsAre("Util"));
    EXPECT_EQ(w->st_path()->text(), project);
    EXPECT_EQ(PathColour(w), QColor(0, 0, 0));
    EXPECT_EQ(w->GetProjectFile(), project);
    // A newly chosen project changes the document. The busy cursor and the progress bar are both
    // gone by the time the call returns.
    EXPECT_TRUE(w->IsDirty());
    EXPECT_FALSE(w->pb_processing()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_THAT(ui.messages, IsEmpty());
}

// The first Select finds no queued answer, so it acts as a cancel yet still reports the command
// handled. The second, from the path menu, names a file that does not exist and is passed over
// without a message.
TEST_F(MainJobTest, CancelledChoiceChangesNothing) {
    auto* w = NewWindow();
    EXPECT_TRUE(w->OptionsSelectRBProjectXMLFile());  // no answer queued: cancelled
    ui.AnswerOpenFile(Path("gone.xml"));
    w->cm_path_Action("Choose File...");
    EXPECT_FALSE(w->IsDirty());
    EXPECT_TRUE(w->GetProjectFile().isEmpty());
    EXPECT_EQ(w->GetProject(), nullptr);
    EXPECT_THAT(ui.messages, IsEmpty());
}

// Worked example: the saved order Alpha*, Beta, Old*, Gamma meets the new file Gamma, Delta,
// Alpha, New, Beta. Old is gone, so Alpha*, Beta and Gamma come first with their saved order and
// ticks, then Delta and New follow in file order.
TEST_F(MainJobTest, ReloadKeepsOrderAndTicksByNameWithAChangedProject) {
    const QString project = WriteProjectXml(ClassBlock("Gamma") + ClassBlock("Alpha") + ClassBlock("Beta") +
                                         ClassBlock("Old"));
    auto* w = NewWindow();
    w->SetProjectFile(project);
    ASSERT_THAT(Rows(w->lb_classes()), ElementsAre("Gamma", "Alpha", "Beta", "Old"));
    // The user's order: Alpha, Beta, Old, Gamma; Alpha and Old ticked.
    auto* list = w->lb_classes();
    // MoveRowToTop puts the named row on top with the given tick, so calling it in reverse order
    // builds the wanted list from the bottom up.
    list->MoveRowToTop("Old", true);
    list->MoveRowToTop("Beta", false);
    list->MoveRowToTop("Alpha", true);
    ASSERT_THAT(Rows(list), ElementsAre("Alpha*", "Beta", "Old*", "Gamma"));
    // The flag is cleared so that the dirty flag checked after the reload comes from the reload
    // itself.
    w->SetDirty(false);

    // The project changes: Old is renamed New, Delta is added.
    WriteProjectXml(ClassBlock("Gamma") + ClassBlock("Delta") + ClassBlock("Alpha") + ClassBlock("New") +
                 ClassBlock("Beta"));
    EXPECT_TRUE(w->OptionsReloadRBProjectXMLFile());
    EXPECT_THAT(Rows(list), ElementsAre("Alpha*", "Beta", "Gamma", "Delta", "New"));
    EXPECT_TRUE(w->IsDirty());
    EXPECT_THAT(ui.messages, IsEmpty());
}

// C is moved to the top ticked, giving C*, A, B. The second file holds D, C, A, so the shared rows
// C* and A keep their place and tick, B leaves, and D is added after them.
TEST_F(MainJobTest, ChoosingAnotherProjectKeepsTheRowsItShares) {
    const QString first = WriteProjectXml(ClassBlock("A") + ClassBlock("B") + ClassBlock("C"), "one.xml");
    const QString second = WriteProjectXml(ClassBlock("D") + ClassBlock("C") + ClassBlock("A"), "two.xml");
    auto* w = NewWindow();
    w->SetProjectFile(first);
    w->lb_classes()->MoveRowToTop("C", true);
    ui.AnswerOpenFile(second);
    w->cm_path_Action("Choose File...");
    EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("C*", "A", "D"));
    EXPECT_EQ(w->st_path()->text(), second);
}

// The values a progress bar shows each time it is painted.
class PaintedValues : public QObject {
public:
    // The filter is installed at construction, so creating this before a load catches every paint
    // of that load.
    explicit PaintedValues(QProgressBar* bar) : bar_(bar) { bar->installEventFilter(this); }
    std::vector<int> values;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // This records the bar's value only at paint time, so the vector holds what was drawn
        // rather than every value set.
        if (watched == bar_ && event->type() == QEvent::Paint) values.push_back(bar_->value());
        // Returning false lets the paint go ahead as usual.
        return false;
    }

private:
    QProgressBar* bar_;
};

// 3000 classes give far more value steps than the cap of 103 paints, so one redraw per value would
// fail the check.
TEST_F(MainJobTest, ProgressBarIsRedrawnOnlyWhenWhatItShowsChanges) {
    std::string blocks;
    const int classes = 3000;
    for (int i = 1; i <= classes; ++i) blocks += ClassBlock("Class" + std::to_string(i));
    const QString project = WriteProjectXml(blocks);

    auto* w = NewWindow();
    w->show();
    // Paint events only reach an exposed window, so the loop spins the event loop up to 50 times
    // waiting for exposure before any counting.
    for (int i = 0; i < 50 && !(w->windowHandle() && w->windowHandle()->isExposed()); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(w->windowHandle()->isExposed());
    QProgressBar* bar = w->pb_processing();
    PaintedValues painted(bar);
    w->SetProjectFile(project);

    // Shown at the start, moving forward, full at the end, then hidden; at
    // most one redraw per hundredth of the way besides the first and the last.
    ASSERT_EQ(w->lb_classes()->RowCount(), classes);
    ASSERT_GE(painted.values.size(), 2u);
    // The cap of 103 allows one paint for each hundredth from 0 to 100, plus the first and the
    // last.
    EXPECT_LE(painted.values.size(), 103u);
    EXPECT_EQ(painted.values.front(), 0);
    // Sorted values mean the bar never went backwards during the load.
    EXPECT_TRUE(std::is_sorted(painted.values.begin(), painted.values.end()));
    EXPECT_EQ(painted.values.back(), classes);
    EXPECT_EQ(bar->maximum(), classes);
    EXPECT_EQ(bar->value(), classes);
    EXPECT_FALSE(bar->isVisible());

    // However slowly the value moves, the bar is redrawn as it fills.
    painted.values.clear();
    // The sink is driven directly, with a zero duration, through 5001 values. Redraws must still
    // stay within 103 yet number at least 10, so the fill shows in steps rather than one jump.
    velmora::ProgressBarSink sink(bar, std::chrono::milliseconds(0));
    sink.SetMaximum(5000);
    sink.SetValue(0);
    sink.SetVisible(true);
    for (int i = 0; i <= 5000; ++i) {
        sink.SetValue(i);
        sink.Refresh();
    }
    sink.SetVisible(false);
    EXPECT_GE(painted.values.size(), 10u);
    EXPECT_LE(painted.values.size(), 103u);
    EXPECT_TRUE(std::is_sorted(painted.values.begin(), painted.values.end()));
    EXPECT_EQ(painted.values.back(), 5000);
}

// Rows and saved entries written "Name", or "Name*" when ticked.
std::vector<PartStatus> Entries(const std::vector<std::string>& texts) {
    std::vector<PartStatus> entries;
    for (const auto& t : texts) {
        const bool ticked = !t.empty() && t.back() == '*';
        entries.emplace_back(ticked ? t.substr(0, t.size() - 1) : t, ticked);
    }
    return entries;
}

// This runs the real RestoreRowOrder on a list built from rows and returns the result in the same
// "Name*" form.
std::vector<std::string> Restored(const std::vector<std::string>& rows, const std::vector<std::string>& saved) {
    velmora::ItemListBox list(true);
    for (const auto& row : Entries(rows)) list.AddRow(QString::fromStdString(row.GetName()), row.IsChecked());
    velmora::RestoreRowOrder(list, Entries(saved));
    std::vector<std::string> out;
    for (int r = 0; r < list.RowCount(); ++r)
        out.push_back(list.RowText(r).toStdString() + (list.IsChecked(r) ? "*" : ""));
    return out;
}

// The restore rule as written step by step: each entry, from the last to the
// first, takes the uppermost row of its text to the top with its tick.
std::vector<std::string> MovedToTopOneByOne(std::vector<std::string> rows, const std::vector<std::string>& saved) {
    // Example: rows Gamma, Delta, Alpha, Beta with saved Alpha*, Beta, Gamma*. Gamma* goes on top
    // first, then Beta, then Alpha*, giving Alpha*, Beta, Gamma*, Delta.
    const auto entries = Entries(saved);
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        for (auto r = rows.begin(); r != rows.end(); ++r) {
            // Rows are matched on their name without the tick mark, and the break moves only the
            // uppermost row of that name. An entry with no matching row does nothing.
            if (Entries({*r}).front().GetName() != e->GetName()) continue;
            rows.erase(r);
            // The moved row takes the entry's tick rather than its own, which is how a saved tick
            // is restored.
            rows.insert(rows.begin(), e->GetName() + (e->IsChecked() ? "*" : ""));
            break;
        }
    }
    return rows;
}

// Each fixed case is checked against both the real restore and the step-by-step model, so the
// model itself is held to the written expectations.
TEST(RowOrder, SavedRowsComeFirstWithTheirTicksAndTheRestFollow) {
    struct Case {
        std::vector<std::string> rows, saved, expected;
        const char* why;
    };
    const Case cases[] = {
        {{"Gamma", "Delta", "Alpha", "Beta"}, {"Alpha*", "Beta", "Gamma*"}, {"Alpha*", "Beta", "Gamma*", "Delta"},
         "a new row follows the restored ones"},
        {{"New1", "A", "New2", "B"}, {"B*", "Gone*", "A"}, {"B*", "A", "New1", "New2"},
         "a vanished entry is dropped, new rows keep their order"},
        {{"A*", "B*", "C"}, {"C*"}, {"C*", "A*", "B*"}, "rows not named keep their ticks"},
        {{"One", "Two", "Three"}, {"Two*", "One*", "Gone*", "Two"}, {"Two*", "One*", "Three"},
         "of two entries of one name the first decides"},
        {{"A", "B", "A*"}, {"B*", "A"}, {"B*", "A", "A*"}, "of two rows of one text the upper one is taken"},
        {{"abc", "ABC"}, {"ABC*"}, {"ABC*", "abc"}, "names are compared exactly"},
        {{"C*", "A"}, {}, {"C*", "A"}, "an empty snapshot changes nothing"},
        {{}, {"A*", "B"}, {}, "no rows"},
        {{"A", "B", "C"}, {"C", "B", "A"}, {"C", "B", "A"}, "reversed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Restored(c.rows, c.saved), c.expected) << c.why;
        EXPECT_EQ(MovedToTopOneByOne(c.rows, c.saved), c.expected) << c.why;
    }

    // Random rows and entries over a few names, duplicates on both sides.
    std::mt19937 rng(5103);
    // This returns a uniform value from 0 to n - 1. The fixed seed makes any failing draw repeat
    // on the next run.
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < 500; ++i) {
        std::vector<std::string> rows, saved;
        // There are up to seven rows over names A to E and up to seven entries over A to F. Some
        // entries therefore name no row, and both sides can repeat a name with or without a tick.
        for (int r = pick(8); r > 0; --r) rows.push_back(std::string(1, char('A' + pick(5))) + (pick(2) ? "*" : ""));
        for (int e = pick(8); e > 0; --e) saved.push_back(std::string(1, char('A' + pick(6))) + (pick(2) ? "*" : ""));
        // On a mismatch, both inputs are printed so the case can be reproduced.
        ASSERT_EQ(Restored(rows, saved), MovedToTopOneByOne(rows, saved)) << ::testing::PrintToString(rows) << " "
                                                                          << ::testing::PrintToString(saved);
    }
}

// First, a window with no project file at all: Reload reports that the file cannot be opened,
// turns the path red and marks the document changed. Then a loaded project's file is deleted
// before Reload.
TEST_F(MainJobTest, MissingProjectFileIsReportedAndTheListsStay) {
    auto* w = NewWindow();
    // A new document without a project file.
    w->cm_path_Action("Reload");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_THAT(ui.messages[0], StartsWith("RB XML Project File cannot be found/opened.\n"));
    EXPECT_EQ(PathColour(w), QColor(255, 0, 0));
    EXPECT_TRUE(w->IsDirty());

    const QString project = WriteProjectXml(ClassBlock("A") + ClassBlock("B"));
    w->SetProjectFile(project);
    w->lb_classes()->MoveRowToTop("B", true);
    auto model = w->GetProject();
    ASSERT_TRUE(QFile::remove(project));
    ui.messages.clear();
    w->OptionsReloadRBProjectXMLFile();
    // The second line of the message is the path, a colon, and the system's reason for the failed
    // open.
    EXPECT_THAT(ui.messages, ElementsAre("RB XML Project File cannot be found/opened.\n" + project.toStdString() +
                                         ": No such file or directory"));
    // The lists, the model pointer and the path text are all left as they were; only the colour
    // changes.
    EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("B*", "A"));
    EXPECT_EQ(w->GetProject(), model);
    EXPECT_EQ(w->st_path()->text(), project);
    EXPECT_EQ(PathColour(w), QColor(255, 0, 0));
}

// A dropped folder, a handed-over missing file and an empty path are all ignored. None gives a
// message, changes the document or sets a project file.
TEST_F(MainJobTest, DroppedOrHandedOverFolderOrMissingFileIsIgnored) {
    auto* w = NewWindow();
    QDir(dir.path()).mkdir("folder.xml");
    w->gb_projectfile_DropObject(Path("folder.xml"));
    w->SetProjectFile(Path("missing.xml"));
    w->SetProjectFile(QString());
    EXPECT_THAT(ui.messages, IsEmpty());
    EXPECT_FALSE(w->IsDirty());
    EXPECT_TRUE(w->GetProjectFile().isEmpty());
}

// A Select of a file that cannot be used says which file and why and leaves
// the window as it was; when the window's own file can no longer be used, a
// Reload says so, keeps the lists and shows the path in red.
TEST_F(MainJobTest, AProjectFileThatCannotBeUsedLeavesTheListsAsTheyWere) {
    // n gives each kind its own pair of file names, so files left by one kind do not affect the
    // next.
    int n = 0;
    for (const auto& c : velmora::testing::kUnusableProjects) {
        SCOPED_TRACE(c.what);
        const QString good = WriteProjectXml(ClassBlock("A") + ClassBlock("B"), QString("good%1.xml").arg(n));
        const QString bad = Path(QString("bad%1.xml").arg(n++));
        velmora::testing::MakeUnusableProject(bad, c.what);
        auto* w = NewWindow();
        w->SetProjectFile(good);
        w->lb_classes()->MoveRowToTop("B", true);
        // Every kind starts from a clean, loaded state with B ticked on top, which expectAsItWas
        // compares against.
        w->SetDirty(false);
        const auto model = w->GetProject();
        // Exactly one message is expected. Its first line is the kind's sentence, the next begins
        // with the file's path and a colon, and somewhere it holds the kind's reason. The message
        // is then cleared so the next step starts empty.
        auto expectReported = [this, &c](const QString& file) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_THAT(ui.messages[0], StartsWith(std::string(c.sentence) + "\n" + file.toStdString() + ": "));
            EXPECT_THAT(ui.messages[0], HasSubstr(c.reason));
            ui.messages.clear();
        };

        auto expectAsItWas = [&] {
            EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("B*", "A"));
            EXPECT_EQ(w->GetProject(), model);
            EXPECT_EQ(w->GetProjectFile(), good);
            EXPECT_EQ(w->st_path()->text(), good);
            EXPECT_EQ(PathColour(w), QColor(0, 0, 0));
            EXPECT_FALSE(w->IsDirty());
        };

        ui.messages.clear();
        ui.AnswerOpenFile(bad);
        // Select with a bad file reports it and changes nothing: the path stays black and the
        // document stays clean.
        w->OptionsSelectRBProjectXMLFile();
        expectReported(bad);
        expectAsItWas();

        // Dropped on the project box: a folder or a pipe is passed over without a word.
        w->gb_projectfile_DropObject(bad);
        // Only the three kinds that are not valid XML projects are reported when dropped. A folder
        // or a pipe is skipped silently, so either way no message is left afterwards.
        if (std::string(c.sentence) == velmora::testing::kNotValid) expectReported(bad);
        EXPECT_THAT(ui.messages, IsEmpty());
        expectAsItWas();

        // Now the window's own file is spoiled, so the following Reload fails on the path the
        // window already holds.
        velmora::testing::MakeUnusableProject(good, c.what);
        w->OptionsReloadRBProjectXMLFile();
        expectReported(good);
        EXPECT_THAT(Rows(w->lb_classes()), ElementsAre("B*", "A"));
        EXPECT_EQ(w->GetProject(), model);
        EXPECT_EQ(w->st_path()->text(), good);
        // Unlike a failed Select, a failed Reload marks the kept path red. It leaves neither the
        // progress bar nor the busy cursor behind.
        EXPECT_EQ(PathColour(w), QColor(255, 0, 0));
        EXPECT_FALSE(w->pb_processing()->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The window is closed so each kind runs on a fresh window.
        w->close();
    }
}

// Under the default marker, the note's item name does not count as documentation for A. After the
// marker is changed and the project reloaded, it does, so setting the marker alone changes nothing
// until the next load.
TEST_F(MainJobTest, MarkerTakesEffectAtTheNextLoad) {
    const QString project = WriteProjectXml(
        "<block type=\"Module\"><ObjName>A</ObjName><IsClass>1</IsClass><Note><ItemName>## A</ItemName>"
        "<ItemSource><NoteLine>t</NoteLine><NoteLine>x</NoteLine></ItemSource></Note></block>");
    auto* w = NewWindow();
    w->SetProjectFile(project);
    EXPECT_FALSE(w->GetProject()->DoesClassHaveDocs("A"));
    w->ef_marker()->setText("# #");
    w->OptionsReloadRBProjectXMLFile();
    EXPECT_TRUE(w->GetProject()->DoesClassHaveDocs("A"));
}

// UpdatePC copies the window's lists, include ticks and options into the parts control that output
// is built from.
TEST_F(MainJobTest, SnapshotHoldsListsIncludesAndOptions) {
    const QString project = WriteProjectXml(ClassBlock("A") + ClassBlock("B"));
    auto* w = NewWindow();
    w->SetProjectFile(project);
    w->lb_classes()->SetChecked(1, true);
    w->lb_includes()->SetChecked(0, false);  // Constants Public
    w->lb_includes()->SetChecked(3, false);  // Events
    w->cb_ignore_nodocs()->setChecked(true);
    w->UpdatePC();
    const PartsControl& pc = *w->GetPartsControl();
    EXPECT_EQ(pc.CountClasses(false), 2);
    // The parts control numbers classes from 1, so list row 1 (B) is class 2.
    EXPECT_EQ(pc.GetClassName(2), "B");
    EXPECT_TRUE(pc.IsClassChecked(2));
    // WantsConstants takes the visibility index. Include row 0 (Constants Public) is unticked and
    // row 1 (Protected) is not. Unticking Events leaves New Events wanted.
    EXPECT_FALSE(pc.WantsConstants(0));
    EXPECT_TRUE(pc.WantsConstants(1));
    EXPECT_FALSE(pc.WantsEvents());
    EXPECT_TRUE(pc.WantsNewEvents());
    EXPECT_TRUE(pc.DoesIgnoreNoDocs());
    EXPECT_EQ(pc.GetNoteLineEnd(), "<BR>");
    EXPECT_EQ(pc.GetCommentLineEnd(), "<BR>");
}

// This loads a sample project from the test corpus and checks that every class in the model gets a
// row.
TEST_F(MainJobTest, SampleProjectLoads) {
    VELMORA_REQUIRE_CORPUS(sample, "fsd/FSD-Fullrewrite.xojo_xml_project");
    auto* w = NewWindow();
    ui.AnswerOpenFile(QString::fromStdString(sample));
    w->OptionsSelectRBProjectXMLFile();
    EXPECT_THAT(ui.messages, IsEmpty());
    ASSERT_NE(w->GetProject(), nullptr);
    EXPECT_GT(w->lb_classes()->RowCount(), 0);
    EXPECT_EQ(w->lb_classes()->RowCount(), w->GetProject()->CountClasses(false));
}

}  // namespace

namespace {

// A module whose name is not UTF-8 (no text encoding: its bytes stay as they are) beside a plain one.
TEST_F(MainJobTest, ANameThatIsNotUtf8KeepsItsBytesThroughTicksOutputAndTheDocument) {
    // The module's name is two plain bytes followed by one byte that is not valid UTF-8. The note
    // names the module by those raw bytes.
    const std::string raw = "Ca\xE9";
    const QString project = WriteProjectXml(
        "<block type=\"Module\"><ObjName><Hex>4361E9</Hex></ObjName><Note><ItemName>'] " + raw +
        "</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>About</NoteLine></ItemSource></Note></block>" +
        ModuleBlock("Plain"));
    auto* w = NewWindow();
    w->SetProjectFile(project);
    auto* list = w->lb_modules();
    ASSERT_EQ(list->RowCount(), 2);
    // The row shows a replacement character but holds the model's bytes, by which the model finds its notes.
    w->AllCheckDocumented();
    EXPECT_THAT(Rows(list), ::testing::UnorderedElementsAre("Ca\xEF\xBF\xBD*", "Plain"));
    // Then every row is ticked so both modules reach the output.
    for (int r = 0; r < list->RowCount(); ++r) list->SetChecked(r, true);

    // Both ticked modules are rendered, the odd name with its own bytes.
    const TemplateProcessor processor{"<!--VELM:LOOP:MODULES-->[<!--VELM:LVAR:NAME-->]<!--VELM:ENDLOOP:MODULES-->"};
    // This refreshes the parts control from the window, then builds output from the window's
    // model, variables and parts control.
    auto render = [&processor](TestWindow* window) {
        window->UpdatePC();
        return processor.BuildOutputFromRBProject(*window->rbps, window->vars, *window->pc, nullptr);
    };
    const std::string output = render(w);
    // The output holds the original bytes, not the replacement character shown in the list.
    EXPECT_NE(output.find("[" + raw + "]"), std::string::npos) << output;
    EXPECT_NE(output.find("[Plain]"), std::string::npos) << output;

    // A reload keeps the tick of the odd name.
    w->SetProjectFile(project);
    EXPECT_EQ(render(w), output);

    // The document stores the bytes in a well-formed form, and reopening it ticks the same rows.
    ui.AnswerSaveFile(Path("Odd.velmora"));
    w->FileSaveAs();
    const std::string saved = ReadFile(Path("Odd.velmora"));
    // An empty result from StrictXmlProblem means the saved file is well-formed even though the
    // name is not UTF-8. The name is written in hex form, byte by byte.
    EXPECT_EQ(velmora::testing::StrictXmlProblem(saved), "");
    EXPECT_NE(saved.find("<Name form=\"hex\">43 61 E9</Name>"), std::string::npos) << saved;
    // A window opened on the saved document shows the same ticked rows and renders the same
    // output.
    auto* reopened = new TestWindow(Path("Odd.velmora"));
    EXPECT_THAT(Rows(reopened->lb_modules()), ::testing::UnorderedElementsAre("Ca\xEF\xBF\xBD*", "Plain*"));
    EXPECT_EQ(render(reopened), output);
    EXPECT_THAT(ui.messages, IsEmpty());
}

}  // namespace
