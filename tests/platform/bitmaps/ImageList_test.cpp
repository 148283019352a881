// Image lists over a strip of 23-pixel cells: masked, background-filled,
// mask, blended and embossed disabled draws, pixel by pixel; adding and
// removing cells.
#include "platform/bitmaps/ImageList.h"

#include "tests/platform/gdi/GdiTestSupport.h"

namespace
{
// Doubles as the mask colour: the list is filled with AddMasked, which turns this grey
// transparent.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr int kCell = 23;
constexpr int kCells = 5;
constexpr int kHeight = 10;
// The cell is drawn away from the corner, covering x 5 to 27 and y 3 to 12 of a 40 x 16 target.
// That leaves a border on all sides where a stray pixel shows up.
constexpr int kX = 5;
constexpr int kY = 3;

// Cell i: grey (transparent) background, a black 4 x 4 square at (2 + i, 2),
// a red pixel at (10, 5) and a white pixel at (12, 5).
COLORREF StripPixel(int x, int y)
{
    // For example x = 75 is cell 3, column 6. The black square of that cell covers columns 5 to 8,
    // so the pixel is black for y from 2 to 5.
    const int cell = x / kCell;
    const int cx = x % kCell;
    if (cx >= 2 + cell && cx < 6 + cell && y >= 2 && y < 6)
        return kBlack;
    // In cell 4, the last of the strip, the square ends at column 9, just short of this pixel. A
    // further cell would cover it, because black is tested first.
    if (cx == 10 && y == 5)
        return kRed;
    if (cx == 12 && y == 5)
        return kWhite;
    return kGrey;
}

// The caller owns the returned bitmap and deletes it once the list has taken the cells.
HBITMAP StripBitmap(int cells = kCells)
{
    QImage image(kCell * cells, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kCell * cells; ++x)
        {
            const COLORREF colour = StripPixel(x, y);
            image.setPixel(x, y, qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        }
    return CreateBitmapFromImage(image);
}

class StripList : public testing::Test
{
protected:
    // The first two colours make up the disabled look; the third is the default blend colour.
    const int indices_[3] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_HIGHLIGHT};
    COLORREF saved_[3] = {};
    HIMAGELIST list;
    RTestSurface target{40, 16, false};

    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            saved_[i] = GetSysColor(indices_[i]);
        // Colours the strip does not contain, so a pixel painted in one of them can be told from a
        // source pixel.
        const COLORREF distinct[] = {RGB(1, 2, 3), RGB(250, 240, 230), RGB(9, 9, 99)};
        SetSysColors(3, indices_, distinct);
        list = ImageList_Create(kCell, kHeight, ILC_COLOR32 | ILC_MASK, kCells, 1);
        const HBITMAP strip = StripBitmap();
        // The answer is the index of the first cell added, 0 for a list that was empty.
        ASSERT_EQ(ImageList_AddMasked(list, strip, kGrey), 0);
        DeleteObject(strip);
        target.Fill(kTeal);
    }
    void TearDown() override
    {
        ImageList_Destroy(list);
        SetSysColors(3, indices_, saved_);
    }

    // Compares every target pixel with what expected answers for the
    // cell's pixel at (cx, cy), or with teal outside the cell.
    template <class TExpected>
    void ExpectCellDrawn(int index, TExpected expected, int width = kCell, int height = kHeight)
    {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 40; ++x)
            {
                // The expected function receives the source pixel together with target
                // coordinates, not cell coordinates, because the blend pattern is worked out from
                // the target position. A width and height below the full cell describe a cropped
                // draw.
                const int cx = x - kX;
                const int cy = y - kY;
                const bool inside = cx >= 0 && cx < width && cy >= 0 && cy < height;
                const COLORREF want = inside ? expected(StripPixel(index * kCell + cx, cy), x, y) : kTeal;
                EXPECT_EQ(target.At(x, y), want) << x << "," << y;
            }
    }
};

TEST_F(StripList, MaskedDrawsKeepTheTargetUnderTheTransparentColour)
{
    struct RCase
    {
        const char* what;
        UINT style;
        COLORREF background;
    };
    const RCase cases[] = {
        {"transparent", ILD_TRANSPARENT, CLR_DEFAULT},
        {"normal, the list has no background colour", ILD_NORMAL, CLR_DEFAULT},
        {"no background", ILD_NORMAL, CLR_NONE},
        {"transparent wins over a background", ILD_TRANSPARENT, kYellow},
    };
    for (const RCase& row : cases)
    {
        target.Fill(kTeal);
        ASSERT_TRUE(ImageList_DrawEx(list, 3, target.dc, kX, kY, 0, 0, row.background, CLR_NONE, row.style));
        ExpectCellDrawn(3, [](COLORREF pixel, int, int) { return pixel == kGrey ? kTeal : pixel; });
        // A pixel failure names just its coordinates, so the loop stops at the first failing case
        // and says which one it was.
        if (HasFailure())
            FAIL() << row.what;
    }
}

TEST_F(StripList, ABackgroundColourFillsTheTransparentPartAndDxDyCrop)
{
    // 11 and 6 are the size to draw, counted from the cell's upper left corner. The red pixel at
    // (10, 5) is the last one inside; the white one at (12, 5) is cut off.
    ASSERT_TRUE(ImageList_DrawEx(list, 2, target.dc, kX, kY, 11, 6, kYellow, CLR_NONE, ILD_NORMAL));
    ExpectCellDrawn(
        2, [](COLORREF pixel, int, int) { return pixel == kGrey ? kYellow : pixel; }, 11, 6);
}

TEST_F(StripList, TheMaskDrawsInTheTargetsTextAndBackgroundColours)
{
    // A mask has two values: opaque pixels take the target's text colour and transparent ones its
    // background colour, whatever the cell's own colours are.
    SetTextColor(target.dc, kRed);
    SetBkColor(target.dc, kYellow);
    ASSERT_TRUE(ImageList_Draw(list, 1, target.dc, kX, kY, ILD_MASK));
    ExpectCellDrawn(1, [](COLORREF pixel, int, int) { return pixel == kGrey ? kYellow : kRed; });
}

TEST_F(StripList, ABlendPaintsEveryOtherOpaquePixelInTheHighlightColour)
{
    ASSERT_TRUE(ImageList_Draw(list, 0, target.dc, kX, kY, ILD_BLEND50));
    ExpectCellDrawn(0,
                    [](COLORREF pixel, int x, int y)
                    {
                        if (pixel == kGrey)
                            return kTeal;
                        // Cell 0's red pixel at (10, 5) lands on (15, 8); the sum 23 is odd, so it
                        // takes the highlight colour. The black one at (2, 2) lands on (7, 5), sum
                        // 12, and stays black.
                        return (x + y) % 2 == 1 ? RGB(9, 9, 99) : pixel;
                    });
    target.Fill(kTeal);
    // A foreground colour given by the caller replaces the highlight colour in the same pattern.
    ASSERT_TRUE(ImageList_DrawEx(list, 0, target.dc, kX, kY, 0, 0, CLR_NONE, kYellow, ILD_BLEND));
    ExpectCellDrawn(0,
                    [](COLORREF pixel, int x, int y)
                    {
                        if (pixel == kGrey)
                            return kTeal;
                        return (x + y) % 2 == 1 ? kYellow : pixel;
                    });
}

TEST_F(StripList, TheDisabledLookShowsNonWhitePixelsInShadowWithAHighlightEdge)
{
    const int index = 1;
    // Twice: the second draw reuses the disabled mask made by the first.
    for (int pass = 0; pass < 2; ++pass)
    {
        target.Fill(kTeal);
        ASSERT_TRUE(ImageList_DrawDisabled(list, index, target.dc, kX, kY));
        // Tells whether a cell pixel belongs to the disabled figure: opaque and not white. The
        // bounds check comes first, since column -1 would otherwise read from the neighbouring
        // cell.
        auto figure = [&](int cx, int cy)
        {
            if (cx < 0 || cx >= kCell || cy < 0 || cy >= kHeight)
                return false;
            const COLORREF pixel = StripPixel(index * kCell + cx, cy);
            return pixel != kGrey && pixel != kWhite;
        };
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 40; ++x)
            {
                COLORREF expected = kTeal;
                // Shadow is tested first because it covers the highlight, which is the same figure
                // moved one pixel right and down. The square of cell 1 is shadow at x 8 to 11, y 5
                // to 8, so its highlight stays visible at x = 12 and y = 9.
                if (figure(x - kX, y - kY))
                    expected = RGB(1, 2, 3);
                else if (figure(x - kX - 1, y - kY - 1))
                    expected = RGB(250, 240, 230);
                EXPECT_EQ(target.At(x, y), expected) << pass << ": " << x << "," << y;
            }
    }
    EXPECT_EQ(GetTextColor(target.dc), kBlack) << "the target's colours are put back";
    EXPECT_EQ(GetBkColor(target.dc), kWhite);
}

TEST_F(StripList, CellsAreCountedAddedAndRemoved)
{
    int cx = 0;
    int cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, kCell);
    EXPECT_EQ(cy, kHeight);
    EXPECT_EQ(ImageList_GetImageCount(list), 5);
    EXPECT_FALSE(ImageList_Draw(list, 5, target.dc, 0, 0, ILD_NORMAL)) << "index 4 is the last";
    EXPECT_FALSE(ImageList_Draw(list, -1, target.dc, 0, 0, ILD_NORMAL));

    // One pixel short of a cell, so there is no whole cell to add.
    const HBITMAP narrow = CreateBitmap(kCell - 1, kHeight, 1, 32, nullptr);
    EXPECT_EQ(ImageList_Add(list, narrow, HBITMAP()), -1);
    DeleteObject(narrow);
    const HBITMAP two = StripBitmap(2);
    // Two cells are added, but the answer is the index of the first, 5, which was the count before
    // the call.
    EXPECT_EQ(ImageList_AddMasked(list, two, kGrey), 5);
    DeleteObject(two);
    EXPECT_EQ(ImageList_GetImageCount(list), 7);

    // After removing cell 1, cell 1 is the old cell 2.
    ASSERT_TRUE(ImageList_Remove(list, 1));
    EXPECT_EQ(ImageList_GetImageCount(list), 6);
    ASSERT_TRUE(ImageList_Draw(list, 1, target.dc, kX, kY, ILD_TRANSPARENT));
    // The draw used list index 1 while the comparison uses strip cell 2. The surroundings must
    // still be teal, so the refused draws above may not have painted anything.
    ExpectCellDrawn(2, [](COLORREF pixel, int, int) { return pixel == kGrey ? kTeal : pixel; });

    // Six cells are left, numbered 0 to 5. Index 6 is refused, whereas -1 on the next line removes
    // all of them.
    EXPECT_FALSE(ImageList_Remove(list, 6));
    ASSERT_TRUE(ImageList_Remove(list, -1));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_FALSE(ImageList_Draw(list, 0, target.dc, 0, 0, ILD_NORMAL));
}

// With no mask there is no transparent colour, so the grey background is drawn over the teal even
// with ILD_TRANSPARENT.
TEST(ImageListWithoutMask, DrawsPlainlyWhateverTheStyle)
{
    const HIMAGELIST list = ImageList_Create(kCell, kHeight, ILC_COLOR32, 1, 1);
    const HBITMAP strip = StripBitmap(1);
    ASSERT_EQ(ImageList_Add(list, strip, HBITMAP()), 0);
    DeleteObject(strip);
    RTestSurface target(kCell, kHeight, false);
    target.Fill(kTeal);
    ASSERT_TRUE(ImageList_Draw(list, 0, target.dc, 0, 0, ILD_TRANSPARENT));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kCell; ++x)
            EXPECT_EQ(target.At(x, y), StripPixel(x, y)) << x << "," << y;
    EXPECT_TRUE(ImageList_Destroy(list));
    // The handle ended with the first call, and the second reports that.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_Create(0, 10, ILC_MASK, 1, 1), HIMAGELIST());
}
} // namespace
