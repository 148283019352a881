/*
 * Checks how RThemeText splits a theme text into one flat list of entries and an index range for
 * each group. A PROJECT line opens a group, and the lines after it hold name, picture and number
 * between bars. The last entry read belongs to no group, which is why most texts here close with
 * an empty line.
 */
#include "projects/picker/RThemeText.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{
std::span<const std::byte> Bytes(std::string_view text)
{
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

std::vector<std::string> Names(const RThemeText& text, std::size_t group)
{
    std::vector<std::string> names;
    // The range is half open, so an empty group has equal start and end.
    for (std::size_t i = text.GroupStart(group); i < text.GroupEnd(group); ++i)
        names.push_back(text.Entries()[i].name);
    return names;
}

TEST(ThemeText, ProjectLinesStartGroupsAndTheLastEntryBelongsToNone)
{
    const RThemeText text(Bytes("PROJECT 1 greeting\r\nBirthday|12|7\nHoliday|3|8\n"
                                "PROJECT 2 sign\nSale|1|20  \nParty|2|21\n\n"),
                          15);
    EXPECT_EQ(Names(text, 0), (std::vector<std::string>{"Birthday", "Holiday"}));
    EXPECT_EQ(Names(text, 1), (std::vector<std::string>{"Sale", "Party"}));
    // Entries are numbered across groups and PROJECT lines take no place, so the third theme has
    // index 2.
    const RThemeEntry& sale = text.Entries()[2];
    EXPECT_EQ(sale.number, "20");
    EXPECT_EQ(sale.ThemeNumber(), 20);
    // Fewer than fifteen groups: the others are empty at the end.
    for (std::size_t group = 2; group < 15; ++group)
        EXPECT_TRUE(Names(text, group).empty()) << group;
}

TEST(ThemeText, WithoutTheClosingEmptyLineTheLastThemeIsLost)
{
    const RThemeText text(Bytes("PROJECT\nA|1|1\nB|2|2\n"), 15);
    EXPECT_EQ(Names(text, 0), (std::vector<std::string>{"A"}));
}

TEST(ThemeText, MissingBarsAndTrailingWhiteSpace)
{
    const RThemeText text(Bytes("PROJECT\nonly a name\nName|5\nN|6|9 \t\n\n"), 1);
    // The closing empty line counts as the fourth entry.
    ASSERT_EQ(text.Entries().size(), 4u);
    const RThemeEntry& noBar = text.Entries()[0];
    EXPECT_EQ(noBar.name, "");
    EXPECT_EQ(noBar.picture, "");
    // The text after the last bar is the number, so a line without bars is all number. A picture
    // needs two bars.
    EXPECT_EQ(noBar.number, "only a name");
    const RThemeEntry& oneBar = text.Entries()[1];
    EXPECT_EQ(oneBar.name, "Name");
    EXPECT_EQ(oneBar.picture, "");
    EXPECT_EQ(oneBar.number, "5");
    EXPECT_EQ(text.Entries()[2].number, "9");
    EXPECT_EQ(text.Entries()[2].PictureNumber(), 6);
}

TEST(ThemeText, GroupsBeyondTheCountAreNotRead)
{
    const RThemeText text(Bytes("PROJECT\nA|1|1\nPROJECT\nB|2|2\n\n"), 1);
    EXPECT_EQ(Names(text, 0), (std::vector<std::string>{"A"}));
    EXPECT_EQ(text.GroupCount(), 1u);
}

TEST(ThemeText, EmptyOrNulEndedTexts)
{
    const RThemeText empty(Bytes(""), 15);
    EXPECT_TRUE(Names(empty, 0).empty());
    // The length of 28 takes in the NUL that ends the literal. Reading stops at the first NUL,
    // which makes B the last entry and leaves it out of the group.
    const RThemeText cut(Bytes(std::string_view("PROJECT\nA|1|1\nB|1|1\n\0C|1|1\n", 28)), 15);
    EXPECT_EQ(Names(cut, 0), (std::vector<std::string>{"A"}));
}
} // namespace
