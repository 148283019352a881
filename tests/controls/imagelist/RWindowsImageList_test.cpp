/*
 * Cuts a 24 x 8 strip into cells and compares the pixels that each drawing flag produces. The
 * fixture's strip has a grey background that serves as the mask colour, with black, white and red
 * marks at known places. Tests draw onto blue memory targets, so blue left behind shows where a
 * cell was transparent or not drawn. The focus and disabled looks are checked at single pixels,
 * because their exact position matters.
 */
#include "controls/imagelist/RWindowsImageList.h"

#include "platform/gdi/SysColors.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/support/MemoryTarget.h"

#include <gtest/gtest.h>

using namespace skin_test;

namespace
{
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr WORD kStrip = 4401;
constexpr WORD kMissing = 4499;
constexpr int kCell = 8;

// Three 8 x 8 cells on the mask grey: 0 a black pixel at (2, 2) and a white
// one at (5, 5); 1 all red; 2 a black 2 x 2 square at (3, 3).
COLORREF StripPixel(int x, int y)
{
    // Pixel (19, 3) gives cell 19 / 8 = 2 and cx = 3, which is a corner of the black square.
    const int cell = x / kCell;
    const int cx = x % kCell;
    if (cell == 1)
        return kRed;
    if (cell == 0 && cx == 2 && y == 2)
        return kBlack;
    if (cell == 0 && cx == 5 && y == 5)
        return kWhite;
    if (cell == 2 && cx >= 3 && cx < 5 && y >= 3 && y < 5)
        return kBlack;
    return kGrey;
}

class WindowsImageListTest : public RSkinFixture
{
protected:
    WindowsImageListTest()
    {
        AddBitmap(kStrip, Png(3 * kCell, kCell, StripPixel));
        Publish();
    }
};

TEST_F(WindowsImageListTest, CreateCutsTheStripIntoWholeCells)
{
    // The strip is 24 pixels wide: width 5 gives 4 cells and leaves 4 pixels over, and width 25
    // gives none, although Create still succeeds and keeps the cell size.
    const struct
    {
        int width;
        int count;
    } cases[] = {{8, 3}, {5, 4}, {24, 1}, {25, 0}};
    for (const auto& test : cases)
    {
        RWindowsImageList images;
        ASSERT_TRUE(images.Create(kStrip, test.width, kGrey)) << test.width;
        EXPECT_EQ(images.GetCellCount(), test.count) << test.width;
        EXPECT_EQ(images.GetCellSize(), (SIZE{test.width, kCell})) << test.width;
    }
    // Load takes no cell width, so the whole strip becomes one 24 x 8 cell.
    RWindowsImageList whole;
    ASSERT_TRUE(whole.Load(MAKEINTRESOURCE(kStrip), kNoTransparentColor));
    EXPECT_EQ(whole.GetCellSize(), (SIZE{3 * kCell, kCell}));
}

TEST_F(WindowsImageListTest, AMissingBitmapOrCellWidthLoadsNothing)
{
    RWindowsImageList images;
    // Loading a good strip first shows that the failed Create empties the list instead of keeping
    // the old cells.
    ASSERT_TRUE(images.Create(kStrip, kCell, kGrey));
    EXPECT_FALSE(images.Create(kMissing, kCell, kGrey));
    EXPECT_EQ(images.GetCellCount(), 0);
    EXPECT_EQ(images.GetCellSize(), (SIZE{0, 0}));
    RMemoryTarget target(kCell, kCell, kBlue);
    EXPECT_FALSE(images.Draw(target.dc(), 0, 0, 0, 0));
    EXPECT_EQ(target.At(2, 2), kBlue);
    // A cell width of 0 is refused, unlike a width larger than the strip, which gives an empty
    // list.
    EXPECT_FALSE(images.Create(kStrip, 0, kGrey));
}

TEST_F(WindowsImageListTest, PlainAndMaskedDrawing)
{
    // Grey shows as blue only when the list has a mask colour and the masked flag is set; the
    // third case has the flag but no mask, so grey is painted.
    const struct
    {
        const char* name;
        COLORREF transparent;
        UINT flags;
        COLORREF background; // what a grey pixel of the cell shows as
    } cases[] = {
        {"plain", kGrey, 0, kGrey},
        {"masked", kGrey, RWindowsImageList::kDrawMasked, kBlue},
        {"masked without a mask", kNoTransparentColor, RWindowsImageList::kDrawMasked, kGrey},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        RWindowsImageList images;
        ASSERT_TRUE(images.Create(kStrip, kCell, test.transparent));
        // The target is two cells wide and the first drawing starts at x = 8, so the left half
        // would show any spill.
        RMemoryTarget target(2 * kCell, kCell, kBlue);
        ASSERT_TRUE(images.Draw(target.dc(), kCell, 0, 0, test.flags));
        EXPECT_EQ(target.At(kCell + 2, 2), kBlack);
        EXPECT_EQ(target.At(kCell + 5, 5), kWhite);
        EXPECT_EQ(target.At(kCell + 0, 0), test.background);
        EXPECT_EQ(target.At(kCell + 7, 7), test.background);
        EXPECT_EQ(target.At(kCell - 1, 0), kBlue); // nothing left of the cell
        // Another cell comes from its own place in the strip.
        ASSERT_TRUE(images.Draw(target.dc(), 0, 0, 1, test.flags));
        EXPECT_EQ(target.At(0, 0), kRed);
        EXPECT_EQ(target.At(7, 7), kRed);
    }
}

TEST_F(WindowsImageListTest, TheFocusRectangleLiesInsideTheCell)
{
    RWindowsImageList images;
    ASSERT_TRUE(images.Create(kStrip, kCell, kGrey));
    // Both targets get the same red cell and differ in the focus flag alone, so any difference
    // between them is the rectangle.
    RMemoryTarget plain(kCell, kCell, kBlue);
    RMemoryTarget focused(kCell, kCell, kBlue);
    images.Draw(plain.dc(), 0, 0, 1, RWindowsImageList::kDrawMasked);
    images.Draw(focused.dc(), 0, 0, 1, RWindowsImageList::kDrawMasked | RWindowsImageList::kDrawFocus);
    // Dotted from its corner (1, 2) to (6, 7); nothing changes elsewhere.
    for (const POINT edge : {POINT{2, 2}, POINT{1, 3}, POINT{5, 5}, POINT{4, 6}})
        EXPECT_NE(focused.At(edge.x, edge.y), plain.At(edge.x, edge.y)) << edge.x << "," << edge.y;
    // The right and bottom bounds are exclusive, so the last dotted column is 5 and the last row
    // 6. Four of these points lie just past the left, top, right and bottom edges, and (3, 4) lies
    // within the outline.
    for (const POINT outside : {POINT{0, 2}, POINT{1, 1}, POINT{6, 4}, POINT{3, 7}, POINT{3, 4}})
        EXPECT_EQ(focused.At(outside.x, outside.y), plain.At(outside.x, outside.y))
            << outside.x << "," << outside.y;
}

TEST_F(WindowsImageListTest, TheDisabledLookEmbossesTheDarkPixels)
{
    RWindowsImageList images;
    ASSERT_TRUE(images.Create(kStrip, kCell, kGrey));
    // The expected colours are asked from the system, since they are not fixed values.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    // Cells 0 and 2 share one target: cell 2 is drawn at x = 16, so its square covers x 19 to 20
    // and y 3 to 4.
    RMemoryTarget target(3 * kCell, kCell, kBlue);
    // The focus flag adds nothing to the disabled look.
    ASSERT_TRUE(
        images.Draw(target.dc(), 0, 0, 0, RWindowsImageList::kDrawDisabled | RWindowsImageList::kDrawFocus));
    ASSERT_TRUE(images.Draw(target.dc(), 2 * kCell, 0, 2, RWindowsImageList::kDrawDisabled));
    // Cell 0: the black pixel in the shadow colour with its highlight down
    // and right; white and transparent pixels vanish.
    EXPECT_EQ(target.At(2, 2), shadow);
    // The highlight is the dark shape moved by one pixel: (2, 2) goes to (3, 3).
    EXPECT_EQ(target.At(3, 3), highlight);
    EXPECT_EQ(target.At(5, 5), kBlue);
    EXPECT_EQ(target.At(0, 0), kBlue);
    EXPECT_EQ(target.At(1, 2), kBlue); // no focus rectangle
    // Cell 2: the square in shadow, the highlight only past its edge.
    for (const POINT square : {POINT{19, 3}, POINT{20, 4}, POINT{20, 3}})
        EXPECT_EQ(target.At(square.x, square.y), shadow);
    // Moved by one, the square covers x 20 to 21 and y 4 to 5. At (20, 4) the two overlap and the
    // shadow wins, while (21, 5) is free for the highlight.
    EXPECT_EQ(target.At(21, 5), highlight);
    EXPECT_EQ(target.At(18, 3), kBlue);
}
} // namespace
