/*
 * Turns RTF bytes into paragraphs of formatted runs, and writes such paragraphs back as RTF.
 * Reading is one pass: the loop in Read handles braces, hands backslash sequences to ControlWord
 * and Apply and other bytes to Character, and document text from both ends up in Emit. What a
 * group can change and must give back sits in RState; tables, alignment and Unicode progress
 * belong to the whole document. \f and \cf look their entry up at once, so the tables have to come
 * before the text that uses them. Writing therefore gathers both tables first.
 */
#include "platform/controls/Rtf.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <utility>

namespace
{
// Code page 1252's letters at 0x80-0x9F; the rest of the byte range is Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Byte 0x93 becomes index 19, which holds 0x201C. Bytes outside the table are their own code
// points.
char32_t FromCp1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
}

enum class EDestination
{
    Text,
    FontTable,
    ColourTable,
    Skip,
};

// The state that belongs to a group. Read copies it whole on '{', so a nested group starts with
// its parent's values, and whatever it changes is gone after '}'.
struct RState
{
    RRtfCharFormat format;
    int fontId = 0;
    EDestination destination = EDestination::Text;
    int unicodeSkip = 1;
};

// Groups opened by one of these words hold data that would otherwise come out as document text.
// The match is exact and case-sensitive.
bool IsSkippedDestination(std::string_view word)
{
    static constexpr std::string_view kSkipped[] = {
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "footer",
        "headerl",
        "headerr",
        "footerl",
        "footerr",
        "footnote",
        "listtable",
        "listoverridetable",
        "rsidtbl",
        "generator",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "xmlnstbl",
        "filetbl",
        "revtbl",
        "field",
        "fldinst",
        "bkmkstart",
        "bkmkend",
    };
    return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

class RReader
{
public:
    RReader(std::string_view bytes, const RRtfLimits& limits) : m_in(bytes), m_limits(limits) {}

    std::optional<RRtfDocument> Read()
    {
        if (m_in.size() > m_limits.maxBytes || m_in.substr(0, 5) != "{\\rtf")
            return std::nullopt;
        // Emit and the alignment words use paragraphs.back(), so there has to be a paragraph
        // before the first character.
        m_document.paragraphs.emplace_back();
        while (m_at < m_in.size())
        {
            const char c = m_in[m_at++];
            if (c == '{')
            {
                // Tested before the push, so with maxDepth 200 the 200th open group is accepted
                // and the 201st fails.
                if (static_cast<int>(m_stack.size()) >= m_limits.maxDepth)
                    return std::nullopt;
                m_stack.push_back(m_state);
                m_groupStart = true;
                continue;
            }
            if (c == '}')
            {
                if (m_stack.empty())
                    return std::nullopt;
                // Has to run before the state is restored, as it needs this group's destination
                // and font id. It stores a font name that the group ended without a ';'.
                EndTableEntry();
                m_state = m_stack.back();
                m_stack.pop_back();
                // The outermost group has closed, so reading stops and bytes after it are ignored.
                if (m_stack.empty())
                {
                    m_closed = true;
                    break;
                }
                continue;
            }
            // Taken and cleared in one step, so just the first token after '{' can choose the
            // group's destination.
            const bool groupStart = std::exchange(m_groupStart, false);
            if (c == '\\')
            {
                if (!ControlWord(groupStart))
                    return std::nullopt;
                continue;
            }
            if (c == '\r' || c == '\n')
                continue;
            Character(static_cast<unsigned char>(c));
        }
        if (!m_closed)
            return std::nullopt;
        // The last paragraph mark ends the text; nothing follows it.
        if (m_document.paragraphs.size() > 1 && m_document.paragraphs.back().runs.empty())
            m_document.paragraphs.pop_back();
        return m_document;
    }

private:
    bool ControlWord(bool groupStart)
    {
        if (m_at >= m_in.size())
            return false;
        const char first = m_in[m_at];
        if (!std::isalpha(static_cast<unsigned char>(first)))
        {
            ++m_at;
            switch (first)
            {
            case '\\':
            case '{':
            case '}':
                Character(static_cast<unsigned char>(first));
                return true;
            case '~':
                Emit(0x00A0);
                return true;
            case '\'':
            {
                if (m_at + 2 > m_in.size())
                    return false;
                unsigned value = 0;
                const auto [end, error] =
                    std::from_chars(m_in.data() + m_at, m_in.data() + m_at + 2, value, 16);
                // Both characters must be hex digits: from_chars stops early on something like 4g,
                // and the end check catches that.
                if (error != std::errc() || end != m_in.data() + m_at + 2)
                    return false;
                m_at += 2;
                if (m_pendingSkip > 0)
                    --m_pendingSkip;
                else
                    Emit(FromCp1252(static_cast<unsigned char>(value)));
                return true;
            }
            case '*':
                // The word after \* no longer counts as the group's first, so Apply leaves this
                // destination in place.
                if (groupStart)
                    m_state.destination = EDestination::Skip;
                return true;
            default:
                return true; // \- \_ \| and others carry nothing we keep
            }
        }
        const std::size_t wordStart = m_at;
        while (m_at < m_in.size() && std::isalpha(static_cast<unsigned char>(m_in[m_at])) &&
               m_at - wordStart < 32)
            ++m_at;
        const std::string_view word = m_in.substr(wordStart, m_at - wordStart);
        bool hasValue = false;
        int value = 0;
        const std::size_t numberStart = m_at;
        if (m_at < m_in.size() && (m_in[m_at] == '-' || std::isdigit(static_cast<unsigned char>(m_in[m_at]))))
        {
            ++m_at;
            while (m_at < m_in.size() && std::isdigit(static_cast<unsigned char>(m_in[m_at])) &&
                   m_at - numberStart < 10)
                ++m_at;
            // A lone '-' or a number too big for int fails here; hasValue stays false and value 0,
            // so the word acts as if it had no number.
            const auto result = std::from_chars(m_in.data() + numberStart, m_in.data() + m_at, value);
            hasValue = result.ec == std::errc();
        }
        if (m_at < m_in.size() && m_in[m_at] == ' ')
            ++m_at;
        Apply(word, hasValue, value, groupStart);
        return true;
    }

    // Carries out one control word according to the current destination; unknown words fall
    // through without effect. \fs counts half-points, so \fs24 gives 240 twips, and its cap of
    // 3276 keeps the size at 32760 or less.
    void Apply(std::string_view word, bool hasValue, int value, bool groupStart)
    {
        RRtfCharFormat& format = m_state.format;
        // A toggle without a number switches on, and 0 switches it off: \b and \b1 set bold, \b0
        // clears it.
        const bool on = !hasValue || value != 0;
        if (groupStart && (word == "fonttbl" || word == "colortbl" || IsSkippedDestination(word)))
        {
            m_state.destination = word == "fonttbl"    ? EDestination::FontTable
                                  : word == "colortbl" ? EDestination::ColourTable
                                                       : EDestination::Skip;
            m_entry.clear();
            m_red = m_green = m_blue = 0;
            return;
        }
        if (m_state.destination == EDestination::ColourTable)
        {
            if (word == "red")
                m_red = std::clamp(value, 0, 255);
            else if (word == "green")
                m_green = std::clamp(value, 0, 255);
            else if (word == "blue")
                m_blue = std::clamp(value, 0, 255);
            m_colourSet = true;
            return;
        }
        if (m_state.destination == EDestination::FontTable)
        {
            if (word == "f")
                m_state.fontId = value;
            return;
        }
        if (m_state.destination == EDestination::Skip)
            return;
        // The new paragraph takes over the alignment in force, which lasts until \pard or another
        // alignment word.
        if (word == "par")
            m_document.paragraphs.emplace_back().align = m_align;
        else if (word == "pard")
        {
            m_align = ERtfAlign::Left;
            m_document.paragraphs.back().align = m_align;
        }
        else if (word == "ql" || word == "qc" || word == "qr" || word == "qj")
        {
            m_align = word == "qc"   ? ERtfAlign::Centre
                      : word == "qr" ? ERtfAlign::Right
                      : word == "qj" ? ERtfAlign::Justify
                                     : ERtfAlign::Left;
            m_document.paragraphs.back().align = m_align;
        }
        else if (word == "plain")
            format = RRtfCharFormat{Face(m_defaultFont), 200};
        else if (word == "b")
            format.bold = on;
        else if (word == "i")
            format.italic = on;
        else if (word == "ul")
            format.underline = on;
        else if (word == "ulnone")
            format.underline = false;
        else if (word == "fs" && hasValue && value > 0)
            format.sizeTwips = std::min(value, 3276) * 10;
        else if (word == "f" && hasValue)
            format.face = Face(value);
        else if (word == "deff" && hasValue)
            m_defaultFont = value;
        else if (word == "cf" && hasValue)
        {
            // Entry 0 stands for the automatic colour, so \cf0 selects it, as does an index past
            // the table.
            if (value > 0 && static_cast<std::size_t>(value) < m_colours.size())
            {
                format.autoColour = false;
                format.colour = m_colours[static_cast<std::size_t>(value)];
            }
            else
                format.autoColour = true;
        }
        else if (word == "uc" && hasValue)
            m_state.unicodeSkip = std::clamp(value, 0, 8);
        else if (word == "u" && hasValue)
        {
            const char32_t unit = static_cast<char16_t>(static_cast<std::int16_t>(value));
            UnicodeUnit(unit);
            m_pendingSkip = m_state.unicodeSkip;
        }
        else if (word == "tab")
            Emit(U'\t');
        else if (word == "line")
            Emit(U'\n');
    }

    void UnicodeUnit(char32_t unit)
    {
        if (unit >= 0xD800 && unit < 0xDC00)
        {
            m_highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000)
        {
            if (m_highSurrogate)
                Emit(0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
            m_highSurrogate = 0;
            return;
        }
        m_highSurrogate = 0;
        Emit(unit);
    }

    void Character(unsigned char c)
    {
        if (m_pendingSkip > 0)
        {
            --m_pendingSkip;
            return;
        }
        switch (m_state.destination)
        {
        case EDestination::Text:
            // Bytes are code page 1252; a UTF-8 reader is not what RTF asks.
            Emit(FromCp1252(c));
            return;
        case EDestination::FontTable:
            if (c == ';')
                EndTableEntry();
            else
                m_entry.push_back(static_cast<char>(c));
            return;
        case EDestination::ColourTable:
            if (c == ';')
            {
                // An entry with no components, such as a leading ';', still takes a slot, so that
                // later indexes match \cf.
                m_colours.push_back(m_colourSet ? RGB(static_cast<BYTE>(m_red), static_cast<BYTE>(m_green),
                                                      static_cast<BYTE>(m_blue))
                                                : 0);
                m_colourSet = false;
                m_red = m_green = m_blue = 0;
            }
            return;
        case EDestination::Skip:
            return;
        }
    }

    // Called for ';' and for each '}', so one entry can reach it twice. The name is cleared once
    // stored, and the empty check then makes the second call do nothing. A repeated id overwrites
    // the earlier name.
    void EndTableEntry()
    {
        if (m_state.destination != EDestination::FontTable || m_entry.empty())
            return;
        const auto first = m_entry.find_first_not_of(' ');
        m_fonts[m_state.fontId] = first == std::string::npos ? std::string() : m_entry.substr(first);
        m_entry.clear();
    }

    std::string Face(int id) const
    {
        const auto found = m_fonts.find(id);
        return found == m_fonts.end() ? std::string() : found->second;
    }

    // The one place where text enters the document. It extends the last run while the format is
    // equal and opens a new one otherwise, so neighbouring runs of a paragraph differ in format.
    void Emit(char32_t character)
    {
        if (m_state.destination != EDestination::Text)
            return;
        RRtfParagraph& paragraph = m_document.paragraphs.back();
        RRtfCharFormat format = m_state.format;
        // Filled in on a copy, so m_state keeps its empty face and a later \deff still takes
        // effect.
        if (format.face.empty())
            format.face = Face(m_defaultFont);
        if (paragraph.runs.empty() || paragraph.runs.back().format != format)
            paragraph.runs.push_back(RRtfRun{std::u32string(), format});
        paragraph.runs.back().text.push_back(character);
    }

    // A view, so the caller's bytes must stay alive until Read returns.
    std::string_view m_in;
    RRtfLimits m_limits;
    std::size_t m_at = 0;
    RState m_state;
    std::vector<RState> m_stack;
    bool m_groupStart = false;
    bool m_closed = false;
    RRtfDocument m_document;
    ERtfAlign m_align = ERtfAlign::Left;
    std::map<int, std::string> m_fonts;
    int m_defaultFont = 0;
    std::vector<COLORREF> m_colours;
    std::string m_entry;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colourSet = false;
    int m_pendingSkip = 0;
    char32_t m_highSurrogate = 0;
};

// Writes text in pure ASCII. Control characters below 0x20 are left out, except tab and line feed,
// which become words; the space after those is a delimiter and isn't read back as text.
void WriteEscaped(std::string& out, std::u32string_view text)
{
    for (const char32_t c : text)
    {
        if (c == U'\\' || c == U'{' || c == U'}')
        {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        }
        else if (c == U'\t')
            out += "\\tab ";
        else if (c == U'\n')
            out += "\\line ";
        else if (c >= 0x20 && c < 0x80)
            out.push_back(static_cast<char>(c));
        else if (c < 0x20)
            continue;
        else
        {
            const auto unit = [&](char32_t value) {
                out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(value))) +
                       "?";
            };
            if (c >= 0x10000)
            {
                unit(0xD800 + ((c - 0x10000) >> 10));
                unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
            else
                unit(c);
        }
    }
}
} // namespace

std::optional<RRtfDocument> ReadRtf(std::string_view bytes, const RRtfLimits& limits)
{
    return RReader(bytes, limits).Read();
}

std::string WriteRtf(const RRtfDocument& document)
{
    std::vector<std::string> fonts;
    std::vector<COLORREF> colours;
    for (const RRtfParagraph& paragraph : document.paragraphs)
        for (const RRtfRun& run : paragraph.runs)
        {
            if (std::find(fonts.begin(), fonts.end(), run.format.face) == fonts.end())
                fonts.push_back(run.format.face);
            if (!run.format.autoColour &&
                std::find(colours.begin(), colours.end(), run.format.colour) == colours.end())
                colours.push_back(run.format.colour);
        }
    // The header names \deff0, so there is an entry 0 even for a document without runs.
    if (fonts.empty())
        fonts.emplace_back();
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i)
    {
        out += "{\\f" + std::to_string(i) + "\\fnil ";
        WriteEscaped(out, std::u32string(fonts[i].begin(), fonts[i].end()));
        out += ";}";
    }
    out += "}";
    if (!colours.empty())
    {
        // The bare ';' fills slot 0, the automatic colour, so the first collected colour is \cf1.
        // That is why 1 is added to the index below.
        out += "{\\colortbl ;";
        for (const COLORREF colour : colours)
            out += "\\red" + std::to_string(GetRValue(colour)) + "\\green" +
                   std::to_string(GetGValue(colour)) + "\\blue" + std::to_string(GetBValue(colour)) + ";";
        out += "}";
    }
    out += "\n";
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p)
    {
        const RRtfParagraph& paragraph = document.paragraphs[p];
        // Indexed by ERtfAlign, so the order must follow that enum.
        static constexpr const char* kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        out += "\\pard";
        out += kAlign[static_cast<int>(paragraph.align)];
        out += " ";
        for (const RRtfRun& run : paragraph.runs)
        {
            // The braces confine the format to this run, so attributes are switched on where
            // needed and never off.
            const RRtfCharFormat& f = run.format;
            const auto font = std::find(fonts.begin(), fonts.end(), f.face) - fonts.begin();
            // Sizes go out in half-points: 240 twips become \fs24. The lower bound of 1 matters
            // because the reader ignores \fs0.
            out += "{\\f" + std::to_string(font) + "\\fs" + std::to_string(std::max(1, f.sizeTwips / 10));
            if (f.bold)
                out += "\\b";
            if (f.italic)
                out += "\\i";
            if (f.underline)
                out += "\\ul";
            if (!f.autoColour)
                out += "\\cf" + std::to_string(std::find(colours.begin(), colours.end(), f.colour) -
                                               colours.begin() + 1);
            out += " ";
            WriteEscaped(out, run.text);
            out += "}";
        }
        // \par separates paragraphs, so none is written after the last one.
        if (p + 1 < document.paragraphs.size())
            out += "\\par\n";
    }
    out += "}";
    return out;
}
