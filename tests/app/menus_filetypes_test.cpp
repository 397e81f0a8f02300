// The menu bar's tree (names, captions, shortcuts, roles, automatic enabling)
// and the five file types with the dispatch tests of handed-over files.
#include "app/FileTypes.h"
#include "app/MacMenuBar.h"
#include "app/tolv_SerialDocApp.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QKeySequence>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

TEST(MenuBarTest, FiveMenusInOrderWithTheirCaptions) {
    MacMenuBar bar;
    const char* names[] = {"FileMenu", "EditMenu", "OptionsMenu", "WindowMenu", "HelpMenu"};
    // File and Edit carry an & mnemonic; the other three captions do not.
    const char* captions[] = {"&File", "&Edit", "Options", "Window", "Help"};
    ASSERT_EQ(bar.Menus().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Each menu's name is read from its menuAction.
        EXPECT_EQ(bar.Menus()[i]->menuAction()->objectName(), names[i]);
        EXPECT_EQ(bar.Menus()[i]->title(), captions[i]);
    }
}

TEST(MenuBarTest, ItemsInMenuOrder) {
    MacMenuBar bar;
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool autoEnable;
    };
    // One row per item in menu order: object name, caption ("-" marks a separator), shortcut
    // (empty for none) and whether the item is enabled automatically.
    const std::vector<std::vector<Item>> menus = {
        {{"FileNew", "New", "Ctrl+N", true},
         {"FileOpen", "Open", "Ctrl+O", false},
         {"FileClose", "Close", "Ctrl+W", true},
         {"FileSave", "Save", "Ctrl+S", true},
         {"FileSaveAs", "Save As...", "", true},
         {"FileQuit", "Quit", "Ctrl+Q", true}},
        {{"EditUndo", "Undo", "Ctrl+Z", false},
         {"UntitledMenu3", "-", "", false},
         {"EditCut", "Cut", "Ctrl+X", false},
         {"EditCopy", "Copy", "Ctrl+C", false},
         {"EditPaste", "Paste", "Ctrl+V", false},
         {"EditClear", "Clear", "", false},
         {"UntitledMenu2", "-", "", false},
         {"EditPreferences", "Preferences...", "", false}},
        {{"OptionsSelectRBProjectXMLFile", "Select RB XML Project File...", "", true},
         {"OptionsReloadRBProjectXMLFile", "Reload RB XML Project File", "", true},
         {"UntitledMenu1", "-", "", true},
         {"OptionsShowTemplatesFolder", "Show Templates Folder", "", true},
         {"UntitledMenu0", "-", "", true},
         {"OptionsAll", "All", "", true},
         {"OptionsSpecific", "Specific", "", true}},
        {{"WindowWindowItem", "WindowItem", "", true}},
        {{"HelpVelmoraHelp", "Velmora Help...", "Ctrl+?", true}, {"AppleAbout", "About Velmora...", "", true}},
    };
    for (std::size_t m = 0; m < menus.size(); ++m) {
        const auto actions = bar.Menus()[m]->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menus[m].size())) << m;
        for (std::size_t i = 0; i < menus[m].size(); ++i) {
            const Item& want = menus[m][i];
            const QAction* got = actions[static_cast<qsizetype>(i)];
            EXPECT_EQ(got->objectName(), want.name);
            if (QString(want.caption) == "-")
                EXPECT_TRUE(got->isSeparator()) << want.name;
            else
                EXPECT_EQ(got->text(), want.caption) << want.name;
            // An empty shortcut string gives an empty QKeySequence, so an item listed without one
            // must have none.
            EXPECT_EQ(got->shortcut(), QKeySequence(QString(want.shortcut))) << want.name;
            EXPECT_EQ(MacMenuBar::AutoEnable(got), want.autoEnable) << want.name;
        }
    }
}

TEST(MenuBarTest, SubmenusRolesAndLookupByName) {
    MacMenuBar bar;
    for (const char* sub : {"OptionsAll", "OptionsSpecific"}) {
        // FindItem also searches inside submenus. Both submenus hold the same three captions, and
        // their item names carry the submenu's prefix.
        QAction* item = bar.FindItem(sub);  // nested inside the Options menu
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->menu(), nullptr);
        QStringList captions;
        for (QAction* a : item->menu()->actions()) captions << a->text();
        EXPECT_EQ(captions, (QStringList{"Check All", "Check None", "Check Documented"}));
    }
    EXPECT_EQ(bar.FindItem("AllCheckDocumented")->text(), "Check Documented");
    EXPECT_EQ(bar.FindItem("SpecificCheckNone")->text(), "Check None");
    // These Qt menu roles let the platform move Quit, Preferences and About to its standard
    // places.
    EXPECT_EQ(bar.FindItem("FileQuit")->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.FindItem("EditPreferences")->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(bar.FindItem("AppleAbout")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar.FindItem("NoSuchItem"), nullptr);
    // Index 0 of the Window family is the same action that FindItem returns for the family's name.
    EXPECT_EQ(bar.WindowWindowItem(0), bar.FindItem("WindowWindowItem"));
}

TEST(MenuBarTest, WindowFamilyGrowsAndShrinks) {
    MacMenuBar bar;
    // Each added item takes the next index and the default caption WindowItem.
    QAction* second = bar.AddWindowWindowItem();
    QAction* third = bar.AddWindowWindowItem();
    EXPECT_EQ(MacMenuBar::Index(second), 1);
    EXPECT_EQ(bar.WindowWindowItem(2), third);
    EXPECT_EQ(third->text(), "WindowItem");
    EXPECT_EQ(bar.CountWindowWindowItems(), 3);

    std::vector<std::pair<QString, int>> chosen;
    // Triggering an item emits itemChosen with the family name and that item's index.
    QObject::connect(&bar, &MacMenuBar::itemChosen, [&](const QString& n, int i) { chosen.emplace_back(n, i); });
    third->trigger();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], std::make_pair(QString("WindowWindowItem"), 2));

    // Removing leaves only the first item.
    bar.RemoveWindowItemsAfterFirst();
    EXPECT_EQ(bar.CountWindowWindowItems(), 1);
}

TEST(FileTypesTest, DeclaredTypes) {
    // Initialize fills the list; the five types come in their declared order.
    velmora::FileTypes::Initialize();
    const auto& all = velmora::FileTypes::All();
    ASSERT_EQ(all.size(), 5u);
    const char* names[] = {"text", "xml", "text/html", "Velmora Document", "application/binary"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)].name, names[i]);
    EXPECT_EQ(velmora::pVelmoraDocument->macType, "Tzvm");
    EXPECT_EQ(velmora::pVelmoraDocument->macCreator, "Tzvm");
    // .htm is listed before .html.
    EXPECT_EQ(velmora::pTextHtml->ExtensionList(), (std::vector<std::string>{".htm", ".html"}));
    EXPECT_EQ(velmora::pText->macCreator, "R*ch");
}

TEST(FileTypesTest, TypeOfFileAndFilters) {
    velmora::FileTypes::Initialize();
    using velmora::FileTypes::TypeOfFile;
    // Endings match in exact case, and a file named only ".velmora" matches no type.
    EXPECT_EQ(TypeOfFile("/a/Project.xml"), "xml");
    EXPECT_EQ(TypeOfFile("/a/NOTES.XML"), "");  // letter case counts
    EXPECT_EQ(TypeOfFile("/a/Doc.velmora"), "Velmora Document");
    EXPECT_EQ(TypeOfFile("/a/out.htm"), "text/html");
    EXPECT_EQ(TypeOfFile("/a/.velmora"), "");
    EXPECT_EQ(TypeOfFile("/a/readme"), "");
    // A file without a declared ending answers "xml" when its contents are XML.
    QTemporaryDir dir;
    const QString xmlFile = dir.filePath("Project.xojo_xml_project");
    const QString textFile = dir.filePath("notes");
    for (auto [path, text] : {std::pair{xmlFile, "<?xml version=\"1.0\"?>\n<RBProject/>"}, {textFile, "plain text"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    EXPECT_EQ(TypeOfFile(xmlFile), "xml");
    EXPECT_EQ(TypeOfFile(textFile), "");
    // NameFilter joins the type names and all their extensions into one entry, followed by All
    // files.
    EXPECT_EQ(velmora::FileTypes::NameFilter("Velmora Document;xml"),
              "Velmora Document, xml (*.velmora *.xml *.xojo_xml_project);;All files (*)");
    EXPECT_EQ(velmora::FileTypes::DefaultSuffix("Velmora Document"), "velmora");
}

// ASCII text in UTF-16 or UTF-32, little- or big-endian.
std::string Wide(const std::string& ascii, int width, bool bigEndian) {
    // Each ASCII character becomes width bytes, placed in the first byte for little-endian and the
    // last for big-endian. For example, 'A' at width 2 big-endian gives 00 41.
    std::string out;
    for (char c : ascii) {
        std::string unit(static_cast<std::size_t>(width), '\0');
        unit[bigEndian ? unit.size() - 1 : 0] = c;
        out += unit;
    }
    return out;
}

TEST(FileTypesTest, XmlContentsAreRecognisedAfterAByteOrderMarkAndInWideEncodings) {
    velmora::FileTypes::Initialize();
    const std::string xml = "<?xml version=\"1.0\"?>\n<RBProject/>";
    const std::string text = "plain text, no markup";
    struct Case { const char* what; std::string bytes; bool isXml; };
    // Every file uses the .rbp ending, so only the contents decide. Text behind a mark, a mark
    // alone and an empty file must not count as XML.
    const Case cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + xml, true},
        {"UTF-16LE with a byte-order mark", "\xFF\xFE" + Wide(xml, 2, false), true},
        {"UTF-16BE with a byte-order mark", "\xFE\xFF" + Wide(xml, 2, true), true},
        {"UTF-32LE with a byte-order mark", std::string("\xFF\xFE\0\0", 4) + Wide(xml, 4, false), true},
        {"UTF-32BE with a byte-order mark", std::string("\0\0\xFE\xFF", 4) + Wide(xml, 4, true), true},
        {"UTF-16LE without a mark", Wide(xml, 2, false), true},
        {"UTF-16BE without a mark", Wide(xml, 2, true), true},
        {"text with a UTF-8 mark", "\xEF\xBB\xBF" + text, false},
        {"text with a UTF-16 mark", "\xFF\xFE" + Wide(text, 2, false), false},
        {"a mark alone", "\xEF\xBB\xBF", false},
        {"an empty file", "", false},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString("file%1.rbp").arg(n++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        f.close();
        EXPECT_EQ(velmora::FileTypes::TypeOfFile(path), c.isXml ? "xml" : "");
    }
}

// IsDocumentFile accepts the .velmora ending in exact case or the Velmora Document type.
// IsProjectFile accepts .xml in any case or the xml type.
TEST(FileTypesTest, HandedOverFileKinds) {
    struct Case {
        const char* name;
        const char* type;
        bool document;
        bool project;
    };
    const Case cases[] = {
        {"a.velmora", "", true, false},
        {"a.xml", "Velmora Document", true, true},  // the document test comes first
        {"NOTES.XML", "", false, true},
        {"notes.Xml", "text", false, true},
        {"project", "xml", false, true},
        {"A.VELMORA", "", false, false},  // ".velmora" keeps its case
        {"readme.txt", "text", false, false},
    };
    for (const auto& c : cases) {
        // A name can satisfy both tests, as a.xml does here.
        EXPECT_EQ(tolv_SerialDocApp::IsDocumentFile(c.name, c.type), c.document) << c.name;
        EXPECT_EQ(tolv_SerialDocApp::IsProjectFile(c.name, c.type), c.project) << c.name;
    }
}

}  // namespace
