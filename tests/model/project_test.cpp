/*
 * Tests rbProject, which reads a project XML file from disk into lists of interfaces, classes,
 * modules, windows and menus. It reports progress to an optional sink, and reports problems either
 * through the message sink that ModelTest installs or as a thrown ProjectLoadError. Project and
 * Block build the file text, ProjectTest writes it into a per-test TempDir, and each test builds
 * an rbProject from that path with a comment marker and a progress sink. The tests then check
 * counts, lookups by name and by 1-based index, documentation detection, progress values, foreign
 * roots, parse and encoding failures, and a failure inside one class.
 */
#include "model/ReadingGuard.h"
#include "model/rbProject.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

using velmora::testing::ModelTest;
using velmora::testing::TempDir;

namespace {

// Wraps the items in an RBProject root after an XML declaration that names no encoding.
std::string Project(const std::string& items) { return "<?xml version=\"1.0\"?>\n<RBProject version=\"2009r5.1\">" + items + "</RBProject>"; }

// Whatever extra holds is placed after ObjName as further children of the block.
std::string Block(const std::string& type, const std::string& name, const std::string& extra = "") {
    return "<block type=\"" + type + "\"><ObjName>" + name + "</ObjName>" + extra + "</block>";
}

// A progress sink that keeps every value it was set to.
class ValueLog : public velmora::RecordingProgressSink {
public:
    // Calls the base class first so its own recording still happens, then keeps the whole sequence
    // for exact comparison.
    void SetValue(int v) override {
        RecordingProgressSink::SetValue(v);
        values.push_back(v);
    }
    std::vector<int> values;
};

class ProjectTest : public ModelTest {
protected:
    // Every call writes the same file name, replacing any earlier content, and returns its path.
    std::string Write(const std::string& content) { return dir_.Write("project.xml", content); }
    TempDir dir_;
};

}  // namespace

// The global default is set here so the expected results do not depend on InitGlobalDefaults.
// Spaces are removed and tabs are kept, and an empty result falls back to the default: "' ] "
// gives "']", while "   " and "" give the default.
TEST_F(ProjectTest, MarkerLosesItsBlanksAndFallsBackToTheDefault) {
    gTOLV_VELM_Marker_Default = "']";
    EXPECT_EQ(rbProject::PrepareMarker("' ] "), "']");
    EXPECT_EQ(rbProject::PrepareMarker("   "), "']");
    EXPECT_EQ(rbProject::PrepareMarker(""), "']");
    EXPECT_EQ(rbProject::PrepareMarker("'\t]"), "'\t]");
    EXPECT_EQ(rbProject::PrepareMarker("/ /"), "//");
}

TEST_F(ProjectTest, ItemsAreDispatchedByTypeAndIsClassAndIsInterface) {
    // Module blocks are sorted by their flags. IsClass 1 with IsInterface 1 gives an interface,
    // IsClass 1 alone gives a class, and IsClass 0, a missing IsClass or " 1" with a blank gives a
    // module. Folder blocks, the untyped block and the comment are skipped. The modules are Mod0,
    // Mod1, Spaced and the final untyped Cls, which makes 4.
    const std::string path = Write(Project(
        Block("Module", "Iface", "<IsClass>1</IsClass><IsInterface>1</IsInterface>") +
        Block("Module", "Cls", "<IsClass>1</IsClass>") +
        Block("Module", "Mod0", "<IsClass>0</IsClass><IsInterface>1</IsInterface>") +
        Block("Module", "Mod1") +
        Block("Module", "Spaced", "<IsClass> 1</IsClass>") +
        Block("Window", "Win") + Block("Menu", "Bar") + Block("Folder", "Dir") +
        "<block><ObjName>NoType</ObjName></block><!-- between -->" +
        Block("Module", "Cls", "<IsClass>1</IsClass><Superclass>Later</Superclass>") +
        Block("Module", "Cls")));
    // An empty marker and no progress sink.
    rbProject project(path, "", nullptr);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(project.CountInterfaces(false), 1);
    EXPECT_EQ(project.CountClasses(false), 1);
    EXPECT_EQ(project.CountModules(false), 4);
    EXPECT_EQ(project.CountWindows(false), 1);
    EXPECT_EQ(project.CountMenus(false), 1);
    EXPECT_EQ(project.GetInterfaceName(1), "Iface");
    // The later class of a name replaces the earlier; a module of that name stays.
    EXPECT_EQ(project.GetClass("Cls")->GetSuperClass(), "Later");
    EXPECT_NE(project.GetModule("Cls"), nullptr);
    // Modules keep file order from index 1, so Spaced, the third module block, is at 3.
    EXPECT_EQ(project.GetModuleName(1), "Mod0");
    EXPECT_EQ(project.GetModuleName(3), "Spaced");
    EXPECT_EQ(project.GetWindow("Win")->GetType(), 5);
    EXPECT_EQ(project.GetMenu(1)->GetName(), "Bar");
    // The lookup by name and the lookup by index reach the same object for every module.
    for (int i = 1; i <= project.CountModules(false); ++i) {
        EXPECT_EQ(project.GetModule(project.GetModuleName(i)), project.GetModule(i));
    }
}

TEST_F(ProjectTest, LookupsOutsideTheModelAnswerNoElement) {
    rbProject project(Write(Project(Block("Module", "Cls", "<IsClass>1</IsClass>"))), "", nullptr);
    EXPECT_EQ(project.GetClass("Other"), nullptr);
    // Index 0 and an index past the end both answer null.
    EXPECT_EQ(project.GetClass(0), nullptr);
    EXPECT_EQ(project.GetClass(2), nullptr);
    EXPECT_EQ(project.GetClassName(2), "");
    EXPECT_EQ(project.GetWindow(1), nullptr);
    EXPECT_FALSE(project.DoesClassHaveDocs("Other"));
    // A class with no members has no documentation. Asking about windows for a class name answers
    // false, because window lookup only sees windows.
    EXPECT_FALSE(project.DoesClassHaveDocs("Cls"));
    EXPECT_FALSE(project.DoesWindowHaveDocs("Cls"));
}

TEST_F(ProjectTest, DocumentationCountsAndTests) {
    const std::string documented = "<Method><ItemName>m</ItemName><ItemSource><SourceLine>// says</SourceLine></ItemSource></Method>";
    // The marker " / / " becomes "//" through PrepareMarker, so the source line "// says" counts
    // as documentation. Its comment line is "says", with the marker and the following blank
    // removed.
    rbProject project(Write(Project(Block("Module", "A", "<IsClass>1</IsClass>" + documented) +
                                    Block("Module", "B", "<IsClass>1</IsClass>") + Block("Module", "M", documented))),
                      " / / ", nullptr);
    EXPECT_EQ(project.CountClasses(false), 2);
    // CountClasses(true) counts only documented classes: A but not B.
    EXPECT_EQ(project.CountClasses(true), 1);
    EXPECT_TRUE(project.DoesClassHaveDocs("A"));
    EXPECT_FALSE(project.DoesClassHaveDocs("B"));
    EXPECT_TRUE(project.DoesModuleHaveDocs("M"));
    EXPECT_EQ(project.GetClass("A")->GetMethod(1)->GetCommentLine(1), "says");
}

// The maximum of 4 counts every child of the root, the comment and the folder included. Three zero
// settings come before reading starts, then one step follows each child, and the bar ends hidden.
TEST_F(ProjectTest, ProgressCountsEveryChildOfTheRoot) {
    ValueLog progress;
    rbProject project(Write(Project(Block("Menu", "A") + "<!--c-->" + Block("Folder", "F") + Block("Menu", "B"))), "",
                      &progress);
    EXPECT_EQ(progress.maximum, 4);
    EXPECT_EQ(progress.values, (std::vector<int>{0, 0, 0, 1, 2, 3, 4}));
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(project.CountMenus(false), 2);
}

TEST_F(ProjectTest, EmptyRootAndForeignRoot) {
    ValueLog progress;
    // With no children the maximum is 0, and the bar is still shown and then hidden, which makes
    // two visibility changes.
    rbProject empty(Write(Project("")), "", &progress);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(progress.maximum, 0);
    EXPECT_EQ(progress.values, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(progress.visibilityChanges, 2);
    EXPECT_FALSE(progress.visible);

    // A root other than RBProject is not thrown. It is shown as a message, and the model is left
    // with no project root and nothing counted.
    rbProject foreign(Write("<Project>" + Block("Menu", "A") + "</Project>"), "", &progress);
    // The message names the file and the root it found; the model says it holds no project.
    EXPECT_EQ(messages.messages, std::vector<std::string>{"Not a valid RB XML Project File.\n" +
                                                          (dir_.path() / "project.xml").string() +
                                                          ": the root element is Project, not RBProject"});
    EXPECT_FALSE(foreign.HasProjectRoot());
    EXPECT_TRUE(empty.HasProjectRoot());
    EXPECT_EQ(foreign.CountMenus(false) + foreign.CountClasses(false) + foreign.CountModules(false), 0);
    EXPECT_FALSE(progress.visible);
}

TEST_F(ProjectTest, FilesThatCannotBeParsedAreATypedErrorWithTheBarHidden) {
    // Each of these contents must raise a NotValid error, whether the parser rejects it outright
    // or accepts it but it is not well-formed.
    const std::string cases[] = {
        Project(Block("Menu", "A")).substr(0, 60),  // truncated
        "<RBProject><block type=\"Menu\"></RBProject>",
        std::string("\x00\xFF\xFE binary \x01\x02", 13),
        "",
        // Taken by the parser but not well-formed.
        Project(Block("Menu", "x&#4294967296;y")),
        Project(Block("Menu", "A\x01")),
        Project(Block("Menu", "A")) + "<RBProject/>",
        "<!DOCTYPE RBProject [<!ENTITY e \"&#0;\">]>" + Project(Block("Menu", "A")).substr(22),
    };
    for (const auto& content : cases) {
        velmora::RecordingProgressSink progress;
        try {
            rbProject project(Write(content), "", &progress);
            ADD_FAILURE() << "no error for " << content;
        } catch (const velmora::ProjectLoadError& e) {
            // The message ends with the line of the fault in parentheses.
            EXPECT_TRUE(std::string(e.what()).ends_with(")")) << e.what();  // "(line N)"
            EXPECT_NE(std::string(e.what()), "");
            EXPECT_EQ(e.GetKind(), velmora::ProjectLoadError::Kind::NotValid);
        }
        EXPECT_FALSE(progress.visible);
        // Even when construction throws, the bar has been shown and then hidden again.
        EXPECT_EQ(progress.visibilityChanges, 2);
    }
    // The parser's reason names the line of the fault, whatever the encoding.
    const std::string tail = "<RBProject>\n\xE9\xE9\xE9<x>\xE9\n<y></x>\n\n\n\n\n</RBProject>";
    for (const char* declared : {"", " encoding=\"ISO-8859-1\"", " encoding=\"windows-1252\""}) {
        const std::string bytes = std::string("<?xml version=\"1.0\"") + declared + "?>\n" + tail;
        try {
            // With no declaration, ASCII letters are written in the same line layout.
            rbProject project(Write(*declared ? bytes : "<?xml version=\"1.0\"?>\n<RBProject>\nab<x>c\n<y></x></RBProject>"),
                              "", nullptr);
            ADD_FAILURE() << declared;
        } catch (const velmora::ProjectLoadError& e) {
            EXPECT_TRUE(std::string(e.what()).ends_with("(line 4)")) << e.what() << declared;
        }
    }
    // A missing file and a directory are both CannotOpen rather than NotValid.
    for (const std::string& path : {(dir_.path() / "missing.xml").string(), dir_.path().string()}) {
        try {
            rbProject project(path, "", nullptr);
            ADD_FAILURE() << path;
        } catch (const velmora::ProjectLoadError& e) {
            EXPECT_EQ(e.GetKind(), velmora::ProjectLoadError::Kind::CannotOpen) << path;
        }
    }
    // No load error in this test reached the message sink, since every one was thrown.
    EXPECT_TRUE(messages.messages.empty());
}

namespace {

// A class whose member lists fail with a missing object when it is named "Bad".
class BrokenClass : public rbClass {
protected:
    // For a class named Bad the member extraction gets a null node in place of the real element.
    void ExtractConstants(pugi::xml_node e, const std::string& marker) override {
        rbClass::ExtractConstants(name == "Bad" ? pugi::xml_node() : e, marker);
    }
};

class ProjectWithBrokenClasses : public rbProject {
public:
    // Reading runs from this derived constructor through Constructor, so the NewClass override is
    // already in effect. A virtual call made during rbProject's own constructor would not reach
    // it.
    ProjectWithBrokenClasses(const std::string& path, velmora::ProgressSink* progress) { Constructor(path, "", progress); }

protected:
    // Every class block the reader meets becomes a BrokenClass.
    std::shared_ptr<rbClass> NewClass() const override { return std::make_shared<BrokenClass>(); }
};

}  // namespace

TEST_F(ProjectTest, TheDeclaredEncodingOfTheFileIsHonoured) {
    auto file = [](const std::string& encoding, const std::string& name) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<RBProject>" + Block("Module", name) +
               "</RBProject>";
    };
    auto repeat = [](const std::string& unit, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += unit;
        return out;
    };
    // A little-endian mark, then each ASCII byte followed by a zero byte.
    auto utf16le = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    struct Case { std::string content; std::string name; };
    // Each file declares its encoding, and the expected name is the UTF-8 text that the model must
    // hold after conversion.
    const Case cases[] = {
        {file("windows-1252", "Caf\xE9\x80"), "Caf\xC3\xA9\xE2\x82\xAC"},
        {file("macintosh", "Caf\x8E\xDB"), "Caf\xC3\xA9\xE2\x82\xAC"},
        {file("Shift_JIS", "\x83\x4C"), "\xE3\x82\xAD"},                       // katakana KI
        {file("ISO-8859-1", "Caf\xE9"), "Caf\xC3\xA9"},
        {file("UTF-8", "Caf\xC3\xA9"), "Caf\xC3\xA9"},
        {"<?xml version='1.0' encoding = 'KOI8-R' standalone='yes'?><RBProject>" + Block("Module", "\xE1") +
             "</RBProject>", "\xD0\x90"},
        {"<?xml version=\"1.0\"?><RBProject>" + Block("Module", "Caf\xC3\xA9") + "</RBProject>", "Caf\xC3\xA9"},
        {utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?><RBProject>" + Block("Module", "U16") + "</RBProject>"),
         "U16"},
        // Characters beyond the BMP, across the converter's buffers at either parity.
        {file("GB18030", repeat("\x95\x32\x82\x36", 1500)), repeat("\xF0\xA0\x80\x80", 1500)},
        {file("GB18030", "a" + repeat("\x95\x32\x82\x36", 1500)), "a" + repeat("\xF0\xA0\x80\x80", 1500)},
    };
    for (const auto& c : cases) {
        rbProject project(Write(c.content), "", nullptr);
        ASSERT_EQ(project.CountModules(false), 1) << c.name.substr(0, 20);
        // Compared with == so that a failure prints only the first 20 bytes rather than the
        // 6000-byte names of the repeated cases.
        EXPECT_TRUE(project.GetModuleName(1) == c.name) << project.GetModuleName(1).substr(0, 20);
    }
    EXPECT_TRUE(messages.messages.empty());

    // An encoding that no converter knows, or bytes that are not valid in the declared one, refuse the file.
    const std::pair<std::string, std::string> refused[] = {
        {file("x-no-such-encoding", "A"), "\"x-no-such-encoding\" is not supported"},
        {file("US-ASCII", "Caf\xE9"), "not valid US-ASCII text at byte"},
        {file("Shift_JIS", "\x83"), "not valid Shift_JIS text at byte"},
    };
    for (const auto& [content, what] : refused) {
        try {
            rbProject project(Write(content), "", nullptr);
            ADD_FAILURE() << "no error for " << what;
        } catch (const velmora::ProjectLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ProjectTest, AByteOrderMarkWinsOverTheDeclaredEncoding) {
    auto file = [](const std::string& encoding, const std::string& name) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<RBProject>" + Block("Module", name) +
               "</RBProject>";
    };
    // Big-endian puts the zero byte before each ASCII byte, and little-endian puts it after.
    auto utf16 = [](const std::string& ascii, bool bigEndian) {
        std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        return out;
    };
    const std::string utf8Mark = "\xEF\xBB\xBF";
    struct Case { std::string content; std::string name; };
    // In each case the mark decides the decoding. Text after a UTF-8 mark is read unchanged
    // despite a windows-1252 declaration, and an unknown declared encoding is no error when a mark
    // is present.
    const Case cases[] = {
        {utf8Mark + file("windows-1252", "Caf\xC3\xA9"), "Caf\xC3\xA9"},
        {utf8Mark + file("x-no-such-encoding", "Caf\xC3\xA9"), "Caf\xC3\xA9"},
        {utf16(file("x-no-such-encoding", "U16"), false), "U16"},
        {utf16(file("Shift_JIS", "U16"), true), "U16"},
    };
    for (const auto& c : cases) {
        // A thrown error is turned into a test failure, so the remaining cases still run.
        try {
            rbProject project(Write(c.content), "", nullptr);
            ASSERT_EQ(project.CountModules(false), 1) << c.name;
            EXPECT_EQ(project.GetModuleName(1), c.name);
        } catch (const velmora::ProjectLoadError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ProjectTest, AnUncaughtMissingObjectStopsReadingAndKeepsWhatWasRead) {
    velmora::RecordingProgressSink progress;
    const std::string isClass = "<IsClass>1</IsClass>";
    // One becomes a class, Two a menu, Bad fails during extraction, and Four is never read.
    ProjectWithBrokenClasses project(Write(Project(Block("Module", "One", isClass) + Block("Menu", "Two") +
                                                   Block("Module", "Bad", isClass) + Block("Module", "Four", isClass))),
                                     &progress);
    // The failure appears as exactly one shown message rather than a thrown error, and the project
    // keeps only what was read before it.
    EXPECT_EQ(messages.messages, std::vector<std::string>{velmora::NoeMessage("0.1")});
    EXPECT_EQ(project.CountClasses(false), 1);
    EXPECT_EQ(project.GetClassName(1), "One");
    EXPECT_EQ(project.CountMenus(false), 1);
    EXPECT_EQ(project.GetClass("Bad"), nullptr);
    EXPECT_FALSE(progress.visible);
}
