// The XML form of a property list: the writer's exact layout, its loop
// guard, and the reader's leniency.
#include "plist/PropertyList.h"
#include "support/xml_check.h"

#include <gtest/gtest.h>

#include <string>

using velmora::plist::Date;

namespace {

// The fixed lines the writer puts before the root entries; together with kTail this is the whole
// output for an empty list.
const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n"
    "<dict>\n";
const std::string kTail = "</dict>\n</plist>";
// The line the writer puts in place of a value it has already written; it carries no indentation,
// whatever its depth.
const std::string kLoop = "<!--ERROR: A loop was detected and avoided in the plist structure!-->\n";

// A compact description of a value: strings quoted, containers bracketed.
std::string Describe(const PropertyPtr& v) {
    // A null item prints as "null", so an unexpected gap shows up in a failing comparison.
    if (!v) return "null";
    const std::string type = v->GetTypeAsString();
    // Containers are detected by dynamic_cast before plain values and are described recursively;
    // indices run from 1 to Count(), as in the list API.
    if (auto* a = dynamic_cast<tolv_ArrayProperty*>(v.get())) {
        std::string out = "[";
        for (int i = 1; i <= a->Count(); ++i) out += (i > 1 ? "," : "") + Describe(a->GetItem(i));
        return out + "]";
    }
    if (auto* d = dynamic_cast<tolv_DictProperty*>(v.get())) {
        std::string out = "{";
        for (int i = 1; i <= d->Count(); ++i) out += (i > 1 ? "," : "") + d->GetKey(i) + "=" + Describe(d->GetItem(i));
        return out + "}";
    }
    // Strings are quoted so that empty or whitespace-only strings stay visible. Booleans print
    // bare, and every other type prints as type:value.
    if (type == "string") return "'" + v->GetValueAsString() + "'";
    if (type == "boolean") return v->GetValueAsString();
    return type + ":" + v->GetValueAsString();
}

// Describes a whole list as key=description pairs in list order.
std::string Describe(const tolv_PropertyList& list) {
    std::string out;
    for (int i = 1; i <= list.Count(); ++i) out += (i > 1 ? "," : "") + list.GetKey(i) + "=" + Describe(list.GetItem(i));
    return out;
}

// Wraps a dict body in a minimal plist with no declaration or DOCTYPE; plistAttrs replaces the
// attributes of plist so that the envelope tests can vary them.
std::string Doc(const std::string& dictBody, const std::string& plistAttrs = "version=\"1.0\"") {
    return "<plist " + plistAttrs + "><dict>" + dictBody + "</dict></plist>";
}

}  // namespace

TEST(PlistWriter, EmptyListIsSixLines) {
    // With no entries, nothing stands between the open and close dict lines.
    EXPECT_EQ(tolv_PropertyList().GetXMLString(), kHead + kTail);
}

TEST(PlistWriter, EveryValueTypeInTheFixedLayout) {
    tolv_PropertyList list;
    // Entries are written in the order they were added, each key and each value on its own line
    // after one tab.
    list.Add("bool", true);
    list.Add("no", false);
    list.Add("int", -7);
    list.Add("real", 2.5);
    list.Add("str", "a & <b>");
    // The date is given as year, month, day, hour, minute and second. It is written in ISO form
    // with a trailing Z and read back as "2009-01-03 04:05:06".
    list.Add("date", std::make_shared<Date>(2009, 1, 3, 4, 5, 6));
    // With true, the text is taken as already encoded, so "QUJD" is stored and written as given.
    list.Add("data", PropertyPtr(std::make_shared<tolv_DataProperty>("QUJD", true)));
    auto array = std::make_shared<tolv_ArrayProperty>();
    array->Append("x");
    array->Append(1);
    list.Add("list", PropertyPtr(array));
    auto dict = std::make_shared<tolv_DictProperty>();
    dict->Add("inner", "y");
    // An empty key is still written, as an empty key element.
    dict->Add("", "empty key");
    list.Add("dict", PropertyPtr(dict));
    // An empty array is written as open and close tags on separate lines with nothing between
    // them.
    list.Add("empty", PropertyPtr(std::make_shared<tolv_ArrayProperty>()));
    list.Add("", "");

    const std::string expected = kHead +
                                 "\t<key>bool</key>\n\t<true/>\n"
                                 "\t<key>no</key>\n\t<false/>\n"
                                 "\t<key>int</key>\n\t<integer>-7</integer>\n"
                                 "\t<key>real</key>\n\t<real>2.5</real>\n"
                                 "\t<key>str</key>\n\t<string>a &amp; &lt;b&gt;</string>\n"
                                 "\t<key>date</key>\n\t<date>2009-01-03T04:05:06Z</date>\n"
                                 "\t<key>data</key>\n\t<data>\n\t\tQUJD\n\t</data>\n"
                                 "\t<key>list</key>\n\t<array>\n\t\t<string>x</string>\n\t\t<integer>1</integer>\n\t</array>\n"
                                 "\t<key>dict</key>\n\t<dict>\n\t\t<key>inner</key>\n\t\t<string>y</string>\n"
                                 "\t\t<key></key>\n\t\t<string>empty key</string>\n\t</dict>\n"
                                 "\t<key>empty</key>\n\t<array>\n\t</array>\n"
                                 "\t<key></key>\n\t<string></string>\n" +
                                 kTail;
    const std::string written = list.GetXMLString();
    EXPECT_EQ(written, expected);

    // Reading it back gives the same values, except the entries whose key is
    // empty: an empty key element has no child node and starts no entry.
    tolv_PropertyList back(written);
    // The data entry is shown by its stored text, and the inner dict loses its empty-key entry
    // just as the root list does.
    EXPECT_EQ(Describe(back),
              "bool=true,no=false,int=integer:-7,real=real:2.5,str='a & <b>',date=date:2009-01-03 04:05:06,"
              "data=data:QUJD,list=['x',integer:1],dict={inner='y'},empty=[]");
}

TEST(PlistWriter, DataIsCutIntoPiecesOfSixtyCountingTheEncoderBreaks) {
    // The data is wrapped in an array of the root so that it sits at depth 3. Only the
    // <data>...</data> slice is returned, and 7 is the length of "</data>".
    auto write = [](const std::string& data, bool encoded) {
        tolv_PropertyList list;
        auto array = std::make_shared<tolv_ArrayProperty>();
        array->Append(PropertyPtr(std::make_shared<tolv_DataProperty>(data, encoded)));
        list.Add("k", PropertyPtr(array));
        const std::string xml = list.GetXMLString();
        const auto start = xml.find("<data>");
        return xml.substr(start, xml.find("</data>") + 7 - start);
    };
    const std::string sixty(60, 'A');
    // Depth 3 (inside an array of the root): pieces get three tabs, the end tag two.
    EXPECT_EQ(write(sixty, true), "<data>\n\t\t\t" + sixty + "\n\t\t\t\n\t\t</data>");
    // Empty data still writes one empty piece line.
    EXPECT_EQ(write("", true), "<data>\n\t\t\t\n\t\t</data>");
    // 62 characters give one piece of 60 and one of 2.
    EXPECT_EQ(write(sixty + "BC", true), "<data>\n\t\t\t" + sixty + "\n\t\t\tBC\n\t\t</data>");

    // 60 raw bytes encode to 80 characters with a break after the 76th; the
    // break is one of the 60 characters of the second piece.
    const std::string raw(60, 'x');
    // 60 raw bytes are stored as 81 characters: 80 of encoding plus one line break.
    const std::string stored = tolv_DataProperty(raw, false).GetValueAsString();
    ASSERT_EQ(stored.size(), 81u);
    EXPECT_EQ(write(raw, false),
              "<data>\n\t\t\t" + stored.substr(0, 60) + "\n\t\t\t" + stored.substr(60) + "\n\t\t</data>");
    // The break is at index 76 of the stored text, which is index 16 of the second piece (60 +
    // 16).
    EXPECT_EQ(stored.substr(60).find('\n'), 16u);

    // The data slice is set into a hand-built plist; reading it must strip the tabs and line
    // breaks and decode the 60 raw bytes again.
    tolv_PropertyList back("<plist version='1.0'><dict><key>d</key>" + write(raw, false) + "</dict></plist>");
    auto* data = dynamic_cast<tolv_DataProperty*>(back.GetItem("d").get());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetDecodedValueAsString(), raw);
}

TEST(PlistWriter, LargeDataIsCutByCharactersAndReadsBack) {
    // A 1 MiB value: every piece of 60 characters (the last shorter) on a
    // line of its own after two tabs, and the text reads back to the same bytes.
    std::string raw(1 << 20, '\0');
    // The multiply and shift spread the byte values so that the encoded text is not uniform; the
    // cast keeps only the low byte.
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>((i * 7919) >> 3);
    tolv_PropertyList list;
    list.Add("big", PropertyPtr(std::make_shared<tolv_DataProperty>(raw, false)));
    // The stored text, not the raw bytes, is what gets cut into pieces.
    const std::string stored = list.GetItem("big")->GetValueAsString();
    const std::string xml = list.GetXMLString();
    // 7 is the length of "<data>\n".
    const std::size_t open = xml.find("<data>\n") + 7;
    const std::string body = xml.substr(open, xml.find("</data>") - open);
    std::string expected;  // the stored text is ASCII: 60 characters are 60 bytes
    // The loop runs while at <= size, so a size that is a multiple of 60 yields a final empty
    // piece, as in the sixty-character case above.
    for (std::size_t at = 0; at <= stored.size(); at += 60) expected += "\t\t" + stored.substr(at, 60) + "\n";
    // The body ends with the one tab that indents the end tag at depth 1.
    EXPECT_EQ(body, expected + "\t");
    tolv_PropertyList back(xml);
    auto* data = dynamic_cast<tolv_DataProperty*>(back.GetItem("big").get());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetDecodedValueAsString(), raw);

    // Pieces count characters, not bytes.
    std::string accents;
    // 70 two-byte characters make 140 bytes, stored as given because encoded is true.
    for (int i = 0; i < 70; ++i) accents += "\xC3\xA9";
    tolv_PropertyList wide;
    wide.Add("d", PropertyPtr(std::make_shared<tolv_DataProperty>(accents, true)));
    const std::string wideXml = wide.GetXMLString();
    // The first piece holds 60 characters, which is 120 bytes, and the second piece holds the
    // remaining 10.
    EXPECT_NE(wideXml.find("<data>\n\t\t" + accents.substr(0, 120) + "\n\t\t" + accents.substr(120) + "\n\t</data>"),
              std::string::npos)
        << wideXml;
}

// A key or a string made only of blanks, tabs and line feeds is text like any
// other: it survives a write and a read, though indentation of that form does not.
TEST(PlistWriter, TextOfWhiteSpaceOnlyReadsBackUnchanged) {
    // Each whitespace string is used as a key, as a value and as an array item; Describe quotes
    // strings, so the comparison sees every blank.
    for (const std::string text : {" ", "\t", "\n", "  \t\n ", "\r", " \r\n\t"}) {
        tolv_PropertyList list;
        // The value names the key's length, so each key is told apart in a failure message.
        list.Add(text, "key of " + std::to_string(text.size()));
        list.Add("value", text);
        auto array = std::make_shared<tolv_ArrayProperty>();
        array->Append(text);
        list.Add("list", PropertyPtr(array));
        const tolv_PropertyList back(list.GetXMLString());
        // On failure the written XML is printed to show how the whitespace was encoded.
        EXPECT_EQ(Describe(back), Describe(list)) << list.GetXMLString();
    }
}

TEST(PlistWriter, LoopGuardWritesTheCommentForAValueMetAgain) {
    tolv_PropertyList list;
    // One string object in two arrays: written in the first, the comment in the second.
    auto shared = std::make_shared<tolv_StringProperty>("s");
    auto first = std::make_shared<tolv_ArrayProperty>();
    auto second = std::make_shared<tolv_ArrayProperty>();
    first->Append(PropertyPtr(shared));
    second->Append(PropertyPtr(shared));
    // first is written before second, so second is the array that gets the comment.
    list.Add("first", PropertyPtr(first));
    list.Add("second", PropertyPtr(second));
    // A dictionary that holds itself through an array: the inner reference is the comment.
    auto dict = std::make_shared<tolv_DictProperty>();
    auto through = std::make_shared<tolv_ArrayProperty>();
    dict->Add("x", PropertyPtr(through));
    through->Append(PropertyPtr(dict));
    // dict holds through, and through holds dict. Writing dict, then through, meets dict again and
    // writes the comment in its place.
    list.Add("loop", PropertyPtr(dict));
    // A shared empty container never enters the guard and is written each time.
    auto empty = std::make_shared<tolv_DictProperty>();
    auto e1 = std::make_shared<tolv_ArrayProperty>();
    auto e2 = std::make_shared<tolv_ArrayProperty>();
    e1->Append(PropertyPtr(empty));
    e2->Append(PropertyPtr(empty));
    // Both arrays write the shared empty dict in full.
    list.Add("e1", PropertyPtr(e1));
    list.Add("e2", PropertyPtr(e2));
    // One string object in two dictionaries: the second writes neither key nor value.
    auto again = std::make_shared<tolv_StringProperty>("again");
    auto holder = std::make_shared<tolv_DictProperty>();
    auto holder2 = std::make_shared<tolv_DictProperty>();
    holder->Add("a", PropertyPtr(again));
    // In holder2, the entry b refers to the string already written under holder. The comment
    // replaces both its key and its value, and c is then written normally.
    holder2->Add("b", PropertyPtr(again));
    holder2->Add("c", 3);
    list.Add("holder", PropertyPtr(holder));
    list.Add("holder2", PropertyPtr(holder2));

    const std::string written = list.GetXMLString();
    // The comment lines have no tabs, while the end tags after them keep the indentation of their
    // depth.
    EXPECT_EQ(written, kHead +
                           "\t<key>first</key>\n\t<array>\n\t\t<string>s</string>\n\t</array>\n"
                           "\t<key>second</key>\n\t<array>\n" + kLoop + "\t</array>\n"
                           "\t<key>loop</key>\n\t<dict>\n\t\t<key>x</key>\n\t\t<array>\n" + kLoop + "\t\t</array>\n\t</dict>\n"
                           "\t<key>e1</key>\n\t<array>\n\t\t<dict>\n\t\t</dict>\n\t</array>\n"
                           "\t<key>e2</key>\n\t<array>\n\t\t<dict>\n\t\t</dict>\n\t</array>\n"
                           "\t<key>holder</key>\n\t<dict>\n\t\t<key>a</key>\n\t\t<string>again</string>\n\t</dict>\n"
                           "\t<key>holder2</key>\n\t<dict>\n" + kLoop +
                           "\t\t<key>c</key>\n\t\t<integer>3</integer>\n\t</dict>\n" + kTail);
    // The reader skips comments, so arrays that held only the comment read back empty, and holder2
    // keeps only c.
    EXPECT_EQ(Describe(tolv_PropertyList(written)),
              "first=['s'],second=[],loop={x=[]},e1=[{}],e2=[{}],holder={a='again'},holder2={c=integer:3}");
    through->Clear();  // break the loop so it can be freed
}

TEST(PlistWriter, ArrayWhoseFirstItemIsItselfIsWrittenOnceMoreInside) {
    // The array enters the guard only when it writes its first entry, so the
    // reference to itself is written as a nested copy, inside which it is the comment.
    tolv_PropertyList list;
    // self's first item is self itself, followed by a string.
    auto self = std::make_shared<tolv_ArrayProperty>();
    self->Append(PropertyPtr(self));
    self->Append("tail");
    list.Add("self", PropertyPtr(self));
    // self is not yet in the guard when it meets itself, so a nested copy is written. That copy
    // puts the comment in place of self and then writes tail. The outer array then meets the same
    // tail object again and writes the comment in its place.
    EXPECT_EQ(list.GetXMLString(), kHead +
                                       "\t<key>self</key>\n\t<array>\n"
                                       "\t\t<array>\n" + kLoop + "\t\t\t<string>tail</string>\n\t\t</array>\n" +
                                       kLoop + "\t</array>\n" + kTail);
    // With another item first, the array is in the guard before it meets itself.
    auto later = std::make_shared<tolv_ArrayProperty>();
    later->Append("head");
    // head is written first, which puts later into the guard, so its reference to itself becomes
    // the comment.
    later->Append(PropertyPtr(later));
    tolv_PropertyList other;
    other.Add("later", PropertyPtr(later));
    EXPECT_EQ(other.GetXMLString(),
              kHead + "\t<key>later</key>\n\t<array>\n\t\t<string>head</string>\n" + kLoop + "\t</array>\n" + kTail);
    // Clearing breaks the shared_ptr cycles so that the arrays can be freed.
    self->Clear();
    later->Clear();
}

// Carriage returns in keys and strings read back as they were; characters
// that XML cannot hold are written as U+FFFD, so the text stays well-formed.
TEST(PlistWriter, TextsReadBackAndTheOutputIsAlwaysWellFormed) {
    struct Case {
        // The key and value as added, then as expected after a write and a read.
        std::string key, value, readKey, readValue;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // CR and CR LF survive in keys and values. Control characters, NUL and invalid bytes come back
    // as U+FFFD in either place. A literal "&#13;" is ordinary text, so it is escaped and reads
    // back as typed.
    const Case cases[] = {
        {"\r", "a\rb", "\r", "a\rb"},
        {"k\r\n", "\r\n", "k\r\n", "\r\n"},
        {"lf", "\n\r\n\r", "lf", "\n\r\n\r"},
        {"ctl", "x\x01y\x1f", "ctl", "x" + replacement + "y" + replacement},
        {"\x02", "v", replacement, "v"},
        {"bytes", "\xFF\xC3", "bytes", replacement + replacement},
        {"nul", std::string("a\0b", 3), "nul", "a" + replacement + "b"},
        {"fine", "caf\xC3\xA9 &#13; <&>", "fine", "caf\xC3\xA9 &#13; <&>"},
    };
    for (const auto& c : cases) {
        tolv_PropertyList list;
        list.Add(c.key, c.value);
        const std::string text = list.GetXMLString();
        // StrictXmlProblem returns an empty string for well-formed text; it is checked before
        // reading, so a failure points at the writer.
        EXPECT_EQ(velmora::testing::StrictXmlProblem(text), "") << c.key;
        const tolv_PropertyList read(text);
        // ASSERT ends the test so that GetKey(1) is never called on an empty list.
        ASSERT_EQ(read.Count(), 1) << c.key;
        EXPECT_EQ(read.GetKey(1), c.readKey);
        EXPECT_EQ(read.GetItemAsString(1), c.readValue) << c.key;
    }
}

TEST(PlistReader, EnvelopeRules) {
    struct Case {
        std::string text;
        int count;
    };
    // A single entry, so a count of 1 means the envelope was accepted and 0 means the list came
    // out empty.
    const std::string body = "<key>a</key><true/>";
    // Element names match in any case but attribute names do not. The first dict child of plist
    // supplies the entries, and other children are ignored. Input that is not well-formed gives an
    // empty list, including character references outside the allowed range, however many digits
    // they carry. References inside comments, processing instructions, CDATA and a DOCTYPE system
    // literal are accepted.
    const Case cases[] = {
        {Doc(body), 1},
        {Doc(body, "version=\"1\""), 1},
        {Doc(body, "Version=\"1.0\""), 1},
        {Doc(body, "version=\"1.0beta\""), 1},
        {Doc(body, "version=\"2.0\" Version=\"1.0\""), 0},
        {Doc(body, "version=\"0\" Version=\"1.0\""), 1},
        {Doc(body, ""), 0},
        {Doc(body, "version=\"1.5\""), 0},
        {"<PLIST VERSION=\"1.0\"><DICT><KEY>a</KEY><TRUE/></DICT></PLIST>", 0},  // attribute names are exact
        {"<PLIST version=\"1.0\"><Dict><KEY>a</KEY><TRUE/></Dict></PLIST>", 1},
        {"<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"http://example.invalid/x.dtd\"><!--c-->" + Doc(body), 1},
        {"<other>" + Doc(body) + "</other>", 0},
        {"<plist version=\"1.0\"><array><true/></array></plist>", 0},
        {"<plist version=\"1.0\"><array/><dict>" + body + "</dict><dict/></plist>", 1},
        {"", 0},
        {"not xml at all", 0},
        {Doc(body).substr(0, 30), 0},
        {"<plist version=\"1.0\"><dict><key>a</key><true/></dict>", 0},
        {std::string("\0\xff\xfe<", 4), 0},
        // Not well-formed although the parser takes them: text outside the
        // root, a second root, characters that XML does not allow.
        {"text before" + Doc(body), 0},
        {Doc(body) + "after", 0},
        {Doc(body) + "<plist version=\"1.0\"/>", 0},
        {Doc("<key>a</key><string>x&#0;y</string>"), 0},
        {Doc("<key>a</key><string>x&#x0000;y</string>"), 0},
        {Doc("<key>a&#0;</key><true/>"), 0},
        {Doc("<key>a</key><string>&#1;</string>"), 0},
        {Doc("<key>a</key><string>\x02</string>"), 0},
        {Doc("<key>a</key><string>\xFF</string>"), 0},
        {"<plist version=\"1.0&#0;\"><dict>" + body + "</dict></plist>", 0},
        // A character reference counts by its whole value, however many digits.
        {Doc("<key>a</key><string>x&#4294967296;y</string>"), 0},
        {Doc("<key>a</key><string>x&#x100000000;y</string>"), 0},
        {Doc("<key>a</key><string>x&#x10000000D;y</string>"), 0},
        {Doc("<key>a</key><string>&#1114112;</string>"), 0},
        {Doc("<key>a</key><string>&#xFFFE;</string>"), 0},
        {"<plist version=\"&#x100000031;.0\"><dict>" + body + "</dict></plist>", 0},
        {Doc("<key>a</key><string>&#;&#x;</string>"), 0},
        {Doc("<key>a</key><string>&#12a;</string>"), 0},
        {Doc("<key>a</key><string>&#X41;</string>"), 0},
        {Doc("<key>a</key><string>&#65</string>"), 0},
        // Characters that XML does not allow, wherever they stand.
        {"<?xml version=\"1.0\x01\"?>" + Doc(body), 0},
        {"<!DOCTYPE plist SYSTEM \"a\x01\">" + Doc(body), 0},
        {"<!DOCTYPE plist [<!ENTITY e \"&#0;\">]>" + Doc(body), 0},
        {"<!DOCTYPE plist [<!ATTLIST plist v CDATA '&#x1F;'>]>" + Doc(body), 0},
        {"<?pi \x01?>" + Doc(body), 0},
        {"<!--\x7F\x1B-->" + Doc(body), 0},
        {Doc("<key>a</key><string><![CDATA[\x01]]></string>"), 0},
        {Doc(body) + std::string("\0", 1), 0},
        {Doc(body) + std::string("\n\0<x/>", 6), 0},
        // Well-formed: whitespace around the root, the same text in a comment or CDATA.
        {"\n " + Doc(body) + "\n\n", 1},
        {"<!--&#0;-->" + Doc("<key>a</key><string><![CDATA[&#0;]]></string>"), 1},
        {Doc("<key>a</key><string>&#13;&#x10FFFF;</string>"), 1},
        {Doc("<key>a</key><string>&#x000000000041;&#0000000066;</string>"), 1},
        {"<!DOCTYPE plist [<!ENTITY e \"&#65;\"><!--&#0;--><?p &#0;?>]>" + Doc(body), 1},
        {"<!DOCTYPE plist SYSTEM \"a&#0;b\">" + Doc(body), 1},
        {"<?pi &#0;?>" + Doc(body), 1},
    };
    // Each case checks only the number of entries read.
    for (const auto& c : cases) EXPECT_EQ(tolv_PropertyList(c.text).Count(), c.count) << c.text;
}

TEST(PlistReader, KeysPairWithTheNextValueElement) {
    struct Case {
        const char* body;
        const char* read;
    };
    // A key pairs with the next element of a value type, and unknown elements are skipped. A key
    // whose text is empty or not a plain text node starts no entry. An empty date or a value with
    // mixed content drops its entry. A repeated key keeps the later value. An integer is
    // truncated, capped at 2147483647, or 0 when it is not a number. A hand-written all-blank
    // string reads as empty, and True is matched in any case.
    const Case cases[] = {
        {"<key>a</key><other>o</other><string>s</string>", "a='s'"},
        {"<key>a</key><key>b</key><string>s</string><string>t</string>", "a='s'"},
        {"<string>lonely</string><key>a</key><integer>1</integer>", "a=integer:1"},
        {"<key>a</key>", ""},
        {"<key></key><string>s</string>", ""},
        {"<key>a<!--c--></key><string>s</string>", ""},
        {"<key>a</key><string>x<!--c--></string><string>y</string>", ""},
        {"<key>a</key><date></date><key>b</key><string>b</string>", "b='b'"},
        {"<key>a</key><string>1</string><key>a</key><integer>2</integer>", "a=integer:2"},
        {"<key>s</key><string></string><key>i</key><integer></integer><key>r</key><real/>"
         "<key>d</key><data></data><key>t</key><True>ignored</True>",
         "s='',i=integer:0,r=real:0,d=data:,t=true"},
        {"<key>i</key><integer>12.7</integer><key>j</key><integer>99999999999</integer>"
         "<key>k</key><integer>-7</integer><key>l</key><integer>x</integer>",
         "i=integer:12,j=integer:2147483647,k=integer:-7,l=integer:0"},
        {"<key>r</key><real>-2.5e3</real><key>c</key><string><![CDATA[a<b]]></string>",
         "r=real:-2500,c='a<b'"},
        {"<key>w</key><string>  </string><key>e</key><string>&amp;&lt;&#65;</string>", "w='',e='&<A'"},
        {"<key>a</key><array><foo/><string>x</string><!--c--><key>k</key><integer>3</integer>"
         "<string>p<!--q--></string></array>",
         "a=['x',integer:3]"},
        {"<key>d</key><dict><key>n</key><dict><key>m</key><false/></dict></dict>", "d={n={m=false}}"},
        {"<key>dt</key><date>2008-03-01T14:05:09Z</date><key>bad</key><date>soon</date>",
         "dt=date:2008-03-01 14:05:09,bad=date:0000-00-00 00:00:00"},
        {"<key>b64</key><data>\n\tQU\n\tJD\n</data>", "b64=data:QUJD"},
    };
    // Each body is wrapped by Doc and read, and the result is compared in Describe form.
    for (const auto& c : cases) EXPECT_EQ(Describe(tolv_PropertyList(Doc(c.body))), c.read) << c.body;
}

TEST(PlistReader, DeepNestingAndLargeInputDoNotCrash) {
    // 100000 nested arrays, far deeper than the reader keeps.
    const int depth = 100000;
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += "<array>";
    for (int i = 0; i < depth; ++i) deep += "</array>";
    // The entry after the deep part must still be read.
    tolv_PropertyList list(Doc("<key>deep</key>" + deep + "<key>after</key><true/>"));
    ASSERT_EQ(list.Count(), 2);
    // Containers beyond the reader's depth limit are passed over.
    int levels = 0;
    // Follows the chain of first items down to the first empty array; static_pointer_cast is used
    // because each level is known to be an array.
    for (PropertyPtr v = list.GetItem("deep"); v; v = std::static_pointer_cast<tolv_ArrayProperty>(v)->GetItem(1))
        ++levels;
    // The kept chain is one level shorter than kMaxReadDepth.
    EXPECT_EQ(levels, velmora::plist::kMaxReadDepth - 1);
    // Writing the truncated chain and reading it back still keeps the later entry.
    EXPECT_TRUE(tolv_PropertyList(list.GetXMLString()).HasKey("after"));

    // Unclosed nesting is not well-formed: an empty list.
    EXPECT_EQ(tolv_PropertyList(Doc("<key>x</key>" + deep.substr(0, deep.size() / 2))).Count(), 0);

    std::string many;
    // 50000 key and integer pairs, each integer equal to its key's number.
    for (int i = 0; i < 50000; ++i) many += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
    tolv_PropertyList big(Doc(many));
    EXPECT_EQ(big.Count(), 50000);
    // Looking up the last key returns the integer as text.
    EXPECT_EQ(big.GetItemAsString("k49999"), "49999");
}

TEST(PlistList, KeyOperationsForwardAndClearReplacesTheRoot) {
    tolv_PropertyList list;
    list.Add("a", "text");
    list.Add("b", 2);
    PropertyPtr kept = list.GetItem("a");
    EXPECT_EQ(list.GetItemAsString(1), "text");
    EXPECT_EQ(list.GetKey(2), "b");
    EXPECT_TRUE(list.Contains(kept));
    list.Add("c", kept);  // already in the list: refused
    EXPECT_FALSE(list.HasKey("c"));
    // Removing by key leaves only b.
    list.Remove("a");
    EXPECT_EQ(list.Count(), 1);
    // Clear empties the list, but kept stays alive through its own shared pointer and is no longer
    // in the list, so it can be added again.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(kept->GetValueAsString(), "text");
    list.Add("c", kept);
    EXPECT_EQ(list.GetItem("c"), kept);
}
