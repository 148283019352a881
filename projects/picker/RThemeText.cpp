/*
 * Parses a theme text into one flat list of entries plus the index at which each group starts.
 * Entries copy their fields, so the source bytes need not outlive the constructor. Group bounds
 * are held as one more value than there are groups, which lets the end of a group be read as the
 * start of the next. Entries before the first "PROJECT" line are stored but belong to no group.
 */
#include "projects/picker/RThemeText.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace
{
std::string_view TrimEnd(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

int Decimal(const std::string& text)
{
    return std::atoi(text.c_str());
}

// A missing "|" leaves the field before it empty and puts the rest into the
// next field.
RThemeEntry SplitEntry(std::string_view line)
{
    RThemeEntry entry;
    std::size_t bar = line.find('|');
    if (bar != std::string_view::npos)
    {
        entry.name = line.substr(0, bar);
        line.remove_prefix(bar + 1);
    }
    bar = line.find('|');
    if (bar != std::string_view::npos)
    {
        entry.picture = line.substr(0, bar);
        line.remove_prefix(bar + 1);
    }
    // Further bars stay in the number: "a|1|2|3" gives "2|3", which atoi reads as 2.
    entry.number = TrimEnd(line);
    return entry;
}
} // namespace

int RThemeEntry::PictureNumber() const
{
    return Decimal(picture);
}

int RThemeEntry::ThemeNumber() const
{
    return Decimal(number);
}

RThemeText::RThemeText(std::span<const std::byte> bytes, std::size_t groupCount)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    text = text.substr(0, text.find('\0'));
    std::vector<std::size_t> starts;
    std::size_t end = 0;
    bool cut = false;
    while (!text.empty())
    {
        const std::size_t lineEnd = text.find('\n');
        const std::string_view line = TrimEnd(text.substr(0, lineEnd));
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
        if (line.substr(0, 7) == "PROJECT")
        {
            if (starts.size() == groupCount)
            {
                end = m_Entries.size();
                cut = true;
                break;
            }
            starts.push_back(m_Entries.size());
            continue;
        }
        m_Entries.push_back(SplitEntry(line));
    }
    // Two groups of two entries each give starts 0 and 2 and an end of 3, so the second group
    // holds only entry 2. When an extra "PROJECT" line stopped the reading, the end is the full
    // count instead.
    if (!cut)
        end = m_Entries.empty() ? 0 : m_Entries.size() - 1;
    // Groups the text lacks start at its end, so they are empty.
    m_GroupStarts = starts;
    // A "PROJECT" line with no entries after it starts beyond the end and is pulled back.
    for (std::size_t& start : m_GroupStarts)
        start = std::min(start, end);
    m_GroupStarts.resize(groupCount + 1, end);
}

std::size_t RThemeText::GroupStart(std::size_t group) const
{
    return m_GroupStarts[std::min(group, GroupCount())];
}

std::size_t RThemeText::GroupEnd(std::size_t group) const
{
    return m_GroupStarts[std::min(group + 1, GroupCount())];
}
