// Conditional blocks at each level, and the template-comment markers.

#include "plist/Preferences.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

using namespace velmora::testing;

namespace {

// "name:" followed by the names of the conditions that hold, each once.
std::string Holds(const std::vector<std::string>& names) {
    // Each name becomes a conditional block around the name and a comma, so the rendered text
    // lists, in the order given, just the names whose condition held; with only B holding, {"A",
    // "B"} renders "B,".
    std::string s;
    for (const auto& n : names) s += If(n, n + ",");
    return s;
}

// Besides the real condition names, this list has a lower-case and a mixed-case spelling and the
// empty name, and no expected string below ever contains them.
const std::vector<std::string> kAllNames = {"CLASSES",   "INTERFACES", "MENUS",     "MODULES",      "WINDOWS",
                                            "CONSTANTS", "EVENTS",     "METHODS",   "MENUHANDLERS", "NEWEVENTS",
                                            "PROPERTIES", "NOTE",      "MENUITEMS", "COMMENTS",     "NOTELINES",
                                            "classes",   "Note",       ""};

TEST_F(RenderTest, ProjectLevelConditionsAskWhetherTheLoopWouldRender) {
    SelectEverything();
    // At the project level only the five collection names are expected to hold; element and member
    // names such as METHODS or NOTE render nothing outside a loop.
    EXPECT_EQ(Render(Holds(kAllNames)), "CLASSES,INTERFACES,MENUS,MODULES,WINDOWS,");

    // The body is rendered once, not once per element.
    EXPECT_EQ(Render(If("CLASSES", "[" + Loop("CLASSES", Lvar("NAME")) + "]")), "[AlphaBetaGamma]");

    // The final expectation shows that the ticked Removed row alone does not make CLASSES hold
    // once Beta is left out, and the unticked IShape row leaves INTERFACES false here.
    parts.ProcessClasses(velmora::RowList{{{"Alpha"}, false}, {{"Beta"}, true}, {{"Removed"}, true}});
    parts.ProcessInterfaces(velmora::RowList{{{"IShape"}, false}});
    EXPECT_EQ(Render(Holds({"CLASSES", "INTERFACES"})), "CLASSES,");
    parts.SetIgnoreNoDocs(true);  // Beta has no documentation
    EXPECT_EQ(Render(Holds({"CLASSES", "INTERFACES"})), "");
}

TEST_F(RenderTest, ElementLevelConditionsFollowTheMemberLoops) {
    SelectEverything();
    // The project-level names never appear inside these loops, so within an element only that
    // element's own conditions are expected to hold.
    const std::string t = Loop("CLASSES", Lvar("NAME") + ":" + Holds(kAllNames) + ";") +
                          Loop("MENUS", Lvar("NAME") + ":" + Holds(kAllNames) + ";");
    EXPECT_EQ(Render(t),
              "Alpha:CONSTANTS,EVENTS,METHODS,MENUHANDLERS,NEWEVENTS,PROPERTIES,NOTE,;"
              "Beta:METHODS,;"
              // A note without lines still counts as a note.
              "Gamma:METHODS,NOTE,;"
              "MainMenu:MENUITEMS,;");

    parts.SetIgnoreNoDocs(true);  // Alpha's Changed has a note, so new events still hold
    // With ignore-no-docs still on, reselecting Alpha and Beta drops Beta from the loop entirely,
    // since the expected text has no Beta entry at all.
    parts.ProcessClasses(TickedRows({"Alpha", "Beta"}));
    EXPECT_EQ(Render(Loop("CLASSES", Lvar("NAME") + ":" + Holds(kAllNames) + ";")),
              "Alpha:CONSTANTS,EVENTS,METHODS,MENUHANDLERS,NEWEVENTS,PROPERTIES,NOTE,;");
}

TEST_F(RenderTest, ElementLevelConditionsHonourScopesAndSwitches) {
    // Nothing is selected beyond these ticks, so the loop follows the ticked order, Gamma before
    // Alpha, and the include rows alone decide which member kinds count.
    parts.ProcessClasses(TickedRows({"Gamma", "Alpha"}));
    const std::string t = Loop("CLASSES", Lvar("NAME") + ":" + Holds({"METHODS", "EVENTS", "PROPERTIES"}) + ";");
    parts.ProcessIncludes(IncludeRows({"Methods/Private"}));
    EXPECT_EQ(Render(t), "Gamma:METHODS,;Alpha:METHODS,;");
    parts.ProcessIncludes(IncludeRows({"Methods/Public", "Methods/Protected", "Properties/Private"}));
    // Gamma loses METHODS once only public and protected methods count, so its methods are private
    // ones; neither class has private properties.
    EXPECT_EQ(Render(t), "Gamma:;Alpha:METHODS,;");
    parts.ProcessIncludes(IncludeRows({"Properties/Public"}));
    // Alpha drops METHODS here, so each ProcessIncludes call replaces the earlier include rows
    // rather than adding to them.
    EXPECT_EQ(Render(t), "Gamma:;Alpha:PROPERTIES,;");
}

TEST_F(RenderTest, MemberLevelConditions) {
    SelectEverything();
    const std::string t =
        Loop("CLASSES", Loop("METHODS", Lvar("NAME") + ":" + Holds(kAllNames) + ";")) + "|" +
        Loop("MENUS", Loop("MENUITEMS", Lvar("NAME") + ":" + Holds(kAllNames) + ";" +
                                            Loop("MENUITEMS", Lvar("NAME") + ":" + Holds(kAllNames) + ";")));
    // MENUITEMS nested in itself reaches one level deeper: FileMenu holds items and is followed by
    // its items FileQuit and FileBlank, while EditMenu has none.
    EXPECT_EQ(Render(t),
              "Draw:NOTE,COMMENTS,;Guarded:COMMENTS,;Hidden:COMMENTS,;Plain:;Run:;Secret:COMMENTS,;"
              "|FileMenu:MENUITEMS,;FileQuit:;FileBlank:;EditMenu:;");
}

TEST_F(RenderTest, NestedConditionsNeedBoth) {
    SelectEverything();
    prefs.on = true;
    const std::string t = Loop("CLASSES", Lvar("NAME") + If("NOTE", "n" + If("EVENTS", "e")) + ";");
    // An IF's markers are written even when its condition fails, as for Beta, but the inner IF is
    // only reached when the outer one holds, so Beta has no EVENTS markers.
    EXPECT_EQ(Render(t),
              "<!--VELM:LOOP:CLASSES-->"
              "Alpha<!--VELM:IF:NOTE-->n<!--VELM:IF:EVENTS-->e<!--VELM:ENDIF:EVENTS--><!--VELM:ENDIF:NOTE-->;"
              "Beta<!--VELM:IF:NOTE--><!--VELM:ENDIF:NOTE-->;"
              "Gamma<!--VELM:IF:NOTE-->n<!--VELM:IF:EVENTS--><!--VELM:ENDIF:EVENTS--><!--VELM:ENDIF:NOTE-->;"
              "<!--VELM:ENDLOOP:CLASSES-->");
}

TEST_F(RenderTest, MarkersWrapEveryBlockRenderingWhenSwitchedOn) {
    parts.ProcessClasses(TickedRows({"Alpha", "Gamma"}));
    parts.ProcessIncludes(IncludeRows({"Methods/Private"}));
    const std::string t = "<!--VELM:LOOP:CLASSES:all-->" + Lvar("NAME") + Loop("METHODS", Lvar("NAME")) +
                          Loop("EVENTS", "e") + "<!--VELM:ENDLOOP:CLASSES-->" + Loop("WINDOWS", "w") +
                          If("NOTE", "x") + Loop("Nothing", "y") + Var("v");

    prefs.on = false;
    EXPECT_EQ(Render(t), "AlphaHiddenGammaSecret");
    // A null preferences pointer gives the same unmarked output as the switch turned off.
    EXPECT_EQ(TemplateProcessor(t).BuildOutputFromRBProject(*project, vars, parts, nullptr),
              "AlphaHiddenGammaSecret");

    prefs.on = true;
    // The hand-written opening with the extra field comes out as "<!--VELM:LOOP:CLASSES-->"; every
    // block gets markers, even empty ones and the unknown Nothing loop, while the VAR gets none.
    EXPECT_EQ(Render(t),
              "<!--VELM:LOOP:CLASSES-->"
              "Alpha<!--VELM:LOOP:METHODS-->Hidden<!--VELM:ENDLOOP:METHODS-->"
              "<!--VELM:LOOP:EVENTS--><!--VELM:ENDLOOP:EVENTS-->"
              "Gamma<!--VELM:LOOP:METHODS-->Secret<!--VELM:ENDLOOP:METHODS-->"
              "<!--VELM:LOOP:EVENTS--><!--VELM:ENDLOOP:EVENTS-->"
              "<!--VELM:ENDLOOP:CLASSES-->"
              "<!--VELM:LOOP:WINDOWS--><!--VELM:ENDLOOP:WINDOWS-->"
              "<!--VELM:IF:NOTE--><!--VELM:ENDIF:NOTE-->"
              "<!--VELM:LOOP:Nothing--><!--VELM:ENDLOOP:Nothing-->");
}

TEST_F(RenderTest, ThePreferenceIsReadAtBothEndsOfEachBlock) {
    prefs.on = true;
    Render(Loop("CLASSES", "") + If("NOTE", "") + Var("v") + "text");
    // Two blocks, each read at their opening and at their end, make four reads; the VAR and the
    // plain text add none.
    EXPECT_EQ(prefs.reads, 4);
}

}  // namespace

namespace {

TEST_F(RenderTest, TheApplicationPreferencesSwitchTheMarkers) {
    parts.ProcessClasses(TickedRows({"Alpha"}));
    const std::string t = Loop("CLASSES", Lvar("NAME"));
    auto render = [&](const std::string& value) {
        // Each call rewrites the plist with the given value under includeTemplateComments and
        // loads it again from the test folder.
        std::ofstream(dir_ / "prefs.plist") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                                               "<dict><key>includeTemplateComments</key>"
                                            << value << "</dict></plist>\n";
        tolv_Preferences appPrefs("prefs.plist", dir_.path().string());
        appPrefs.Load();
        return TemplateProcessor(t).BuildOutputFromRBProject(*project, vars, parts, &appPrefs);
    };
    EXPECT_EQ(render("<true/>"), "<!--VELM:LOOP:CLASSES-->Alpha<!--VELM:ENDLOOP:CLASSES-->");
    EXPECT_EQ(render("<false/>"), "Alpha");
    // Only a real boolean true switches the markers on; the string "true" does not.
    EXPECT_EQ(render("<string>true</string>"), "Alpha");
}

}  // namespace
