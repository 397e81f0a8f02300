// Parsing templates: validity and the shape of the node tree.

#include "template/ConditionalNode.h"
#include "template/LoopNode.h"
#include "template/TemplateProcessor.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

using namespace std::string_literals;

namespace {

// A compact picture of a tree: L"text" V(name) P(name) LOOP(name){...} IF(name){...}.
std::string Describe(const TemplateNode& node) {
    std::string s;
    // Subnodes are numbered from 1 to CountSubnodes; loop and conditional bodies are described
    // recursively inside braces, and siblings are joined by one space.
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
    // Text handed over directly always counts as read, valid or not, so IsTemplateRead is expected
    // true for every case.
    for (const auto& c : cases) {
        TemplateProcessor tp(c.text);
        EXPECT_EQ(tp.IsTemplateValid(), c.valid) << c.why << ": " << c.text;
        EXPECT_TRUE(tp.IsTemplateRead());
    }
}

// The first fault is told by its line and column (characters, counted from 1;
// LF, CR LF and CR end lines) and the directive at fault.
TEST(TemplateParser, TheFirstFaultIsToldWithItsPlace) {
    // 80 characters push both directives past the cut: "<!--VELM:LOOP:" is 14 characters plus 46
    // of the name, and "<!--VELM:ENDLOOP:" is 17 plus 43, so each is cut to 60 characters followed
    // by "...".
    const std::string longName(80, 'N');
    const struct {
        std::string text;
        std::string failure;
    } cases[] = {
        {"ok <!--VELM:VAR:Title-->", ""},
        {"ok\n  <!--VELM:VAR:Title", "line 2, column 3: \"<!--VELM:\" without \"-->\""},
        {"<p><!--VELM:LOOP:CLASSES--><!--VELM:LVAR:NAME--></p>",
         "line 1, column 4: <!--VELM:LOOP:CLASSES--> without <!--VELM:ENDLOOP:CLASSES-->"},
        {"a\nb\r\nc\r\xC3\xA9<!--VELM:LVAR:NAME-->",
         "line 4, column 2: <!--VELM:LVAR:NAME--> not directly in the body of a LOOP block"},
        // A fault inside a block is told where it stands, at any depth.
        {"<!--VELM:LOOP:A-->\n<!--VELM:IF:B-->\n  <!--VELM:LVAR:X--><!--VELM:ENDIF:B--><!--VELM:ENDLOOP:A-->",
         "line 3, column 3: <!--VELM:LVAR:X--> not directly in the body of a LOOP block"},
        {"<!--VELM:LOOP:A-->\n <!--VELM:IF:B-->x<!--VELM:ENDLOOP:A--><!--VELM:ENDIF:B-->",
         "line 2, column 2: <!--VELM:IF:B--> without <!--VELM:ENDIF:B-->"},
        // Only the first of several.
        {"<!--VELM:LVAR:A--><!--VELM:LVAR:B-->",
         "line 1, column 1: <!--VELM:LVAR:A--> not directly in the body of a LOOP block"},
        // A long directive is cut.
        {"<!--VELM:LOOP:" + longName + "-->",
         "line 1, column 1: <!--VELM:LOOP:" + longName.substr(0, 46) + "... without <!--VELM:ENDLOOP:" +
             longName.substr(0, 43) + "..."},
    };
    for (const auto& c : cases) {
        const TemplateProcessor tp(c.text);
        EXPECT_EQ(tp.IsTemplateValid(), c.failure.empty()) << c.text;
        EXPECT_EQ(tp.GetFailure(), c.failure) << c.text;
    }
}

TEST(TemplateParser, LiteralTextIsKeptWholeAndByteForByte) {
    EXPECT_EQ(Tree(""), "");
    // A byte order mark, CR LF, a 0xFF byte and the embedded NUL that the s suffix keeps must all
    // stay inside one literal node.
    const std::string bytes = "\xEF\xBB\xBFline 1\r\n\tline 2 \xFF\x00 end\r\n"s;
    EXPECT_EQ(Tree(bytes), "L\"" + bytes + "\"");
    EXPECT_EQ(Tree("<p><!-- note --></p>"), "L\"<p><!-- note --></p>\"");
}

TEST(TemplateParser, ChildrenFollowTheText) {
    EXPECT_EQ(Tree("<!--VELM:VAR:Title-->tail"), "V(Title) L\"tail\"");
    EXPECT_EQ(Tree("head<!--VELM:LOOP:CLASSES--><!--VELM:LVAR:NAME--><!--VELM:ENDLOOP:CLASSES-->"),
              "L\"head\" LOOP(CLASSES){P(NAME)}");
    // Names are taken verbatim from the third field, spaces and the empty name included, and any
    // later fields are dropped.
    EXPECT_EQ(Tree("<!--VELM:VAR:Title:note--><!--VELM:VAR:--><!--VELM:VAR: sp ace -->"), "V(Title) V() V( sp ace )");
    // The extra ":all" field is not part of the name, and the end that closes the block is built
    // from the name alone.
    EXPECT_EQ(Tree("<!--VELM:LOOP:CLASSES:all--><!--VELM:ENDLOOP:CLASSES-->"), "LOOP(CLASSES){}");
}

TEST(TemplateParser, DirectivesWithoutKindStayAsText) {
    // An end that closes nothing and a directive with only two fields become text and merge with
    // the text around them into one literal.
    EXPECT_EQ(Tree("a<!--VELM:ENDIF:X-->b<!--VELM:VAR-->c"), "L\"a<!--VELM:ENDIF:X-->b<!--VELM:VAR-->c\"");
    // An unknown kind is text as well, but the valid directive after it still becomes its own
    // node.
    EXPECT_EQ(Tree("<!--VELM:FOO:x--><!--VELM:VAR:v-->"), "L\"<!--VELM:FOO:x-->\" V(v)");
}

TEST(TemplateParser, IdenticalOpeningsNestAtAnyDepth) {
    const std::string open = "<!--VELM:LOOP:MENUITEMS-->";
    const std::string close = "<!--VELM:ENDLOOP:MENUITEMS-->";
    // Each end pairs with the nearest identical opening still open, giving three nested loops with
    // text d, e and f after each end.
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
    // The end search for the outer IF(NOTE) counts the identical inner openings, so the inner
    // ENDIF:NOTE directives close only the inner blocks.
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
    // Each "<!--VELM:IF:X-->" is 16 characters, so the opening that goes one level too deep starts
    // at column 16 × kMaxNesting + 1.
    EXPECT_TRUE(TemplateProcessor(nested(TemplateNode::kMaxNesting)).IsTemplateValid());
    const TemplateProcessor tooDeep(nested(TemplateNode::kMaxNesting + 1));
    EXPECT_FALSE(tooDeep.IsTemplateValid());
    // The block that goes one too deep is told.
    EXPECT_EQ(tooDeep.GetFailure(), "line 1, column " + std::to_string(16 * TemplateNode::kMaxNesting + 1) +
                                        ": <!--VELM:IF:X--> nested more than " +
                                        std::to_string(TemplateNode::kMaxNesting) + " blocks deep");
    // A depth far beyond the limit is expected to give a plain rejection rather than a crash.
    EXPECT_FALSE(TemplateProcessor(nested(100000)).IsTemplateValid());
}

TEST(TemplateParser, ManyDirectivesParseInLinearTime) {
    std::string text;
    // Each line gives one VAR, and the literals merge across lines into "<p>", 199,999 copies of
    // "</p>\n<p>" and a final "</p>\n", so 200,000 VARs plus 200,001 literals make 400,001
    // subnodes.
    for (int i = 0; i < 200000; ++i) text += "<p><!--VELM:VAR:x--></p>\n";
    TemplateProcessor tp(text);
    ASSERT_TRUE(tp.IsTemplateValid());
    EXPECT_EQ(tp.GetRootNode()->CountSubnodes(), 400001);
}

// The parse as the language describes it, with every search running over the
// whole rest of the text: slow, and plainly right. Answers false for an
// invalid text and puts the tree into out in the form of Describe.
bool ReferenceParse(std::string_view text, bool inLoop, int depth, std::string& out) {
    constexpr auto npos = std::string_view::npos;
    std::vector<std::string> parts;
    std::string literal;
    auto add = [&](std::string part) {
        if (!literal.empty()) parts.push_back("L\"" + literal + "\"");
        literal.clear();
        if (!part.empty()) parts.push_back(std::move(part));
    };
    while (!text.empty()) {
        const std::size_t start = text.find("<!--VELM:");
        // This also covers npos, where the whole rest of the text becomes literal text.
        if (start != 0) {
            literal += text.substr(0, start);
            text.remove_prefix(start == npos ? text.size() : start);
            continue;
        }
        const std::size_t close = text.find("-->");
        if (close == npos) return false;
        const std::string_view directive = text.substr(0, close + 3);
        std::vector<std::string> fields;
        // Stripping "<!--" and "-->" leaves "VELM:kind:name…", so fields[0] is always "VELM" and
        // the kind and name sit in the second and third fields.
        const std::string_view inner = directive.substr(4, directive.size() - 7);
        for (std::size_t from = 0;;) {
            const std::size_t colon = inner.find(':', from);
            fields.emplace_back(inner.substr(from, colon == npos ? npos : colon - from));
            if (colon == npos) break;
            from = colon + 1;
        }
        const std::string kind = fields.size() >= 3 ? fields[1] : "";
        const std::string name = fields.size() >= 3 ? fields[2] : "";
        if (kind == "VAR" || kind == "LVAR") {
            // inLoop is only passed on for a LOOP body, so an LVAR directly inside an IF fails
            // even when that IF sits in a LOOP.
            if (kind == "LVAR" && !inLoop) return false;
            add((kind == "VAR" ? "V(" : "P(") + name + ")");
            text.remove_prefix(directive.size());
        } else if (kind == "LOOP" || kind == "IF") {
            const std::string endDirective = (kind == "LOOP" ? "<!--VELM:ENDLOOP:" : "<!--VELM:ENDIF:") + name + "-->";
            int nesting = 1;
            // The search starts at 1 so the opening itself is not counted again, and only openings
            // written exactly like this one nest; "LOOP:A:x" inside "LOOP:A" does not, so the
            // first ENDLOOP:A closes the outer block.
            std::size_t from = 1, end = npos;
            while ((end = text.find(endDirective, from)) != npos) {
                const std::size_t open = text.find(directive, from);
                if (open != npos && open < end) {
                    ++nesting;
                    from = open + 1;
                } else if (--nesting == 0) {
                    break;
                } else {
                    from = end + 1;
                }
            }
            if (end == npos || depth + 1 > TemplateNode::kMaxNesting) return false;
            std::string body;
            // When the end found lies inside the opening directive, end is at most its size and
            // the body is empty.
            const std::string_view bodyText =
                end > directive.size() ? text.substr(directive.size(), end - directive.size()) : std::string_view();
            if (!ReferenceParse(bodyText, kind == "LOOP", depth + 1, body)) return false;
            add(kind + "(" + name + "){" + body + "}");
            // Parsing resumes after the end directive, or after the opening when the end was
            // inside it, whichever lies further on.
            text.remove_prefix(std::max(end + endDirective.size(), directive.size()));
        } else {
            // Directives with an unknown kind or fewer than three fields join the literal, so they
            // merge with the neighbouring text.
            literal += directive;
            text.remove_prefix(directive.size());
        }
    }
    // The empty part adds nothing itself but flushes any trailing literal.
    add("");
    out.clear();
    for (const auto& part : parts) out += (out.empty() ? "" : " ") + part;
    return true;
}

// Random templates of the pieces that matter to the end search: identical and
// differently written openings, ends of the same and of other names, loose
// ends, LVARs, broken directives and end directives inside openings.
std::string RandomTemplate(std::mt19937& rng, int depth = 0) {
    static const char* const kLoose[] = {"x", "<!--VELM:", "-->", "<!--VELM:ENDLOOP:A-->", "<!--VELM:ENDIF:B-->",
                                         "<!--VELM:LVAR:N-->", "<!--VELM:VAR:V-->", "<!--VELM:IF:A:<!--VELM:ENDIF:A-->",
                                         "<!--VELM:LOOP:A-->", "<!--VELM:IF:B-->", ":", "<!--VELM:FOO:A-->"};
    static const char* const kNames[] = {"A", "B", ""};
    std::string text;
    // Blocks may only open below depth 6, and deeper levels get fewer parts, so the recursion
    // stays small.
    const int parts = std::uniform_int_distribution<int>(0, depth < 4 ? 5 : 2)(rng);
    for (int i = 0; i < parts; ++i) {
        const int pick = std::uniform_int_distribution<int>(0, 9)(rng);
        if (pick < 4 && depth < 6) {
            const bool loop = pick % 2 == 0;
            const std::string name = kNames[std::uniform_int_distribution<int>(0, 2)(rng)];
            // About one opening in six gets an extra field, which stops it nesting with an
            // identical-looking opening of the same name.
            const bool extraField = std::uniform_int_distribution<int>(0, 5)(rng) == 0;
            text += std::string(loop ? "<!--VELM:LOOP:" : "<!--VELM:IF:") + name + (extraField ? ":z" : "") + "-->";
            text += RandomTemplate(rng, depth + 1);
            // About one block in twelve is left without its end, so invalid templates come up
            // regularly.
            if (std::uniform_int_distribution<int>(0, 11)(rng) != 0)
                text += std::string(loop ? "<!--VELM:ENDLOOP:" : "<!--VELM:ENDIF:") + name + "-->";
        } else {
            text += kLoose[std::uniform_int_distribution<int>(0, 11)(rng)];
        }
    }
    return text;
}

TEST(TemplateParser, AgreesWithTheReferenceParseOnRandomTemplates) {
    // A fixed seed makes every run test the same 5,000 templates, so a failure can be reproduced.
    std::mt19937 rng(20261214);
    int valid = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string text = RandomTemplate(rng);
        std::string expected;
        const bool expectedValid = ReferenceParse(text, false, 0, expected);
        TemplateProcessor tp(text);
        ASSERT_EQ(tp.IsTemplateValid(), expectedValid) << text;
        if (expectedValid) {
            ASSERT_EQ(Describe(*tp.GetRootNode()), expected) << text;
            ++valid;
        }
    }
    EXPECT_GT(valid, 1000);  // both outcomes are well represented
    EXPECT_LT(valid, 4000);
}

TEST(TemplateParser, ManyDifferentSiblingBlocksParseInLinearTime) {
    // Every opening differs, so no opening after a block's end may nest in it.
    std::string text;
    const int blocks = 100000;
    for (int i = 1; i <= blocks; ++i) {
        const std::string n = std::to_string(i);
        text += "<!--VELM:IF:N" + n + "-->x<!--VELM:ENDIF:N" + n + "-->";
    }
    TemplateProcessor tp(text + "<!--VELM:LOOP:L-->");
    // Each sibling's end follows directly after it, yet the unclosed final LOOP still has to be
    // found and rejected.
    EXPECT_FALSE(tp.IsTemplateValid());  // a last block without its end
    TemplateProcessor whole(text);
    ASSERT_TRUE(whole.IsTemplateValid());
    ASSERT_EQ(whole.GetRootNode()->CountSubnodes(), blocks);
    // The 100,000th sibling is IF(N100000), whose only child is the literal "x".
    EXPECT_EQ(Describe(*whole.GetRootNode()->GetSubnode(blocks)), "L\"x\"");
}

class TemplateFileTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        return dir_.Write(name, bytes);
    }
    // The folder and everything written into it are removed when each test's fixture is destroyed.
    velmora::testing::TempDir dir_{"velmora-template"};
};

TEST_F(TemplateFileTest, ReadsTheFileBytesAsTheyAre) {
    const std::string bytes = "\xEF\xBB\xBF<html>\r\n<!--VELM:VAR:Title-->\r\n</html>\r\n";
    TemplateProcessor tp(Write("t.html", bytes));
    ASSERT_TRUE(tp.IsTemplateRead());
    EXPECT_TRUE(tp.IsTemplateValid());
    // The byte order mark and CR LF endings stay in the literals exactly as they were read from
    // the file.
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
    // Missing paths, including the empty path, and folders give the system's error text, while a
    // pipe or a device is refused as not a regular file.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {dir_ / "missing.html", "No such file or directory"},
        {dir_.path(), "Is a directory"},
        {std::filesystem::path(), "No such file or directory"},
        {dir_ / "pipe.html", "not a regular file"},
        {std::filesystem::path("/dev/zero"), "not a regular file"},
    };
    for (const auto& [p, why] : cases) {
        TemplateProcessor tp(p);
        EXPECT_FALSE(tp.IsTemplateRead()) << p;
        EXPECT_FALSE(tp.IsTemplateValid()) << p;
        // A template that could not be read has no root node at all.
        EXPECT_EQ(tp.GetRootNode(), nullptr);
        EXPECT_EQ(tp.GetFailure(), why) << p;
    }
}

TEST_F(TemplateFileTest, EmptyFileIsAValidEmptyTemplate) {
    TemplateProcessor tp(Write("empty.html", ""));
    EXPECT_TRUE(tp.IsTemplateRead());
    EXPECT_TRUE(tp.IsTemplateValid());
    // Unlike an unread file, an empty file has a root node, with no subnodes.
    EXPECT_EQ(tp.GetRootNode()->CountSubnodes(), 0);
}

}  // namespace
