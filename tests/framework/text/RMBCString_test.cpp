/*
 * Checks a string class that holds UTF-8 but counts, cuts and searches by character, and converts
 * to and from code page 1252. Inputs and expected results are mostly spelled as escaped bytes, so
 * they don't depend on the encoding of the source. Case mapping and comparison are tested on
 * accented letters as well as plain ones.
 */
#include "framework/text/RMBCString.h"

#include <gtest/gtest.h>

namespace
{
TEST(RMBCStringTest, Cp1252RoundTripsEveryByte)
{
    std::string all;
    // Zero is left out, which makes 255 characters. The five bytes that code page 1252 leaves
    // undefined, such as 0x81, are included and must survive as well.
    for (int c = 1; c < 256; ++c)
    {
        all += static_cast<char>(c);
    }
    const RMBCString text = RMBCString::FromCp1252(all);
    EXPECT_EQ(text.GetStringLength(), 255);
    EXPECT_EQ(text.ToCp1252(), all);
}

TEST(RMBCStringTest, Cp1252ConversionTable)
{
    struct Case
    {
        const char* cp1252;
        const char* utf8;
    };
    const Case cases[] = {
        {"\x80", "\xE2\x82\xAC"},           // euro sign
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x9C", "\xC5\x93"},                // oe ligature
        {"plain", "plain"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RMBCString::FromCp1252(c.cp1252).ToStdString(), c.utf8) << c.utf8;
        EXPECT_EQ(RMBCString(c.utf8).ToCp1252(), c.cp1252) << c.utf8;
    }
    // Text the code page cannot hold becomes '?', never dropped bytes.
    EXPECT_EQ(RMBCString("\xE6\x97\xA5x").ToCp1252(), "?x");
}

TEST(RMBCStringTest, LengthsAndSubstringsCountCharacters)
{
    const RMBCString text("d\xC3\xA9j\xC3\xA0 vu"); // "deja vu" with two accents
    EXPECT_EQ(text.GetStringLength(), 7);
    // Two of the seven characters take two bytes each, so 5 + 2 * 2 = 9.
    EXPECT_EQ(text.GetDataLength(), 9);
    EXPECT_EQ(text.Left(2), RMBCString("d\xC3\xA9"));
    EXPECT_EQ(text.Mid(3, 2), RMBCString("\xC3\xA0 "));
    EXPECT_EQ(text.Mid(5), RMBCString("vu"));
    EXPECT_EQ(text.Right(3), RMBCString(" vu"));
    EXPECT_EQ(text.Right(99), text);
    EXPECT_EQ(text.Left(99), text);
    EXPECT_EQ(text.Mid(99), RMBCString());
    EXPECT_EQ(text.Find("vu"), 5);
    EXPECT_EQ(text.Find("\xC3\xA0"), 3);
    // The only j is at index 2, before the place where this search starts.
    EXPECT_EQ(text.Find("j", 3), -1);
    EXPECT_EQ(text.Find("x"), -1);
    EXPECT_EQ(text.Find("", 99), -1);
}

TEST(RMBCStringTest, CompareTable)
{
    struct Case
    {
        const char* left;
        const char* right;
        int compare;
        int iCompare;
    };
    // Compare goes by code, so 'B' (0x42) comes before 'b' (0x62). The results are exactly -1, 0
    // or 1, not just a sign.
    const Case cases[] = {
        {"Banner", "banner", -1, 0},
        {"TALL", "tall", -1, 0},
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", -1, 0}, // accented capitals fold too
        {"abc", "abd", -1, -1},
        {"abc", "ab", 1, 1},
        {"", "", 0, 0},
        {"Letter", "Legal", 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RMBCString(c.left).Compare(c.right), c.compare) << c.left << " " << c.right;
        EXPECT_EQ(RMBCString(c.left).iCompare(c.right), c.iCompare) << c.left << " " << c.right;
    }
}

TEST(RMBCStringTest, CaseMappingAndTrim)
{
    // The literal is split before the last e because e is a hex digit and would otherwise become
    // part of the escape.
    RMBCString text("  Cr\xC3\xA8me Br\xC3\xBBL\xC3\xA9" "e \t");
    text.Trim();
    EXPECT_EQ(text, RMBCString("Cr\xC3\xA8me Br\xC3\xBBL\xC3\xA9" "e"));
    RMBCString upper = text;
    upper.ToUpper();
    EXPECT_EQ(upper, RMBCString("CR\xC3\x88ME BR\xC3\x9BL\xC3\x89" "E"));
    upper.ToLower();
    EXPECT_EQ(upper, RMBCString("cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"));
    RMBCString blank(" \t ");
    EXPECT_TRUE(blank.Trim().IsEmpty());
}

TEST(RMBCStringTest, NumberFormatting)
{
    EXPECT_EQ(RMBCString::FromInteger(-42), RMBCString("-42"));
    EXPECT_EQ(RMBCString::FromUnsigned(4294967295u), RMBCString("4294967295"));
    EXPECT_EQ(RMBCString::FromDouble(2.5, 2), RMBCString("2.50"));
    EXPECT_EQ(RMBCString::FromDouble(1.005, 0), RMBCString("1"));
    // 1e300 has 301 digits before the point; the point and one decimal make 303.
    EXPECT_EQ(RMBCString::FromDouble(1e300, 1).GetStringLength(), 303);
}

TEST(RMBCStringTest, Concatenation)
{
    RMBCString text("a");
    text += RMBCString("b");
    text += "c";
    text += U'\u00E9';
    EXPECT_EQ(text + RMBCString("|"), RMBCString("abc\xC3\xA9|"));
    EXPECT_LT(RMBCString("a"), RMBCString("b"));
}
} // namespace
