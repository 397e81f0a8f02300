/*
 * Tests the tolv_XML helpers on pugixml trees and the velmora::xml text functions. FirstMatch and
 * Matches look only at direct element children, and ExtractText reads only a leading plain text
 * node. AppendNiceChild adds line-feed and tab text nodes so that the output comes out indented.
 * Every helper throws NilObjectError when handed a null node. The XmlText cases check which UTF-8
 * sequences count as XML characters, how bad bytes become U+FFFD, and that serialising writes
 * carriage returns as references.
 */
#include "model/ModelErrors.h"
#include "model/XmlText.h"
#include "model/tolv_XML.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

using velmora::testing::ParseXml;
using velmora::testing::Serialise;

TEST(XmlHelpers, FirstMatchFindsOnlyTheFirstDirectChildElement) {
    // The comment whose text matches the name and the ItemName nested inside X are both passed
    // over, so only the two direct ItemName children count and the first of them holds "one".
    auto doc = ParseXml("<R><!--ItemName--><X><ItemName>deep</ItemName></X><ItemName>one</ItemName><ItemName>two</ItemName></R>");
    pugi::xml_node root = doc->document_element();
    EXPECT_STREQ(tolv_XML::FirstMatch(root, "ItemName").child_value(), "one");
    // The nested ItemName has only a text child, so a search below it returns a null node, which
    // converts to false.
    EXPECT_FALSE(tolv_XML::FirstMatch(root.child("X").child("ItemName"), "ItemName"));
    EXPECT_FALSE(tolv_XML::FirstMatch(root, "Missing"));
    EXPECT_EQ(tolv_XML::Matches(root, "ItemName").size(), 2u);
}

TEST(XmlHelpers, ExtractTextReadsOnlyALeadingTextNode) {
    struct Case { const char* xml; const char* text; };
    // Whitespace is kept as it stands and entities are decoded. Anything other than plain text
    // first (an element, a comment or CDATA) gives an empty result, and text after a comment is
    // not joined, so "ab<!--c-->cd" gives "ab".
    const Case cases[] = {
        {"<A>abc</A>", "abc"},
        {"<A> abc </A>", " abc "},
        {"<A/>", ""},
        {"<A><B>x</B></A>", ""},
        {"<A><!--c-->abc</A>", ""},
        {"<A><![CDATA[abc]]></A>", ""},
        {"<A>ab<!--c-->cd</A>", "ab"},
        {"<A>  </A>", "  "},
        {"<A>a&amp;b</A>", "a&b"},
    };
    for (const auto& c : cases) {
        auto doc = ParseXml(c.xml);
        // The input is streamed after the check so that a failing case names its XML.
        EXPECT_EQ(tolv_XML::ExtractText(doc->document_element()), c.text) << c.xml;
    }
    auto doc = ParseXml("<R><TextEncoding>7</TextEncoding></R>");
    EXPECT_EQ(tolv_XML::ExtractTextFromFirstMatch(doc->document_element(), "TextEncoding"), "7");
    // A missing child gives an empty string, not an error.
    EXPECT_EQ(tolv_XML::ExtractTextFromFirstMatch(doc->document_element(), "ItemName"), "");
}

TEST(XmlHelpers, EveryHelperRaisesTheNilObjectErrorForNoNode) {
    // doc is only needed as the owner-document argument of AppendNiceChild.
    pugi::xml_document doc;
    // A default-constructed pugi::xml_node is the null node that each helper must reject.
    pugi::xml_node none;
    EXPECT_THROW(tolv_XML::FirstMatch(none, "A"), velmora::NilObjectError);
    EXPECT_THROW(tolv_XML::Matches(none, "A"), velmora::NilObjectError);
    EXPECT_THROW(tolv_XML::ExtractText(none), velmora::NilObjectError);
    EXPECT_THROW(tolv_XML::ExtractTextFromFirstMatch(none, "A"), velmora::NilObjectError);
    EXPECT_THROW(tolv_XML::AppendNiceChild(none, doc, "A", 0), velmora::NilObjectError);
    // Here the null node is the child to append, so the check also covers the second node
    // argument.
    EXPECT_THROW(tolv_XML::AppendNiceChild(doc.append_child("R"), doc, none, 0), velmora::NilObjectError);
}

TEST(XmlHelpers, AppendNiceChildIndentsByDepthAndAncestors) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("R");
    // The attribute is not a child node, so A and B are indented as if R were empty.
    root.append_attribute("v") = "1";  // an attribute is no child node
    tolv_XML::AppendNiceChild(root, doc, "A", 0);
    tolv_XML::AppendNiceChild(root, doc, "B", 0);
    // Each child at depth one gets a line feed and one tab before it, and a last line feed comes
    // before the end tag.
    EXPECT_EQ(Serialise(doc), "<R v=\"1\">\n\t<A/>\n\t<B/>\n</R>");

    // A sub-list: its items stand two tabs deep, its end tag one tab deep.
    pugi::xml_node list = tolv_XML::AppendNiceChild(root, doc, "E", 0);
    tolv_XML::AppendNiceChild(list, doc, "X", 0);
    tolv_XML::AppendNiceChild(list, doc, "Y", 0);
    // Indentation counts the ancestors of the parent: E sits under R, so its items get two tabs
    // and its end tag one.
    EXPECT_EQ(Serialise(list), "<E>\n\t\t<X/>\n\t\t<Y/>\n\t</E>");

    // Every line end and every tab is a text node of its own.
    int textNodes = 0;
    // The bool comparison adds 1 for each pcdata child and 0 for each element.
    for (pugi::xml_node child : list.children()) textNodes += child.type() == pugi::node_pcdata;
    EXPECT_EQ(textNodes, 8);  // "\n" "\t" "\t" X "\n" "\t", then "\t" Y "\n" "\t"
}

TEST(XmlHelpers, AppendNiceChildAtLevelZeroAddsNoTabs) {
    pugi::xml_document doc;
    tolv_XML::AppendNiceChild(doc, doc, "R", 0);  // the document node has no ancestors
    // With no ancestors, the only text added is a line feed before R and one after it.
    EXPECT_EQ(Serialise(doc), "\n<R/>\n");
}

TEST(XmlHelpers, AppendNiceChildMovesANodeOfTheSameDocumentAndCopiesAForeignOne) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("R");
    pugi::xml_node loose = doc.append_child("Loose");
    loose.text() = "x";
    // loose already belongs to doc, so it is moved into R and no longer stands at the top level.
    tolv_XML::AppendNiceChild(root, doc, loose, 0);
    EXPECT_EQ(Serialise(doc), "<R>\n\t<Loose>x</Loose>\n</R>");

    auto other = ParseXml("<F>y</F>");
    // The root of another document is copied into R, so the other document keeps its own node.
    tolv_XML::AppendNiceChild(root, doc, other->document_element(), 0);
    EXPECT_EQ(Serialise(doc), "<R>\n\t<Loose>x</Loose>\n\t<F>y</F>\n</R>");
    // Appending a node under itself is refused with std::invalid_argument.
    EXPECT_THROW(tolv_XML::AppendNiceChild(root, doc, root, 0), std::invalid_argument);
}

TEST(XmlText, OnlyUtf8CharactersThatXmlAllowsPass) {
    // U+FFFD in UTF-8, the character that stands in for each rejected byte.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        bool allowed;
        std::string asXml;  // when not allowed
    };
    // Each rejected sequence is replaced byte by byte. U+FFFE and the surrogate give three
    // replacements, the overlong pair two, the value above U+10FFFF four, and a lone trailing lead
    // byte one.
    const Case cases[] = {
        {"", true, ""},
        {"\t\n\r \x7F~", true, ""},
        {"\xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBD \xF4\x8F\xBF\xBF", true, ""},  // D7FF E000 FFFD 10FFFF
        {"a\x01" "b", false, "a" + replacement + "b"},
        {std::string("\0", 1), false, replacement},
        {"\xEF\xBF\xBE", false, replacement + replacement + replacement},  // U+FFFE
        {"\xED\xA0\x80", false, replacement + replacement + replacement},  // a surrogate
        {"\xC0\x80", false, replacement + replacement},                    // overlong
        {"\xF4\x90\x80\x80", false, replacement + replacement + replacement + replacement},
        {"ok\xC3", false, "ok" + replacement},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(velmora::xml::IsXmlText(c.text), c.allowed) << c.text;
        // ToXmlText returns allowed text unchanged.
        EXPECT_EQ(velmora::xml::ToXmlText(c.text), c.allowed ? c.text : c.asXml) << c.text;
    }
}

TEST(XmlText, SerializedCarriageReturnsAreReferences) {
    pugi::xml_document doc;
    // One text node holds a CR LF pair followed by a lone CR.
    doc.append_child("R").append_child(pugi::node_pcdata).set_value("a\r\nb\r");
    // Each CR is written as &#13; while the LF stays literal, and nothing separates the
    // declaration from the root.
    EXPECT_EQ(velmora::xml::Serialize(doc), "<?xml version=\"1.0\"?><R>a&#13;\nb&#13;</R>");
}
