// End-to-end runs of build/velmora-render with the shipped standard template
// over sample projects and synthetic ones.
#include "support/corpus.h"
#include "support/run_program.h"
#include "support/synthetic_project.h"
#include "support/temp_dir.h"

#include "model/Messages.h"
#include "model/rbProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using velmora::testing::RunProgram;
using velmora::testing::RunResult;
using velmora::testing::SyntheticProject;

// Both paths come from string-literal macros joined at compile time. Every test runs the built
// driver, and most pass it the shipped standard template rather than one they write themselves.
const std::string kDriver = VELMORA_BINARY_DIR "/velmora-render";
const std::string kStandard = VELMORA_SOURCE_DIR "/Templates/Standard.html";

// A private temporary folder for each test.
class DriverTest : public ::testing::Test {
protected:
    // The test stops before any run if the binary is absent. Without this, every later check would
    // fail on a missing program instead of reporting a single clear cause.
    void SetUp() override { ASSERT_TRUE(fs::exists(kDriver)) << "render driver not built: " << kDriver; }

    // Each call starts a fresh driver process with the test's temporary folder passed to
    // RunProgram. The result carries the exit status and the captured standard output and standard
    // error, which the tests compare.
    RunResult Run(const std::vector<std::string>& args) { return RunProgram(kDriver, args, dir_.path()); }

    // Writes a generated project with the given number of classes, naming the file by the count so
    // that two sizes in one folder stay apart; for example, Synthetic(12) writes synthetic-12.xml.
    // It uses EXPECT rather than ASSERT because the function returns a value, so the path is
    // returned even when the write failed.
    std::string Synthetic(int classes, const std::string& marker = "']") {
        const fs::path path = dir_ / ("synthetic-" + std::to_string(classes) + ".xml");
        EXPECT_TRUE(SyntheticProject(classes, marker).WriteTo(path.string()));
        return path.string();
    }

    // Every file a test writes, and every path it hands to the driver, lies under this folder.
    velmora::testing::TempDir dir_{"velmora-render-test"};
};

// The text of one element's article in the output: from its anchor to the
// next article, the next kind's section or the end of the main part.
std::string Article(const std::string& out, const std::string& id) {
    // The search includes the closing quote, so looking for class-Class1 does not stop at
    // class-Class12. The article starts at its id attribute, not at its opening tag.
    const auto start = out.find("id=\"" + id + "\"");
    // An empty string means no such anchor. ExpectWholeProject asserts on this, and the other
    // callers see every later piece as missing.
    if (start == std::string::npos) return {};
    // The end is the nearest of the three terminators after the anchor. A failed find returns
    // npos, the largest size_t, so min ignores it. If no terminator is found, the article runs to
    // the end of the output.
    std::size_t end = out.size();
    for (const char* next : {"<article", "<section class=\"kind\"", "</main>"})
        end = std::min(end, out.find(next, start));
    return out.substr(start, end - start);
}

// Expects the pieces in this order in the text, each after the one before.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& pieces, const std::string& where) {
    // The search position moves past each match, so two equal pieces need two separate
    // occurrences; for example, two Line("") entries need two empty lines.
    std::size_t at = 0;
    for (const auto& piece : pieces) {
        const auto found = text.find(piece, at);
        if (found == std::string::npos) {
            // The check stops at the first miss because every later piece would fail as well. The
            // failure is non-fatal, so the calling test goes on.
            ADD_FAILURE() << where << ": \"" << piece << "\" missing, or not after the pieces before it";
            return;
        }
        at = found + piece.size();
    }
}

std::string Line(const std::string& text) { return "<span class=\"line\">" + text + "</span>"; }
std::string Name(const std::string& text) { return "<span class=\"name\">" + text + "</span>"; }

// What an element's article must show, in order, read from the model: each
// member's name, then its comment lines, then its note lines.
std::vector<std::string> ExpectedMembers(const rbpElement& e) {
    // Members are expected in this order: constants, properties, methods, events, new events, menu
    // handlers, then menu items. Every count and index is 1-based.
    std::vector<std::string> pieces;
    auto member = [&](const std::shared_ptr<rbSubElement>& m) {
        // A null member adds no expected piece, so a gap in the model cannot make the check fail.
        if (!m) return;
        pieces.push_back(Name(m->GetName()));
        for (int k = 1; k <= m->CountCommentLines(); ++k) pieces.push_back(Line(m->GetCommentLine(k)));
        for (int k = 1; k <= m->CountNoteLines(); ++k) pieces.push_back(Line(m->GetNoteLine(k)));
    };
    for (int i = 1; i <= e.CountConstants(false, -1); ++i) member(e.GetConstant(i));
    for (int i = 1; i <= e.CountProperties(false, -1); ++i) member(e.GetProperty(i));
    for (int i = 1; i <= e.CountMethods(false, -1); ++i) member(e.GetMethod(i));
    for (int i = 1; i <= e.CountEvents(false); ++i) member(e.GetEvent(i));
    for (int i = 1; i <= e.CountNewEvents(false); ++i) member(e.GetNewEvent(i));
    for (int i = 1; i <= e.CountMenuHandlers(false); ++i) member(e.GetMenuHandler(i));
    // Menu items depth first, each with its comment lines.
    std::function<void(const std::shared_ptr<rbSubElement>&)> item = [&](const std::shared_ptr<rbSubElement>& m) {
        if (!m) return;
        // Menu items are expected as item-name code rather than name spans, and only with comment
        // lines, never note lines.
        pieces.push_back("<code class=\"item-name\">" + m->GetName() + "</code>");
        for (int k = 1; k <= m->CountCommentLines(); ++k) pieces.push_back(Line(m->GetCommentLine(k)));
        for (int i = 1; i <= m->CountMenuItems(false); ++i) item(m->GetMenuItem(i));
    };
    for (int i = 1; i <= e.CountMenuItems(false); ++i) item(e.GetMenuItem(i));
    return pieces;
}

// Checks every element of the project against the output: articles in the
// model's order, each with its note and its members as the model has them.
void ExpectWholeProject(const std::string& projectPath, const std::string& marker, const std::string& out) {
    // The recording sink is installed only for this scope, so the model's messages while it loads
    // the project are captured. It is removed when scoped is destroyed.
    velmora::RecordingMessageSink sink;
    velmora::ScopedMessageSink scoped(&sink);
    // The project is loaded again in this process with the marker the driver was given. This way
    // the expected text comes from the model, not from hand-written strings.
    const rbProject project(projectPath, marker, nullptr);
    // Each entry holds a kind's anchor prefix, its count and its two accessors. The order of the
    // table (classes, interfaces, modules, windows, menus) is the order the articles must follow
    // in the main part.
    struct Kind {
        const char* prefix;
        int count;
        std::function<std::string(int)> name;
        std::function<std::shared_ptr<rbpElement>(const std::string&)> get;
    };
    const std::vector<Kind> kinds = {
        {"class", project.CountClasses(false), [&](int i) { return project.GetClassName(i); },
         [&](const std::string& n) { return std::shared_ptr<rbpElement>(project.GetClass(n)); }},
        {"interface", project.CountInterfaces(false), [&](int i) { return project.GetInterfaceName(i); },
         [&](const std::string& n) { return std::shared_ptr<rbpElement>(project.GetInterface(n)); }},
        {"module", project.CountModules(false), [&](int i) { return project.GetModuleName(i); },
         [&](const std::string& n) { return std::shared_ptr<rbpElement>(project.GetModule(n)); }},
        {"window", project.CountWindows(false), [&](int i) { return project.GetWindowName(i); },
         [&](const std::string& n) { return std::shared_ptr<rbpElement>(project.GetWindow(n)); }},
        {"menu", project.CountMenus(false), [&](int i) { return project.GetMenuName(i); },
         [&](const std::string& n) { return std::shared_ptr<rbpElement>(project.GetMenu(n)); }},
    };
    std::vector<std::string> anchors;
    for (const auto& kind : kinds) {
        for (int i = 1; i <= kind.count; ++i) {
            const std::string name = kind.name(i);
            // The anchor is the prefix, a hyphen and the name; for example, the class Class2 gives
            // class-Class2.
            const std::string id = std::string(kind.prefix) + "-" + name;
            // The whole id attribute is kept, with quotes, so the final order check matches each
            // anchor exactly.
            anchors.push_back("id=\"" + id + "\"");
            const auto element = kind.get(name);
            // A fatal assertion in a void function returns from ExpectWholeProject, so the first
            // missing element ends the whole check.
            ASSERT_TRUE(element) << id;
            const std::string article = Article(out, id);
            ASSERT_FALSE(article.empty()) << id << " has no article";
            // The expected order is the heading, then the element's own note lines, then its
            // members.
            std::vector<std::string> pieces = {"<h3>" + name + "</h3>"};
            for (int k = 1; k <= element->CountNoteLines(); ++k) pieces.push_back(Line(element->GetNoteLine(k)));
            const auto members = ExpectedMembers(*element);
            pieces.insert(pieces.end(), members.begin(), members.end());
            ExpectInOrder(article, pieces, id);
        }
    }
    // The order check begins at <main>, so only the main part's anchors count. If <main> were
    // absent, find would return npos and substr would throw std::out_of_range.
    ExpectInOrder(out.substr(out.find("<main>")), anchors, "articles");
}

TEST_F(DriverTest, RendersSyntheticProjectCompletelyAndInOrder) {
    const std::string project = Synthetic(12);
    const RunResult r = Run({project, kStandard});
    ASSERT_EQ(r.status, 0) << r.err;
    // A clean run must write nothing at all to standard error.
    EXPECT_EQ(r.err, "");
    // The marker passed here matches the default that Synthetic wrote the project with.
    ExpectWholeProject(project, "']", r.out);

    // Spot checks against the generator's own texts, independent of the model.
    const std::string cls = Article(r.out, "class-Class2");
    ExpectInOrder(cls,
                  {"<h3>Class2</h3>", "<code>Class1</code>", "<code>Printable</code>",
                   Line(SyntheticProject::ClassNoteLine("Class2", 1)), Line(""),
                   Line(SyntheticProject::ClassNoteLine("Class2", 3)), Name("kName2"), Name("Count2"),
                   Line("Holds the Count2 value."), Line("Never negative."), Name(SyntheticProject::MethodName(2, 1)),
                   Line(SyntheticProject::MethodCommentLine("Class2", 1, 1)), Line(""),
                   Line(SyntheticProject::MethodCommentLine("Class2", 1, 3)),
                   Line("Call " + SyntheticProject::MethodName(2, 1) + " before anything else."),
                   Line("It never fails."), Name("Open"), Name("Changed"), Name("FileSave")},
                  "Class2");
    // The fourth method is checked only for presence, not for position. Without
    // --ignore-undocumented it must still be listed.
    EXPECT_THAT(cls, HasSubstr(Name(SyntheticProject::MethodName(2, 4))));
    // Source comments written without the marker must not reach the output.
    EXPECT_THAT(cls, Not(HasSubstr("ordinary comment")));

    // Menu items nested four deep, with the leading "&" dropped.
    ExpectInOrder(Article(r.out, "menu-MainMenu"),
                  {"<span class=\"item-text\">File</span><code class=\"item-name\">FileMenu</code>",
                   ">FileMenuItem1</code><span class=\"item-help\">Does FileMenuItem1</span>",
                   ">FileMenuItem1Item1</code>", ">FileMenuItem1Item1Item1</code>", ">FileMenuItem1Item1Item2</code>",
                   ">FileMenuItem1Item2</code>", ">FileMenuItem2</code>", ">FileMenuItem3</code>", ">EditMenu</code>",
                   ">EditMenuItem1</code>", ">HelpMenu</code><span class=\"item-help\">Help for MainMenu</span>"},
                  "MainMenu");
    // Without template comments no directive reaches the output.
    EXPECT_THAT(r.out, Not(HasSubstr("<!--VELM:")));
}

TEST_F(DriverTest, IgnoreUndocumentedDropsUndocumentedMembers) {
    // The project is rendered twice, and the two runs differ only by the flag.
    const std::string project = Synthetic(2);
    const RunResult all = Run({project, kStandard});
    const RunResult documented = Run({"--ignore-undocumented", project, kStandard});
    ASSERT_EQ(all.status, 0) << all.err;
    ASSERT_EQ(documented.status, 0) << documented.err;
    const std::string cls = Article(documented.out, "class-Class1");
    // Each of these names must appear in the full run and be absent from the run with the flag.
    for (const std::string& gone : {SyntheticProject::MethodName(1, 4), std::string("Label1"), std::string("Close")}) {
        EXPECT_THAT(Article(all.out, "class-Class1"), HasSubstr(Name(gone)));
        EXPECT_THAT(cls, Not(HasSubstr(Name(gone))));
    }
    // The members that remain keep their order relative to each other.
    ExpectInOrder(cls, {Name("Count1"), Name(SyntheticProject::MethodName(1, 1)), Name("Open")}, "Class1");
}

TEST_F(DriverTest, TemplateCommentsWrapEveryBlock) {
    // The one-class project keeps the marker output small while still covering classes, notes and
    // methods.
    const RunResult r = Run({"--template-comments", Synthetic(1), kStandard});
    ASSERT_EQ(r.status, 0) << r.err;
    // Contents, then the main part; each block is wrapped once per rendering.
    ExpectInOrder(r.out,
                  {"<!--VELM:IF:CLASSES-->", "<!--VELM:LOOP:CLASSES-->", "<!--VELM:ENDLOOP:CLASSES-->",
                   "<!--VELM:ENDIF:CLASSES-->", "<main>", "<!--VELM:IF:CLASSES-->", "<!--VELM:LOOP:CLASSES-->",
                   "<!--VELM:IF:NOTE-->", "<!--VELM:LOOP:NOTELINES-->", Line(SyntheticProject::ClassNoteLine("Class1", 1)),
                   "<!--VELM:ENDLOOP:NOTELINES-->", "<!--VELM:ENDIF:NOTE-->", "<!--VELM:IF:METHODS-->",
                   "<!--VELM:LOOP:METHODS-->", "<!--VELM:ENDLOOP:METHODS-->", "<!--VELM:ENDIF:METHODS-->",
                   "<!--VELM:ENDLOOP:CLASSES-->", "<!--VELM:ENDIF:CLASSES-->", "<!--VELM:ENDIF:MENUS-->", "</main>"},
                  "markers");
    // Blocks that render nothing still get their pair: the interface has no constants.
    EXPECT_THAT(Article(r.out, "interface-Printable"),
                HasSubstr("<!--VELM:IF:CONSTANTS--><!--VELM:ENDIF:CONSTANTS-->"));
    // Even with template comments switched on, variable directives are replaced by their values
    // and never left in the output.
    EXPECT_THAT(r.out, Not(HasSubstr("<!--VELM:LVAR")));
    EXPECT_THAT(r.out, Not(HasSubstr("<!--VELM:VAR")));
}

TEST_F(DriverTest, UserVariablesAndMarker) {
    // The project is written with the marker "//" but the driver is given "/ /". The checks at the
    // end pass only if the blanks are removed from the marker before comments are matched.
    const std::string project = Synthetic(1, "//");
    // The value is taken after the first '=' only, so "Heading1=A=B" sets Heading1 to A=B. The "&"
    // and the <em> tags must come through as written, without escaping.
    const RunResult r = Run({"--marker", "/ /", "--var", "Title=Synthetic & Co", "--var", "Heading1=A=B", "--var",
                             "Footer=<em>end</em>", project, kStandard});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("<title>Synthetic & Co</title>"));
    EXPECT_THAT(r.out, HasSubstr("<h1>A=B</h1>"));
    EXPECT_THAT(r.out, HasSubstr("<div class=\"footer\"><em>end</em></div>"));
    EXPECT_THAT(r.out, HasSubstr("<div class=\"nav nav-top\"></div>"));  // unset: empty, hidden by the page
    // The marker, blanks removed, finds the comment lines and the notes.
    EXPECT_THAT(Article(r.out, "class-Class1"), HasSubstr(Line(SyntheticProject::MethodCommentLine("Class1", 1, 1))));
    // Note lines are found with the same cleaned marker as comment lines.
    EXPECT_THAT(Article(r.out, "class-Class1"), HasSubstr(Line(SyntheticProject::ClassNoteLine("Class1", 1))));
}

// With nothing to show, the page says why instead of staying blank; the
// sentence stands last in the main part and is shown only when it is alone there.
TEST_F(DriverTest, SaysSoWhenNothingIsSelected) {
    // The hand-written project has one class, Shape, whose only method, Area, has no
    // documentation.
    const fs::path project = dir_ / "undocumented.xml";
    // The ofstream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the driver reads it.
    std::ofstream(project) << "<?xml version=\"1.0\"?>\n<RBProject version=\"2010r2\">\n"
                              "<block type=\"Module\" ID=\"1\"><ObjName>Shape</ObjName><IsClass>1</IsClass>"
                              "<Method><ItemName>Area</ItemName></Method></block>\n</RBProject>\n";
    const std::string sentence = "<p class=\"nothing-selected\">";
    // Returns the text between <main> and </main>; 6 is the length of "<main>". Either tag missing
    // gives an empty string.
    auto mainPart = [](const std::string& out) {
        const auto start = out.find("<main>"), end = out.find("</main>");
        return start == std::string::npos || end == std::string::npos ? std::string()
                                                                       : out.substr(start + 6, end - start - 6);
    };

    // With undocumented items dropped, Shape has nothing to show, so the main part holds no
    // sections.
    const RunResult nothing = Run({"--ignore-undocumented", project.string(), kStandard});
    ASSERT_EQ(nothing.status, 0) << nothing.err;
    const std::string alone = mainPart(nothing.out);
    EXPECT_THAT(alone, HasSubstr(sentence + "Nothing is selected"));
    // The sentence must begin at the first character that is not a newline, so nothing but blank
    // lines may come before it.
    EXPECT_EQ(alone.find(sentence), alone.find_first_not_of("\n")) << alone;
    EXPECT_THAT(alone, Not(HasSubstr("<section")));
    // The page's CSS hides the sentence whenever it is not alone in its parent, which is why it
    // may stay in the output of a full run.
    EXPECT_THAT(nothing.out, HasSubstr(".nothing-selected:not(:only-child)"));

    const RunResult shown = Run({project.string(), kStandard});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Without the flag, Shape is rendered, and the sentence follows its closing section tag.
    ExpectInOrder(mainPart(shown.out), {"id=\"class-Shape\"", "</section>", sentence}, "main part");
}

// Sample projects: the marker "//" turns their ordinary comments into documentation lines.
TEST_F(DriverTest, RendersSampleProjects) {
    // All four files are rendered with the same checks; SCOPED_TRACE labels each failure with its
    // file.
    for (const char* sample : {"kfs/BigStringKFS.xml", "kfs/StatusLoggerKFS.xml", "kfs/ProgressDelegateKFS.xml",
                               "GUI Project.xml"}) {
        SCOPED_TRACE(sample);
        VELMORA_REQUIRE_CORPUS(project, sample);
        // The marker "//" turns these projects' ordinary comments into documentation lines.
        const RunResult r = Run({"--marker", "//", project, kStandard});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ExpectWholeProject(project, "//", r.out);
    }
}

TEST_F(DriverTest, SampleProjectContents) {
    VELMORA_REQUIRE_CORPUS(bigString, "kfs/BigStringKFS.xml");
    const RunResult r = Run({"--marker", "//", bigString, kStandard});
    ASSERT_EQ(r.status, 0) << r.err;
    // The comment lines must appear in source order under the member's name, with lines in between
    // allowed.
    ExpectInOrder(Article(r.out, "class-BigStringKFS"),
                  {"<h3>BigStringKFS</h3>", Name("GetDataSourceSummary"), Line("Returns a description of where"),
                   Line("the data in this string comes from."), Line("Created 4/29/2008 by Andrew Keller"),
                   Line("Also note: if includeErrorMsgs is True, then"), Line("done.")},
                  "BigStringKFS");

    VELMORA_REQUIRE_CORPUS(gui, "GUI Project.xml");
    // Run without --marker, because this case checks only the menu structure.
    const RunResult menus = Run({gui, kStandard});
    ASSERT_EQ(menus.status, 0) << menus.err;
    ExpectInOrder(Article(menus.out, "menu-MainMenu"),
                  {"<span class=\"item-text\">File</span><code class=\"item-name\">FileMenu</code>",
                   "<code class=\"item-name\">FileQuit</code>",
                   "<span class=\"item-text\">Edit</span><code class=\"item-name\">EditMenu</code>",
                   "<span class=\"item-text\">Undo</span><code class=\"item-name\">EditUndo</code>"},
                  "MainMenu");
}

TEST_F(DriverTest, TemplateWithoutDirectivesIsCopiedByteForByte) {
    // The template has a byte-order mark, CRLF line ends, a tab, an ordinary HTML comment and
    // non-ASCII bytes. An exact match shows that the driver changes none of them when no VELM
    // directive is present.
    const std::string text = "\xEF\xBB\xBF<html>\r\n<!-- plain comment -->\r\n\t\xC3\xA9\r\n</html>";
    const RunResult r = Run({Synthetic(1), dir_.Write("plain.html", text)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, text);
}

TEST_F(DriverTest, InvalidTemplateExitsWithOne) {
    const std::string broken = dir_.Write("broken.html", "<p>\n<!--VELM:LOOP:CLASSES--><!--VELM:LVAR:NAME--></p>");
    const RunResult r = Run({Synthetic(1), broken});
    // Template errors exit with 1, which keeps them apart from the file and input errors that exit
    // with 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The message names the template file and the position of the unclosed directive.
    EXPECT_EQ(r.err, "Problem parsing template.\n" + broken +
                         ": line 2, column 1: <!--VELM:LOOP:CLASSES--> without <!--VELM:ENDLOOP:CLASSES-->\n");
}

TEST_F(DriverTest, MissingFilesAndBadInputExitWithTwo) {
    const std::string project = Synthetic(1);
    // The XML ends inside an open element, so the project cannot be loaded.
    const std::string truncated = dir_.Write("truncated.xml", "<?xml version=\"1.0\"?>\n<RBProject><block type=\"Module\">");
    const std::string unknownEncoding = dir_.Write(
        "unknown.xml", "<?xml version=\"1.0\" encoding=\"x-none\"?>\n<RBProject></RBProject>");
    fs::create_directory(dir_ / "folder");
    // A FIFO and /dev/zero are both not regular files. Both must be rejected, for templates and
    // for projects.
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{(dir_ / "missing.xml").string(), kStandard}, "project file not found"},
        {{project, (dir_ / "missing.html").string()}, "template file not found"},
        {{project, (dir_ / "folder").string()}, "template file is a folder"},
        {{project, (dir_ / "pipe").string()}, "template file is not a regular file"},
        {{project, "/dev/zero"}, "template file is not a regular file"},
        {{(dir_ / "pipe").string(), kStandard}, "project file is not a regular file"},
        {{truncated, kStandard}, "cannot load project file"},
        {{unknownEncoding, kStandard}, "\"x-none\" is not supported"},
        {{project}, "usage:"},
        {{"--var", "NoEquals", project, kStandard}, "NAME=VALUE"},
        {{"--colour", project, kStandard}, "unknown option"},
    };
    // Every case must exit with 2, write nothing to standard output, and include its message in
    // standard error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const RunResult r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_THAT(r.err, HasSubstr(c.message));
    }
}

// Well-formed XML that is no project: the model's message names the file and
// the root it found, and nothing is rendered.
TEST_F(DriverTest, XmlWithoutAProjectRootExitsWithTwo) {
    // The second case shows that the root name is matched with case: lowercase rbproject is
    // rejected.
    const std::pair<const char*, const char*> cases[] = {
        {"<?xml version=\"1.0\"?>\n<Project/>\n", "Project"},
        {"<rbproject><block type=\"Module\"/></rbproject>", "rbproject"},
    };
    for (const auto& [xml, root] : cases) {
        SCOPED_TRACE(xml);
        const std::string project = dir_.Write("other.xml", xml);
        // The template is plain text, so the failure can come only from the project file.
        const RunResult r = Run({project, dir_.Write("plain.html", "only text")});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The whole standard error output is compared: the header line, then the path and the root
        // element that was found.
        EXPECT_EQ(r.err, "Not a valid RB XML Project File.\n" + project + ": the root element is " + root +
                             ", not RBProject\n");
    }
}

}  // namespace
