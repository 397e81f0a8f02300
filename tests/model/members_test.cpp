/*
 * Builds single members from inline XML and checks each part the model reads from them. MakeMember
 * takes the member's node, the container in which its notes are sought, the marker, and an
 * optional owner. The owner changes only how the access scope is worded. The parts checked are
 * scope from flags, comment lines, encodings, note matching, note line trimming, function text for
 * overloads, constant types, property declarations, and menu item text and nesting. Container
 * keeps the parsed document in doc_, and Parts sets the line ends that GetInfo appends after each
 * note or comment line.
 */
#include "model/rbProject.h"
#include "model/tolv_XML.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

using velmora::testing::ModelTest;
using velmora::testing::ParseXml;

namespace {

const std::string kMarker = "']";

class MembersTest : public ModelTest {
protected:
    // Parses the XML and answers its root element, which serves as container.
    pugi::xml_node Container(const std::string& xml) {
        doc_ = ParseXml(xml);
        return doc_->document_element();
    }
    template <class T>
    std::shared_ptr<T> First(pugi::xml_node container, const char* childName, const rbpElement* owner = nullptr) {
        // Builds the member from the container's first child with that name, so the container also
        // serves as the place its notes are sought.
        return MakeMember<T>(container.child(childName), container, kMarker, owner);
    }
    // Each line that GetInfo joins is followed by the matching line end: noteEnd for NOTES,
    // commentEnd for COMMENTS.
    PartsControl Parts(const std::string& noteEnd, const std::string& commentEnd) {
        PartsControl pc;
        pc.SetNoteLineEnd(noteEnd);
        pc.SetCommentLineEnd(commentEnd);
        return pc;
    }

    std::unique_ptr<pugi::xml_document> doc_;
    // Default-built owners, used only so the member can tell a module owner from a class owner.
    rbModule module_;
    rbClass class_;
};

}  // namespace

TEST_F(MembersTest, AccessScopeFromItemFlagsAndItsTextByOwner) {
    // From these cases, flags with 32 give scope 2, otherwise flags with 1 give 1, and anything
    // else, empty or missing gives 0. Scope 2 reads Private everywhere. Scope 1 reads Public in a
    // module and Protected in a class. Scope 0 reads Global in a module and Public in a class.
    // With no owner, the text reads as in a class.
    struct Case { const char* flags; int scope; const char* inModule; const char* inClass; };
    const Case cases[] = {
        {"<ItemFlags>33</ItemFlags>", 2, "Private", "Private"},
        {"<ItemFlags>32</ItemFlags>", 2, "Private", "Private"},
        {"<ItemFlags>1</ItemFlags>", 1, "Public", "Protected"},
        {"<ItemFlags>2</ItemFlags>", 0, "Global", "Public"},
        {"<ItemFlags>16</ItemFlags>", 0, "Global", "Public"},
        {"<ItemFlags></ItemFlags>", 0, "Global", "Public"},
        {"", 0, "Global", "Public"},
    };
    const PartsControl pc;
    for (const auto& c : cases) {
        // Each case reparses its own XML and builds three members from the same node.
        auto container = Container(std::string("<R><MenuHandler>") + c.flags + "</MenuHandler></R>");
        auto inModule = First<rbMenuHandler>(container, "MenuHandler", &module_);
        auto inClass = First<rbMenuHandler>(container, "MenuHandler", &class_);
        auto unowned = First<rbMenuHandler>(container, "MenuHandler");
        EXPECT_EQ(inModule->GetAccessScope(), c.scope) << c.flags;
        EXPECT_EQ(inModule->GetInfo("ACCESSSCOPE", pc), c.inModule) << c.flags;
        EXPECT_EQ(inClass->GetInfo("ACCESSSCOPE", pc), c.inClass) << c.flags;
        EXPECT_EQ(unowned->GetInfo("ACCESSSCOPE", pc), c.inClass) << c.flags;
    }
}

TEST_F(MembersTest, CommentLinesStartWithTheMarker) {
    // Only lines that start with the marker in the first column count: "Sub Run()", the indented
    // line and a bare "'" are skipped. The marker and the one character after it are dropped,
    // whatever that character is. So "']x" and "']" give empty lines, and "']  two blanks" keeps
    // one blank.
    auto container = Container(
        "<R><Method><ItemName>Run</ItemName><ItemSource>"
        "<SourceLine>Sub Run()</SourceLine>"
        "<SourceLine>'] Runs the job.</SourceLine>"
        "<SourceLine>']</SourceLine>"
        "<SourceLine>']x</SourceLine>"
        "<SourceLine>  '] indented</SourceLine>"
        "<SourceLine>'</SourceLine>"
        "<SourceLine>']  two blanks</SourceLine>"
        "<SourceLine><Hex>275D20686578</Hex></SourceLine>"
        "</ItemSource></Method><Method><ItemName>Bare</ItemName></Method></R>");
    auto method = First<rbMethod>(container, "Method", &class_);
    const std::vector<std::string> expected = {"Runs the job.", "", "", " two blanks", "hex"};
    ASSERT_EQ(method->CountCommentLines(), 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(method->GetCommentLine(i), expected[i - 1]);
    // Indexes outside 1 to 5 give an empty string.
    EXPECT_EQ(method->GetCommentLine(0), "");
    EXPECT_EQ(method->GetCommentLine(6), "");
    EXPECT_TRUE(method->HasComments());
    EXPECT_TRUE(method->HasDocs());
    // Every line, the empty ones included, is followed by "<BR>".
    EXPECT_EQ(method->GetInfo("COMMENTS", Parts("", "<BR>")), "Runs the job.<BR><BR><BR> two blanks<BR>hex<BR>");

    // The last child is Bare, which has no ItemSource, so it has no comment lines and no
    // documentation.
    auto bare = MakeMember<rbMethod>(container.last_child(), container, kMarker, &class_);
    EXPECT_FALSE(bare->HasComments());
    EXPECT_FALSE(bare->HasDocs());
    EXPECT_EQ(bare->GetInfo("COMMENTS", Parts("", "<BR>")), "");
}

TEST_F(MembersTest, CommentLinesUseTheSourceEncodingOrElseTheMembers) {
    // E9 is e acute in Windows Latin-1 (1280); as UTF-8 it is no valid character.
    struct Case { const char* memberEncoding; const char* sourceEncoding; const char* line; };
    // An empty or missing source encoding falls back to the member's encoding. A numeric source
    // encoding overrides the member's. A non-numeric one counts as code 0 and leaves the bytes
    // unconverted, even though the member's encoding is 1280.
    const Case cases[] = {
        {"1280", "", "\xC3\xA9"},                     // no source encoding: the member's
        {"1280", "<TextEncoding></TextEncoding>", "\xC3\xA9"},
        {"134217984", "<TextEncoding>1280</TextEncoding>", "\xC3\xA9"},
        {"1280", "<TextEncoding>abc</TextEncoding>", "\xE9"},  // not numeric: code 0, unchanged
    };
    for (const auto& c : cases) {
        auto container = Container(std::string("<R><Constant><TextEncoding>") + c.memberEncoding +
                                   "</TextEncoding><ItemSource>" + c.sourceEncoding +
                                   "<SourceLine><Hex>275D20E9</Hex></SourceLine></ItemSource></Constant></R>");
        auto constant = First<rbConstant>(container, "Constant");
        EXPECT_EQ(constant->GetCommentLine(1), c.line) << c.memberEncoding << " " << c.sourceEncoding;
    }
}

TEST_F(MembersTest, MemberNotesMatchIgnoringCaseAndBlanks) {
    // Titles match after the "C:" prefix with case and blanks ignored: " c: K MAX " matches and
    // adds its two lines. "kMaxX" does not match. The sourceless note adds nothing. The tab after
    // the marker makes its note miss, so a tab is not treated as a blank.
    auto container = Container(
        "<R>"
        "<Constant><ItemName>kMax</ItemName><ItemDef>10</ItemDef></Constant>"
        "<Note><ItemName>'] C:kMax</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>one</NoteLine></ItemSource></Note>"
        "<Note><ItemName>'] c: K MAX </ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>two</NoteLine><NoteLine>2b</NoteLine></ItemSource></Note>"
        "<Note><ItemName>'] C:kMaxX</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>no</NoteLine></ItemSource></Note>"
        "<Note><ItemName>'] C:kMax</ItemName></Note>"
        "<Note><ItemName>']\tC:kMax</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>tab</NoteLine></ItemSource></Note>"
        "</R>");
    auto constant = First<rbConstant>(container, "Constant");
    EXPECT_TRUE(constant->HasNote());
    EXPECT_TRUE(constant->HasDocs());
    EXPECT_EQ(constant->CountNoteLines(), 1);  // the first note only
    EXPECT_EQ(constant->GetNoteLine(1), "one");
    EXPECT_EQ(constant->GetNoteLine(2), "");
    EXPECT_EQ(constant->GetInfo("NOTES", Parts("|", "")), "one|two|2b|");
    // VALUE reads the constant's ItemDef.
    EXPECT_EQ(constant->GetInfo("VALUE", Parts("|", "")), "10");
}

TEST_F(MembersTest, MemberNoteTitlesCompareByCaseFolding) {
    // Names and titles as bytes (Hex children, no conversion), so that text
    // that is not UTF-8 can be given too.
    struct Case { const char* name; const char* title; bool attached; };
    const Case cases[] = {
        {"CE9FCE94CE9FCEA3", "275D20433ACEBFCEB4CEBFCF82", true},    // ΟΔΟΣ and "'] C:οδος"
        {"CE9FCE94CE9FCEA3", "275D20433ACEBFCEB4CEBFCF83", true},    // ΟΔΟΣ and "'] C:οδοσ"
        {"53747261C39F65", "275D20433A5354524120535345", true},      // Straße and "'] C:STRA SSE"
        {"41E9", "275D20433A61E9", true},                            // A, byte E9: letters fold, the byte stays
        {"41E9", "275D20433A61C9", false},                           // bytes E9 and C9 differ
        {"CE9FCE94CE9FCEA3", "275D20433ACEBFCEB4CEBF", false},       // one letter short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Hex children give the name and the title as raw bytes, so the comparison sees exactly
        // the bytes in the table.
        auto container = Container(std::string("<R><Constant><ItemName><Hex>") + c.name +
                                   "</Hex></ItemName></Constant><Note><ItemName><Hex>" + c.title +
                                   "</Hex></ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>doc</NoteLine>"
                                   "</ItemSource></Note></R>");
        auto constant = First<rbConstant>(container, "Constant");
        EXPECT_EQ(constant->HasNote(), c.attached);
    }
}

TEST_F(MembersTest, NoteLinesSkipTheTitleAndALastEmptyLine) {
    struct Case { std::vector<std::string> lines; std::vector<std::string> kept; };
    // The first line is the title and is dropped. One trailing empty line is also dropped, but
    // only one, as the second case shows. A line holding a blank is not empty and stays. A title
    // alone, or no lines at all, leaves zero lines.
    const Case cases[] = {
        {{"Title", "first", "", "second", ""}, {"first", "", "second"}},
        {{"Title", "a", "", ""}, {"a", ""}},
        {{"Title", "a", " "}, {"a", " "}},
        {{"Title"}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::string xml = "<ItemSource>";
        for (const auto& line : c.lines) xml += "<NoteLine>" + line + "</NoteLine>";
        auto doc = ParseXml(xml + "</ItemSource>");
        auto note = rbNote::Make(doc->document_element());
        ASSERT_EQ(note->CountLines(), static_cast<int>(c.kept.size()));
        std::string text;
        for (int i = 1; i <= note->CountLines(); ++i) {
            EXPECT_EQ(note->GetLine(i), c.kept[i - 1]);
            text += c.kept[i - 1] + "<BR>";
        }
        // GetText joins the kept lines, each followed by the note line end.
        EXPECT_EQ(note->GetText(Parts("<BR>", "")), text);
    }
}

TEST_F(MembersTest, OverloadedMethodsFindTheirNotesByFullFunctionText) {
    // An overloaded method's note title is "M:" followed by its FUNC text: the name, the params in
    // parentheses, and " as " plus the ItemResult when there is one. The bare "M:Find" attaches to
    // neither Find. Open is not overloaded, so "M:Open" attaches by name alone.
    auto container = Container(
        "<R>"
        "<Method><ItemName>Find</ItemName><ItemParams>key As String</ItemParams><ItemResult>Integer</ItemResult></Method>"
        "<Method><ItemName>Find</ItemName><ItemParams>index As Integer</ItemParams></Method>"
        "<Method><ItemName>Open</ItemName><ItemParams>f As FolderItem</ItemParams></Method>"
        "<HookInstance><ItemName>Open</ItemName></HookInstance><HookInstance><ItemName>Open</ItemName></HookInstance>"
        "<Hook><ItemName>Changed</ItemName><ItemParams>v As Integer</ItemParams></Hook>"
        "<Note><ItemName>'] M:Find(key As String) as Integer</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>by key</NoteLine></ItemSource></Note>"
        "<Note><ItemName>'] M:Find(index As Integer)</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>by index</NoteLine></ItemSource></Note>"
        "<Note><ItemName>'] M:Find</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>plain</NoteLine></ItemSource></Note>"
        "<Note><ItemName>'] M:Open</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>opens</NoteLine></ItemSource></Note>"
        "<Note><ItemName>'] E:Open</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>event</NoteLine></ItemSource></Note>"
        "<Note><ItemName>'] NE:Changed</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>new event</NoteLine></ItemSource></Note>"
        "</R>");
    const PartsControl pc;
    auto methods = tolv_XML::Matches(container, "Method");
    auto byKey = MakeMember<rbMethod>(methods[0], container, kMarker, &class_);
    auto byIndex = MakeMember<rbMethod>(methods[1], container, kMarker, &class_);
    auto open = MakeMember<rbMethod>(methods[2], container, kMarker, &class_);
    EXPECT_EQ(byKey->GetNoteLine(1), "by key");
    EXPECT_EQ(byKey->CountNoteLines(), 1);
    EXPECT_EQ(byIndex->GetNoteLine(1), "by index");
    EXPECT_EQ(open->GetNoteLine(1), "opens");
    EXPECT_EQ(byKey->GetInfo("FUNC", pc), "Find(key As String) as Integer");
    EXPECT_EQ(byIndex->GetInfo("FUNC", pc), "Find(index As Integer)");
    EXPECT_EQ(byIndex->GetInfo("PARAMS", pc), "index As Integer");
    // Without an ItemResult, RETURNTYPE is empty; TYPE and VALUE are empty for methods.
    EXPECT_EQ(byIndex->GetInfo("RETURNTYPE", pc), "");
    EXPECT_EQ(byKey->GetInfo("TYPE", pc), "");
    EXPECT_EQ(byKey->GetInfo("VALUE", pc), "");

    // Events and new events are never overloads.
    auto event = First<rbEvent>(container, "HookInstance", &class_);
    auto newEvent = First<rbNewEvent>(container, "Hook", &class_);
    EXPECT_EQ(event->GetNoteLine(1), "event");
    EXPECT_EQ(newEvent->GetNoteLine(1), "new event");
    // A new event's FUNC includes its params, as a method's does.
    EXPECT_EQ(newEvent->GetInfo("FUNC", pc), "Changed(v As Integer)");
}

TEST_F(MembersTest, MethodsWithoutNameAreOverloadsOfTheEmptyName) {
    // Both methods have the empty name, so they are overloads and need their full function text.
    // "M:(b)" matches the second method only.
    auto container = Container(
        "<R><Method><ItemParams>a</ItemParams></Method><Method><ItemParams>b</ItemParams></Method>"
        "<Note><ItemName>'] M:(b)</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>b</NoteLine></ItemSource></Note></R>");
    auto methods = tolv_XML::Matches(container, "Method");
    EXPECT_FALSE(MakeMember<rbMethod>(methods[0], container, kMarker, &class_)->HasNote());
    EXPECT_TRUE(MakeMember<rbMethod>(methods[1], container, kMarker, &class_)->HasNote());
}

TEST_F(MembersTest, ConstantTypeCodes) {
    struct Case { const char* itemType; const char* type; };
    // Codes 0 to 4 map to type names. 7, -1, empty and missing give "". The non-numeric "abc"
    // reads as 0, so String. A Hex child gives "".
    const Case cases[] = {
        {"<ItemType>0</ItemType>", "String"},   {"<ItemType>1</ItemType>", "Integer"},
        {"<ItemType>2</ItemType>", "Double"},   {"<ItemType>3</ItemType>", "Boolean"},
        {"<ItemType>4</ItemType>", "Color"},    {"<ItemType>7</ItemType>", ""},
        {"<ItemType>-1</ItemType>", ""},        {"<ItemType>abc</ItemType>", "String"},
        {"<ItemType></ItemType>", ""},          {"", ""},
        {"<ItemType><Hex>33</Hex></ItemType>", ""},
    };
    const PartsControl pc;
    for (const auto& c : cases) {
        auto container = Container(std::string("<R><Constant><ItemName>k</ItemName>") + c.itemType + "</Constant></R>");
        EXPECT_EQ(First<rbConstant>(container, "Constant")->GetInfo("TYPE", pc), c.type) << c.itemType;
    }
}

TEST_F(MembersTest, PropertyDeclarationWordsAndFlags) {
    struct Case { const char* xml; const char* name; const char* type; const char* fulltext; int scope; };
    // Words are split at each blank: the first is the name and the third is the type, so a double
    // blank makes "As" the type, and "= 5" is ignored. ItemDeclaration wins over the element's own
    // text. Text that follows a child element gives an empty name and type. FULLTEXT is the name,
    // " as " and the type. A numeric Flags attribute, "0" included, wins over ItemFlags; a blank
    // one falls back to ItemFlags.
    const Case cases[] = {
        {"<Property>Count As Integer</Property>", "Count", "Integer", "Count as Integer", 0},
        {"<Property>Count</Property>", "Count", "", "Count as ", 0},
        {"<Property>Count  As Integer</Property>", "Count", "As", "Count as As", 0},
        {"<Property>a As Integer = 5</Property>", "a", "Integer", "a as Integer", 0},
        {"<Property>Own As Text<ItemDeclaration>Decl As Double</ItemDeclaration></Property>", "Decl", "Double",
         "Decl as Double", 0},
        {"<Property><ItemName>x</ItemName>x As Integer</Property>", "", "", " as ", 0},
        {"<Property><ItemDeclaration><Hex>6E20417320537472696E67</Hex></ItemDeclaration></Property>", "n", "String",
         "n as String", 0},
        {"<Property Flags=\"33\">p As Integer</Property>", "p", "Integer", "p as Integer", 2},
        {"<Property Flags=\"1\">p As Integer</Property>", "p", "Integer", "p as Integer", 1},
        {"<Property Flags=\"0\">p As Integer<ItemFlags>33</ItemFlags></Property>", "p", "Integer", "p as Integer", 0},
        {"<Property Flags=\"  \">p As Integer<ItemFlags>33</ItemFlags></Property>", "p", "Integer", "p as Integer", 2},
        {"<Property>p As Integer<ItemFlags>1</ItemFlags></Property>", "p", "Integer", "p as Integer", 1},
    };
    const PartsControl pc;
    for (const auto& c : cases) {
        auto container = Container(std::string("<R>") + c.xml + "</R>");
        auto property = First<rbProperty>(container, "Property", &class_);
        EXPECT_EQ(property->GetName(), c.name) << c.xml;
        EXPECT_EQ(property->GetInfo("TYPE", pc), c.type) << c.xml;
        EXPECT_EQ(property->GetInfo("FULLTEXT", pc), c.fulltext) << c.xml;
        EXPECT_EQ(property->GetAccessScope(), c.scope) << c.xml;
    }
}

TEST_F(MembersTest, PropertyNotesUseTheirName) {
    auto container = Container(
        "<R><Property><ItemDeclaration>Count As Integer</ItemDeclaration></Property>"
        "<Note><ItemName>'] P:Count</ItemName><ItemSource><NoteLine>t</NoteLine><NoteLine>How many.</NoteLine></ItemSource></Note></R>");
    // The property's note title is "P:" followed by the name taken from its declaration.
    EXPECT_EQ(First<rbProperty>(container, "Property")->GetInfo("NOTES", Parts("/", "")), "How many./");
}

TEST_F(MembersTest, MenuItemTextsAndKeys) {
    struct Case { const char* text; const char* noAmp; };
    // From these cases, a leading ampersand is dropped and any later one stays: "Save &As" is
    // unchanged, and "&&x" becomes "&x".
    const Case cases[] = {{"&amp;File", "File"}, {"Save &amp;As", "Save &As"}, {"Open", "Open"},
                          {"&amp;&amp;x", "&x"}, {"", ""}};
    const PartsControl pc;
    for (const auto& c : cases) {
        auto container = Container(std::string("<R><MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>m</ItemName><ItemText>") +
                                   c.text + "</ItemText><ItemHelp>help</ItemHelp></MenuItem></R>");
        auto item = First<rbMenuItem>(container, "MenuItem");
        EXPECT_EQ(item->GetInfo("ITEMTEXTNOAMP", pc), c.noAmp) << c.text;
        EXPECT_EQ(item->GetInfo("ITEMHELP", pc), "help");
        EXPECT_EQ(item->GetInfo("NAME", pc), "m");
        EXPECT_EQ(item->GetInfo("NOTES", pc), "");
        EXPECT_EQ(item->GetInfo("TYPE", pc), "");
    }
}

TEST_F(MembersTest, NestedMenuItemsAndTheirDocumentation) {
    // As in a menu, only children whose ItemSpecialMenu is 0 are read, so Special and NoMark are
    // dropped and two "Same" items remain. Only the first Same is documented, through the ItemHelp
    // of Deepest two levels below it.
    auto container = Container(
        "<R><MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>Top</ItemName>"
        "  <MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>Same</ItemName>"
        "    <MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>Deep</ItemName>"
        "      <MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>Deepest</ItemName><ItemHelp>h</ItemHelp></MenuItem>"
        "    </MenuItem>"
        "  </MenuItem>"
        "  <MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemName>Same</ItemName></MenuItem>"
        "  <MenuItem><ItemSpecialMenu>1</ItemSpecialMenu><ItemName>Special</ItemName></MenuItem>"
        "  <MenuItem><ItemName>NoMark</ItemName><MenuItem><ItemSpecialMenu>0</ItemSpecialMenu></MenuItem></MenuItem>"
        "</MenuItem></R>");
    const PartsControl pc;
    auto top = First<rbMenuItem>(container, "MenuItem", &module_);
    ASSERT_EQ(top->CountMenuItems(false), 2);
    EXPECT_EQ(top->CountMenuItems(true), 1);
    EXPECT_EQ(top->GetMenuItem(1)->GetName(), "Same");
    EXPECT_EQ(top->GetMenuItem(2)->GetName(), "Same");
    EXPECT_EQ(top->GetMenuItem(3), nullptr);
    EXPECT_TRUE(top->HasDocs());  // through the item three levels down
    EXPECT_FALSE(top->GetMenuItem(2)->HasDocs());
    // A nested item has no owner: scope 0 reads "Public" even below a module's menu.
    EXPECT_EQ(top->GetMenuItem(1)->GetInfo("ACCESSSCOPE", pc), "Public");
    // Scope 0 under a module owner reads Global.
    EXPECT_EQ(top->GetInfo("ACCESSSCOPE", pc), "Global");
    // Other members have no nested items.
    auto constant = MakeMember<rbConstant>(container.child("MenuItem"), container, kMarker, nullptr);
    EXPECT_EQ(constant->CountMenuItems(false), 0);
    EXPECT_EQ(constant->GetMenuItem(1), nullptr);
}

TEST_F(MembersTest, VeryDeepSubmenusStopAtTheDepthBound) {
    // Every level carries ItemSpecialMenu 0 and ItemHelp, so nesting alone limits what is read.
    const int levels = 5000;
    std::string xml = "<R>";
    for (int i = 0; i < levels; ++i) xml += "<MenuItem><ItemSpecialMenu>0</ItemSpecialMenu><ItemHelp>h</ItemHelp>";
    for (int i = 0; i < levels; ++i) xml += "</MenuItem>";
    auto container = Container(xml + "</R>");
    auto item = First<rbMenuItem>(container, "MenuItem");
    int depth = 1;
    // Walks down the first-child chain and counts each item until one has no children.
    for (auto at = item; at->CountMenuItems(false) > 0; at = at->GetMenuItem(1)) ++depth;
    // Reading stops kMaxDepth levels below the top item, so the chain holds kMaxDepth + 1 items.
    // The top still counts as documented through its own ItemHelp.
    EXPECT_EQ(depth, rbMenuItem::kMaxDepth + 1);
    EXPECT_TRUE(item->HasDocs());
}
