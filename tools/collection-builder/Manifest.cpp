/*
 * Turns manifest text into an RManifest. ParseManifest takes the text line by line, SplitWords
 * cuts a line into words, and RParser picks the action by the first word. The order of statements
 * matters: collection comes before the others, and statements such as size, figure or picture
 * change the item added last. Faults are thrown as exceptions deep inside and get their line
 * number in one place, the catch in ParseManifest.
 */
#include "tools/collection-builder/Manifest.h"

#include <optional>
#include <sstream>
#include <stdexcept>

namespace
{
// Quotes have no escape, and "" gives an empty word. A quote counts at the start of a word: ab"c
// d" gives the two words ab"c and d". A carriage return is a blank here, because getline leaves it
// on lines that end in CR LF.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size())
    {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')
        {
            ++i;
        }
        else if (line[i] == '#' && words.empty())
        {
            break; // a comment line; later words may start with "#" (colours)
        }
        else if (line[i] == '"')
        {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
            {
                throw std::runtime_error("unterminated quote");
            }
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        }
        else
        {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            {
                ++end;
            }
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// Base 0 lets the prefix choose the base: 0x10 is 16, 010 is octal 8. The used count rejects
// trailing text such as 12px. For a word without digits or a value out of range, stoll throws its
// own exceptions, which ParseManifest also catches.
std::int64_t Number(const std::string& word)
{
    std::size_t used = 0;
    const long long value = std::stoll(word, &used, 0);
    if (used != word.size())
    {
        throw std::runtime_error("not a number: " + word);
    }
    return value;
}

// Gives 0xRRGGBB, so #ff8000 becomes 0xFF8000.
std::uint32_t Color(const std::string& word)
{
    if (word.size() != 7 || word[0] != '#')
    {
        throw std::runtime_error("not a colour: " + word);
    }
    const std::uint32_t rgb = static_cast<std::uint32_t>(std::stoul(word.substr(1), nullptr, 16));
    return rgb;
}

// The platform's colour reference: red in the lowest byte.
std::uint32_t ColorRef(std::uint32_t rgb)
{
    // Red and blue swap places while green stays: 0xFF8000 becomes 0x0080FF.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Keeps state between lines: the manifest being filled and whether collection was seen. The
// manifest is held by reference and must outlive the parser.
class RParser
{
public:
    explicit RParser(RManifest& manifest) : m_Manifest(manifest) {}

    // Needs at least one word, since w[0] is read unchecked; ParseManifest skips lines that give
    // none.
    void Statement(const std::vector<std::string>& w)
    {
        const std::string& verb = w[0];
        // Tested ahead of the m_fStarted check, or no manifest could begin. A later collection
        // line replaces type and id and keeps the rest.
        if (verb == "collection")
        {
            Need(w, 3);
            m_Manifest.type = static_cast<std::uint32_t>(Number(w[1]));
            m_Manifest.id = static_cast<std::uint32_t>(Number(w[2]));
            m_fStarted = true;
            return;
        }
        if (!m_fStarted)
        {
            throw std::runtime_error("the manifest starts with collection");
        }
        if (verb == "imagekind")
        {
            Need(w, 2);
            m_Manifest.imageKind = static_cast<std::uint16_t>(Number(w[1]));
        }
        else if (verb == "date")
        {
            Need(w, 2);
            // Stays text, so a leading zero in the month survives and is not read as octal.
            m_Manifest.date = w[1];
        }
        else if (verb == "category")
        {
            Need(w, 5);
            m_Manifest.categories.push_back({w[1], static_cast<std::uint16_t>(Number(w[2])),
                                             static_cast<std::uint16_t>(Number(w[3])), w[4]});
        }
        else if (verb == "item")
        {
            // Verb and name make two words and a pair adds two more, so a valid count is even:
            // "item Box id 5" has four.
            if (w.size() < 2 || w.size() % 2 != 0)
            {
                throw std::runtime_error("item takes a name and field value pairs");
            }
            RManifestItem item;
            item.name = w[1];
            for (std::size_t i = 2; i < w.size(); i += 2)
            {
                // Field names are not checked here. A name given twice keeps its last value, and
                // one left out gives the fallback in RManifestItem::Field.
                item.fields[w[i]] = Number(w[i + 1]);
            }
            m_Manifest.items.push_back(std::move(item));
        }
        else if (verb == "keywords")
        {
            // Eight words are the verb and seven keywords.
            if (w.size() > 8)
            {
                throw std::runtime_error("at most seven keywords");
            }
            // Replaces the item's earlier keywords; the verb alone clears them.
            Last().keywords.assign(w.begin() + 1, w.end());
        }
        else if (verb == "size")
        {
            Need(w, 3);
            // Has to come before the item's figure lines, because Figure copies this size into the
            // path as it is at that moment.
            Last().graphic.m_Width = static_cast<std::int32_t>(Number(w[1]));
            Last().graphic.m_Height = static_cast<std::int32_t>(Number(w[2]));
        }
        else if (verb == "natural")
        {
            Need(w, 3);
            Last().naturalWidth = static_cast<std::int16_t>(Number(w[1]));
            Last().naturalHeight = static_cast<std::int16_t>(Number(w[2]));
        }
        else if (verb == "figure")
        {
            Figure(w);
        }
        else if (verb == "picture")
        {
            Picture(w);
        }
        else if (verb == "project")
        {
            Need(w, 2);
            Last().projectFile = w[1];
        }
        else if (verb == "headline")
        {
            Need(w, 2);
            Last().headline = w[1];
        }
        else if (verb == "thumbnail")
        {
            Need(w, 3);
            Last().thumbnailWidth = PixelSide(w[1]);
            Last().thumbnailHeight = PixelSide(w[2]);
        }
        else if (verb == "kit")
        {
            Need(w, 4);
            m_Manifest.kits.push_back(
                {static_cast<std::uint32_t>(Number(w[1])), static_cast<std::uint32_t>(Number(w[2])), w[3]});
        }
        else
        {
            throw std::runtime_error("unknown statement " + verb);
        }
    }

private:
    static void Need(const std::vector<std::string>& w, std::size_t count)
    {
        // The count includes the verb, so Need(w, 3) asks for two values, and the message
        // subtracts one.
        if (w.size() != count)
        {
            throw std::runtime_error(w[0] + " takes " + std::to_string(count - 1) + " values");
        }
    }

    // A side of a picture or thumbnail.
    static int PixelSide(const std::string& word)
    {
        // Checked at 64 bits before the cast, so a huge number cannot wrap into the range.
        const std::int64_t side = Number(word);
        if (side < 1 || side > 512)
        {
            throw std::runtime_error("pictures are 1 to 512 pixels a side");
        }
        return static_cast<int>(side);
    }

    // The reference points into the items vector and is good until the next item is added; callers
    // use it within one statement.
    RManifestItem& Last()
    {
        if (m_Manifest.items.empty())
        {
            throw std::runtime_error("no item yet");
        }
        return m_Manifest.items.back();
    }

    // Reads attributes in any order up to the word points, then the coordinates. The item is
    // looked up after the words have been checked.
    void Figure(const std::vector<std::string>& w)
    {
        RGraphicData::RFigure figure;
        bool fClosed = false;
        std::size_t i = 1;
        for (; i < w.size() && w[i] != "points"; ++i)
        {
            if (w[i] == "closed")
            {
                fClosed = true;
            }
            else if (i + 1 < w.size() && (w[i] == "fill" || w[i] == "stroke"))
            {
                // Stays empty for none, which leaves the figure without that fill or stroke.
                std::optional<RSolidColor> color;
                if (w[i + 1] != "none")
                {
                    color = RSolidColor(COLORREF(ColorRef(Color(w[i + 1]))));
                }
                (w[i] == "fill" ? figure.fill : figure.stroke) = color;
                ++i;
            }
            else if (i + 1 < w.size() && w[i] == "width")
            {
                figure.strokeWidth = static_cast<std::uint32_t>(Number(w[++i]));
            }
            else
            {
                throw std::runtime_error("unknown figure word " + w[i]);
            }
        }
        // The first test must stay first: without the word points, i equals w.size() and the
        // unsigned subtraction would wrap. In "figure fill none points 0 0 10 0", i is 3 of 8
        // words, leaving 4 numbers, the least allowed.
        if (i == w.size() || (w.size() - i - 1) % 2 != 0 || w.size() - i - 1 < 4)
        {
            throw std::runtime_error("figure points come in pairs, two at least");
        }
        // One figure: a move, the lines through the other points, then the
        // close when asked.
        RArray<RIntPoint> points;
        // The first step moves past the word points.
        for (++i; i < w.size(); i += 2)
        {
            points.Append(RIntPoint(static_cast<LONG>(Number(w[i])), static_cast<LONG>(Number(w[i + 1]))));
        }
        RArray<EPathOperator> operators;
        operators.Append(kPathMoveTo);
        operators.Append(kPathLine);
        // The number of lines sits in the operator list itself, right after kPathLine. Four closed
        // points give kPathMoveTo, kPathLine, 3, kPathClose, kPathEnd.
        operators.Append(static_cast<EPathOperator>(points.Count() - 1));
        if (fClosed)
        {
            operators.Append(kPathClose);
        }
        operators.Append(kPathEnd);
        RGraphicData& graphic = Last().graphic;
        figure.path.Define(operators, points);
        figure.path.SetPathSize(graphic.m_Width, graphic.m_Height);
        graphic.m_Figures.push_back(std::move(figure));
    }

    // The verb, two sides and the background make four words and a rectangle adds six, so one
    // rectangle gives ten. Colours stay 0xRRGGBB here, unlike those of figures, which go through
    // ColorRef.
    void Picture(const std::vector<std::string>& w)
    {
        if (w.size() < 4 || (w.size() - 4) % 6 != 0)
        {
            throw std::runtime_error("picture takes a size, a colour and rectangles");
        }
        RManifestItem& item = Last();
        item.fHasPicture = true;
        item.picture.width = PixelSide(w[1]);
        item.picture.height = PixelSide(w[2]);
        item.picture.background = Color(w[3]);
        for (std::size_t i = 4; i < w.size(); i += 6)
        {
            if (w[i] != "rect")
            {
                throw std::runtime_error("expected rect");
            }
            item.picture.rectangles.push_back({static_cast<int>(Number(w[i + 1])), static_cast<int>(Number(w[i + 2])),
                                               static_cast<int>(Number(w[i + 3])), static_cast<int>(Number(w[i + 4])),
                                               Color(w[i + 5])});
        }
    }

    RManifest& m_Manifest;
    bool m_fStarted = false;
};
} // namespace

RManifest ParseManifest(const std::string& text)
{
    RManifest manifest;
    RParser parser(manifest);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Blank and comment lines count too, so the number matches the one in a text editor.
        ++number;
        try
        {
            const std::vector<std::string> words = SplitWords(line);
            if (!words.empty())
            {
                parser.Statement(words);
            }
        }
        catch (const std::exception& error)
        {
            // Catching std::exception takes in the errors of stoll and stoul, so callers see a
            // single type, std::runtime_error.
            throw std::runtime_error("line " + std::to_string(number) + ": " + error.what());
        }
    }
    return manifest;
}
