/*
 * Loads strips and grids of cells from bitmaps and checks the cell count, the pixels drawn, the
 * colour mask and failed loads. The fixture publishes a one-row strip and a 3 x 2 grid whose
 * colours tell the cells apart. Drawn renders one cell over blue and returns one pixel, so blue in
 * an answer means that nothing was painted there.
 */
#include "controls/imagelist/RBitmapImageList.h"

#include "framework/surfaces/RDcDrawingSurface.h"
#include "tests/framework/controls/SkinTestSupport.h"
#include "tests/support/MemoryTarget.h"

#include <gtest/gtest.h>

using namespace skin_test;

namespace
{
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr WORD kRowStrip = 4411;
constexpr WORD kGridStrip = 4412;
constexpr WORD kMissing = 4499;
constexpr int kCell = 4;

// Cell c of a grid, 3 columns wide: red c * 40, a grey pixel at (1, 1).
COLORREF GridPixel(int x, int y)
{
    // Pixel (6, 7) is in row 1, column 1, so it belongs to cell 1 * 3 + 1 = 4 and is RGB(160, 0,
    // 0).
    const int cell = (y / kCell) * 3 + x / kCell;
    if (x % kCell == 1 && y % kCell == 1)
        return kGrey;
    return RGB(cell * 40, 0, 0);
}

class BitmapImageListTest : public RSkinFixture
{
protected:
    BitmapImageListTest()
    {
        AddBitmap(kRowStrip, SolidPng(115, 6, RGB(10, 20, 30)));
        AddBitmap(kGridStrip, Png(3 * kCell, 2 * kCell, GridPixel));
        Publish();
    }

    // Cell index drawn over a blue kCell square; the target read back.
    static COLORREF Drawn(RBitmapImageList& images, int index, int mode, int x, int y, bool* answer = nullptr)
    {
        // A new blue target for each call keeps an earlier drawing from showing through.
        RMemoryTarget target(kCell, kCell, kBlue);
        RDcDrawingSurface surface(target.dc());
        const bool drew = images.RenderCell(surface, index, RIntRect(0, 0, kCell, kCell), mode);
        if (answer)
            *answer = drew;
        // The surface lets go of the target's DC before the pixel is read.
        surface.DetachDCs();
        return target.At(x, y);
    }
};

TEST_F(BitmapImageListTest, ARowStripHoldsWholeCellsOnly)
{
    RBitmapImageList images;
    ASSERT_TRUE(images.Load(kRowStrip, 23, 0, kNoMaskColor));
    // 115 / 23 = 5 cells, so 4 is the last valid index; 5 and -1 must draw nothing and answer
    // false.
    EXPECT_EQ(images.GetCellCount(), 5u);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(images.GetCellSize(), (SIZE{23, 6}));
    EXPECT_FALSE(images.HasMask());
    bool drew = false;
    Drawn(images, 4, RBitmapImageList::kPlain, 0, 0, &drew);
    EXPECT_TRUE(drew);
    EXPECT_EQ(Drawn(images, 5, RBitmapImageList::kPlain, 0, 0, &drew), kBlue);
    EXPECT_FALSE(drew);
    EXPECT_EQ(Drawn(images, -1, RBitmapImageList::kPlain, 0, 0, &drew), kBlue);
    EXPECT_FALSE(drew);
}

TEST_F(BitmapImageListTest, AGridCellComesFromItsRowAndColumn)
{
    RBitmapImageList images;
    ASSERT_TRUE(images.Create(kGridStrip, kCell, kCell, 0, kNoMaskColor));
    EXPECT_EQ(images.GetCellCount(), 6u);
    // Cell 4 lies in row 1, column 1, and its red is 4 * 40 = 160.
    EXPECT_EQ(Drawn(images, 4, RBitmapImageList::kPlain, 0, 0), RGB(160, 0, 0));
    EXPECT_EQ(Drawn(images, 2, RBitmapImageList::kPlain, 3, 3), RGB(80, 0, 0));
    // Without a mask every mode draws plainly.
    EXPECT_EQ(Drawn(images, 4, RBitmapImageList::kMasked, 1, 1), kGrey);
}

TEST_F(BitmapImageListTest, TheMaskLeavesTheTransparentColourOut)
{
    RBitmapImageList images;
    ASSERT_TRUE(images.Create(kGridStrip, kCell, kCell, 0, kGrey));
    EXPECT_TRUE(images.HasMask());
    // The grey pixel of cell 5 is masked out and the blue target stays; the plain mode below
    // paints the same pixel grey.
    EXPECT_EQ(Drawn(images, 5, RBitmapImageList::kMasked, 1, 1), kBlue);
    EXPECT_EQ(Drawn(images, 5, RBitmapImageList::kMasked, 2, 2), RGB(200, 0, 0));
    EXPECT_EQ(Drawn(images, 5, RBitmapImageList::kPlain, 1, 1), kGrey);
    bool drew = false;
    // With mode 2 the call answers true but leaves blue at a pixel that masked drawing paints red.
    EXPECT_EQ(Drawn(images, 5, 2, 2, 2, &drew), kBlue);
    EXPECT_TRUE(drew);
}

TEST_F(BitmapImageListTest, AMissingBitmapOrZeroCellHoldsNothing)
{
    const struct
    {
        UINT id;
        std::uint32_t width;
        std::uint32_t height;
    } cases[] = {{kMissing, kCell, kCell}, {kGridStrip, 0, kCell}, {kGridStrip, kCell, 0}};
    for (const auto& test : cases)
    {
        RBitmapImageList images;
        // A good grid is loaded first, so the checks below prove that a failed Create also drops
        // the earlier cells and mask.
        ASSERT_TRUE(images.Create(kGridStrip, kCell, kCell, 0, kGrey));
        EXPECT_FALSE(images.Create(test.id, test.width, test.height, 0, kGrey)) << test.id;
        EXPECT_EQ(images.GetCellCount(), 0u);
        EXPECT_TRUE(images.IsEmpty());
        EXPECT_FALSE(images.HasMask());
    }
    RBitmapImageList row;
    EXPECT_FALSE(row.Load(kMissing, kCell, 0, kNoMaskColor));
    EXPECT_FALSE(row.Load(kRowStrip, 0, 0, kNoMaskColor));
}
} // namespace
