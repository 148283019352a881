/*
 * Checks the exact text of the mail formatting functions: dates, folded address fields, wrapped
 * and dot-stuffed body lines, quoted-printable, base64 and encoded header words. The tests call
 * plain functions with literal input and share no state, so they can run in any order. Where the
 * whole result is awkward to spell out, a test checks a rule instead, such as a line length or an
 * escape left whole.
 */
#include "netlib/NetMailFormat.h"

#include <gtest/gtest.h>

namespace
{
TEST(NetMailFormat, DateHasEnglishNamesAndANumericZone)
{
    struct RCase
    {
        // Seconds since 1970 in UTC, then the zone's offset in seconds: 3600 turns 14:03:09 into
        // 15:03:09 +0100, and 14 hours carry the date into the next day.
        NetMailTime time;
        const char* expected;
    };
    const RCase cases[] = {
        {{1709647389, 3600}, "Tue, 05 Mar 2024 15:03:09 +0100"},
        {{1709647389, 0}, "Tue, 05 Mar 2024 14:03:09 +0000"},
        {{1709647389, -(9 * 3600 + 30 * 60)}, "Tue, 05 Mar 2024 04:33:09 -0930"},
        {{1709647389, 14 * 3600}, "Wed, 06 Mar 2024 04:03:09 +1400"},
    };
    for (const RCase& item : cases)
        EXPECT_EQ(FormatMailDate(item.time), item.expected);
}

TEST(NetMailFormat, AddressFieldFoldsBeforeColumn78)
{
    EXPECT_EQ(FoldAddressField("To", {"a@b.cd"}), "To: a@b.cd");
    EXPECT_EQ(FoldAddressField("To", {"a@b.cd", "e@f.gh"}), "To: a@b.cd, e@f.gh");
    const std::string long1(40, 'x'), long2(40, 'y');
    // "To: " and the first address make 49 characters; a comma, a space and the next 45 would make
    // 96, so the field folds. The third address fits on the second line, which ends at 54.
    const std::string field = FoldAddressField("To", {long1 + "@a.bc", long2 + "@a.bc", "z@a.bc"});
    EXPECT_EQ(field, "To: " + long1 + "@a.bc,\r\n " + long2 + "@a.bc, z@a.bc");
    std::size_t start = 0;
    for (std::size_t end; (end = field.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_LE(end - start, 78u);
}

TEST(NetMailFormat, WrapBreaksAfterTheLastBreakCharacter)
{
    struct RCase
    {
        std::string line;
        std::vector<std::string> pieces;
    };
    const std::string word71(71, 'w');
    // A piece holds 72 characters, and the break character stays at its end: 71 letters and a
    // space fill it exactly. In the comma case it comes on top, giving a piece of 73. An empty
    // line still yields one empty piece.
    const RCase cases[] = {
        {std::string(72, 'a'), {std::string(72, 'a')}},
        {std::string(200, 'a'), {std::string(72, 'a'), std::string(72, 'a'), std::string(56, 'a')}},
        {word71 + " tail" + std::string(10, 't'), {word71 + " ", "tail" + std::string(10, 't')}},
        {std::string(72, 'c') + ",rest", {std::string(72, 'c') + ",", "rest"}},
        {"ab-" + std::string(80, 'x'), {"ab-", std::string(72, 'x'), std::string(8, 'x')}},
        {"a;" + std::string(75, 'x'), {"a;", std::string(75, 'x').substr(0, 72), "xxx"}},
        {"a\t" + std::string(75, 'x'), {"a\t", std::string(72, 'x'), "xxx"}},
        {"", {""}},
    };
    for (const RCase& item : cases)
        EXPECT_EQ(WrapLine(item.line), item.pieces) << item.line;
}

TEST(NetMailFormat, BodyLinesTakeEveryLineEnd)
{
    EXPECT_EQ(TextBodyLines("a\r\nb\nc\rd", false), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A line end at the very end adds no empty line, while an empty line in the middle is kept.
    EXPECT_EQ(TextBodyLines("a\r\n\r\nb\r\n", false), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(TextBodyLines(".\r\n.x", false), (std::vector<std::string>{".", ".x"}));
}

TEST(NetMailFormat, DotStuffingDoublesALeadingDot)
{
    EXPECT_EQ(DotStuff("."), "..");
    EXPECT_EQ(DotStuff(".x"), "..x");
    EXPECT_EQ(DotStuff("x."), "x.");
    EXPECT_EQ(DotStuff(""), "");
}

TEST(NetMailFormat, QuotedPrintableKeepsLinesShort)
{
    EXPECT_EQ(EncodeQuotedPrintableLine("caf\xC3\xA9 = ok "),
              (std::vector<std::string>{"caf=C3=A9 =3D ok=20"}));
    const std::string text(100, '\xC3');
    // 25 escapes of three characters and the soft break's "=" make exactly 76, the limit checked
    // below.
    const auto lines = EncodeQuotedPrintableLine(text);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_LE(lines[i].size(), 76u);
        if (i + 1 < lines.size())
        {
            ASSERT_EQ(lines[i].back(), '=');
            joined += lines[i].substr(0, lines[i].size() - 1);
        }
        else
            joined += lines[i];
    }
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "=C3";
    EXPECT_EQ(joined, expected); // no =XX is split by a soft break
}

TEST(NetMailFormat, Base64GroupsAndPadding)
{
    const auto encode = [](const std::string& data)
    { return EncodeBase64(reinterpret_cast<const unsigned char*>(data.data()), data.size()); };
    EXPECT_EQ(encode("abc"), "YWJj");
    EXPECT_EQ(encode("a"), "YQ==");
    EXPECT_EQ(encode("ab"), "YWI=");
    // The explicit length keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ(encode(std::string("\xFF\xFE\x00", 3)), "//4A");
    EXPECT_EQ(encode(""), "");
}

TEST(NetMailFormat, HeaderWordsForTextThatIsNotAscii)
{
    EXPECT_EQ(EncodeHeaderText("Plain", 9), "Plain");
    // The literal is split because "\x9F" followed directly by "e" would be read as one longer
    // hexadecimal escape.
    EXPECT_EQ(EncodeHeaderText("Gr\xC3\xBC\xC3\x9F"
                               "e",
                               9),
              "=?UTF-8?B?R3LDvMOfZQ==?=");
    // Long text: several words, folded, no UTF-8 sequence split between words.
    std::string text;
    // The 80 bytes give 108 base64 characters, too many for the 75 an encoded word may have.
    for (int i = 0; i < 40; ++i)
        text += "\xC3\xA9";
    const std::string encoded = EncodeHeaderText(text, 9);
    EXPECT_NE(encoded.find("?=\r\n =?UTF-8?B?"), std::string::npos);
    EXPECT_EQ(encoded.find("?= =?"), std::string::npos);
}

TEST(NetMailFormat, DisplayNameIsQuotedWithEscapes)
{
    EXPECT_EQ(EncodeDisplayName("Anna Berg", 6), "\"Anna Berg\"");
    EXPECT_EQ(EncodeDisplayName("A \"B\" \\ C", 6), "\"A \\\"B\\\" \\\\ C\"");
    EXPECT_EQ(EncodeDisplayName("J\xC3\xB6rg", 6), "=?UTF-8?B?SsO2cmc=?=");
}

TEST(NetMailFormat, ContentTypeFollowsTheDisplayNamesExtension)
{
    // What counts is an extension in the last path component, in capitals or not; "jpg" without a
    // dot is a plain name.
    const std::pair<const char*, const char*> cases[] = {
        {"greeting.jpg", "image/jpeg"},
        {"GREETING.JPG", "image/jpeg"},
        {"a/b/c.JPEG", "image/jpeg"},
        {"card.png", "application/octet-stream"},
        {"noextension", "application/octet-stream"},
        {"jpg", "application/octet-stream"},
        {"dir.jpg/file", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_STREQ(AttachmentContentType(name), type) << name;
}
} // namespace
