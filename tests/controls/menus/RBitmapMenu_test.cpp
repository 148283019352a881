/*
 * Builds an owner-drawn popup menu of 32 x 32 bitmaps and checks its column breaks, total height
 * and measured item size.
 */
#include "controls/menus/RBitmapMenu.h"

#include "platform/menus/MenuDefs.h"
#include "platform/menus/Menus.h"

#include <gtest/gtest.h>

namespace
{
// Columns of 3, 1 and 2 items: the tallest column sets the height.
TEST(BitmapMenu, ColumnBreaksAndTheMenuHeight)
{
    RBitmapMenu menu(32, 32);
    ASSERT_TRUE(menu.CreatePopupMenu());
    // A break flag starts a new column with its own item: 10 to 12, then 13 alone, then 14 and 15.
    const std::pair<UINT, UINT> items[] = {
        {10, 0}, {11, 0}, {12, 0}, {13, MF_MENUBREAK}, {14, MF_MENUBARBREAK}, {15, MF_CHECKED}};
    for (const auto& [id, flag] : items)
        menu.AppendBitmapItem(id, flag);
    // Three rows of 32 + 2 pixels and 6 more for the menu give 108.
    EXPECT_EQ(menu.GetMenuHeight(), 3u * 34u + 6u);
    EXPECT_EQ(menu.GetMenuItemCount(), 6u);
    EXPECT_TRUE(menu.GetMenuState(13, MF_BYCOMMAND) & MF_MENUBREAK);
    EXPECT_TRUE(menu.GetMenuState(14, MF_BYCOMMAND) & MF_MENUBARBREAK);
    EXPECT_FALSE(menu.GetMenuState(15, MF_BYCOMMAND) & MF_CHECKED); // only breaks pass
    EXPECT_TRUE(menu.GetMenuState(10, MF_BYCOMMAND) & MF_OWNERDRAW);

    MEASUREITEMSTRUCT measure;
    menu.MeasureItem(&measure);
    EXPECT_EQ(measure.itemWidth, 32u);
    EXPECT_EQ(measure.itemHeight, 34u);
}
} // namespace
