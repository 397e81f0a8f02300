/*
 * Loads sample project files and checks what the model reads from them: how many elements of each
 * kind, the member counts summed over those elements, and a few member details. Count walks each
 * element list of an rbProject by 1-based index and adds up the unfiltered counts of every
 * element. The Totals equality and stream operators let gtest compare the result with a row of the
 * table and print it on failure. Each sample's path comes from VELMORA_REQUIRE_CORPUS, and load
 * messages land in the fixture's messages sink.
 */
#include "model/Text.h"
#include "model/rbProject.h"

#include "model_fixture.h"
#include "support/corpus.h"

#include <gtest/gtest.h>

using velmora::testing::ModelTest;

namespace {

// The fields are ordered as the brace rows in the cases table: five element kinds, then seven
// member kinds.
struct Totals {
    int classes, interfaces, menus, modules, windows;
    int constants, methods, properties, events, newEvents, menuHandlers, menuItems;
};

// Member counts summed over every element of a project.
Totals Count(const rbProject& p) {
    // false counts every element, not only documented ones; ClassMembersWithCommentLinesAndScopes
    // contrasts CountClasses(true) with it. The member totals start at zero and add fills them.
    Totals t{p.CountClasses(false), p.CountInterfaces(false), p.CountMenus(false), p.CountModules(false),
             p.CountWindows(false), 0, 0, 0, 0, 0, 0, 0};
    // A scope of -1 counts members of every scope; elements_test shows -1 giving the unfiltered
    // total.
    auto add = [&t](const std::shared_ptr<rbpElement>& e) {
        t.constants += e->CountConstants(false, -1);
        t.methods += e->CountMethods(false, -1);
        t.properties += e->CountProperties(false, -1);
        t.events += e->CountEvents(false);
        t.newEvents += e->CountNewEvents(false);
        t.menuHandlers += e->CountMenuHandlers(false);
        t.menuItems += e->CountMenuItems(false);
    };
    // The getters are 1-based, so each loop runs from 1 up to and including the count.
    for (int i = 1; i <= t.classes; ++i) add(p.GetClass(i));
    for (int i = 1; i <= t.interfaces; ++i) add(p.GetInterface(i));
    for (int i = 1; i <= t.menus; ++i) add(p.GetMenu(i));
    for (int i = 1; i <= t.modules; ++i) add(p.GetModule(i));
    for (int i = 1; i <= t.windows; ++i) add(p.GetWindow(i));
    return t;
}

// std::tie compares all twelve fields in order. A difference in any one field makes the totals
// unequal.
bool operator==(const Totals& a, const Totals& b) {
    return std::tie(a.classes, a.interfaces, a.menus, a.modules, a.windows, a.constants, a.methods, a.properties,
                    a.events, a.newEvents, a.menuHandlers, a.menuItems) ==
           std::tie(b.classes, b.interfaces, b.menus, b.modules, b.windows, b.constants, b.methods, b.properties,
                    b.events, b.newEvents, b.menuHandlers, b.menuItems);
}

std::ostream& operator<<(std::ostream& out, const Totals& t) {
    return out << t.classes << "/" << t.interfaces << "/" << t.menus << "/" << t.modules << "/" << t.windows << " c"
               << t.constants << " m" << t.methods << " p" << t.properties << " e" << t.events << " ne"
               << t.newEvents << " mh" << t.menuHandlers << " mi" << t.menuItems;
}

class CorpusTest : public ModelTest {};

}  // namespace

TEST_F(CorpusTest, EverySampleLoadsWithTheCountsItHolds) {
    struct Case { const char* file; Totals totals; };
    const Case cases[] = {
        {"App.xml", {1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0}},
        {"GUI Project.xml", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
        {"frmMain.xml", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"fsd/FSD-Fullrewrite.xojo_xml_project", {25, 0, 0, 1, 0, 47, 129, 152, 1, 0, 0, 0}},
        {"kfs/BSDGlobalsKFS_Data.xml", {0, 0, 0, 1, 0, 0, 10, 0, 0, 0, 0, 0}},
        {"kfs/BigStringKFS.xml", {1, 0, 0, 0, 0, 8, 37, 6, 0, 0, 0, 0}},
        {"kfs/ProgressDelegateKFS.xml", {1, 0, 0, 0, 0, 0, 17, 6, 0, 2, 0, 0}},
        {"kfs/PropertyListKFS.xml", {1, 0, 0, 0, 0, 7, 30, 4, 0, 0, 0, 0}},
        {"kfs/StatusLoggerKFS.xml", {1, 0, 0, 0, 0, 12, 22, 7, 0, 0, 0, 0}},
        {"kfs/frmLogConsoleKFS.xml", {0, 0, 0, 0, 1, 0, 2, 1, 2, 0, 1, 0}},
        {"kfs/frmLogDetailsKFS.xml", {0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0}},
    };
    // Each sample must load with no message, and must leave the progress sink hidden with its
    // value at its maximum.
    for (const auto& c : cases) {
        VELMORA_REQUIRE_CORPUS(path, c.file);
        velmora::RecordingProgressSink progress;
        // The second argument is the documentation marker; an empty string selects the default.
        rbProject project(path, "", &progress);
        EXPECT_EQ(Count(project), c.totals) << c.file;
        EXPECT_TRUE(messages.messages.empty()) << c.file;
        EXPECT_FALSE(progress.visible) << c.file;
        EXPECT_EQ(progress.value, progress.maximum) << c.file;
    }
}

TEST_F(CorpusTest, ClassMembersWithCommentLinesAndScopes) {
    VELMORA_REQUIRE_CORPUS(path, "kfs/StatusLoggerKFS.xml");
    // With "/ /" as the marker, this file's marked comment lines count as documentation. The plain
    // load below, with "", documents no class.
    rbProject project(path, "/ /", nullptr);
    auto logger = project.GetClass("StatusLoggerKFS");
    ASSERT_NE(logger, nullptr);
    PartsControl pc;
    // Each comment line, the last one included, is followed by "\n".
    pc.SetCommentLineEnd("\n");
    std::shared_ptr<rbMethod> render;
    // Methods come sorted by name, so the wanted one is found by scanning rather than by position.
    for (int i = 1; i <= logger->CountMethods(false, -1); ++i) {
        if (logger->GetMethod(i)->GetName() == "RenderTableInitCmd2") render = logger->GetMethod(i);
    }
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetInfo("COMMENTS", pc),
              "Created 4/7/2009 by Andrew Keller\nrenders the SQL command that creates the log messages table\ndone.\n");
    EXPECT_EQ(render->GetInfo("ACCESSSCOPE", pc), "Protected");
    EXPECT_EQ(render->GetInfo("FUNC", pc), "RenderTableInitCmd2() as String");
    EXPECT_TRUE(logger->HasDocs());
    EXPECT_EQ(project.CountClasses(true), 1);
    // Members come by name, case-insensitively.
    for (int i = 2; i <= logger->CountMethods(false, -1); ++i) {
        // Each neighbouring pair must be in non-decreasing order once case-folded.
        EXPECT_LE(velmora::text::FoldCase(logger->GetMethod(i - 1)->GetName()),
                  velmora::text::FoldCase(logger->GetMethod(i)->GetName()));
    }
    // With the default marker nothing in this file is documented.
    rbProject plain(path, "", nullptr);
    EXPECT_EQ(plain.CountClasses(true), 0);
}

TEST_F(CorpusTest, WindowWithoutFormDefnAndAMenuBar) {
    // This window has no FormDefn, so its superclass, events, handlers and properties are read
    // from the block itself.
    VELMORA_REQUIRE_CORPUS(console, "kfs/frmLogConsoleKFS.xml");
    VELMORA_REQUIRE_CORPUS(gui, "GUI Project.xml");
    PartsControl pc;
    rbProject project(console, "", nullptr);
    auto window = project.GetWindow("frmLogConsoleKFS");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetInfo("SUPERCLASS", pc), "Window");
    EXPECT_EQ(window->GetEvent(1)->GetName(), "Close");
    EXPECT_EQ(window->GetEvent(2)->GetName(), "Open");
    EXPECT_EQ(window->GetMenuHandler(1)->GetName(), "FileClose");
    EXPECT_EQ(window->GetProperty(1)->GetName(), "myDetailsWindow");

    rbProject menus(gui, "", nullptr);
    auto bar = menus.GetMenu("MainMenu");
    ASSERT_NE(bar, nullptr);
    // ITEMTEXTNOAMP drops the ampersand from the item text. ITEMTEXT below gives the raw text,
    // where a constant reference stays unresolved.
    EXPECT_EQ(bar->GetMenuItem(1)->GetInfo("ITEMTEXTNOAMP", pc), "File");
    EXPECT_EQ(bar->GetMenuItem(1)->GetMenuItem(1)->GetName(), "FileQuit");
    EXPECT_EQ(bar->GetMenuItem(1)->GetMenuItem(1)->GetInfo("ITEMTEXT", pc), "#App.kFileQuit");
    EXPECT_EQ(bar->GetMenuItem(2)->GetName(), "EditMenu");
}
