// The program's system colour table.
#include "tests/platform/gdi/GdiTestSupport.h"

namespace
{
// Each row is checked twice, once through GetSysColor and once through the colour held in the
// brush from GetSysColorBrush, so the two views of the table cannot drift apart. The streamed
// index names the failing row.
TEST(SysColors, ClassicTable)
{
    struct RCase
    {
        int index;
        COLORREF colour;
    };
    const RCase cases[] = {
        {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_MENU, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_APPWORKSPACE, RGB(128, 128, 128)},
        {COLOR_3DLIGHT, RGB(223, 223, 223)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
        {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
        {COLOR_WINDOW, RGB(255, 255, 255)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_MENUTEXT, RGB(0, 0, 0)},
        {COLOR_BTNTEXT, RGB(0, 0, 0)},
    };
    for (const RCase& c : cases)
    {
        EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
        LOGBRUSH brush;
        ASSERT_TRUE(GetObject(GetSysColorBrush(c.index), sizeof(brush), &brush)) << c.index;
        EXPECT_EQ(brush.lbColor, c.colour) << c.index;
    }
    // A bad index gives 0, the same value as a true black entry such as COLOR_WINDOWTEXT, so the
    // null brush is what tells the two cases apart.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(kSysColorCount), 0u);
    EXPECT_FALSE(GetSysColorBrush(kSysColorCount));
}

TEST(SysColors, SetSysColorsChangesTheTableAndTellsTheHook)
{
    int calls = 0;
    // The hook captures a local by reference, so the previous one must be back in place before
    // this test returns.
    const std::function<void()> previous = SetSysColorChangeHook([&] { ++calls; });
    const HBRUSH faceBrush = GetSysColorBrush(COLOR_BTNFACE);
    const int indices[] = {COLOR_BTNFACE, COLOR_HIGHLIGHT};
    const COLORREF changed[] = {RGB(10, 20, 30), RGB(40, 50, 60)};
    const COLORREF original[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_HIGHLIGHT)};
    ASSERT_TRUE(SetSysColors(2, indices, changed));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(10, 20, 30));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(40, 50, 60));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), faceBrush); // the same brush, now in the new colour
    LOGBRUSH brush;
    GetObject(faceBrush, sizeof(brush), &brush);
    EXPECT_EQ(brush.lbColor, RGB(10, 20, 30));
    EXPECT_TRUE(DeleteObject(faceBrush)); // owned by the system: stays
    EXPECT_EQ(GetObjectType(faceBrush), OBJ_BRUSH);

    // The good index comes first on purpose: if entries were written before the whole list was
    // checked, COLOR_BTNFACE would already be back at its original colour.
    const int bad[] = {COLOR_BTNFACE, 99};
    EXPECT_FALSE(SetSysColors(2, bad, original));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(10, 20, 30)); // nothing changed
    EXPECT_EQ(calls, 1);

    // The table outlives the test, so the colours read at the start are put back for whatever runs
    // next.
    ASSERT_TRUE(SetSysColors(2, indices, original));
    SetSysColorChangeHook(previous);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
}
} // namespace
