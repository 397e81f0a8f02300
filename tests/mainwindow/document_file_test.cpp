// The document file: its exact layout, saving and reopening a document, and
// the reader's answers to old, newer, damaged and incomplete documents.
#include "main_window_fixture.h"
#include "support/xml_check.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using velmora::DialogButton;
using velmora::testing::AppFixture;
using velmora::testing::kCannotOpen;

// Widens win_main's hex helpers to public so the tests can call them through Probe without a
// window.
class Probe : public win_main {
public:
    using win_main::HexToString;
    using win_main::StringToHex;
};

class DocumentFileTest : public AppFixture {
protected:
    // The application is started before each test, after the base fixture's own setup.
    void SetUp() override {
        AppFixture::SetUp();
        StartUp();
    }
    // Returns the front window after the open. Tests check it for null where an open may fail.
    win_main* Open(const QString& file) {
        app->OpenDocument(file);
        return Front();
    }
    // A document naming the project file, with the given inner elements.
    QString WriteDocument(const QString& name, const std::string& rootAttributes, const std::string& body) {
        // The version attributes go on the root as given, so an empty string writes a document
        // with no version.
        return WriteFile(name, "<?xml version=\"1.0\"?>\n<VelmoraData " + rootAttributes + ">" + body +
                                   "</VelmoraData>\n");
    }
    // The hex form of the absolute path, as a document's RBXMLProjectLocation element holds it.
    std::string Location(const QString& file) {
        return Probe::StringToHex(QFileInfo(file).absoluteFilePath().toStdString());
    }
    // Both project elements name the same file, so the reader finds it by path and by record
    // alike.
    std::string ProjectElements(const QString& project) {
        return "<RBXMLProjectPath>" + QFileInfo(project).absoluteFilePath().toStdString() +
               "</RBXMLProjectPath><RBXMLProjectLocation>" + Location(project) + "</RBXMLProjectLocation>";
    }
    // The entries of a list in a saved document, "Name" or "Name+" when ticked.
    static QStringList SavedEntries(const QString& document, const char* list) {
        // A document that fails to parse fails the calling test here and yields no entries.
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(ReadFile(document).c_str()));
        QStringList entries;
        // Only a Checked text of exactly "1" adds the "+". With kOrder this yields "Two+",
        // "Gone+", "One".
        for (pugi::xml_node e : doc.child("VelmoraData").child(list).children())
            entries << QString::fromStdString(e.child("Name").text().get()) +
                           (std::string(e.child("Checked").text().get()) == "1" ? "+" : "");
        return entries;
    }
    // A saved class order naming "Gone", which no project in these tests holds. It shows whether
    // an order is kept verbatim or fitted to the loaded project's rows.
    static constexpr const char* kOrder =
        "<ClassOrder><Class><Name>Two</Name><Checked>1</Checked></Class>"
        "<Class><Name>Gone</Name><Checked>1</Checked></Class>"
        "<Class><Name>One</Name><Checked>0</Checked></Class></ClassOrder>";
    // The version a new document is saved with (2.0 final), so opening raises no newer-version
    // question.
    static constexpr const char* kCurrent = "vMajor=\"2\" vMinor=\"0\" vBug=\"0\" vStage=\"3\" vNonRelease=\"0\"";
};

// Each byte is written as uppercase hex without a leading zero, and bytes are separated by a
// single space. So NUL, 0x1F and newline give "0 1F A". The empty string maps to the empty string
// with ok set.
TEST_F(DocumentFileTest, HexFormOfTheLocationRecord) {
    struct Case {
        std::string bytes;
        std::string hex;
    };
    const Case cases[] = {
        {std::string("\0\x1f\n", 3), "0 1F A"},
        {"\xff", "FF"},
        {"", ""},
        {"/a b", "2F 61 20 62"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Probe::StringToHex(c.bytes), c.hex);
        bool ok = false;
        EXPECT_EQ(Probe::HexToString(c.hex, &ok), c.bytes);
        EXPECT_TRUE(ok);
    }
    // Rejected in turn: a letter that is no hex digit, a doubled separator, a value longer than
    // two digits, and a lone separator.
    for (const char* bad : {"G1", "1  2", "100", " "}) {
        bool ok = true;
        Probe::HexToString(bad, &ok);
        EXPECT_FALSE(ok) << bad;
    }
}

// The exact bytes of a freshly saved document: tab indentation, the default marker, empty project
// and template fields, and six empty default variables. Then come five empty order lists and
// twelve include rows, all ticked, with no newline after the root's closing tag.
TEST_F(DocumentFileTest, LayoutOfANewDocument) {
    win_main* w = NewDocument();
    ui.AnswerSaveFile(Path("Layout.velmora"));
    w->FileSaveAs();
    const std::string text = ReadFile(Path("Layout.velmora"));
    std::string expected =
        "<?xml version=\"1.0\"?>\n"
        "<VelmoraData vMajor=\"2\" vMinor=\"0\" vBug=\"0\" vStage=\"3\" vNonRelease=\"0\">\n"
        "\t<SpecialMarker>']</SpecialMarker>\n"
        "\t<RBXMLProjectPath></RBXMLProjectPath>\n"
        "\t<RBXMLProjectLocation></RBXMLProjectLocation>\n"
        "\t<Template></Template>\n"
        "\t<IgnoreUndocumented>0</IgnoreUndocumented>\n"
        "\t<UserVars>\n";
    // The six default variables, in the order a new document lists them.
    for (const char* v : {"Title", "NavTop", "Heading1", "Header", "Footer", "NavBottom"})
        expected += std::string("\t\t<Var>\n\t\t\t<Name>") + v + "</Name>\n\t\t\t<Value></Value>\n\t\t</Var>\n";
    expected +=
        "\t</UserVars>\n"
        "\t<ClassOrder/>\n"
        "\t<InterfaceOrder/>\n"
        "\t<MenuOrder/>\n"
        "\t<ModuleOrder/>\n"
        "\t<WindowOrder/>\n"
        "\t<IncludesOrder>\n";
    // Include rows in saved order. The row index used by lb_includes elsewhere is the position in
    // this table, so row 7 is Methods/Private.
    const char* includes[12][2] = {{"Constants", "Public"},  {"Constants", "Protected"}, {"Constants", "Private"},
                                   {"Events", ""},           {"Menu Handlers", ""},      {"Methods", "Public"},
                                   {"Methods", "Protected"}, {"Methods", "Private"},     {"New Events", ""},
                                   {"Properties", "Public"}, {"Properties", "Protected"}, {"Properties", "Private"}};
    for (const auto& inc : includes)
        expected += std::string("\t\t<Include>\n\t\t\t<Name>") + inc[0] + "</Name>\n\t\t\t<AccessScope>" + inc[1] +
                    "</AccessScope>\n\t\t\t<Checked>1</Checked>\n\t\t</Include>\n";
    expected += "\t</IncludesOrder>\n</VelmoraData>";
    EXPECT_EQ(text, expected);
}

TEST_F(DocumentFileTest, SavedDocumentReopensAsItWas) {
    WriteFile("Templates/A.html", "a");
    WriteFile("Templates/B.html", "b");
    const QString project = WriteProject("Proj.xml", {"One", "Two", "Three"});
    win_main* w = NewDocument();
    w->SetProjectFile(project);
    ASSERT_EQ(Rows(w->lb_classes()), (QStringList{"One", "Two", "Three"}));
    // The user's choices.
    w->lb_classes()->item(2)->setCheckState(Qt::Checked);
    w->lb_classes()->MoveRowToTop("Three", true);
    // Unticking include row 1 must survive the round trip, while row 2 stays ticked.
    w->lb_includes()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    w->cb_ignore_nodocs()->click();
    w->ef_marker()->setText("'#");
    w->pop_template()->setCurrentIndex(1);
    w->lb_vars()->AddRow("Extra");
    // GetVars is const, so values are set straight on the store. Markup characters, a newline and
    // trailing blanks must all come back unchanged.
    const_cast<velmora::UserVariables&>(w->GetVars()).Set("Extra", "a <b> & \"c\"\nsecond line  ");
    // A value of only blanks must not be read back as empty.
    const_cast<velmora::UserVariables&>(w->GetVars()).Set("Title", "  ");

    // The saved name holds a space. The reopened title is the name without its extension.
    ui.AnswerSaveFile(Path("My Docs.velmora"));
    w->FileSaveAs();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    w->close();
    FlushDeletes();

    win_main* r = Open(Path("My Docs.velmora"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->TrueTitle(), "My Docs");
    EXPECT_FALSE(r->IsDirty());
    EXPECT_EQ(r->GetFilePath(), QFileInfo(Path("My Docs.velmora")).absoluteFilePath());
    EXPECT_EQ(r->GetProjectFile(), QFileInfo(project).absoluteFilePath());
    EXPECT_EQ(r->st_path()->text(), QFileInfo(project).absoluteFilePath());
    // The ticked, moved row keeps its place; the other rows follow in project order.
    EXPECT_EQ(Rows(r->lb_classes()), (QStringList{"Three+", "One", "Two"}));
    EXPECT_FALSE(r->lb_includes()->IsChecked(1));
    EXPECT_TRUE(r->lb_includes()->IsChecked(2));
    EXPECT_TRUE(r->cb_ignore_nodocs()->isChecked());
    EXPECT_EQ(r->ef_marker()->text(), "'#");
    // With A.html and B.html in the template folder, index 1 chosen above must reopen as B.html.
    EXPECT_EQ(r->pop_template()->currentText(), "B.html");
    // The added variable comes after the six defaults, as it was listed when saved.
    EXPECT_EQ(Rows(r->lb_vars()),
              (QStringList{"Title", "NavTop", "Heading1", "Header", "Footer", "NavBottom", "Extra"}));
    EXPECT_EQ(r->GetVars().Value("Extra"), "a <b> & \"c\"\nsecond line  ");
    EXPECT_EQ(r->GetVars().Value("Title"), "  ");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// Every field's bytes come back from a save as they were, and the saved
// document is well-formed XML 1.0 whatever they hold.
TEST_F(DocumentFileTest, FieldTextsComeBackByteForByte) {
    // Carriage returns, control characters and NUL, which XML 1.0 text cannot carry as such, and
    // byte runs that are not valid UTF-8. Also text that looks like a character reference or a hex
    // record, markup characters, and valid multi-byte UTF-8.
    const std::string cases[] = {
        "\r",
        "\r\n",
        "one\rtwo\r\nthree\n",
        "\r\r\n\n ",
        "\x01\x02",
        "tab\tand\x1f unit",
        std::string("nul\0inside", 10),
        "cut \xC3",
        "\xFF\xFE bytes",
        "\xED\xA0\x80 half a pair",
        "\xEF\xBF\xBE not a character",
        "&#13; as typed",
        "41 42",
        "<a & \"b\" 'c'>",
        "caf\xC3\xA9 \xF0\x9F\x98\x80",
        " ",
    };
    win_main* w = NewDocument();
    auto& vars = const_cast<velmora::UserVariables&>(w->GetVars());
    // Each case gets its own variable, V0, V1 and so on, so a failure names the index.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString name = QString("V%1").arg(i);
        w->lb_vars()->AddRow(name);
        vars.Set(name.toStdString(), cases[i]);
    }
    ui.AnswerSaveFile(Path("Texts.velmora"));
    w->FileSaveAs();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    // An empty answer means the saved text passed the strict XML 1.0 check.
    EXPECT_EQ(velmora::testing::StrictXmlProblem(ReadFile(Path("Texts.velmora"))), "");
    w->close();
    FlushDeletes();

    win_main* r = Open(Path("Texts.velmora"));
    ASSERT_NE(r, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(r->GetVars().Value(QString("V%1").arg(i).toStdString()), cases[i]) << i;
}

// A marker read from a document keeps its bytes while the field is not
// changed: the project is read with them and they are saved back, in hex form
// when they are not UTF-8. A marker typed into the field is its text.
TEST_F(DocumentFileTest, AMarkerThatIsNotUtf8KeepsItsBytesUntilTheFieldChanges) {
    // The project's note item name begins with the same two bytes as the marker. The note is
    // matched, and Doc ticked, only if those bytes are used as read.
    const QString project = WriteFile(
        "Marked.xml", "<?xml version=\"1.0\"?>\n<RBProject version=\"2010r2\"><block type=\"Module\"><ObjName>Doc"
                      "</ObjName><Note><ItemName>\xFF] Doc</ItemName><ItemSource><NoteLine>t</NoteLine>"
                      "<NoteLine>About</NoteLine></ItemSource></Note></block></RBProject>\n");
    // The same marker written in the two accepted forms: hex with the form attribute, and as raw
    // bytes.
    const std::string written[] = {"<SpecialMarker form=\"hex\">FF 5D</SpecialMarker>",
                                   "<SpecialMarker>\xFF]</SpecialMarker>"};
    int n = 0;
    for (const std::string& marker : written) {
        SCOPED_TRACE(marker);
        const QString file = WriteDocument(QString("Marker%1.velmora").arg(n++), kCurrent, marker + ProjectElements(project));
        win_main* w = Open(file);
        ASSERT_NE(w, nullptr);
        // The field shows the bytes decoded as UTF-8, yet the bytes behind it stay as read.
        EXPECT_EQ(w->ef_marker()->text(), QString::fromStdString("\xFF]"));
        w->OptionsReloadRBProjectXMLFile();
        w->AllCheckDocumented();
        // Doc ticked shows that the reload and the check matched with the original bytes, not the
        // field's decoded text.
        EXPECT_EQ(Rows(w->lb_modules()), QStringList{"Doc+"});
        w->FileSave();
        // Whichever form was read, non-UTF-8 bytes are saved back in hex form.
        EXPECT_NE(ReadFile(file).find("<SpecialMarker form=\"hex\">FF 5D</SpecialMarker>"), std::string::npos);

        // Typing into the field drops the kept bytes, and the typed text is saved plainly.
        w->ef_marker()->setText("#");
        w->FileSave();
        EXPECT_NE(ReadFile(file).find("<SpecialMarker>#</SpecialMarker>"), std::string::npos);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        w->close();
    }
}

// Opening and saving a document takes time in proportion to its variables:
// eight times as many take about eight times as long, where work that grows
// with their square would take sixty-four times as long. The time is the
// processor time of this thread, which other programs running do not swell,
// and the best of two runs, the second of which finds its memory at hand.
TEST_F(DocumentFileTest, ManyVariablesOpenAndSaveInLinearTime) {
    // Processor time of the calling thread in seconds, so waits and other processes do not count.
    auto cpuSeconds = [] {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    // Builds a document with count variables, each with a long distinct name, and times one open
    // followed by one save.
    auto seconds = [&](int count) {
        std::string vars = "<UserVars>";
        for (int i = 0; i < count; ++i)
            vars += "<Var><Name>A variable of a large document, number " + std::to_string(i) +
                    "</Name><Value>v</Value></Var>";
        const QString file = WriteDocument(QString("Vars%1.velmora").arg(count), kCurrent, vars + "</UserVars>");
        const double start = cpuSeconds();
        win_main* w = Open(file);
        w->FileSave();
        const double took = cpuSeconds() - start;
        EXPECT_EQ(w->GetVars().Count(), count);
        w->close();
        FlushDeletes();
        return took;
    };
    // Best of two runs at each size. 32,000 is eight times 4,000, so linear work gives about 8×
    // and quadratic about 64×; the 20× bound allows for noise but not for squared growth.
    const double few = std::min(seconds(4000), seconds(4000));
    const double many = std::min(seconds(32000), seconds(32000));
    EXPECT_LT(many, 20 * few) << few << " s for 4,000, " << many << " s for 32,000";
}

// In the saved order Two is ticked and One's "true" is not "1", so One reads unticked. Gone is not
// in the project and is dropped, the second Two is ignored, and Three, absent from the order,
// comes last.
TEST_F(DocumentFileTest, SavedOrderComesFirstAndTheRestFollows) {
    const QString project = WriteProject("Proj.xml", {"One", "Two", "Three"});
    const std::string body =
        "<SpecialMarker></SpecialMarker>" + ProjectElements(project) +
        "<ClassOrder><Class><Name>Two</Name><Checked>1</Checked></Class>"
        "<Class><Name>One</Name><Checked>true</Checked></Class>"
        "<Class><Name>Gone</Name><Checked>1</Checked></Class>"
        "<Class><Name>Two</Name><Checked>0</Checked></Class></ClassOrder>"
        "<IncludesOrder><Include><Name>Events</Name><AccessScope>Public</AccessScope><Checked>1</Checked></Include>"
        "<Include><Name>Methods</Name><AccessScope>Private</AccessScope><Checked>1</Checked></Include></IncludesOrder>";
    win_main* w = Open(WriteDocument("Order.velmora", kCurrent, body));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Rows(w->lb_classes()), (QStringList{"Two+", "One", "Three"}));
    // An empty saved marker reads back as the default "']".
    EXPECT_EQ(w->ef_marker()->text(), "']");  // an empty marker reads as the default
    // Of the twelve rows only Methods/Private (row 7) is ticked. Events is saved with scope Public
    // while its row has none, so it matches nothing, and rows left out of the saved list read
    // unticked.
    for (int r = 0; r < 12; ++r) EXPECT_EQ(w->lb_includes()->IsChecked(r), r == 7) << r;
    // An opened document gets no default variables, unlike a new one.
    EXPECT_EQ(w->lb_vars()->RowCount(), 0);  // no defaults for an opened document
    EXPECT_EQ(w->pop_template()->currentIndex(), -1);
    EXPECT_TRUE(ui.messages.empty());
}

// With no location element only the stored path is tried. The message joins the sentence, the path
// and the system's reason. The label shows the path in red, no project file is set, and the window
// stays open.
TEST_F(DocumentFileTest, MissingAndMovedProjectFiles) {
    // No location: the stored path in red and the message; the lists stay empty.
    win_main* w = Open(WriteDocument("NoProject.velmora", kCurrent,
                                     "<RBXMLProjectPath>/old/place.xml</RBXMLProjectPath>"));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "RB XML Project File cannot be found/opened.\n/old/place.xml: No such file or directory"}));
    EXPECT_EQ(w->st_path()->text(), "/old/place.xml");
    EXPECT_EQ(w->st_path()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(w->GetProjectFile(), "");
    EXPECT_FALSE(w->IsClosed());

    // The record finds the file under another path than the one stored: a notice, then it loads.
    ui.messages.clear();
    // The stored path is gone but the location record finds the file, so a notice precedes loading
    // its one class.
    const QString project = WriteProject("Moved.xml", {"A"});
    w = Open(WriteDocument("Moved.velmora", kCurrent,
                           "<RBXMLProjectPath>/old/place.xml</RBXMLProjectPath><RBXMLProjectLocation>" +
                               Location(project) + "</RBXMLProjectLocation>"));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Path to RB XML Project File may have changed."}));
    EXPECT_EQ(w->st_path()->text(), QFileInfo(project).absoluteFilePath());
    EXPECT_EQ(w->lb_classes()->RowCount(), 1);

    // A relative record is found from the application's folder.
    w = Open(WriteDocument("Relative.velmora", kCurrent,
                           "<RBXMLProjectPath>" + QFileInfo(project).absoluteFilePath().toStdString() +
                               "</RBXMLProjectPath><RBXMLProjectLocation>" + Probe::StringToHex("Moved.xml") +
                               "</RBXMLProjectLocation>"));
    EXPECT_EQ(w->GetProjectFile(), QFileInfo(project).absoluteFilePath());

    // A record that finds a folder holds it, and the loader refuses it.
    ui.messages.clear();
    // A folder the record finds is kept as the project file even though loading it fails with the
    // system's reason.
    QDir(dir.path()).mkdir("Folder.xml");
    w = Open(WriteDocument("Folder.velmora", kCurrent, ProjectElements(Path("Folder.xml"))));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"RB XML Project File cannot be found/opened.\n" +
                                                     QFileInfo(Path("Folder.xml")).absoluteFilePath().toStdString() +
                                                     ": Is a directory"}));
    EXPECT_EQ(w->GetProjectFile(), QFileInfo(Path("Folder.xml")).absoluteFilePath());
}

// A record that finds no file gives no project file: no notice that the path
// changed, and the next save writes the stored path and record back as read.
// What is not a regular file (a pipe, a link to one) is no file found.
TEST_F(DocumentFileTest, ARecordThatFindsNoFileIsKeptAsItWasRead) {
    // Each case gives the stored path and a location record that finds no regular file: a pipe, a
    // link to one, absolute and relative missing paths, a record not in path form, and text that
    // is not hex.
    struct Case {
        const char* what;
        std::string path;
        std::string location;
    };
    const QString pipe = Path("pipe.xml");
    // The pipe is made first so both the pipe cases have a real non-regular file to find.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, Path("link-to-pipe.xml")));
    const Case cases[] = {
        {"a pipe", "/old/place.xml", Location(pipe)},
        {"a link to a pipe", "/old/place.xml", Location(Path("link-to-pipe.xml"))},
        {"moved away", "/old/place.xml", Probe::StringToHex("/nowhere/place.xml")},
        {"relative", "/old/place.xml", Probe::StringToHex("gone.xml")},
        {"older platform", "Macintosh HD:Projects:place.xml", "61 6C 69 73 1 2 C0 FF 3A"},
        {"not hex", "/old/place.xml", "zz 1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        ui.messages.clear();
        const QString file = WriteDocument(QString("Kept%1.velmora").arg(n++), kCurrent,
                                           "<RBXMLProjectPath>" + c.path + "</RBXMLProjectPath><RBXMLProjectLocation>" +
                                               c.location + "</RBXMLProjectLocation>");
        win_main* w = Open(file);
        ASSERT_NE(w, nullptr) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        // The message names the stored path, not what the record pointed at.
        EXPECT_THAT(ui.messages[0], StartsWith(std::string(kCannotOpen) + "\n" + c.path + ": ")) << c.what;
        EXPECT_EQ(w->GetProjectFile(), "") << c.what;
        EXPECT_EQ(w->st_path()->text().toStdString(), c.path) << c.what;

        // A save must write the path and the record back exactly as read, even a record that was
        // not valid hex, and still produce strict XML.
        w->FileSave();
        const std::string saved = ReadFile(file);
        EXPECT_EQ(velmora::testing::StrictXmlProblem(saved), "") << c.what;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(saved.c_str())) << c.what;
        pugi::xml_node root = doc.child("VelmoraData");
        EXPECT_EQ(std::string(root.child("RBXMLProjectPath").text().get()), c.path) << c.what;
        EXPECT_EQ(std::string(root.child("RBXMLProjectLocation").text().get()), c.location) << c.what;
        w->close();
    }
}

// A project path that is a pipe is never read: it is not found, as a
// missing project file is.
TEST_F(DocumentFileTest, AProjectThatIsAPipeIsNotFound) {
    // A pipe as project path would block a reader waiting for a writer. It must be reported at
    // once like a missing file, and the document stays open with empty lists.
    const QString pipe = Path("pipe.xml");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    win_main* w = Open(WriteDocument("Piped.velmora", kCurrent, ProjectElements(pipe)));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->IsClosed());
    EXPECT_EQ(ui.messages, (std::vector<std::string>{std::string(kCannotOpen) + "\n" + pipe.toStdString() +
                                                     ": not a regular file"}));
    EXPECT_EQ(w->lb_classes()->RowCount(), 0);
}

// A project file that cannot be used is reported with the file and the
// reason; the document stays open with its settings, a save keeps its saved
// order and ticks, and the load that succeeds puts them on the project's rows.
TEST_F(DocumentFileTest, ADocumentWhoseProjectCannotBeUsedStaysOpenWithItsSettings) {
    WriteFile("Templates/A.html", "a");
    WriteFile("Templates/B.html", "b");
    int n = 0;
    // Each listed case makes the project path unusable in its own way. Its message must hold the
    // case's sentence, the path and the case's reason.
    for (const auto& c : velmora::testing::kUnusableProjects) {
        SCOPED_TRACE(c.what);
        const QString project = Path(QString("project%1.xml").arg(n));
        velmora::testing::MakeUnusableProject(project, c.what);
        const QString file = WriteDocument(QString("Doc%1.velmora").arg(n++), kCurrent,
                                           ProjectElements(project) + "<Template>B.html</Template>" + kOrder);
        ui.messages.clear();
        // Exactly one new window must remain once pending deletions run, so a failed project does
        // not close the document.
        const int windows = app->WindowCount();
        win_main* w = Open(file);
        FlushDeletes();
        ASSERT_EQ(app->WindowCount(), windows + 1);
        EXPECT_EQ(w->GetFilePath(), file);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_THAT(ui.messages[0], StartsWith(std::string(c.sentence) + "\n" + project.toStdString() + ": "));
        EXPECT_THAT(ui.messages[0], HasSubstr(c.reason));
        EXPECT_EQ(w->st_path()->text(), project);
        EXPECT_EQ(w->st_path()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(w->lb_classes()->RowCount(), 0);
        // The saved template is still chosen while the project is unusable.
        EXPECT_EQ(w->pop_template()->currentText(), "B.html");

        w->FileSave();
        // With no project rows to fit to, a save writes the saved order back verbatim, Gone
        // included.
        EXPECT_EQ(SavedEntries(file, "ClassOrder"), (QStringList{"Two+", "Gone+", "One"}));

        // The path may hold a file or a folder, so both are removed before a real project is
        // written in its place.
        QFile::remove(project);
        QDir().rmdir(project);
        WriteProject(QFileInfo(project).fileName(), {"One", "Two", "Three"});
        // When the record found no file, no project path is set and a reload has nothing to load,
        // so the file is chosen again.
        if (w->GetProjectFile().isEmpty()) {
            // A record that finds a pipe finds no file: the user chooses the file again.
            ui.AnswerOpenFile(project);
            w->OptionsSelectRBProjectXMLFile();
        } else {
            w->OptionsReloadRBProjectXMLFile();
        }
        // Now fitted to the project: Gone is dropped, the saved ticks stay, and Three is appended.
        EXPECT_EQ(Rows(w->lb_classes()), (QStringList{"Two+", "One", "Three"}));
        w->FileSave();
        EXPECT_EQ(SavedEntries(file, "ClassOrder"), (QStringList{"Two+", "One", "Three"}));
        w->close();
    }
}

// While the document's project is not found, its saved order, ticks and
// include rows stay as they were saved, also through a save, until a project
// is chosen.
TEST_F(DocumentFileTest, SavedOrderWaitsForTheMovedProject) {
    // The project is missing and the document carries saved class, menu and include orders.
    const QString file = WriteDocument(
        "Moved.velmora", kCurrent,
        "<RBXMLProjectPath>/old/place.xml</RBXMLProjectPath><RBXMLProjectLocation>" +
            Probe::StringToHex("/old/place.xml") + "</RBXMLProjectLocation>" + kOrder +
            "<MenuOrder><Menu><Name>Bar</Name><Checked>1</Checked></Menu></MenuOrder>"
            "<IncludesOrder><Include><Name>Events</Name><AccessScope></AccessScope><Checked>0</Checked></Include>"
            "</IncludesOrder>");
    win_main* w = Open(file);
    ASSERT_NE(w, nullptr);
    // A save before any project loads keeps all three orders as read.
    w->FileSave();
    EXPECT_EQ(SavedEntries(file, "ClassOrder"), (QStringList{"Two+", "Gone+", "One"}));
    EXPECT_EQ(SavedEntries(file, "MenuOrder"), (QStringList{"Bar+"}));
    EXPECT_TRUE(SavedEntries(file, "IncludesOrder").contains("Events"));

    // Choosing a project fits the class order to its rows. Its menu order becomes empty, since Bar
    // is not among the project's rows, while the include rows are still saved.
    ui.AnswerOpenFile(WriteProject("Found.xml", {"One", "Two", "Three"}));
    w->OptionsSelectRBProjectXMLFile();
    EXPECT_EQ(Rows(w->lb_classes()), (QStringList{"Two+", "One", "Three"}));
    w->FileSave();
    EXPECT_EQ(SavedEntries(file, "ClassOrder"), (QStringList{"Two+", "One", "Three"}));
    EXPECT_EQ(SavedEntries(file, "MenuOrder"), QStringList());
    EXPECT_TRUE(SavedEntries(file, "IncludesOrder").contains("Events"));
}

// Values saved with one extra level of escaping. Only versions 1.0 and 1.1 are unescaped one more
// time; 0.9, 1.2, 2.0 and a document with no version read the text once.
TEST_F(DocumentFileTest, OldDocumentsHaveTheirVariableValuesUnescapedOnce) {
    const std::string vars =
        "<UserVars><Var><Name>V</Name><Value>&amp;lt;b&amp;gt;</Value></Var>"
        "<Var><Name>V</Name><Value>later &amp;lt;</Value></Var>"
        "<Var><Name>W</Name><Value>w</Value></Var></UserVars>";
    struct Case {
        const char* version;
        const char* value;
    };
    const Case cases[] = {
        {"vMajor=\"1\" vMinor=\"1\"", "later <"},
        {"vMajor=\"1\" vMinor=\"0\"", "later <"},
        {"vMajor=\"1\" vMinor=\"2\"", "later &lt;"},
        {"vMajor=\"2\" vMinor=\"0\"", "later &lt;"},
        {"vMajor=\"0\" vMinor=\"9\"", "later &lt;"},
        {"", "later &lt;"},
    };
    int n = 0;
    for (const auto& c : cases) {
        win_main* w = Open(WriteDocument(QString("Old%1.velmora").arg(n++), c.version, vars));
        ASSERT_NE(w, nullptr);
        // A name held twice is one variable, with the later value.
        EXPECT_EQ(Rows(w->lb_vars()), (QStringList{"V", "W"})) << c.version;
        EXPECT_EQ(w->GetVars().Value("V"), c.value) << c.version;
    }
}

TEST_F(DocumentFileTest, TheDeclaredEncodingOfADocumentIsHonoured) {
    // The declared single-byte encoding is converted, so the value is held as its UTF-8 bytes.
    win_main* w = Open(WriteFile("Latin.velmora", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<VelmoraData " +
                                                      std::string(kCurrent) +
                                                      "><UserVars><Var><Name>V</Name><Value>Caf\xE9\x80</Value></Var>"
                                                      "</UserVars></VelmoraData>\n"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetVars().Value("V"), "Caf\xC3\xA9\xE2\x82\xAC");

    // A byte-order mark wins over the declaration, even over a name that no converter knows.
    w = Open(WriteFile("Marked.velmora", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"x-none\"?>\n<VelmoraData " +
                                             std::string(kCurrent) +
                                             "><UserVars><Var><Name>V</Name><Value>Caf\xC3\xA9</Value></Var>"
                                             "</UserVars></VelmoraData>\n"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetVars().Value("V"), "Caf\xC3\xA9");
}

// The version attributes read as 2.1b3, newer than 2.0.
TEST_F(DocumentFileTest, NewerDocumentAsksBeforeOpening) {
    const QString file = WriteDocument("Newer.velmora",
                                       "vMajor=\"2\" vMinor=\"1\" vBug=\"0\" vStage=\"2\" vNonRelease=\"3\"",
                                       "<SpecialMarker>%</SpecialMarker>");
    // Cancelling the question leaves no window, asks nothing more, and shows no message.
    ui.AnswerDialog(DialogButton::Cancel);
    app->OpenDocument(file);
    FlushDeletes();
    EXPECT_EQ(app->WindowCount(), 0);
    ASSERT_EQ(ui.dialogs.size(), 1u);  // no save question follows
    const auto& q = ui.dialogs[0];
    // The question names the newer version in its text form.
    EXPECT_EQ(q.message, "File was created from a newer version of Velmora (2.1b3).\nDo you want to try and open it anyway?");
    EXPECT_EQ(q.explanation, "You risk losing data if you do so!");
    EXPECT_EQ(q.actionCaption, "Open");
    EXPECT_EQ(q.cancelCaption, "Cancel");
    EXPECT_FALSE(q.alternateVisible);
    EXPECT_EQ(q.defaultButton, DialogButton::Cancel);
    EXPECT_TRUE(ui.messages.empty());

    // Choosing Open reads the document despite its version, and its title is the file name without
    // extension.
    ui.AnswerDialog(DialogButton::Action);
    win_main* w = Open(file);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ef_marker()->text(), "%");
    EXPECT_EQ(w->TrueTitle(), "Newer");
}

TEST_F(DocumentFileTest, DamagedDocumentsCloseTheirWindow) {
    struct Case {
        const char* name;
        std::string text;
    };
    // A wrong root, an unclosed element, an empty file, binary bytes, an unknown declared
    // encoding, and a character reference too large for any character.
    const Case cases[] = {
        {"WrongRoot.velmora", "<?xml version=\"1.0\"?><Other><SpecialMarker>x</SpecialMarker></Other>"},
        {"Broken.velmora", "<VelmoraData><SpecialMarker>x</VelmoraData>"},
        {"Empty.velmora", ""},
        {"Binary.velmora", std::string("\x00\xff\xfe<", 4)},
        {"Unknown.velmora", "<?xml version=\"1.0\" encoding=\"x-none\"?><VelmoraData></VelmoraData>"},
        {"BadReference.velmora", "<VelmoraData><SpecialMarker>x&#4294967296;y</SpecialMarker></VelmoraData>"},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        app->OpenDocument(WriteFile(c.name, c.text));
        FlushDeletes();
        // Every damaged case leaves no window, exactly one message and no dialog.
        EXPECT_EQ(app->WindowCount(), 0) << c.name;
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].rfind("Bad Saved Velmora file contents.", 0), 0u) << c.name;
        // Named, so that among several files handed over the one that failed is known.
        EXPECT_NE(ui.messages[0].find(Path(c.name).toStdString()), std::string::npos) << ui.messages[0];
        EXPECT_TRUE(ui.dialogs.empty()) << c.name;
    }
}

// A path handed over that is no regular file (a folder, a pipe, a device)
// is reported, never waited on, and leaves no empty window.
TEST_F(DocumentFileTest, ADocumentPathThatIsNoRegularFileClosesItsWindow) {
    // A folder, a pipe, and a link to a device that would never end if read.
    QDir(dir.path()).mkdir("Folder.velmora");
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("Pipe.velmora")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", Path("Device.velmora")));
    const std::pair<const char*, const char*> cases[] = {{"Folder.velmora", "Is a directory"},
                                                         {"Pipe.velmora", "not a regular file"},
                                                         {"Device.velmora", "not a regular file"}};
    for (const auto& [name, reason] : cases) {
        ui.messages.clear();
        app->OpenDocument(Path(name));
        FlushDeletes();
        // The message gives the path and the reason, and no window remains.
        EXPECT_EQ(ui.messages, (std::vector<std::string>{"Problem loading from file.\n" + Path(name).toStdString() +
                                                         ": " + reason}))
            << name;
        EXPECT_EQ(app->WindowCount(), 0) << name;
    }
}

}  // namespace
