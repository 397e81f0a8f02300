/*
 * Checks how project text turns into UTF-8 and how reading steps react when an XML node is
 * missing. DecodeHex turns hex pairs into bytes, and ConvertToUtf8 reads those bytes under a
 * 32-bit encoding code: Windows and Mac tables, byte-order marks, variant codes and encodings
 * backed by a library, with unknown codes read as Mac Roman. GetXMLText combines the two: it
 * prefers a Hex child, decodes it, then converts it. The Probe structs expose protected Extract
 * steps so that each one can be called on a null node. The ModelTest fixture collects reported
 * messages, and each guarded step must add exactly one NOE message instead of throwing.
 */
#include "model/ReadingGuard.h"
#include "model/TextEncoding.h"
#include "model/rbProject.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using velmora::ConvertToUtf8;
using velmora::DecodeHex;
using velmora::testing::ModelTest;
using velmora::testing::ParseXml;

// Length is counted in characters, not bytes: the last case has four bytes but three characters,
// so it is odd and yields "". Each pair reads hex digits only up to the first bad one, so "4G"
// gives 0x04 and "ZZ" gives 0.
TEST(ProjectText, DecodeHexReadsPairs) {
    struct Case { std::string hex; std::string bytes; };
    const Case cases[] = {
        {"4142", "AB"},
        {"414", ""},
        {"", ""},
        {"41 42", ""},                       // five characters: odd
        {"00ff", std::string("\0\xFF", 2)},  // a NUL byte survives
        {"4G", "\x04"},                      // only the leading digit counts
        {"ZZ41", std::string("\0A", 2)},
        {"\xC3\xA9" "41", ""},               // three characters: odd
    };
    // Streaming the input names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(DecodeHex(c.hex), c.bytes) << c.hex;
}

// Per the case comments, 134217984 is UTF-8, 1280 is Windows Latin-1, 0x00020000 is Mac Roman with
// the euro sign and 0x100 is Mac UTF-16. Code 0 passes bytes through unchanged even when they are
// not UTF-8. An invalid byte, or a lone trailing byte in UTF-16, becomes U+FFFD (EF BF BD), and an
// embedded NUL is kept.
TEST(ProjectText, ConvertToUtf8ByCode) {
    struct Case { std::string in; std::int32_t code; std::string out; };
    const Case cases[] = {
        {"\xC3\xA9", 134217984, "\xC3\xA9"},                  // UTF-8 stays
        {"caf\xE9 \x80", 1280, "caf\xC3\xA9 \xE2\x82\xAC"},   // Windows Latin-1: e acute, euro sign
        {"\xE9\xFF", 0, "\xE9\xFF"},                          // code 0: unchanged, even when not UTF-8
        {"\x8E", 0x00020000, "\xC3\xA9"},                     // Mac Roman, euro-sign variant
        {std::string("\0A\0\xE9", 4), 0x100, "A\xC3\xA9"},     // Mac UTF-16 is big-endian
        {"a\xFF" "b", 134217984, "a\xEF\xBF\xBD" "b"},        // a bad byte becomes U+FFFD
        {std::string("a\0b", 3), 134217984, std::string("a\0b", 3)},
        {std::string("\0", 1), 0x100, "\xEF\xBF\xBD"},        // an incomplete unit at the end
    };
    // The code is streamed because several cases share the same input.
    for (const auto& c : cases) EXPECT_EQ(ConvertToUtf8(c.in, c.code), c.out) << c.code;
}

// A leading mark overrides the default big-endian order of 0x100: FF FE makes "A\0\xE9\0" read
// little-endian as "Aé". A mark alone yields "", and a mark after the first unit stays as U+FEFF
// (EF BB BF). Under a code with no converter, byte 0xE9 becomes U+00C8 (C3 88), one character per
// byte.
TEST(ProjectText, MacCodesAndByteOrderMarksConvert) {
    struct Case { std::string in; std::int32_t code; std::string out; };
    const Case cases[] = {
        // Mac Roman variants: currency sign and euro sign at 0xDB; increment and Apple logo as Apple maps them.
        {"\xDB", 0x00010000, "\xC2\xA4"},
        {"\xDB\xC6\xF0", 0x00020000, "\xE2\x82\xAC\xE2\x88\x86\xEF\xA3\xBF"},
        {"\xA1\xC1\xDB", 6, "\xCE\x93\xCE\x9D\xCE\xAD"},               // Mac Greek
        {"\xDA\xDC\xDD", 35, "\xC4\x9E\xC4\xB0\xC4\xB1"},              // Mac Turkish
        {"\xFF", 7, "\xE2\x82\xAC"},                                   // Mac Cyrillic of Mac OS 9 and later
        // Codes no library converts read as Mac Roman: valid UTF-8, one character per byte.
        {"a\xE9", 36, "a\xC3\x88"},                                     // Mac Croatian
        {"\xE9\x80", 5, "\xC3\x88\xC3\x84"},                           // Mac Hebrew
        {"\xE9", 999999, "\xC3\x88"},
        // A byte-order mark decides the byte order and is dropped.
        {std::string("\xFE\xFF\0A", 4), 0x100, "A"},
        {std::string("\xFF\xFE" "A\0\xE9\0", 6), 0x100, "A\xC3\xA9"},
        {std::string("\xFF\xFE" "A\0", 4), 0x10000100, "A"},
        {std::string("\xFF\xFE" "A\0", 4), 0x14000100, "A"},
        {std::string("\xFE\xFF\0A", 4), 0x14000100, "A"},
        {std::string("\0\0\xFE\xFF\0\0\0A", 8), 0x0C000100, "A"},
        {std::string("\xFF\xFE\0\0" "A\0\0\0", 8), 0x0C000100, "A"},
        {std::string("\xFE\xFF", 2), 0x100, ""},
        {std::string("\0A\xFE\xFF", 4), 0x100, "A\xEF\xBB\xBF"},         // only a leading mark is one
    };
    // The input is also streamed, since the same code recurs across cases.
    for (const auto& c : cases) EXPECT_EQ(ConvertToUtf8(c.in, c.code), c.out) << c.code << " " << c.in;
}

namespace {

// Encodes one code point as UTF-8 in one to three bytes. There is no four-byte branch, which
// suffices because the table below stays under 0x10000 (its largest value is 0xF8FF). Example:
// 0x00DD gives 0xC0|3 = C3 and 0x80|0x1D = 9D.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Example: 0x20AC gives E2, then 0x80|0x02 = 82 and 0x80|0x2C = AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

// Code 37 is Mac Icelandic. The first check decodes a hex sample before converting it, so it
// exercises DecodeHex as well.
TEST(ProjectText, MacIcelandicReadsApplesTable) {
    EXPECT_EQ(ConvertToUtf8(DecodeHex("A06D697220DC97DD20DFE0"), 37),
              "\xC3\x9Dmir \xC3\x90\xC3\xB3\xC3\xB0 \xC3\xBE\xC3\xBD");  // "Ýmir Ðóð þý"

    // Apple's Mac OS Icelandic, bytes 0x80 to 0xFF.
    const char32_t apple[128] = {
        0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
        0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
        0x00DD, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
        0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
        0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
        0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x00D0, 0x00F0, 0x00DE, 0x00FE,
        0x00FD, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
        0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
    };
    // Every byte value is converted on its own. Bytes below 0x80 must pass unchanged, and byte b
    // at or above 0x80 must map to apple[b - 0x80]: 0xA0 indexes 0x20, which is 0x00DD, the "Ý" of
    // the sample above.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string expected = byte < 0x80 ? std::string(1, static_cast<char>(byte)) : Utf8(apple[byte - 0x80]);
        EXPECT_EQ(ConvertToUtf8(std::string(1, static_cast<char>(byte)), 37), expected) << std::hex << byte;
    }
}

// In these cases the low 16 bits carry the base code and the upper bits a variant. For example,
// 0x00070023 reads as 35, Mac Turkish, and 0x00020006 is Mac Greek with the euro sign. For Mac
// Cyrillic, 0x00010007 gives the cent sign, partial differential and currency sign, 0x00020007 and
// 152 give Ukrainian letters with the currency sign, and 7 and 0x00030007 give Ukrainian letters
// with the euro sign.
TEST(ProjectText, AVariantReadsAsItsOwnTableOrElseAsItsBaseEncoding) {
    struct Case { std::string in; std::int32_t code; std::string out; };
    const Case cases[] = {
        // Mac Greek with the euro sign.
        {"\xB6\xEC\xEC\xE8\xEE\xE9\xEB\xC0 \x9C", 0x00020006, "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC \xE2\x82\xAC"},
        // Mac Cyrillic: cent sign and partial differential before Mac OS 9, Ukrainian letters in the
        // Ukrainian variant and from Mac OS 9 on; currency sign or euro sign at 0xFF.
        {"\xA2\xB6\xFF\x80", 0x00010007, "\xC2\xA2\xE2\x88\x82\xC2\xA4\xD0\x90"},
        {"\xA2\xB6\xFF\x80", 0x00020007, "\xD2\x90\xD2\x91\xC2\xA4\xD0\x90"},
        {"\xA2\xB6\xFF\x80", 152, "\xD2\x90\xD2\x91\xC2\xA4\xD0\x90"},
        {"\xA2\xB6\xFF\x80", 7, "\xD2\x90\xD2\x91\xE2\x82\xAC\xD0\x90"},
        {"\xA2\xB6\xFF\x80", 0x00030007, "\xD2\x90\xD2\x91\xE2\x82\xAC\xD0\x90"},
        // Variants that have no table of their own read as their base encoding.
        {"\xDA\xDD", 0x00070023, "\xC4\x9E\xC4\xB1"},                   // Mac Turkish
        {"\xE0", 0x00050007, "\xD0\xB0"},                               // Mac Cyrillic
        {"\xC3\xA9", 0x08020100, "\xC3\xA9"},                           // UTF-8, decomposed variant
        {"\xC3\xA9", 0x08000104, "\xC3\xA9"},                           // UTF-8 of a later Unicode version
        {std::string("\0\xE9", 2), 0x00000106, "\xC3\xA9"},             // UTF-16 of a later Unicode version
        // A base encoding that no library knows still reads as Mac Roman.
        {"\xE9", 0x00010024, "\xC3\x88"},
    };
    // Printing the code in hex keeps the variant bits readable in a failure message.
    for (const auto& c : cases) EXPECT_EQ(ConvertToUtf8(c.in, c.code), c.out) << std::hex << c.code;
}

// Each encoding that a library can convert gets one short sample, so losing support for any one of
// them fails its own case.
TEST(ProjectText, EveryCodeThatALibraryConvertsIsConverted) {
    struct Case { std::string in; std::int32_t code; std::string out; };
    const Case cases[] = {
        {"\x82\xF2", 0x0628, "\xE3\x82\x94"},                                   // Shift_JIS X0213
        {"\x1B$(O$t\x1B(B", 0x0823, "\xE3\x82\x94"},                            // ISO-2022-JP-3
        {"\x1B$(D0!\x1B(B", 0x0822, "\xE4\xB8\x82"},                            // ISO-2022-JP-1 (JIS X 0212)
        {"\x1B$)A\x0EVP\x0F", 0x0831, "\xE4\xB8\xAD"},                          // ISO-2022-CN-EXT
        {"~{Dc:C~}", 0x0A05, "\xE4\xBD\xA0\xE5\xA5\xBD"},                       // HZ-GB-2312
        {"Vi\xAEt", 0x0A07, "Vi\xE1\xBB\x87t"},                                 // VISCII
        {"\x88\x61", 0x0641, "\xEA\xB0\x80"},                                   // KS C 5601-1992 Johab
        {"\xC8\x85\x93\x93\x96", 0x0C01, "Hello"},                              // EBCDIC US
        {"\xC8\x85\x93\x93\x96", 0x0C02, "Hello"},                              // EBCDIC CP037
        {"\xD5\xFA", 0x0411, "\xCE\xA9\xCF\x89"},                               // DOS Greek 1 (CP851)
        {"\xA1", 0x020B, "\xE0\xB8\x81"},                                       // ISO 8859-11
        {"&AOk-", 0x0A10, "\xC3\xA9"},                                          // UTF-7 of IMAP mailbox names
        {"\x12\x9F\xC0\xB8\xB2\xB5\xC2", 0x20000100, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},  // SCSU
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertToUtf8(c.in, c.code), c.out) << std::hex << c.code;
}

namespace {

// Opens the protected reading steps to the tests.
struct ProbeClass : rbClass {
    using rbClass::ExtractEncoding;
    using rbClass::ExtractInterfaces;
    using rbClass::ExtractName;
    using rbClass::ExtractSuperclass;
    using rbClass::myencoding;
    using rbClass::name;
};
// ExtractComments and ExtractNote take a second argument, which the cases below pass alongside the
// null node.
struct ProbeMember : rbSubElement {
    using rbSubElement::ExtractAccessScope;
    using rbSubElement::ExtractComments;
    using rbSubElement::ExtractEncoding;
    using rbSubElement::ExtractName;
    using rbSubElement::ExtractNote;
};
struct ProbeEvent : rbNewEvent {
    using rbNewEvent::ExtractName;
    using rbNewEvent::ExtractParams;
    using rbNewEvent::ExtractReturnType;
};
struct ProbeConstant : rbConstant {
    using rbConstant::ExtractName;
    using rbConstant::ExtractType;
    using rbConstant::ExtractValue;
};
struct ProbeProperty : rbProperty {
    using rbProperty::ExtractAccessScope;
    using rbProperty::ExtractName;
    using rbProperty::ExtractType;
};
struct ProbeHandler : rbMenuHandler {
    using rbMenuHandler::ExtractName;
};
struct ProbeMenuItem : rbMenuItem {
    using rbMenuItem::ExtractItemHelp;
    using rbMenuItem::ExtractItemText;
    using rbMenuItem::ExtractName;
};

}  // namespace

// ModelTest supplies the messages collector and MakeMember used below.
class ProjectTextTest : public ModelTest {};

// A Hex child wins over the element's own text, so "abc" is ignored and the result is "AB". Odd or
// empty hex gives "".
TEST_F(ProjectTextTest, GetXMLTextPrefersHexAndConverts) {
    ProbeClass item;
    auto doc = ParseXml(
        "<R><ItemName>abc<Hex>4142</Hex></ItemName><Odd><Hex>414</Hex></Odd><Empty><Hex/></Empty>"
        "<Latin><Hex>E9</Hex></Latin><Plain>caf\xC3\xA9</Plain></R>");
    pugi::xml_node r = doc->document_element();
    EXPECT_EQ(item.GetXMLText(r.child("ItemName"), 0), "AB");
    EXPECT_EQ(item.GetXMLText(r.child("Odd"), 0), "");
    EXPECT_EQ(item.GetXMLText(r.child("Empty"), 0), "");
    // The decoded byte E9 is read under 1280 and becomes é (C3 A9).
    EXPECT_EQ(item.GetXMLText(r.child("Latin"), 1280), "\xC3\xA9");
    EXPECT_EQ(item.GetXMLText(r, "Plain", 134217984), "caf\xC3\xA9");
    // A missing child and a null node both give "", but a null parent with a child name throws
    // NilObjectError.
    EXPECT_EQ(item.GetXMLText(r, "Missing", 0), "");
    EXPECT_EQ(item.GetXMLText(pugi::xml_node(), 0), "");
    EXPECT_THROW(item.GetXMLText(pugi::xml_node(), "ItemName", 0), velmora::NilObjectError);

    // The forms without a code use the item's own encoding.
    item.myencoding = 1280;
    EXPECT_EQ(item.GetXMLText(r, "Latin"), "\xC3\xA9");
    EXPECT_EQ(item.GetXMLText(r.child("Latin")), "\xC3\xA9");
    // Plain reads report nothing, even for missing or odd input.
    EXPECT_TRUE(messages.messages.empty());
}

// Every step receives a null node, catches the error, adds exactly one NOE message with its own
// code and lets reading go on. The fields it would set stay at their defaults.
TEST_F(ProjectTextTest, EachGuardedStepShowsItsCodeAndReadingGoesOn) {
    const pugi::xml_node none;
    ProbeClass element;
    ProbeMember member;
    ProbeEvent event;
    ProbeConstant constant;
    ProbeProperty property;
    ProbeHandler handler;
    ProbeMenuItem menuItem;
    // The code is the text that NoeMessage embeds, and it identifies the step in failure output.
    struct Case { const char* code; std::function<void()> step; };
    const Case cases[] = {
        {"1.1", [&] { element.ExtractEncoding(none); }},
        {"1.2", [&] { element.ExtractName(none); }},
        {"2.1", [&] { element.ExtractInterfaces(none); }},
        {"2.2", [&] { element.ExtractSuperclass(none); }},
        {"3.2", [&] { member.ExtractAccessScope(none); }},
        {"3.3", [&] { member.ExtractComments(none, "']"); }},
        {"3.4", [&] { member.ExtractEncoding(none); }},
        {"3.5", [&] { member.ExtractName(none); }},
        {"3.6", [&] { member.ExtractNote(none, "title"); }},
        {"4.1", [&] { event.ExtractName(none); }},
        {"4.2", [&] { event.ExtractParams(none); }},
        {"4.3", [&] { event.ExtractReturnType(none); }},
        {"5.1", [&] { constant.ExtractName(none); }},
        {"5.2", [&] { constant.ExtractType(none); }},
        {"5.3", [&] { constant.ExtractValue(none); }},
        {"6.1", [&] { property.ExtractAccessScope(none); }},
        {"6.2", [&] { property.ExtractName(none); }},
        {"6.3", [&] { property.ExtractType(none); }},
        {"7.1", [&] { handler.ExtractName(none); }},
        {"8.1", [&] { menuItem.ExtractItemHelp(none); }},
        {"8.2", [&] { menuItem.ExtractItemText(none); }},
        {"8.3", [&] { menuItem.ExtractName(none); }},
    };
    for (const auto& c : cases) {
        // Clearing before each step lets the equality check prove that the step added one message
        // and nothing else.
        messages.messages.clear();
        EXPECT_NO_THROW(c.step()) << c.code;
        EXPECT_EQ(messages.messages, std::vector<std::string>{velmora::NoeMessage(c.code)}) << c.code;
    }
    // Pins the full text format, using code 1.2 as the example.
    EXPECT_EQ(velmora::NoeMessage("1.2"), "Failed to parse RB XML Project file. Err Type: NOE(1.2)");
    EXPECT_EQ(element.name, "");
    EXPECT_EQ(element.myencoding, 0);
}

// GuardedStep catches only NilObjectError. Any other exception propagates, and nothing is logged.
TEST_F(ProjectTextTest, OnlyTheNilObjectErrorIsCaught) {
    EXPECT_THROW(velmora::GuardedStep("1.1", [] { throw std::logic_error("other"); }), std::logic_error);
    EXPECT_TRUE(messages.messages.empty());
}

// Building a constant from a null element runs its steps in a fixed interleaved order: encoding,
// name, scope, type, comments, value. The 3.x codes come from rbSubElement steps and the 5.x codes
// from rbConstant steps.
TEST_F(ProjectTextTest, AMemberHandedNoElementShowsEveryFailingStepInTurn) {
    auto doc = ParseXml("<R/>");
    MakeMember<rbConstant>(pugi::xml_node(), doc->document_element(), "']", nullptr);
    const std::vector<std::string> expected = {
        velmora::NoeMessage("3.4"), velmora::NoeMessage("5.1"), velmora::NoeMessage("3.2"),
        velmora::NoeMessage("5.2"), velmora::NoeMessage("3.3"), velmora::NoeMessage("5.3"),
    };
    // The comparison includes order, so reordering the reading steps inside MakeMember fails this
    // test.
    EXPECT_EQ(messages.messages, expected);
}
