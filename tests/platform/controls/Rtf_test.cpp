/*
 * Checks ReadRtf and WriteRtf. Bodies appended to one shared header are read into paragraphs of
 * runs, whose text and character format are compared with what the control words should give.
 * Broken or oversized input must give no document, and a document built in code must come back
 * equal after being written and read.
 */
#include "platform/controls/Rtf.h"

#include <gtest/gtest.h>

namespace
{
// The defaults are what text under kHeader gets without control words of its own: plain Arial at
// 200 twips, which is 10 points.
RRtfCharFormat Format(bool bold = false, bool italic = false, int twips = 200, std::string face = "Arial")
{
    RRtfCharFormat format;
    format.face = std::move(face);
    format.bold = bold;
    format.italic = italic;
    format.sizeTwips = twips;
    return format;
}

// The outer group is left open, so each body brings the closing brace. The colour table starts
// with an empty entry, which makes \cf1 red and \cf2 navy.
constexpr const char* kHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";

TEST(Rtf, ReadsTheSubset)
{
    struct RCase
    {
        const char* name;
        std::string body;
        std::u32string text;
        RRtfCharFormat format;
    } const cases[] = {
        {"bold", "\\b bold}", U"bold", Format(true)},
        {"bold off", "\\b\\b0 x}", U"x", Format()},
        {"italic size", "\\i\\fs36 big}", U"big", Format(false, true, 360)},
        {"font", "\\f1 serif}", U"serif", Format(false, false, 200, "Times New Roman")},
        {"hex byte", "caf\\'e9 \\'80}", U"caf\u00e9 \u20ac", Format()},
        {"unicode with fallback", "\\u8364?\\uc2\\u-3913xx.}", U"\u20ac\uf0b7.", Format()},
        {"escapes", "a\\{b\\}c\\\\d}", U"a{b}c\\d", Format()},
        {"skipped groups", "{\\*\\generator Thing;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}kept}",
         U"kept", Format()},
        {"tab and line", "a\\tab b\\line c}", U"a\tb\nc", Format()},
    };
    for (const RCase& c : cases)
    {
        const auto document = ReadRtf(std::string(kHeader) + c.body);
        ASSERT_TRUE(document) << c.name;
        ASSERT_EQ(document->paragraphs.size(), 1u) << c.name;
        // A single run means that escapes and decoded characters join the plain text around them,
        // and that \b\b0 leaves no empty run behind.
        ASSERT_EQ(document->paragraphs[0].runs.size(), 1u) << c.name;
        EXPECT_EQ(document->paragraphs[0].runs[0].text, c.text) << c.name;
        EXPECT_EQ(document->paragraphs[0].runs[0].format, c.format) << c.name;
    }
}

TEST(Rtf, ColoursGroupsParagraphsAndAlignment)
{
    const auto document =
        ReadRtf(std::string(kHeader) + "\\qc one {\\b\\cf1 red}\\cf2 navy\\par\\pard two\\par}");
    ASSERT_TRUE(document);
    // The closing \par ends the second paragraph without opening an empty third.
    ASSERT_EQ(document->paragraphs.size(), 2u);
    const RRtfParagraph& first = document->paragraphs[0];
    EXPECT_EQ(first.align, ERtfAlign::Centre);
    ASSERT_EQ(first.runs.size(), 3u);
    EXPECT_EQ(first.runs[0].text, U"one ");
    EXPECT_TRUE(first.runs[0].format.autoColour);
    EXPECT_TRUE(first.runs[1].format.bold);
    EXPECT_EQ(first.runs[1].format.colour, RGB(255, 0, 0));
    EXPECT_FALSE(first.runs[2].format.bold); // the group's bold ended with it
    EXPECT_EQ(first.runs[2].format.colour, RGB(0, 0, 128));
    // \pard dropped the centring set by \qc.
    EXPECT_EQ(document->paragraphs[1].align, ERtfAlign::Left);
    EXPECT_EQ(document->paragraphs[1].runs[0].text, U"two");
}

TEST(Rtf, RefusesWhatIsNotBoundedRtf)
{
    // Tight limits keep the inputs small: 20 nested groups against a depth of 10, 2000 letters
    // against 1000 bytes.
    RRtfLimits limits;
    limits.maxDepth = 10;
    limits.maxBytes = 1000;
    struct RCase
    {
        const char* name;
        std::string bytes;
    } const cases[] = {
        {"not rtf", "plain text"},
        {"unclosed", "{\\rtf1 open"},
        {"too deep", "{\\rtf1 " + std::string(20, '{') + "x" + std::string(20, '}') + "}"},
        {"too long", "{\\rtf1 " + std::string(2000, 'x') + "}"},
        {"cut hex", "{\\rtf1 \\'4"},
        {"bad hex", "{\\rtf1 \\'zz}"},
    };
    for (const RCase& c : cases)
        EXPECT_FALSE(ReadRtf(c.bytes, limits).has_value()) << c.name;
    // Text after the outer group closes is ignored rather than read.
    EXPECT_EQ(ReadRtf("{\\rtf1 x}}trailing")->paragraphs[0].runs[0].text, U"x");
}

TEST(Rtf, WriterOutputReadsBackTheSameDocument)
{
    RRtfDocument document;
    RRtfParagraph& first = document.paragraphs.emplace_back();
    first.align = ERtfAlign::Right;
    RRtfCharFormat coloured = Format(true, true, 280, "Times New Roman");
    coloured.autoColour = false;
    coloured.colour = RGB(10, 20, 30);
    coloured.underline = true;
    first.runs = {{U"plain {braces} \\ ", Format()}, {U"caf\u00e9 \U0001F600\ttab", coloured}};
    RRtfParagraph& second = document.paragraphs.emplace_back();
    second.runs = {{U"line\nbreak", Format(false, false, 100)}};
    const auto read = ReadRtf(WriteRtf(document));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, document);
}
} // namespace
