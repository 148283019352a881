// A theme text of the theme pages: "PROJECT" lines start groups, every
// other line is an entry name|picture|number. Group g's entries run from its
// start up to the next group's start; the text's last entry is in no group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct RThemeEntry
{
    std::string name;
    std::string picture;
    std::string number;

    int PictureNumber() const;
    int ThemeNumber() const;
};

class RThemeText
{
public:
    // groupCount groups are read; later "PROJECT" lines end the text.
    RThemeText(std::span<const std::byte> text, std::size_t groupCount);

    const std::vector<RThemeEntry>& Entries() const { return m_Entries; }
    std::size_t GroupCount() const { return m_GroupStarts.size() - 1; }
    // The first entry of the group and the first after it; a group the text
    // does not have is empty at the end of the text.
    std::size_t GroupStart(std::size_t group) const;
    std::size_t GroupEnd(std::size_t group) const;

private:
    std::vector<RThemeEntry> m_Entries;
    std::vector<std::size_t> m_GroupStarts; // groupCount + 1 values
};
