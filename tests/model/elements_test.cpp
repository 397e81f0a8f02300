/*
 * Builds single elements (classes, modules, interfaces, menus and windows) from inline XML and
 * checks how they order, count, filter and document their members. Read parses into doc_, the
 * fixture's document, and hands its root to MakeElement with the shared marker. Names calls a
 * 1-based getter through a member-function pointer to list member names in the order the element
 * gives them. Note builds a note whose first line is a title line, which the model skips, followed
 * by one content line. Notes attach to an element by a title made of the marker and the element's
 * name.
 */
#include "model/rbProject.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

using velmora::testing::ModelTest;
using velmora::testing::ParseXml;

namespace {

// Source lines and note titles that start with this marker count as documentation.
const std::string kMarker = "']";

std::string Note(const std::string& title, const std::string& line) {
    return "<Note><ItemName>" + title + "</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>" + line +
           "</NoteLine></ItemSource></Note>";
}

class ElementsTest : public ModelTest {
protected:
    template <class T>
    std::shared_ptr<T> Read(const std::string& xml) {
        // Each call replaces doc_, which frees the previously parsed document.
        doc_ = ParseXml(xml);
        return MakeElement<T>(doc_->document_element(), kMarker);
    }
    template <class E, class Getter>
    static std::vector<std::string> Names(const E& element, int count, Getter get) {
        std::vector<std::string> names;
        // (*element).*get invokes the getter on the pointed-to element for indexes 1 through
        // count.
        for (int i = 1; i <= count; ++i) names.push_back(((*element).*get)(i)->GetName());
        return names;
    }

    std::unique_ptr<pugi::xml_document> doc_;
    PartsControl pc_;
};

}  // namespace

// Members sort by case-folded name. The three "Open" overloads keep their document order at
// positions 3 to 5. "Open.1" comes after them, being longer with the same start. The two unnamed
// constants sort first as empty names.
TEST_F(ElementsTest, MembersAreOrderedByNameIgnoringCaseTiesInDocumentOrder) {
    auto element = Read<rbClass>(
        "<block><ObjName>Shape</ObjName>"
        "<Method><ItemName>Open</ItemName><ItemParams>1</ItemParams></Method>"
        "<Method><ItemName>close</ItemName></Method>"
        "<Method><ItemName>Open</ItemName><ItemParams>2</ItemParams></Method>"
        "<Method><ItemName>Open.1</ItemName></Method>"
        "<Method><ItemName>Open</ItemName><ItemParams>3</ItemParams></Method>"
        "<Method><ItemName>apply</ItemName></Method>"
        "<Property><ItemDeclaration>zeta As Integer</ItemDeclaration></Property>"
        "<Property><ItemDeclaration>Alpha As Integer</ItemDeclaration></Property>"
        "<Constant><ItemName>B</ItemName></Constant><Constant/><Constant/><Constant><ItemName>a</ItemName></Constant>"
        "<Constant><ItemName>Strast</ItemName></Constant><Constant><ItemName>Stra\xC3\x9F" "e</ItemName></Constant>"
        "</block>");
    ASSERT_EQ(element->CountMethods(false, -1), 6);
    EXPECT_EQ(Names(element, 6, &rbpElement::GetMethod),
              (std::vector<std::string>{"apply", "close", "Open", "Open", "Open", "Open.1"}));
    // Position 3 holds the first Open (params 1) and position 5 the third (params 3), which shows
    // that ties keep document order.
    EXPECT_EQ(element->GetMethod(3)->GetInfo("PARAMS", pc_), "1");
    EXPECT_EQ(element->GetMethod(5)->GetInfo("PARAMS", pc_), "3");
    EXPECT_EQ(Names(element, 2, &rbpElement::GetProperty), (std::vector<std::string>{"Alpha", "zeta"}));
    // Names compare case-folded: "Straße" as "strasse", before "strast".
    EXPECT_EQ(Names(element, 6, &rbpElement::GetConstant),
              (std::vector<std::string>{"", "", "a", "B", "Stra\xC3\x9F" "e", "Strast"}));
    // Index 0, an index past the count, and a kind with no members all give nullptr.
    EXPECT_EQ(element->GetMethod(0), nullptr);
    EXPECT_EQ(element->GetMethod(7), nullptr);
    EXPECT_EQ(element->GetEvent(1), nullptr);
}

TEST_F(ElementsTest, CountsFilterByDocumentationAndScope) {
    auto element = Read<rbModule>(
        "<block><ObjName>Util</ObjName>"
        "<Constant><ItemName>a</ItemName><ItemFlags>0</ItemFlags><ItemSource><SourceLine>'] doc</SourceLine></ItemSource></Constant>"
        "<Constant><ItemName>b</ItemName><ItemFlags>33</ItemFlags></Constant>"
        "<Constant><ItemName>c</ItemName><ItemFlags>32</ItemFlags><ItemSource><SourceLine>'] doc</SourceLine></ItemSource></Constant>"
        "<Constant><ItemName>d</ItemName><ItemFlags>1</ItemFlags></Constant>"
        "<HookInstance><ItemName>e</ItemName></HookInstance>"
        "<Hook><ItemName>n</ItemName><ItemSource><SourceLine>'] doc</SourceLine></ItemSource></Hook>"
        "</block>");
    struct Case { bool docsOnly; int scope; int count; };
    // Constant a has flags 0, so scope 0, and is documented. b has 33, scope 2. c has 32, scope 2,
    // and is documented. d has 1, scope 1. So the docs-only filter gives 2 (a, c), scope 2 gives 2
    // (b, c), docs-only scope 2 gives 1 (c), and scope 3 matches none.
    const Case cases[] = {{false, -1, 4}, {true, -1, 2}, {false, 2, 2}, {true, 2, 1},
                          {false, 1, 1},  {false, 0, 1}, {false, 3, 0}, {true, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(element->CountConstants(c.docsOnly, c.scope), c.count) << c.docsOnly << c.scope;
    // A HookInstance counts as an event and a Hook as a new event. Only the Hook has a marked
    // line, so the docs-only counts are 0 events and 1 new event.
    EXPECT_EQ(element->CountEvents(false), 1);
    EXPECT_EQ(element->CountEvents(true), 0);
    EXPECT_EQ(element->CountNewEvents(true), 1);
    EXPECT_EQ(element->CountMenuItems(false), 0);
    // The type codes seen across these tests are class 1, interface 2, menu 3, module 4 and window
    // 5.
    EXPECT_EQ(element->GetType(), 4);
    EXPECT_TRUE(element->HasDocs());
    // Sorted, the constants are a, b, c, d. b has flags 33 and reads Private. d has flags 1 (scope
    // 1).
    EXPECT_EQ(element->GetConstant(2)->GetInfo("ACCESSSCOPE", pc_), "Private");
    EXPECT_EQ(element->GetConstant(4)->GetInfo("ACCESSSCOPE", pc_), "Public");  // protected in a module
}

// A note attaches only under a title of marker, one blank and the exact name. No blank, a trailing
// blank or a different case each fail. The matching note that has no source adds no lines.
TEST_F(ElementsTest, ElementNotesMatchTheTitleExactly) {
    auto element = Read<rbClass>("<block><ObjName>Shape</ObjName>" + Note("'] Shape", "first") +
                                 Note("']Shape", "no blank") + Note("'] Shape ", "blank after") +
                                 Note("'] shape", "case") + "<Note><ItemName>'] Shape</ItemName></Note>" +
                                 Note("'] Shape", "second") + "</block>");
    // The line end is set after Read, so it takes effect when GetInfo is called.
    pc_.SetNoteLineEnd("<BR>");
    EXPECT_TRUE(element->HasNote());
    EXPECT_TRUE(element->HasDocs());
    EXPECT_EQ(element->CountNoteLines(), 1);
    EXPECT_EQ(element->GetNoteLine(1), "first");
    EXPECT_EQ(element->GetNoteLine(2), "");
    // NOTES joins the lines of every matching note, each followed by the note line end.
    // CountNoteLines and GetNoteLine read only the first matching note.
    EXPECT_EQ(element->GetInfo("NOTES", pc_), "first<BR>second<BR>");
    EXPECT_EQ(element->GetInfo("NAME", pc_), "Shape");
    // A class without Superclass or Interfaces reads "None"; an unknown key such as OTHER gives
    // "".
    EXPECT_EQ(element->GetInfo("SUPERCLASS", pc_), "None");
    EXPECT_EQ(element->GetInfo("INTERFACES", pc_), "None");
    EXPECT_EQ(element->GetInfo("OTHER", pc_), "");
}

TEST_F(ElementsTest, UndocumentedElementAndEncodingFallback) {
    // The Hex child supplies the name as raw bytes. "abc" is not a number, so it counts as
    // encoding 0 and the bytes stay as given.
    auto element = Read<rbInterface>(
        "<block><TextEncoding>abc</TextEncoding><ObjName><Hex>E9</Hex></ObjName><Method><ItemName>m</ItemName></Method>"
        "<Superclass>X</Superclass></block>");
    EXPECT_EQ(element->GetName(), "\xE9");  // encoding 0: not converted
    EXPECT_FALSE(element->HasDocs());
    EXPECT_FALSE(element->HasNote());
    EXPECT_EQ(element->GetInfo("NOTES", pc_), "");
    EXPECT_EQ(element->GetNoteLine(1), "");
    EXPECT_EQ(element->GetInfo("SUPERCLASS", pc_), "");  // only classes and windows know it
    EXPECT_EQ(element->GetType(), 2);
}

TEST_F(ElementsTest, ClassReadsSuperclassAndInterfacesInItsEncoding) {
    // With encoding 1280, the name and the interfaces are converted to UTF-8.
    auto element = Read<rbClass>(
        "<block><TextEncoding>1280</TextEncoding><ObjName>Caf<Hex>436166E9</Hex></ObjName>"
        "<Superclass>Base</Superclass><Interfaces><Hex>49E9</Hex></Interfaces>"
        "<Property>Size As Integer<ItemSource><SourceLine>'] The size.</SourceLine></ItemSource></Property></block>");
    EXPECT_EQ(element->GetName(), "Caf\xC3\xA9");
    EXPECT_EQ(element->GetInfo("SUPERCLASS", pc_), "Base");
    EXPECT_EQ(element->GetSuperClass(), "Base");
    EXPECT_EQ(element->GetInfo("INTERFACES", pc_), "I\xC3\xA9");
    EXPECT_TRUE(element->HasDocs());  // its only documentation is one property
    EXPECT_EQ(element->GetType(), 1);
}

TEST_F(ElementsTest, MenuItemsKeepDocumentOrderAndDocumentTheMenu) {
    // Only items whose ItemSpecialMenu is 0 are read: Apple (1) and NoMark (no value) are dropped.
    // The rest keep document order, duplicate names included. Only the second Zed has ItemHelp,
    // and that alone documents the menu even though the menu has no note.
    auto menu = Read<rbMenu>(
        "<block><ObjName>MainMenu</ObjName>"
        "<MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>Zed</ItemName><ItemText>&amp;Zed</ItemText></MenuItem>"
        "<MenuItem><ItemSpecialMenu>1</ItemSpecialMenu><ItemName>Apple</ItemName></MenuItem>"
        "<MenuItem><ItemName>NoMark</ItemName></MenuItem>"
        "<MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>Zed</ItemName><ItemHelp>Quits.</ItemHelp></MenuItem>"
        "<MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>Alpha</ItemName></MenuItem>"
        "</block>");
    ASSERT_EQ(menu->CountMenuItems(false), 3);
    EXPECT_EQ(Names(menu, 3, &rbpElement::GetMenuItem), (std::vector<std::string>{"Zed", "Zed", "Alpha"}));
    EXPECT_EQ(menu->CountMenuItems(true), 1);
    // The ampersand in "&Zed" is removed.
    EXPECT_EQ(menu->GetMenuItem(1)->GetInfo("ITEMTEXTNOAMP", pc_), "Zed");
    EXPECT_EQ(menu->GetMenuItem(1)->GetInfo("ACCESSSCOPE", pc_), "Public");
    EXPECT_TRUE(menu->HasDocs());
    EXPECT_FALSE(menu->HasNote());
    EXPECT_EQ(menu->GetType(), 3);
}

TEST_F(ElementsTest, WindowWithFormDefnReadsItsPartsThereAndTheBlockBeside) {
    // With a FormDefn, the superclass, note, events, menu handlers and properties are read inside
    // it. The Superclass beside it is ignored, but Interfaces and the Hook beside it are used. The
    // Hook inside ("NotRead") is not read. Methods from both places are merged, and the exact
    // repeat Shared(x) is kept once.
    auto window = Read<rbWindow>(
        "<block><ObjName>Main</ObjName><TextEncoding>1280</TextEncoding><Interfaces>Printable</Interfaces>"
        "<Superclass>Ignored</Superclass>"
        "<Hook><ItemName>Changed</ItemName></Hook>"
        "<Method><ItemName>Shared</ItemName><ItemParams>x</ItemParams></Method>"
        "<Method><ItemName>Beside</ItemName><ItemSource><SourceLine>'] beside</SourceLine></ItemSource></Method>"
        "<Property>Size As Integer</Property>"
        + Note("'] Main", "not here") + Note("'] M:Beside", "beside note") +
        "<FormDefn><Superclass><Hex>4469616C6F67E9</Hex></Superclass>"
        "<Method><ItemName>Shared</ItemName><ItemParams>x</ItemParams></Method>"
        "<Method><ItemName>Shared</ItemName><ItemParams>y</ItemParams></Method>"
        "<HookInstance><ItemName>Open</ItemName></HookInstance>"
        "<Hook><ItemName>NotRead</ItemName></Hook>"
        "<Property>Size As Integer</Property>"
        "<MenuHandler><ItemName>FileSave</ItemName></MenuHandler>"
        + Note("'] Main", "window note") + Note("'] M:Shared(y)", "overload") +
        "</FormDefn></block>");
    EXPECT_EQ(window->GetType(), 5);
    EXPECT_EQ(window->GetInfo("SUPERCLASS", pc_), "Dialog\xC3\xA9");
    EXPECT_EQ(window->GetInfo("INTERFACES", pc_), "Printable");
    // The window's note is taken from inside the FormDefn; the "not here" note beside it is not
    // used.
    EXPECT_EQ(window->GetNoteLine(1), "window note");
    EXPECT_EQ(window->CountNoteLines(), 1);
    EXPECT_EQ(window->CountNewEvents(false), 1);
    EXPECT_EQ(window->GetNewEvent(1)->GetName(), "Changed");
    EXPECT_EQ(window->CountEvents(false), 1);
    EXPECT_EQ(window->CountMenuHandlers(false), 1);
    EXPECT_EQ(window->CountProperties(false, -1), 1);  // the repeated property is read once
    ASSERT_EQ(window->CountMethods(false, -1), 3);     // Shared(x) twice is read once
    EXPECT_EQ(Names(window, 3, &rbpElement::GetMethod), (std::vector<std::string>{"Beside", "Shared", "Shared"}));
    // Beside, read from the block, finds its note in the block. Shared(y), third after sorting,
    // finds its overload note inside the FormDefn.
    EXPECT_EQ(window->GetMethod(1)->GetNoteLine(1), "beside note");  // sought in the window block
    EXPECT_EQ(window->GetMethod(1)->GetCommentLine(1), "beside");
    EXPECT_EQ(window->GetMethod(3)->GetNoteLine(1), "overload");
    // Scope 0 in a window reads Public, as it does in a class.
    EXPECT_EQ(window->GetMethod(1)->GetInfo("ACCESSSCOPE", pc_), "Public");
}

TEST_F(ElementsTest, WindowWithoutFormDefnReadsEverythingFromItsBlock) {
    // Without a FormDefn, the block supplies everything, the Superclass and the note included.
    auto window = Read<rbWindow>(
        "<block><ObjName>Log</ObjName><Superclass>Window</Superclass>"
        "<HookInstance><ItemName>Open</ItemName></HookInstance>"
        "<Method><ItemName>Clear</ItemName><ItemSource><SourceLine>'] Empties the log.</SourceLine></ItemSource></Method>"
        "<Property><ItemDeclaration>Lines As Integer</ItemDeclaration></Property>"
        "<Constant><ItemName>kMax</ItemName></Constant><MenuHandler><ItemName>EditClear</ItemName></MenuHandler>"
        + Note("'] Log", "log window") + "</block>");
    EXPECT_EQ(window->GetInfo("SUPERCLASS", pc_), "Window");
    EXPECT_EQ(window->GetNoteLine(1), "log window");
    EXPECT_EQ(window->CountEvents(false), 1);
    EXPECT_EQ(window->CountMethods(false, -1), 1);
    EXPECT_EQ(window->CountMethods(true, -1), 1);
    EXPECT_EQ(window->CountProperties(false, -1), 1);
    EXPECT_EQ(window->CountConstants(false, -1), 1);
    EXPECT_EQ(window->CountMenuHandlers(false), 1);
}
