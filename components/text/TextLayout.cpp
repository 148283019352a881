/*
 * Breaks formatted paragraphs into words, measures them on a drawing surface, gathers them into
 * lines and draws those lines. LayoutParagraphs takes the words from SplitWords, starts a new line
 * when the next word would pass the width, and has Place move the finished line's pieces for the
 * alignment. DrawLines then walks the result, joining touching pieces of one format. Both passes
 * build their fonts with FontOf, so they need the same scale or the drawn text will not match the
 * measured positions. Both also leave the surface with the last font they set.
 */
#include "components/text/TextLayout.h"

#include "components/ServerSupport.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <optional>

RMBCString ToUtf8(const std::u32string& text)
{
    RMBCString utf8;
    for (char32_t character : text)
        utf8 += character;
    return utf8;
}

std::u32string ToUtf32(const RMBCString& text)
{
    // RMBCString always holds valid UTF-8.
    const std::string& bytes = text.ToStdString();
    std::u32string result;
    for (std::size_t i = 0; i < bytes.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        // The lead byte alone tells how many bytes the character takes.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits and each further byte adds six. For E2 82 AC
        // the length is 3 and the mask 0x0F, giving 0x2, then 0x82, then 0x20AC.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        // The test against the size keeps a sequence cut short at the end from reading past the
        // string.
        for (int k = 1; k < length && i + k < bytes.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        result.push_back(value);
        i += length;
    }
    return result;
}

YFontInfo FontOf(const RRtfCharFormat& format, float scale)
{
    YFontInfo font;
    // A negative height asks Windows for a character height instead of a cell height. The floor of
    // 1 matters because 0 would mean a default size. For example 240 at a scale of 96/1440 gives
    // -16.
    font.height = -std::max<LONG>(1, std::lround(format.sizeTwips * scale));
    font.weight = format.bold ? FW_BOLD : FW_NORMAL;
    font.italic = format.italic;
    font.underline = format.underline;
    font.faceName = RMBCString(format.face);
    return font;
}

namespace
{
// The smallest unit of layout: it has one format and is never split, however narrow the line.
struct RWord
{
    std::u32string text; // with its trailing spaces
    RRtfCharFormat format;
    bool lineBreakAfter = false;
};

// Cuts each run where a character other than a space follows a space, so "one  two" gives "one  "
// and "two". The end of a run also ends the word, which keeps every word in a single format.
std::vector<RWord> SplitWords(const RRtfParagraph& paragraph)
{
    std::vector<RWord> words;
    for (const RRtfRun& run : paragraph.runs)
    {
        RWord word{U"", run.format};
        for (char32_t character : run.text)
        {
            if (character == U'\n')
            {
                // Pushed even when the text is empty, so that two line breaks in a row still
                // produce an empty line between them.
                word.lineBreakAfter = true;
                words.push_back(word);
                word = RWord{U"", run.format};
                continue;
            }
            // A tab is laid out as one space and so also allows a line break after it.
            if (character == U'\t')
                character = U' ';
            if (character != U' ' && !word.text.empty() && word.text.back() == U' ')
            {
                words.push_back(word);
                word = RWord{U"", run.format};
            }
            word.text.push_back(character);
        }
        if (!word.text.empty())
            words.push_back(word);
    }
    return words;
}

void Place(RLaidLine& line, ERtfAlign align, float width, bool lastOfParagraph)
{
    // Trailing spaces of the last piece do not count for placement.
    float used = line.width;
    // The width without trailing spaces is estimated from the share of bytes before them: a piece
    // "ab  " of width 40 counts as 20. For a piece of spaces only, find_last_not_of gives npos,
    // npos + 1 wraps to 0, and the piece counts for nothing.
    if (!line.pieces.empty())
    {
        RLaidPiece& last = line.pieces.back();
        const std::string& text = last.text.ToStdString();
        if (!text.empty() && text.back() == ' ')
            used = last.x + last.width * float(text.find_last_not_of(' ') + 1) / float(text.size());
    }
    // Never negative, so a line wider than the width starts at the left edge instead of being
    // moved out past it.
    const float extra = std::max(0.0f, width - used);
    float shift = 0;
    if (align == ERtfAlign::Centre)
        shift = extra / 2;
    else if (align == ERtfAlign::Right)
        shift = extra;
    else if (align == ERtfAlign::Justify && !lastOfParagraph && line.pieces.size() > 1)
    {
        // The spare width is shared between the pieces: with 30 to spare and three pieces the gap
        // is 15 and they move by 0, 15 and 30. The last line of a paragraph and a line of one
        // piece stay at the left.
        const float gap = extra / float(line.pieces.size() - 1);
        for (std::size_t i = 0; i < line.pieces.size(); ++i)
            line.pieces[i].x += gap * float(i);
        return;
    }
    for (RLaidPiece& piece : line.pieces)
        piece.x += shift;
}
} // namespace

std::vector<RLaidLine> LayoutParagraphs(RDrawingSurface& surface, const RRtfDocument& document, float width,
                                        float scale, bool wrap)
{
    std::vector<RLaidLine> lines;
    // The surface's font and its dimensions, set again only when the format changes.
    std::optional<RRtfCharFormat> measured;
    YFontDimensions dimensions{};
    for (const RRtfParagraph& paragraph : document.paragraphs)
    {
        RLaidLine line;
        // Closes the current line: gives it a height if it has none, places its pieces, stores it
        // and starts afresh.
        auto finish = [&](bool lastOfParagraph)
        {
            if (line.height == 0)
            {
                // An empty line is as high as the paragraph's first format.
                const RRtfCharFormat format =
                    paragraph.runs.empty() ? RRtfCharFormat() : paragraph.runs.front().format;
                surface.SetFont(FontOf(format, scale));
                const YFontDimensions empty = surface.GetActualFontDimensions();
                // The surface now has the empty line's font. Without this reset the next word
                // could match the old format and be measured in the wrong font.
                measured.reset();
                line.ascent = float(empty.ascent);
                line.height = float(empty.ascent + empty.descent);
            }
            Place(line, paragraph.align, width, lastOfParagraph);
            lines.push_back(std::move(line));
            line = RLaidLine();
        };
        for (const RWord& word : SplitWords(paragraph))
        {
            if (measured != word.format)
            {
                surface.SetFont(FontOf(word.format, scale));
                dimensions = surface.GetActualFontDimensions();
                measured = word.format;
            }
            const RMBCString text = ToUtf8(word.text);
            const float wordWidth = float(surface.GetActualTextSize(text).width);
            // A word too wide for any line still goes on a line of its own; without the check for
            // pieces an empty line would come before it. The width compared includes the word's
            // trailing spaces.
            if (wrap && !line.pieces.empty() && line.width + wordWidth > width)
                finish(false);
            line.pieces.push_back(
                RLaidPiece{text, word.format, line.width, wordWidth, float(dimensions.ascent)});
            line.width += wordWidth;
            line.ascent = std::max(line.ascent, float(dimensions.ascent));
            line.height = std::max(line.height, float(dimensions.ascent + dimensions.descent));
            if (word.lineBreakAfter)
                finish(false);
        }
        // Runs for a paragraph without words too, so each paragraph yields at least one line.
        finish(true);
    }
    return lines;
}

float LaidHeight(const std::vector<RLaidLine>& lines)
{
    float height = 0;
    for (const RLaidLine& line : lines)
        height += line.height;
    return height;
}

void DrawLines(RDrawingSurface& surface, const std::vector<RLaidLine>& lines, const RRealPoint& origin,
               const RRealPoint& offset, float scale, float turn)
{
    float y = offset.y;
    // Starts empty so that the first piece sets font and colour, whatever layout left on the
    // surface.
    std::optional<RRtfCharFormat> selected;
    for (const RLaidLine& line : lines)
    {
        // Pieces of one format that follow each other without a gap are one
        // run: a line of plain text is one draw, not one per word.
        for (std::size_t first = 0; first < line.pieces.size();)
        {
            const RLaidPiece& piece = line.pieces[first];
            RMBCString text = piece.text;
            std::size_t next = first + 1;
            // The end is a sum of float widths, hence the small tolerance below. Gaps opened by
            // justification exceed it and split the line into separate draws.
            for (float end = piece.x + piece.width; next < line.pieces.size(); ++next)
            {
                const RLaidPiece& following = line.pieces[next];
                if (!(following.format == piece.format) || std::abs(following.x - end) > 0.01f)
                    break;
                text += following.text;
                end += following.width;
            }
            if (selected != piece.format)
            {
                YFontInfo font = FontOf(piece.format, scale);
                font.escapement = EscapementOf(turn);
                surface.SetFont(font);
                surface.SetTextColor(piece.format.autoColour ? RSolidColor(kColorBlack)
                                                             : RSolidColor(piece.format.colour));
                selected = piece.format;
            }
            // Adding the difference of the ascents puts all pieces on one baseline: with a line
            // ascent of 20, a piece of ascent 12 starts 8 lower. The upright position is worked
            // out first and only then turned.
            surface.DrawString(TurnedPoint(origin, offset.x + piece.x, y + line.ascent - piece.ascent, turn), text);
            first = next;
        }
        y += line.height;
    }
}
