#include "model/Text.h"
#include "model/Messages.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace velmora::text;

TEST(Text, ValReadsLeadingNumberAndSaturates) {
    struct Case { const char* in; std::int32_t out; };
    const Case cases[] = {
        {"", 0},          {"abc", 0},           {"42", 42},
        {"  17x", 17},    {"-5", -5},           {"+8", 8},
        {"134217984", 134217984},               {"0x10", 0},
        {"99999999999999999999", 2147483647},  {"-99999999999", -2147483647 - 1},
        {"12.5", 12},     {"-", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Val(c.in), c.out) << c.in;
}

TEST(Text, ValIgnoresProcessLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(Val("1234"), 1234);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Text, CharacterCountsAndCuts) {
    const std::string s = "a\xC3\xA9z\xE2\x82\xAC";  // a é z €
    EXPECT_EQ(Len(s), 4u);
    EXPECT_EQ(Mid(s, 2, 2), "\xC3\xA9z");
    EXPECT_EQ(Mid(s, 4), "\xE2\x82\xAC");
    EXPECT_EQ(Mid(s, 9), "");
    EXPECT_EQ(Mid(s, 0, 1), "a");
    EXPECT_EQ(Left(s, 2), "a\xC3\xA9");
    EXPECT_EQ(Right(s, 1), "\xE2\x82\xAC");
    EXPECT_EQ(Right(s, 10), s);
    EXPECT_EQ(Left(s, -1), "");
    // Embedded NUL and a truncated sequence are counted, not overrun.
    const std::string nul("a\0b", 3);
    EXPECT_EQ(Len(nul), 3u);
    EXPECT_EQ(Mid(nul, 2, 1), std::string(1, '\0'));
    EXPECT_EQ(Len("\xE2\x82"), 1u);
}

TEST(Text, FieldsKeepEmptyOnes) {
    EXPECT_EQ(CountFields("VELM:VAR:", ":"), 3u);
    EXPECT_EQ(NthField("VELM:VAR:", ":", 3), "");
    EXPECT_EQ(NthField("a  b", " ", 2), "");
    EXPECT_EQ(NthField("a  b", " ", 3), "b");
    EXPECT_EQ(NthField("a", " ", 2), "");
    EXPECT_EQ(CountFields("", ":"), 0u);
}

TEST(Text, LowercaseUsesUnicodeSimpleMapping) {
    struct Case { std::string in; std::string out; };
    const Case cases[] = {
        {"\xC4\xB0NIT", "init"},                          // capital I with dot: plain i
        {"\xCE\x86\xCE\x88", "\xCE\xAC\xCE\xAD"},           // accented Greek capitals
        {"\xD2\x90", "\xD2\x91"},                          // Ukrainian Ghe with upturn
        {"\xE1\xBA\x9E", "\xC3\x9F"},                      // capital sharp s: one character
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},           // Deseret, beyond the BMP
        {"\xC3\x9F", "\xC3\x9F"},                          // already small
        // Bytes that are not UTF-8 stay as they are, and so does what follows them.
        {std::string("A\xC3" "B\xED\xA0\x80\xF4\x90\x80\x80" "C"), std::string("a\xC3" "b\xED\xA0\x80\xF4\x90\x80\x80" "c")},
        {std::string("\xE2\x82", 2), std::string("\xE2\x82", 2)},  // cut short at the end
        {std::string("X\0Y", 3), std::string("x\0y", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(Lowercase(c.in), c.out) << c.in;
}

TEST(Text, FoldCaseUsesFullCaseFolding) {
    struct Case { std::string a; std::string b; bool equal; };
    const Case cases[] = {
        {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", true},  // ΟΔΟΣ, οδος: final sigma
        {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x83", true},  // ΟΔΟΣ, οδοσ
        {"Stra\xC3\x9F" "e", "STRASSE", true},                   // sharp s folds to two letters
        {"\xE1\xBA\x9E", "ss", true},                             // capital sharp s
        {"\xEF\xAC\x81le", "FILE", true},                        // fi ligature
        {"\xE2\x84\xAA", "k", true},                              // Kelvin sign
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true},           // Deseret, beyond the BMP
        {"Abc", "abd", false},
        {"abc", "abc ", false},
        // Bytes that are not UTF-8 are compared exactly; the letters around them fold.
        {std::string("A\xE9" "B", 3), std::string("a\xE9" "b", 3), true},
        {std::string("\xE9", 1), std::string("\xC9", 1), false},
        {std::string("\xC3", 1), std::string("\xC3\x83", 2), false},
        {std::string("X\0Y", 3), std::string("x\0y", 3), true},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(FoldCase("Stra\xC3\x9F" "e"), "strasse");
    EXPECT_EQ(FoldCase(std::string("\xFF" "A\xE2\x82", 4)), std::string("\xFF" "a\xE2\x82", 4));  // cut short at the end
}

TEST(Text, LowercaseAndReplace) {
    EXPECT_EQ(Lowercase("ABC.XmL"), "abc.xml");
    EXPECT_EQ(Lowercase("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");  // ÉTÉ
    EXPECT_EQ(Lowercase(std::string("A\xFF" "B", 3)), std::string("a\xFF" "b", 3));
    EXPECT_EQ(Replace("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(ReplaceAll("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(RemoveAll(" a b ", ' '), "ab");
    EXPECT_EQ(Trim("  x y \t\n"), "x y");
    EXPECT_TRUE(Equals("Abc", "Abc"));
    EXPECT_FALSE(Equals("Abc", "abc"));
}

TEST(Text, FailureTextPutsFileAndReasonBelowTheSentence) {
    using velmora::FailureText;
    EXPECT_EQ(FailureText("Problem saving file.", "/tmp/a.velmora", "No space left on device"),
              "Problem saving file.\n/tmp/a.velmora: No space left on device");
    EXPECT_EQ(FailureText("Problem saving file.", "/tmp/a.velmora", ""),
              "Problem saving file.\n/tmp/a.velmora");
    EXPECT_EQ(FailureText("Problem saving file.", "", "Permission denied"),
              "Problem saving file.\nPermission denied");
    EXPECT_EQ(FailureText("Problem saving file.", "", ""), "Problem saving file.");
}
