// Leaf values, arrays and dictionaries: text forms, positions, and the
// containers' refusal of a value already in their tree.
#include "plist/PlistText.h"
#include "plist/PropertyList.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>

using velmora::plist::Date;

namespace {

PropertyPtr Str(const std::string& s) { return std::make_shared<tolv_StringProperty>(s); }

// Decimal comma and full-stop grouping for C++ streams.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Compiles a locale named "comma" into folder: the C locale with a decimal
// comma, built from a source and an ASCII character map written here, so
// that no locale of the system is needed. False without localedef.
bool BuildCommaLocale(const std::filesystem::path& folder) {
    std::ofstream(folder / "comma.src") << "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\n"
                                           "grouping -1\nEND LC_NUMERIC\n";
    std::ofstream map(folder / "ascii.map");
    map << "<code_set_name> ASCII\n<escape_char> /\nCHARMAP\n";
    char line[32];
    for (int c = 0; c < 128; ++c) {
        std::snprintf(line, sizeof line, "<U%04X> /x%02x\n", c, c);
        map << line;
    }
    map << "END CHARMAP\n";
    map.close();
    // localedef warns about the categories left out and answers non-zero for that.
    const std::string command = "localedef -c -i '" + (folder / "comma.src").string() + "' -f '" +
                                (folder / "ascii.map").string() + "' '" + (folder / "comma").string() +
                                "' >/dev/null 2>&1";
    (void)std::system(command.c_str());
    return std::filesystem::exists(folder / "comma" / "LC_NUMERIC");
}

std::string Texts(const tolv_ArrayProperty& a) {
    std::string out;
    for (int i = 1; i <= a.Count(); ++i) out += (i > 1 ? "," : "") + a.GetItem(i)->GetValueAsString();
    return out;
}

}  // namespace

TEST(PropertyValues, LeavesAnswerTypeNameAndTextForm) {
    struct Case {
        PropertyPtr value;
        const char* type;
        const char* text;
    };
    const Case cases[] = {
        {std::make_shared<tolv_BooleanProperty>(false), "boolean", "false"},
        {std::make_shared<tolv_BooleanProperty>(true), "boolean", "true"},
        {std::make_shared<tolv_IntegerProperty>(-42), "integer", "-42"},
        {std::make_shared<tolv_RealProperty>(2.5), "real", "2.5"},
        {std::make_shared<tolv_RealProperty>(0.1), "real", "0.1"},
        {std::make_shared<tolv_StringProperty>(""), "string", ""},
        {std::make_shared<tolv_DateProperty>(std::make_shared<Date>(2009, 1, 3, 4, 5, 6)), "date", "2009-01-03 04:05:06"},
        {std::make_shared<tolv_DateProperty>(velmora::plist::DatePtr()), "date", ""},
        {std::make_shared<tolv_DataProperty>("QUJD", true), "data", "QUJD"},
        {std::make_shared<tolv_ArrayProperty>(), "array", ""},
        {std::make_shared<tolv_DictProperty>(), "dict", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value->GetTypeAsString(), c.type);
        EXPECT_EQ(c.value->GetValueAsString(), c.text) << c.type;
        // A leaf holds nothing, not even itself.
        EXPECT_FALSE(c.value->Contains(c.value)) << c.type;
    }
    auto b = std::make_shared<tolv_BooleanProperty>(false);
    b->SetValue(true);
    EXPECT_EQ(b->GetValueAsString(), "true");
}

TEST(PropertyValues, RealTextIgnoresProcessLocale) {
    // A decimal comma both for the C library (a locale built for the test,
    // when the system's locale compiler is there) and for C++ streams.
    velmora::testing::TempDir temp;
    const bool cComma = BuildCommaLocale(temp.path());
    struct Restore {
        const char* oldPath = std::getenv("LOCPATH");
        std::string path = oldPath ? oldPath : "";
        std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
        // Puts the comma into the global C++ locale and keeps the one before.
        std::locale global = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
        ~Restore() {
            std::locale::global(global);
            std::setlocale(LC_NUMERIC, numeric.c_str());
            if (oldPath)
                setenv("LOCPATH", path.c_str(), 1);
            else
                unsetenv("LOCPATH");
        }
    } restore;
    ASSERT_EQ((std::ostringstream() << 2.5).str(), "2,5");  // streams write a comma
    if (cComma) {
        setenv("LOCPATH", temp.path().c_str(), 1);
        ASSERT_NE(std::setlocale(LC_NUMERIC, "comma"), nullptr);
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 2.5);
        ASSERT_STREQ(probe, "2,5");  // and so does the C library
    } else {
        std::cout << "[ NOTE ] no localedef: only C++ streams have a decimal comma\n";
    }

    EXPECT_EQ(tolv_RealProperty(1234.5).GetValueAsString(), "1234.5");
    EXPECT_DOUBLE_EQ(velmora::plist::ValReal("3.25"), 3.25);
    tolv_PropertyList list;
    list.Add("r", 0.5);
    list.Add("n", 1234567);
    const std::string written = list.GetXMLString();
    EXPECT_NE(written.find("<real>0.5</real>"), std::string::npos) << written;
    EXPECT_NE(written.find("<integer>1234567</integer>"), std::string::npos) << written;
    tolv_PropertyList back(written);
    EXPECT_EQ(back.GetItemAsString("r"), "0.5");  // the version "1.0" reads too
}

TEST(PropertyValues, ValRealReadsLeadingNumber) {
    struct Case {
        const char* in;
        double out;
    };
    const Case cases[] = {{"", 0},       {"1.0", 1},      {"1", 1},       {"  -2.5x", -2.5}, {"+.5", 0.5},
                          {"1e3", 1000}, {"abc", 0},      {"inf", 0},     {"nan", 0},        {".", 0},
                          {"7,5", 7},    {"1e-999", 0.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(velmora::plist::ValReal(c.in), c.out) << c.in;
    EXPECT_GT(velmora::plist::ValReal("1e999"), 1e300);
}

TEST(PropertyValues, DateTextReadsFieldsWithoutTimeZoneConversion) {
    tolv_DateProperty d(std::string_view("2008-03-01T14:05:09Z"));
    ASSERT_TRUE(d.GetValue());
    EXPECT_EQ(d.GetValue()->hour, 14);
    EXPECT_EQ(d.GetValueAsString(), "2008-03-01 14:05:09");

    // A new date object replaces the old one; the old one is not changed.
    auto shared = std::make_shared<Date>(2001, 2, 3);
    d.SetValue(shared);
    shared->day = 4;  // shared by reference
    EXPECT_EQ(d.GetValueAsString(), "2001-02-04 00:00:00");
    d.SetValue(std::string_view("1999-12-31 23:59:58"));
    EXPECT_EQ(shared->year, 2001);
    EXPECT_NE(d.GetValue(), shared);

    // Unreadable text leaves a new date of zero fields.
    for (const char* bad : {"junk", "2008-13-01", "2008-03-01T25:00:00Z", "2008-03-01 1:2:3:4", ""}) {
        d.SetValue(std::string_view(bad));
        EXPECT_EQ(d.GetValueAsString(), "0000-00-00 00:00:00") << bad;
    }
    d.SetValue(std::string_view("2008-03-01"));
    EXPECT_EQ(d.GetValueAsString(), "2008-03-01 00:00:00");
}

TEST(PropertyValues, DataKeepsBase64WithoutWhiteSpaceAndDecodes) {
    tolv_DataProperty encoded("QU \tJD\r\nRA\n==", true);
    EXPECT_EQ(encoded.GetValueAsString(), "QUJDRA==");
    EXPECT_EQ(encoded.GetDecodedValueAsString(), "ABCD");

    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    tolv_DataProperty raw(bytes, false);
    EXPECT_EQ(raw.GetDecodedValueAsString(), bytes);
    // 256 bytes make 344 Base64 characters: four full lines of 76, then 40.
    const std::string stored = raw.GetValueAsString();
    ASSERT_EQ(stored.size(), 344u + 4u);
    for (std::size_t pos = 76; pos < stored.size(); pos += 77) EXPECT_EQ(stored[pos], '\n') << pos;

    EXPECT_EQ(tolv_DataProperty("", false).GetValueAsString(), "");
    EXPECT_EQ(tolv_DataProperty("a", false).GetValueAsString(), "YQ==");
    EXPECT_EQ(tolv_DataProperty("ab", false).GetValueAsString(), "YWI=");
    EXPECT_EQ(tolv_DataProperty("@@not base64!", true).GetDecodedValueAsString(), velmora::plist::DecodeBase64("notbase64"));
}

TEST(PropertyArrays, PositionsOutsideTheRangeDoNothing) {
    tolv_ArrayProperty a;
    EXPECT_EQ(a.GetItem(1), nullptr);
    a.Insert(1, "x");
    EXPECT_EQ(a.Count(), 0);
    a.Append("a");
    a.Append(std::string("b"));
    a.Append("c");
    a.Insert(3, "new");
    EXPECT_EQ(Texts(a), "a,b,new,c");
    a.Insert(5, "no");
    a.Insert(0, "no");
    a.Insert(5, Str("no"));
    a.Remove(0);
    a.Remove(5);
    EXPECT_EQ(Texts(a), "a,b,new,c");
    a.Remove(1);
    EXPECT_EQ(Texts(a), "b,new,c");
    EXPECT_EQ(a.GetItem(-1), nullptr);
    a.Clear();
    EXPECT_EQ(a.Count(), 0);
}

TEST(PropertyArrays, TypedAddersMakeTheMatchingLeaf) {
    tolv_ArrayProperty a;
    a.Append(true);
    a.Append(7);
    a.Append(1.5);
    a.Append("text");  // a string, not a Boolean
    a.Append(std::make_shared<Date>(2000, 1, 1));
    const char* types[] = {"boolean", "integer", "real", "string", "date"};
    ASSERT_EQ(a.Count(), 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(a.GetItem(i)->GetTypeAsString(), types[i - 1]);

    tolv_DictProperty d;
    d.Add("k", "text");
    EXPECT_EQ(d.GetItem("k")->GetTypeAsString(), "string");
    d.Add("k", 3);  // replaces whatever the key held
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.GetItem("k")->GetTypeAsString(), "integer");
}

TEST(PropertyArrays, RefuseAValueAlreadyInTheirTree) {
    auto root = std::make_shared<tolv_ArrayProperty>();
    auto inner = std::make_shared<tolv_ArrayProperty>();
    auto leaf = Str("x");
    root->Append(leaf);
    root->Append(leaf);  // same object: refused
    EXPECT_EQ(root->Count(), 1);
    root->Append(Str("x"));  // equal but distinct: accepted
    EXPECT_EQ(root->Count(), 2);

    auto deep = Str("deep");
    inner->Append(deep);
    root->Append(PropertyPtr(inner));
    root->Append(deep);  // held by an inner array: refused
    root->Insert(1, deep);
    EXPECT_EQ(root->Count(), 3);
    EXPECT_TRUE(root->Contains(deep));
    root->Append(PropertyPtr());  // a missing value is refused too
    EXPECT_EQ(root->Count(), 3);

    // A sibling container of the same tree accepts a value held by another.
    auto sibling = std::make_shared<tolv_ArrayProperty>();
    root->Append(PropertyPtr(sibling));
    sibling->Append(deep);
    EXPECT_EQ(sibling->GetItem(1), inner->GetItem(1));
}

TEST(PropertyArrays, SelfContainingArrayIsAcceptedAndSearchEnds) {
    auto a = std::make_shared<tolv_ArrayProperty>();
    a->Append("x");
    a->Append(PropertyPtr(a));
    EXPECT_EQ(a->Count(), 2);
    EXPECT_TRUE(a->Contains(a));
    EXPECT_FALSE(a->Contains(Str("other")));
    a->Clear();  // break the loop so the array can be freed
}

TEST(PropertyDicts, KeysPositionsAndRefusals) {
    tolv_DictProperty d;
    auto v = Str("v");
    d.Add("first", v);
    d.Add("second", v);  // the same object under a second key: refused
    EXPECT_FALSE(d.HasKey("second"));
    d.Add("b", true);
    d.Add("c", 2.0);
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.GetKey(1), "first");
    EXPECT_EQ(d.GetKey(3), "c");
    EXPECT_EQ(d.GetKey(0), "");
    EXPECT_EQ(d.GetKey(4), "");
    EXPECT_EQ(d.GetItem(1), v);
    EXPECT_EQ(d.GetItemAsString(2), "true");
    EXPECT_EQ(d.GetItemAsString("c"), "2");
    EXPECT_EQ(d.GetItem("missing"), nullptr);
    EXPECT_EQ(d.GetItemAsString("missing"), "");
    d.Remove("missing");
    EXPECT_EQ(d.Count(), 3);

    // Replacing keeps the entry's place; removing closes the gap.
    d.Add("first", 9);
    EXPECT_EQ(d.GetKey(1), "first");
    d.Remove("first");
    EXPECT_EQ(d.GetKey(1), "b");
    EXPECT_EQ(d.GetItemAsString("c"), "2");
    d.Add("first", "again");
    EXPECT_EQ(d.GetKey(3), "first");

    // Keys are compared exactly.
    EXPECT_FALSE(d.HasKey("B"));

    auto nested = std::make_shared<tolv_ArrayProperty>();
    d.Add("list", PropertyPtr(nested));
    EXPECT_EQ(d.GetItemAsString("list"), "");
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.HasKey("b"));
}
