// A small project file written for the rendering tests, a selection over it
// and a switchable preference.
#pragma once

#include "model/Globals.h"
#include "model/Messages.h"
#include "model/RowSource.h"
#include "model/rbProject.h"
#include "plist/PreferenceReader.h"
#include "template/TemplateProcessor.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace velmora::testing {

// Project file pieces.
inline std::string Lines(const std::vector<std::string>& lines) {
    // All lines are wrapped, each in a SourceLine, inside one ItemSource.
    std::string s;
    for (const auto& l : lines) s += "<SourceLine>" + l + "</SourceLine>";
    return "<ItemSource>" + s + "</ItemSource>";
}
// With no source lines, the ItemSource is left out entirely, so the member carries no comments at
// all.
inline std::string Member(const std::string& tag, const std::string& name, int flags,
                          const std::vector<std::string>& source = {}) {
    return "<" + tag + "><ItemName>" + name + "</ItemName><ItemFlags>" + std::to_string(flags) + "</ItemFlags>" +
           (source.empty() ? "" : Lines(source)) + "</" + tag + ">";
}
// Properties are named by a declaration rather than an ItemName; for example, "Size As Integer".
inline std::string Property(const std::string& declaration, int flags, const std::vector<std::string>& source = {}) {
    return "<Property><ItemDeclaration>" + declaration + "</ItemDeclaration><ItemFlags>" + std::to_string(flags) +
           "</ItemFlags>" + (source.empty() ? "" : Lines(source)) + "</Property>";
}
// A note: the first NoteLine is its heading and is not one of its lines.
inline std::string Note(const std::string& title, const std::vector<std::string>& lines) {
    // The heading is a fixed placeholder line, so every given line comes after it.
    std::string s = "<NoteLine>heading</NoteLine>";
    for (const auto& l : lines) s += "<NoteLine>" + l + "</NoteLine>";
    return "<Note><ItemName>" + title + "</ItemName><ItemSource>" + s + "</ItemSource></Note>";
}
inline std::string MenuItem(const std::string& name, const std::string& text, const std::string& help,
                            const std::string& nested = "") {
    // The help element is left out when the help text is empty. Nested items are placed inside the
    // parent item after its text and help, so the XML nesting matches the menu depth.
    return "<MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>" + name + "</ItemName><ItemText>" + text +
           "</ItemText>" + (help.empty() ? "" : "<ItemHelp>" + help + "</ItemHelp>") + nested + "</MenuItem>";
}
inline std::string Class(const std::string& name, const std::string& body) {
    // A class is a Module block marked with IsClass. The interface adds IsInterface, and the
    // module Util has no IsClass.
    return "<block type=\"Module\"><ObjName>" + name + "</ObjName><IsClass>1</IsClass>" + body + "</block>";
}

// These are the ItemFlags values the fixture uses for each scope.
constexpr int kPublic = 0;
constexpr int kProtected = 1;
constexpr int kPrivate = 32;

// Alpha: a documented class with a note and members of every kind.
// Beta: no documentation at all. Gamma: a private documented method and a note without lines.
// IShape, Util, MainWin, MainMenu: one element of each other kind.
inline std::string FixtureProjectText() {
    // Only source lines that begin with the marker are meant as comments; "Sub Draw()" and "End
    // Sub" are not. The note titles carry the marker, followed by the element's own name or a
    // member kind and name.
    const std::string alpha = Class(
        "Alpha",
        "<Superclass>Base</Superclass>" +
            Member("Method", "Draw", kPublic, {"Sub Draw()", "'] Draws it.", "'] Twice.", "End Sub"}) +
            Member("Method", "Guarded", kProtected, {"'] Protected one."}) +
            Member("Method", "Hidden", kPrivate, {"'] Secret."}) + Member("Method", "Plain", kPublic) +
            Property("Size As Integer", kPublic, {"'] The size."}) + Property("Bare As Integer", kPublic) +
            "<Constant><ItemName>kMax</ItemName><ItemFlags>0</ItemFlags><ItemDef>10</ItemDef>" +
            Lines({"'] Largest."}) + "</Constant>" + Member("HookInstance", "Open", kPublic, {"'] Opens."}) +
            Member("Hook", "Changed", kPublic) + Member("MenuHandler", "FileSave", kPublic, {"'] Saves."}) +
            Note("'] Alpha", {"First line.", "Second line."}) + Note("'] M:Draw", {"Draw note."}) +
            Note("'] NE:Changed", {"Changed note."}));
    // Beta's only method has no source lines at all.
    const std::string beta = Class("Beta", Member("Method", "Run", kPublic));
    const std::string gamma =
        Class("Gamma", Member("Method", "Secret", kPrivate, {"'] Hush."}) + Note("'] Gamma", {}));
    const std::string ishape = "<block type=\"Module\"><ObjName>IShape</ObjName><IsClass>1</IsClass>"
                               "<IsInterface>1</IsInterface>" +
                               Member("Method", "Area", kPublic, {"'] The area."}) + "</block>";
    const std::string util = "<block type=\"Module\"><ObjName>Util</ObjName>" +
                             Member("Method", "Helper", kPublic, {"'] Helps."}) + "</block>";
    const std::string window = "<block type=\"Window\"><ObjName>MainWin</ObjName>" +
                               Member("Method", "Refresh", kPublic, {"'] Redraws."}) + "</block>";
    const std::string menu =
        "<block type=\"Menu\"><ObjName>MainMenu</ObjName>" +
        MenuItem("FileMenu", "&amp;File", "",
                 MenuItem("FileQuit", "&amp;Quit", "Quits.") + MenuItem("FileBlank", "Blank", "")) +
        MenuItem("EditMenu", "Edit", "") + "</block>";
    return "<?xml version=\"1.0\"?>\n<RBProject version=\"2010r2\">" + alpha + beta + gamma + ishape + util + window +
           menu + "</RBProject>";
}

// The twelve rows of the include list; ticked names the rows to tick by
// "Kind" or "Kind/Scope" ("Methods/Private", "Events").
inline RowList IncludeRows(const std::vector<std::string>& ticked) {
    // Events, menu handlers and new events each have a single row with an empty scope.
    static const char* rows[12][2] = {
        {"Constants", "Public"},  {"Constants", "Protected"},  {"Constants", "Private"},  {"Events", ""},
        {"Menu Handlers", ""},    {"Methods", "Public"},      {"Methods", "Protected"},  {"Methods", "Private"},
        {"New Events", ""},       {"Properties", "Public"},   {"Properties", "Protected"}, {"Properties", "Private"},
    };
    RowList list;
    for (auto& row : rows) {
        const std::string kind = row[0];
        // An empty scope gives the kind alone: {"Events", ""} gives "Events", while {"Methods",
        // "Private"} gives "Methods/Private". Because a row is ticked by its kind or its full
        // name, "Methods" ticks all three method rows.
        const std::string full = row[1][0] ? kind + "/" + row[1] : kind;
        bool on = false;
        for (const auto& t : ticked) on = on || t == kind || t == full;
        // The third column is always left empty.
        list.Add({row[0], row[1], ""}, on);
    }
    return list;
}

inline RowList TickedRows(const std::vector<std::string>& names) {
    RowList list;
    // Every row has one column, holds one name and is ticked, in the given order.
    for (const auto& n : names) list.Add({n}, true);
    return list;
}

// A preference reader answering one switch for "includeTemplateComments" and
// false for any other key; counts how often it is asked.
class SwitchPrefs : public PreferenceReader {
public:
    bool GetBooleanPref(const std::string& key) const override {
        // reads is mutable so that this const override can count the calls.
        ++reads;
        return on && key == "includeTemplateComments";
    }
    bool on = false;
    mutable int reads = 0;
};

// Loads the fixture project once per test and renders templates over it.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Global defaults are set before the model loads the project.
        InitGlobalDefaults();
        const std::string file = dir_.Write("project.xml", FixtureProjectText());
        project = std::make_unique<rbProject>(file, "", nullptr);
        // Setup fails if loading produced any message. front() is evaluated only when the
        // assertion fails, and then the list is not empty.
        ASSERT_TRUE(messages.messages.empty()) << messages.messages.front();
        // The two line ends differ only in case, so a test can tell note lines from comment lines
        // in the output.
        parts.SetNoteLineEnd("<BR>");
        parts.SetCommentLineEnd("<br>");
    }

    // Each call builds a new processor from the text. An invalid template is reported but still
    // rendered.
    std::string Render(const std::string& text) {
        TemplateProcessor tp(text);
        EXPECT_TRUE(tp.IsTemplateValid()) << text;
        // prefs is passed by pointer, so a test can switch prefs.on before rendering and read
        // prefs.reads afterwards.
        return tp.BuildOutputFromRBProject(*project, vars, parts, &prefs);
    }
    // Ticks all rows of every kind in the given order and includes every member kind.
    void SelectEverything() {
        // Rows are ticked in the given order, and every member kind is included.
        parts.ProcessClasses(TickedRows({"Alpha", "Beta", "Gamma"}));
        parts.ProcessInterfaces(TickedRows({"IShape"}));
        parts.ProcessModules(TickedRows({"Util"}));
        parts.ProcessWindows(TickedRows({"MainWin"}));
        parts.ProcessMenus(TickedRows({"MainMenu"}));
        parts.ProcessIncludes(IncludeRows({"Constants", "Events", "Menu Handlers", "Methods", "New Events",
                                           "Properties"}));
    }

    // The sink is declared before the guard that installs it, and project after both. Members are
    // destroyed in reverse order, so the project is released while the sink is still installed.
    RecordingMessageSink messages;
    ScopedMessageSink installed{&messages};
    velmora::testing::TempDir dir_{"velmora-render"};
    std::unique_ptr<rbProject> project;
    PartsControl parts;
    UserVariables vars;
    SwitchPrefs prefs;
};

}  // namespace velmora::testing

namespace velmora::testing {

// Template pieces.
inline std::string Loop(const std::string& name, const std::string& body) {
    // Opening and closing directives carry the same name, so two nested blocks of different names
    // stay distinct.
    return "<!--VELM:LOOP:" + name + "-->" + body + "<!--VELM:ENDLOOP:" + name + "-->";
}
inline std::string If(const std::string& name, const std::string& body) {
    return "<!--VELM:IF:" + name + "-->" + body + "<!--VELM:ENDIF:" + name + "-->";
}
// LVAR reads a value from the current loop item, while VAR reads a user variable by name.
inline std::string Lvar(const std::string& key) { return "<!--VELM:LVAR:" + key + "-->"; }
inline std::string Var(const std::string& name) { return "<!--VELM:VAR:" + name + "-->"; }

}  // namespace velmora::testing
