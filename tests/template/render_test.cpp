// Rendering templates over a loaded project: text, variables, loops at each level.

#include "render_fixture.h"
#include "support/corpus.h"
#include "template/ConditionalNode.h"
#include "template/LoopNode.h"

#include <gtest/gtest.h>

using namespace velmora::testing;
using namespace std::string_literals;

namespace {

const std::string kNameList = Lvar("NAME") + ";";

TEST_F(RenderTest, TextWithoutDirectivesComesOutByteForByte) {
    EXPECT_EQ(Render(""), "");
    // The bytes hold a byte order mark, CRLF line ends, an HTML comment, a 0xFF byte and an
    // embedded NUL; the s suffix keeps the NUL and everything after it, which a plain char literal
    // would cut off.
    const std::string bytes = "\xEF\xBB\xBF<html>\r\n<!-- kept -->\t\xFF\x00\r\n</html>"s;
    EXPECT_EQ(Render(bytes), bytes);
    SelectEverything();
    // With prefs.on, markers are added only around blocks, as the note-line test shows, so text
    // with no blocks must still match exactly.
    prefs.on = true;
    EXPECT_EQ(Render(bytes), bytes);
}

TEST_F(RenderTest, VariablesAreInsertedUnchangedAtEveryLevel) {
    // Lookup is exact: TITLE matches neither Title nor title and renders empty, as does Missing,
    // while an empty name is a usable key and the value's markup and entity are inserted without
    // escaping.
    vars = {{"Title", "A <b>&amp;</b> B"}, {"", "empty-named"}, {"title", "lower"}};
    EXPECT_EQ(Render("[" + Var("Title") + "][" + Var("Missing") + "][" + Var("") + "][" + Var("TITLE") + "]"),
              "[A <b>&amp;</b> B][][empty-named][]");

    // Only Gamma is ticked and only methods are included, so "xxx" needs exactly one method with
    // one comment line, giving one x per level.
    parts.ProcessClasses(TickedRows({"Gamma"}));
    parts.ProcessIncludes(IncludeRows({"Methods"}));
    vars = {{"v", "x"}};
    const std::string t = Loop("CLASSES", Var("v") + Loop("METHODS", Var("v") + Loop("COMMENTLINES", Var("v"))));
    EXPECT_EQ(Render(t), "xxx");
}

TEST_F(RenderTest, ProjectLoopsFollowTheTickedRowsInTheUsersOrder) {
    // Rows keep their given order: unticked Beta is skipped, Removed names no element of the
    // project and is dropped, and the ticked Gamma that appears twice renders twice.
    parts.ProcessClasses(velmora::RowList{
        {{"Gamma"}, true}, {{"Beta"}, false}, {{"Alpha"}, true}, {{"Removed"}, true}, {{"Gamma"}, true}});
    EXPECT_EQ(Render(Loop("CLASSES", kNameList)), "Gamma;Alpha;Gamma;");

    // Each ProcessClasses call replaces the earlier list, so with no ticked row the loop renders
    // nothing while the text around it stays.
    parts.ProcessClasses(velmora::RowList{{{"Alpha"}, false}});
    EXPECT_EQ(Render("a" + Loop("CLASSES", kNameList) + "b"), "ab");
}

TEST_F(RenderTest, EveryProjectLoopRendersItsOwnKind) {
    SelectEverything();
    // Each project-level loop lists only elements of its own kind.
    EXPECT_EQ(Render(Loop("CLASSES", kNameList) + "|" + Loop("INTERFACES", kNameList) + "|" +
                     Loop("MODULES", kNameList) + "|" + Loop("WINDOWS", kNameList) + "|" + Loop("MENUS", kNameList)),
              "Alpha;Beta;Gamma;|IShape;|Util;|MainWin;|MainMenu;");
}

TEST_F(RenderTest, IgnoringUndocumentedItemsSkipsElementsAndMembers) {
    SelectEverything();
    const std::string t = Loop("CLASSES", Lvar("NAME") + "(" + Loop("METHODS", kNameList) + ")");
    // Plain and Beta's Run render here but vanish once undocumented items are ignored; Beta then
    // drops out as a whole element.
    EXPECT_EQ(Render(t), "Alpha(Draw;Guarded;Hidden;Plain;)Beta(Run;)Gamma(Secret;)");
    parts.SetIgnoreNoDocs(true);
    EXPECT_EQ(Render(t), "Alpha(Draw;Guarded;Hidden;)Gamma(Secret;)");
}

TEST_F(RenderTest, ScopedMemberLoopsRenderOnlyTheWantedScopes) {
    parts.ProcessClasses(TickedRows({"Alpha", "Gamma"}));
    // Include rows name a kind with an optional scope after a slash, and a bare kind such as
    // Methods takes every scope.
    const std::string t = Loop("CLASSES", Loop("METHODS", kNameList) + "/" + Loop("PROPERTIES", kNameList) + "/" +
                                              Loop("CONSTANTS", kNameList) + "|");
    struct Case {
        std::vector<std::string> include;
        const char* expected;
    } cases[] = {
        {{}, "//|//|"},
        {{"Methods/Private"}, "Hidden;//|Secret;//|"},
        {{"Methods/Public", "Methods/Protected"}, "Draw;Guarded;Plain;//|//|"},
        {{"Methods", "Properties/Public", "Constants/Public"},
         "Draw;Guarded;Hidden;Plain;/Bare;Size;/kMax;|Secret;//|"},
        {{"Properties/Private", "Constants/Protected"}, "//|//|"},
    };
    // Each ProcessIncludes call must replace the previous set; if rows added up, the last case
    // would still show members from earlier cases instead of "//|//|".
    for (const auto& c : cases) {
        parts.ProcessIncludes(IncludeRows(c.include));
        // The streamed include list identifies the failing case.
        EXPECT_EQ(Render(t), c.expected) << ::testing::PrintToString(c.include);
    }
}

TEST_F(RenderTest, SwitchedMemberLoopsNeedTheirSwitch) {
    parts.ProcessClasses(TickedRows({"Alpha"}));
    const std::string t = Loop("CLASSES", Loop("EVENTS", kNameList) + "/" + Loop("NEWEVENTS", kNameList) + "/" +
                                              Loop("MENUHANDLERS", kNameList));
    // Events, New Events and Menu Handlers loops render nothing until their own include row is
    // present.
    EXPECT_EQ(Render(t), "//");
    parts.ProcessIncludes(IncludeRows({"Events"}));
    EXPECT_EQ(Render(t), "Open;//");
    parts.ProcessIncludes(IncludeRows({"New Events", "Menu Handlers"}));
    // The third call replaces the Events row, so Open is gone while Changed and FileSave appear.
    EXPECT_EQ(Render(t), "/Changed;/FileSave;");
}

TEST_F(RenderTest, LoopNamesCountOnlyAtTheirOwnLevel) {
    SelectEverything();
    // Project names inside an element, member names at the top, case differences.
    EXPECT_EQ(Render(Loop("CONSTANTS", "x") + Loop("NOTELINES", "x") + Loop("MENUITEMS", "x") + Loop("classes", "x") +
                     Loop("Unknown", "x")),
              "");
    // CLASSES nested inside CLASSES is empty even though every class is selected, because loops
    // count only at their own level.
    EXPECT_EQ(Render(Loop("CLASSES", Loop("CLASSES", "x") + Loop("COMMENTLINES", "x") + Loop("MENUITEMS", "x"))), "");
    parts.ProcessClasses(TickedRows({"Alpha"}));
    // Inside a method, project, element and member loops all render nothing.
    EXPECT_EQ(Render(Loop("CLASSES", Loop("METHODS", Loop("CONSTANTS", "x") + Loop("METHODS", "x") +
                                                         Loop("MENUITEMS", "x") + Loop("CLASSES", "x")))),
              "");
}

TEST_F(RenderTest, LoopValuesComeFromTheCurrentItem) {
    SelectEverything();
    parts.ProcessClasses(TickedRows({"Alpha", "Beta"}));
    const std::string t =
        Loop("CLASSES", Lvar("NAME") + "<" + Lvar("SUPERCLASS") + "><" + Lvar("NOTES") + "><" + Lvar("Unknown") + ">" +
                            Loop("METHODS", "{" + Lvar("FUNC") + "|" + Lvar("ACCESSSCOPE") + "|" + Lvar("COMMENTS") +
                                                "|" + Lvar("NOTES") + "}"));
    // NOTES ends each note line with <BR> and COMMENTS ends each comment line with <br>; FUNC adds
    // "()" to the name, Beta's SUPERCLASS gives None, and an unknown Lvar renders empty.
    EXPECT_EQ(Render(t),
              "Alpha<Base><First line.<BR>Second line.<BR>><>"
              "{Draw()|Public|Draws it.<br>Twice.<br>|Draw note.<BR>}{Guarded()|Protected|Protected one.<br>|}"
              "{Hidden()|Private|Secret.<br>|}{Plain()|Public||}"
              "Beta<None><><>{Run()|Public||}");
    // Methods of a module report their scope as Global.
    EXPECT_EQ(Render(Loop("MODULES", Lvar("NAME") + Loop("METHODS", ":" + Lvar("NAME") + "=" + Lvar("ACCESSSCOPE")))),
              "Util:Helper=Global");
}

TEST_F(RenderTest, NoteLinesRenderEachLineWithoutALineEnd) {
    SelectEverything();
    prefs.on = true;  // blocks inside a line loop get no markers either
    vars = {{"v", "V"}};
    // Inside a NOTELINES loop only NOTELINE carries a value: COMMENTLINE and NAME are empty, Var
    // still works, and the METHODS loop and NOTE condition render nothing.
    const std::string body = "[" + Lvar("NOTELINE") + "|" + Lvar("COMMENTLINE") + "|" + Lvar("NAME") + "|" + Var("v") +
                             Loop("METHODS", "m") + If("NOTE", "n") + "]";
    parts.ProcessClasses(TickedRows({"Alpha"}));
    EXPECT_EQ(Render(Loop("CLASSES", Loop("NOTELINES", body))),
              "<!--VELM:LOOP:CLASSES--><!--VELM:LOOP:NOTELINES-->[First line.|||V][Second line.|||V]"
              "<!--VELM:ENDLOOP:NOTELINES--><!--VELM:ENDLOOP:CLASSES-->");
    // Markers are switched off again so that later renders give bare output.
    prefs.on = false;
    // A note without lines, and no note at all.
    parts.ProcessClasses(TickedRows({"Gamma", "Beta"}));
    // Gamma has a note with no lines and Beta has none, and each gives an empty pair.
    EXPECT_EQ(Render(Loop("CLASSES", "(" + Loop("NOTELINES", body) + ")")), "()()");
}

TEST_F(RenderTest, CommentAndNoteLinesOfMembers) {
    SelectEverything();
    parts.ProcessClasses(TickedRows({"Alpha"}));
    const std::string t = Loop(
        "CLASSES", Loop("METHODS", Lvar("NAME") + ":" +
                                       Loop("COMMENTLINES", "[" + Lvar("COMMENTLINE") + "|" + Lvar("NOTELINE") + "]") +
                                       Loop("NOTELINES", "(" + Lvar("NOTELINE") + ")") + Lvar("NOTELINE") + ";"));
    // NOTELINE is empty inside COMMENTLINES and outside any line loop, and a method with neither
    // comment nor note renders just its name.
    EXPECT_EQ(Render(t), "Draw:[Draws it.|][Twice.|](Draw note.);Guarded:[Protected one.|];Hidden:[Secret.|];Plain:;");
}

TEST_F(RenderTest, MenuItemsAndTheirNestedItems) {
    SelectEverything();
    const std::string nested = Loop("MENUITEMS", "-" + Lvar("NAME") + "(" + Lvar("ITEMHELP") + ")");
    const std::string t =
        Loop("MENUS", Loop("MENUITEMS", Lvar("NAME") + "=" + Lvar("ITEMTEXTNOAMP") + "[" + nested + "];"));
    // The nested MENUITEMS loop lists the sub-items of the current item, and ITEMTEXTNOAMP gives
    // File for FileMenu.
    EXPECT_EQ(Render(t), "FileMenu=File[-FileQuit(Quits.)-FileBlank()];EditMenu=Edit[];");
    parts.SetIgnoreNoDocs(true);
    // Ignoring undocumented items drops FileBlank, whose help is empty, and also drops EditMenu.
    EXPECT_EQ(Render(t), "FileMenu=File[-FileQuit(Quits.)];");
    // MENUITEMS yields nothing inside a class or a method.
    EXPECT_EQ(Render(Loop("CLASSES", Loop("MENUITEMS", "x") + Loop("METHODS", Loop("MENUITEMS", "y")))), "");
}

TEST_F(RenderTest, RenderingChangesNothingAndRepeats) {
    SelectEverything();
    vars = {{"Title", "T"}};
    const std::string t = Var("Title") + Loop("CLASSES", Lvar("NAME") + Loop("METHODS", Lvar("COMMENTS")));
    TemplateProcessor tp(t);
    // A null prefs pointer renders without markers.
    const std::string first = tp.BuildOutputFromRBProject(*project, vars, parts, nullptr);
    EXPECT_EQ(tp.BuildOutputFromRBProject(*project, vars, parts, nullptr), first);
    // Rendering leaves the inputs alone: a second run gives the same text, vars still holds one
    // entry and three classes stay ticked.
    EXPECT_EQ(vars.Count(), 1);
    EXPECT_EQ(parts.CountClasses(true), 3);
}

TEST_F(RenderTest, BlocksRenderOnTheirOwnForAnItemOfEachLevel) {
    SelectEverything();
    TemplateProcessor tp(If("NOTE", "note;") + Loop("METHODS", Lvar("NAME") + ";") +
                         Loop("COMMENTLINES", Lvar("COMMENTLINE")));
    // Subnodes are numbered from 1 in template order, which the casts below depend on: the
    // condition, then the METHODS loop, then the COMMENTLINES loop.
    ASSERT_EQ(tp.GetRootNode()->CountSubnodes(), 3);
    const auto& cond = static_cast<const ConditionalNode&>(*tp.GetRootNode()->GetSubnode(1));
    const auto& methods = static_cast<const LoopNode&>(*tp.GetRootNode()->GetSubnode(2));
    const auto& comments = static_cast<const LoopNode&>(*tp.GetRootNode()->GetSubnode(3));
    const auto alpha = project->GetClass("Alpha");
    // The first method of Alpha is Draw, the one with two comment lines and a note.
    const auto draw = alpha->GetMethod(1);
    // The same node can be processed against an item of any level: the condition sees notes on
    // Alpha and Draw but none on the project, METHODS yields only for an element, and COMMENTLINES
    // only for a member.
    EXPECT_EQ(cond.Process(*project, vars, parts, nullptr), "");
    EXPECT_EQ(cond.Process(*alpha, vars, parts, nullptr), "note;");
    EXPECT_EQ(cond.Process(*draw, vars, parts, nullptr), "note;");
    EXPECT_EQ(methods.Process(*project, vars, parts, nullptr), "");
    EXPECT_EQ(methods.Process(*alpha, vars, parts, nullptr), "Draw;Guarded;Hidden;Plain;");
    EXPECT_EQ(comments.Process(*alpha, vars, parts, nullptr), "");
    EXPECT_EQ(comments.Process(*draw, vars, parts, nullptr), "Draws it.Twice.");
}

TEST_F(RenderTest, AnInvalidProcessorRendersNothing) {
    SelectEverything();
    vars = {{"Title", "T"}};
    // The LOOP marker is never closed, so the template is invalid and the whole output is empty,
    // including the plain text and the variable.
    TemplateProcessor tp("title " + Var("Title") + "<!--VELM:LOOP:CLASSES-->");
    ASSERT_FALSE(tp.IsTemplateValid());
    EXPECT_EQ(tp.BuildOutputFromRBProject(*project, vars, parts, &prefs), "");
    // A template file that cannot be read also renders nothing.
    TemplateProcessor missing(std::filesystem::path("/nonexistent/template.html"));
    EXPECT_EQ(missing.BuildOutputFromRBProject(*project, vars, parts, &prefs), "");
}

TEST(UserVariables, KeepOrderAndMatchExactly) {
    // A repeated name at construction keeps the first position but takes the later value, so Title
    // holds c.
    velmora::UserVariables v{{"Title", "a"}, {"NavTop", "b"}, {"Title", "c"}};
    ASSERT_EQ(v.Count(), 2);
    EXPECT_EQ(v.Entries()[0], (velmora::UserVariables::Entry{"Title", "c"}));
    // Set with a new name appends it at the end.
    v.Set("Footer", "f");
    EXPECT_EQ(v.Entries()[2].first, "Footer");
    EXPECT_EQ(v.Value("title"), "");
    EXPECT_EQ(v.Find("NavTop") != nullptr, true);
    // Removing an absent name returns false.
    EXPECT_TRUE(v.Remove("NavTop"));
    EXPECT_FALSE(v.Remove("NavTop"));
    EXPECT_EQ(v.Entries()[1].first, "Footer");
    // After a removal the later names are still found, and set in their new places.
    v.Set("NavBottom", "n");
    EXPECT_TRUE(v.Remove("Title"));
    EXPECT_EQ(v.Value("Footer"), "f");
    v.Set("NavBottom", "m");
    v.Set("Title", "t");
    EXPECT_EQ(v.Entries(),
              (std::vector<velmora::UserVariables::Entry>{{"Footer", "f"}, {"NavBottom", "m"}, {"Title", "t"}}));
}

}  // namespace

namespace {

// Ticks every element of the project in the model's order.
void SelectWholeProject(const rbProject& p, PartsControl& parts) {
    // Builds a RowList that ticks indexes 1 to n in order, taking each name from a 1-based getter.
    auto rows = [](int n, auto name) {
        velmora::RowList list;
        for (int i = 1; i <= n; ++i) list.Add({name(i)}, true);
        return list;
    };
    parts.ProcessClasses(rows(p.CountClasses(false), [&](int i) { return p.GetClassName(i); }));
    parts.ProcessInterfaces(rows(p.CountInterfaces(false), [&](int i) { return p.GetInterfaceName(i); }));
    parts.ProcessMenus(rows(p.CountMenus(false), [&](int i) { return p.GetMenuName(i); }));
    parts.ProcessModules(rows(p.CountModules(false), [&](int i) { return p.GetModuleName(i); }));
    parts.ProcessWindows(rows(p.CountWindows(false), [&](int i) { return p.GetWindowName(i); }));
    // Bare kinds include every scope of each member kind.
    parts.ProcessIncludes(IncludeRows({"Constants", "Events", "Menu Handlers", "Methods", "New Events", "Properties"}));
}

TEST(RenderSampleProjects, EveryMethodAndCommentLineComesOutInOrder) {
    VELMORA_REQUIRE_CORPUS(path, "kfs/StatusLoggerKFS.xml");
    velmora::RecordingMessageSink messages;
    velmora::ScopedMessageSink installed(&messages);
    velmora::InitGlobalDefaults();
    rbProject project(path, "//", nullptr);  // the sample documents its code with // lines
    PartsControl parts;
    SelectWholeProject(project, parts);
    // Without ticked classes both strings would be empty and the comparison would prove nothing.
    ASSERT_GT(parts.CountClasses(true), 0);

    const std::string t =
        Loop("CLASSES",
             "C:" + Lvar("NAME") + "\n" +
                 Loop("METHODS", "M:" + Lvar("NAME") + "\n" + Loop("COMMENTLINES", "L:" + Lvar("COMMENTLINE") + "\n")));
    const std::string out = TemplateProcessor(t).BuildOutputFromRBProject(project, {}, parts, nullptr);

    // The expected text is built straight from the model, in the order of the selection, to check
    // the renderer's nesting against it.
    std::string expected;
    for (int c = 1; c <= parts.CountClasses(false); ++c) {
        auto cls = project.GetClass(parts.GetClassName(c));
        expected += "C:" + cls->GetName() + "\n";
        for (int m = 1; m <= cls->CountMethods(false, -1); ++m) {
            auto method = cls->GetMethod(m);
            expected += "M:" + method->GetName() + "\n";
            for (int l = 1; l <= method->CountCommentLines(); ++l) expected += "L:" + method->GetCommentLine(l) + "\n";
        }
    }
    EXPECT_EQ(out, expected);
    // Requires at least one comment line so the check exercises the innermost loop.
    EXPECT_NE(out.find("\nL:"), std::string::npos) << "the sample should have documentation comment lines";
}

}  // namespace
