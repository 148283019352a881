// Column layout of popups with breaks.
#include "platform/menus/MenuLayout.h"

#include "platform/menus/MenuDefs.h"

#include <gtest/gtest.h>

namespace
{
// Each pair in breaks gives a zero-based index and its flags; the index must be below count, since
// operator[] checks nothing.
std::vector<RMenuCell> Cells(int count, SIZE size, std::vector<std::pair<int, UINT>> breaks = {})
{
    std::vector<RMenuCell> cells(std::size_t(count), RMenuCell{size, 0});
    for (const auto& [index, flags] : breaks)
        cells[std::size_t(index)].breakFlags = flags;
    return cells;
}

TEST(MenuLayout, SevenItemsWithABreakBeforeTheFourthMakeColumnsOfThreeAndFour)
{
    const SIZE cell{82, 100};
    const RMenuLayout layout = LayOutMenuColumns(Cells(7, cell, {{3, MF_MENUBREAK}}));
    ASSERT_EQ(layout.items.size(), 7u);
    for (int i = 0; i < 7; ++i)
    {
        const int column = i < 3 ? 0 : 1;
        const int row = i < 3 ? i : i - 3;
        // For item 3 this gives column 1 and row 0: left is the border plus 82, top is the border
        // alone.
        const RECT expected{kMenuBorder + column * 82, kMenuBorder + row * 100,
                            kMenuBorder + (column + 1) * 82, kMenuBorder + (row + 1) * 100};
        EXPECT_EQ(layout.items[std::size_t(i)], expected) << i;
    }
    // The taller column decides: 4 rows and the border above and below.
    EXPECT_EQ(layout.size, (SIZE{2 * 82 + 2 * kMenuBorder, 4 * 100 + 2 * kMenuBorder}));
    // MF_MENUBREAK starts a column without a line; a position is listed here for MF_MENUBARBREAK.
    EXPECT_TRUE(layout.barBreaks.empty());
}

TEST(MenuLayout, ColumnsAndSizes)
{
    struct RCase
    {
        const char* what;
        std::vector<RMenuCell> cells;
        std::vector<RECT> items;
        SIZE size;
        std::vector<int> barBreaks;
    };
    // The literals count a border of 3 on each side. For the bar break, the first column ends at 3
    // + 10 = 13, where the line goes, the next starts 2 further on at 15, and the width is 25 + 3
    // = 28. With uneven widths, the second item's 30 stretches both items of its column to 3..33,
    // and the height is 3 + 5 + 7 + 3 = 18.
    const RCase cases[] = {
        {"no breaks: one column",
         Cells(3, {10, 5}),
         {{3, 3, 13, 8}, {3, 8, 13, 13}, {3, 13, 13, 18}},
         {16, 21},
         {}},
        {"a break on the first item starts no column",
         Cells(2, {10, 5}, {{0, MF_MENUBREAK}}),
         {{3, 3, 13, 8}, {3, 8, 13, 13}},
         {16, 16},
         {}},
        {"a bar break leaves room for its line",
         Cells(2, {10, 5}, {{1, MF_MENUBARBREAK}}),
         {{3, 3, 13, 8}, {15, 3, 25, 8}},
         {28, 11},
         {13}},
        {"items are as wide as their column",
         {{{10, 5}, 0}, {{30, 7}, 0}, {{8, 5}, MF_MENUBREAK}},
         {{3, 3, 33, 8}, {3, 8, 33, 15}, {33, 3, 41, 8}},
         {44, 18},
         {}},
        {"empty", {}, {}, {6, 6}, {}},
    };
    for (const RCase& row : cases)
    {
        const RMenuLayout layout = LayOutMenuColumns(row.cells);
        EXPECT_EQ(layout.items, row.items) << row.what;
        EXPECT_EQ(layout.size, row.size) << row.what;
        EXPECT_EQ(layout.barBreaks, row.barBreaks) << row.what;
    }
}
} // namespace
