// Parsing templates: validity and the shape of the node tree.

#include "template/ConditionalNode.h"
#include "template/LoopNode.h"
#include "template/TemplateProcessor.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// A compact picture of a tree: L"text" V(name) P(name) LOOP(name){...} IF(name){...}.
std::string Describe(const TemplateNode& node) {
    std::string s;
    for (int i = 1; i <= node.CountSubnodes(); ++i) {
        const TemplateNode& child = *node.GetSubnode(i);
        if (!s.empty()) s += ' ';
        switch (child.Kind()) {
            case TemplateNodeKind::Literal: s += "L\"" + static_cast<const LiteralNode&>(child).GetText() + "\""; break;
            case TemplateNodeKind::Variable: s += "V(" + static_cast<const SingleNode&>(child).GetName() + ")"; break;
            case TemplateNodeKind::LoopProperty:
                s += "P(" + static_cast<const LoopPropNode&>(child).GetName() + ")";
                break;
            case TemplateNodeKind::Loop:
                s += "LOOP(" + static_cast<const LoopNode&>(child).GetName() + "){" + Describe(child) + "}";
                break;
            case TemplateNodeKind::Conditional:
                s += "IF(" + static_cast<const ConditionalNode&>(child).GetName() + "){" + Describe(child) + "}";
                break;
            case TemplateNodeKind::Root: s += "ROOT"; break;
        }
    }
    return s;
}

std::string Tree(const std::string& text) {
    TemplateProcessor tp(text);
    EXPECT_TRUE(tp.IsTemplateValid()) << text;
    return tp.GetRootNode() ? Describe(*tp.GetRootNode()) : "<none>";
}

struct ValidityCase {
    const char* text;
    bool valid;
    const char* why;
};

TEST(TemplateParser, ValidityTable) {
    const ValidityCase cases[] = {
        {"", true, "empty template"},
        {"<html>plain</html>", true, "no directives"},
        {"<!-- an ordinary comment -->", true, "other HTML comments are text"},
        {"<!--VELM:VAR:Title-->", true, "VAR"},
        {"<!--VELM:VAR:Title:note-->", true, "fields after the third"},
        {"<!--VELM:VAR:-->", true, "VAR of the empty name"},
        {"<!--VELM:VAR-->", true, "fewer than three fields: no kind"},
        {"<!--VELM:-->", true, "no kind word"},
        {"<!--VELM:FOO:bar-->", true, "unknown kind word"},
        {"<!--VELM:var:Title-->", true, "kind words are case-sensitive"},
        {"x<!--VELM:ENDLOOP:CLASSES-->y", true, "an end that closes nothing"},
        {"<!--VELM:ENDIF:NOTE-->", true, "an end that closes nothing"},
        {"<!--VELM:VAR:Title", false, "directive never closed"},
        {"ok <!--VELM:VAR:Title--> still ok <!--VELM:VAR", false, "unclosed after valid text"},
        {"<!--VELM:LOOP:CLASSES--><!--VELM:ENDLOOP:CLASSES-->", true, "empty loop"},
        {"<!--VELM:LOOP:CLASSES:all-->x<!--VELM:ENDLOOP:CLASSES-->", true, "end built from the name"},
        {"<!--VELM:LOOP:CLASSES-->x", false, "loop without end"},
        {"<!--VELM:LOOP:CLASSES-->x<!--VELM:ENDLOOP:CLASS-->", false, "end of another name"},
        {"<!--VELM:LOOP:CLASSES-->x<!--VELM:ENDLOOP:classes-->", false, "end in another case"},
        {"<!--VELM:LOOP:CLASSES-->x<!--VELM:ENDIF:CLASSES-->", false, "end of another kind"},
        {"<!--VELM:IF:NOTE-->x", false, "IF without end"},
        {"<!--VELM:IF:NOTE-->x<!--VELM:ENDIF:NOTE-->", true, "IF block"},
        {"<!--VELM:LOOP:A--><!--VELM:VAR:x<!--VELM:ENDLOOP:A-->", false, "invalid body"},
        {"<!--VELM:IF:A--><!--VELM:LOOP:B--><!--VELM:ENDIF:A-->", false, "invalid body of an IF"},
        {"<!--VELM:LVAR:NAME-->", false, "LVAR at the top level"},
        {"<!--VELM:LOOP:A--><!--VELM:LVAR:NAME--><!--VELM:ENDLOOP:A-->", true, "LVAR in a LOOP body"},
        {"<!--VELM:LOOP:A--><!--VELM:LVAR:--><!--VELM:ENDLOOP:A-->", true, "LVAR of the empty name"},
        {"<!--VELM:IF:N--><!--VELM:LVAR:NAME--><!--VELM:ENDIF:N-->", false, "LVAR in an IF body"},
        {"<!--VELM:LOOP:A--><!--VELM:IF:N--><!--VELM:LVAR:NAME--><!--VELM:ENDIF:N--><!--VELM:ENDLOOP:A-->", false,
         "LVAR in an IF body inside a LOOP"},
        {"<!--VELM:LOOP:A--><!--VELM:IF:N--><!--VELM:LOOP:B--><!--VELM:LVAR:NAME--><!--VELM:ENDLOOP:B-->"
         "<!--VELM:ENDIF:N--><!--VELM:ENDLOOP:A-->",
         true, "LVAR in a LOOP inside an IF"},
        {"<!--VELM:LOOP:A--><!--VELM:IF:B--><!--VELM:ENDLOOP:A--><!--VELM:ENDIF:B-->", false, "crossed blocks"},
        {"<!--VELM:LOOP:A-->1<!--VELM:LOOP:A:x-->2<!--VELM:ENDLOOP:A-->3<!--VELM:ENDLOOP:A-->", false,
         "differently written opening does not nest"},
        {"<!--VELM:LOOP:A-->1<!--VELM:LOOP:A-->2<!--VELM:ENDLOOP:A-->3<!--VELM:ENDLOOP:A-->", true,
         "identical opening nests"},
    };
    for (const auto& c : cases) {
        TemplateProcessor tp(c.text);
        EXPECT_EQ(tp.IsTemplateValid(), c.valid) << c.why << ": " << c.text;
        EXPECT_TRUE(tp.IsTemplateRead());
    }
}

TEST(TemplateParser, LiteralTextIsKeptWholeAndByteForByte) {
    EXPECT_EQ(Tree(""), "");
    const std::string bytes = "\xEF\xBB\xBFline 1\r\n\tline 2 \xFF\x00 end\r\n"s;
    EXPECT_EQ(Tree(bytes), "L\"" + bytes + "\"");
    EXPECT_EQ(Tree("<p><!-- note --></p>"), "L\"<p><!-- note --></p>\"");
}

TEST(TemplateParser, ChildrenFollowTheText) {
    EXPECT_EQ(Tree("<!--VELM:VAR:Title-->tail"), "V(Title) L\"tail\"");
    EXPECT_EQ(Tree("head<!--VELM:LOOP:CLASSES--><!--VELM:LVAR:NAME--><!--VELM:ENDLOOP:CLASSES-->"),
              "L\"head\" LOOP(CLASSES){P(NAME)}");
    EXPECT_EQ(Tree("<!--VELM:VAR:Title:note--><!--VELM:VAR:--><!--VELM:VAR: sp ace -->"), "V(Title) V() V( sp ace )");
    EXPECT_EQ(Tree("<!--VELM:LOOP:CLASSES:all--><!--VELM:ENDLOOP:CLASSES-->"), "LOOP(CLASSES){}");
}

TEST(TemplateParser, DirectivesWithoutKindStayAsText) {
    EXPECT_EQ(Tree("a<!--VELM:ENDIF:X-->b<!--VELM:VAR-->c"), "L\"a<!--VELM:ENDIF:X-->b<!--VELM:VAR-->c\"");
    EXPECT_EQ(Tree("<!--VELM:FOO:x--><!--VELM:VAR:v-->"), "L\"<!--VELM:FOO:x-->\" V(v)");
}

TEST(TemplateParser, IdenticalOpeningsNestAtAnyDepth) {
    const std::string open = "<!--VELM:LOOP:MENUITEMS-->";
    const std::string close = "<!--VELM:ENDLOOP:MENUITEMS-->";
    const std::string text = open + "a" + open + "b" + open + "c" + close + "d" + close + "e" + close + "f";
    EXPECT_EQ(Tree(text),
              "LOOP(MENUITEMS){L\"a\" LOOP(MENUITEMS){L\"b\" LOOP(MENUITEMS){L\"c\"} L\"d\"} L\"e\"} L\"f\"");
}

TEST(TemplateParser, SameNameDifferentKindsPairWithTheirOwnEnds) {
    const std::string text =
        "<!--VELM:IF:NOTE-->"
        "<!--VELM:LOOP:METHODS--><!--VELM:IF:NOTE-->m<!--VELM:ENDIF:NOTE--><!--VELM:ENDLOOP:METHODS-->"
        "<!--VELM:LOOP:EVENTS--><!--VELM:IF:NOTE-->e<!--VELM:ENDIF:NOTE--><!--VELM:ENDLOOP:EVENTS-->"
        "<!--VELM:ENDIF:NOTE-->";
    EXPECT_EQ(Tree(text), "IF(NOTE){LOOP(METHODS){IF(NOTE){L\"m\"}} LOOP(EVENTS){IF(NOTE){L\"e\"}}}");
}

TEST(TemplateParser, EndDirectiveInsideTheOpeningOneGivesAnEmptyBody) {
    // The ignored fourth field holds the end directive text itself.
    EXPECT_EQ(Tree("<!--VELM:LOOP:A:<!--VELM:ENDLOOP:A-->rest"), "LOOP(A){} L\"rest\"");
}

TEST(TemplateParser, DeepNestingIsRejectedNotCrashing) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<!--VELM:IF:X-->";
        for (int i = 0; i < depth; ++i) text += "<!--VELM:ENDIF:X-->";
        return text;
    };
    EXPECT_TRUE(TemplateProcessor(nested(TemplateNode::kMaxNesting)).IsTemplateValid());
    EXPECT_FALSE(TemplateProcessor(nested(TemplateNode::kMaxNesting + 1)).IsTemplateValid());
    EXPECT_FALSE(TemplateProcessor(nested(100000)).IsTemplateValid());
}

TEST(TemplateParser, ManyDirectivesParseInLinearTime) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += "<p><!--VELM:VAR:x--></p>\n";
    TemplateProcessor tp(text);
    ASSERT_TRUE(tp.IsTemplateValid());
    EXPECT_EQ(tp.GetRootNode()->CountSubnodes(), 400001);
}

class TemplateFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        return dir_.Write(name, bytes);
    }
    velmora::testing::TempDir dir_{"velmora-template"};
};

TEST_F(TemplateFileTest, ReadsTheFileBytesAsTheyAre) {
    const std::string bytes = "\xEF\xBB\xBF<html>\r\n<!--VELM:VAR:Title-->\r\n</html>\r\n";
    TemplateProcessor tp(Write("t.html", bytes));
    ASSERT_TRUE(tp.IsTemplateRead());
    EXPECT_TRUE(tp.IsTemplateValid());
    EXPECT_EQ(Describe(*tp.GetRootNode()), "L\"\xEF\xBB\xBF<html>\r\n\" V(Title) L\"\r\n</html>\r\n\"");
}

TEST_F(TemplateFileTest, InvalidFileTemplateIsReadButNotValid) {
    TemplateProcessor tp(Write("bad.html", "<!--VELM:LOOP:CLASSES-->"));
    EXPECT_TRUE(tp.IsTemplateRead());
    EXPECT_FALSE(tp.IsTemplateValid());
}

TEST_F(TemplateFileTest, MissingFileOrFolderIsNeitherReadNorValid) {
    // A pipe or a device is no template either, and is never waited on.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.html").c_str(), 0600), 0);
    for (const auto& p : {dir_ / "missing.html", dir_.path(), std::filesystem::path(), dir_ / "pipe.html",
                          std::filesystem::path("/dev/zero")}) {
        TemplateProcessor tp(p);
        EXPECT_FALSE(tp.IsTemplateRead()) << p;
        EXPECT_FALSE(tp.IsTemplateValid()) << p;
        EXPECT_EQ(tp.GetRootNode(), nullptr);
    }
}

TEST_F(TemplateFileTest, EmptyFileIsAValidEmptyTemplate) {
    TemplateProcessor tp(Write("empty.html", ""));
    EXPECT_TRUE(tp.IsTemplateRead());
    EXPECT_TRUE(tp.IsTemplateValid());
    EXPECT_EQ(tp.GetRootNode()->CountSubnodes(), 0);
}

}  // namespace
