// Classic drawing recipes built from blits, checked pixel by pixel: a strip
// of 23-pixel cells drawn with a transparent colour and in the embossed
// disabled look, and a picture drawn with its top-left colour transparent.
#include "tests/platform/gdi/GdiTestSupport.h"

namespace
{
// Draws pictures with transparent parts using nothing but blits, masks and a flood fill. The
// StripDraw fixture prepares a strip of cells, a mono mask of its transparent pixels and a teal
// target, and its two tests combine these in different ways. The last test derives its mask from
// the picture itself. Text and background colours steer these recipes, as they decide how mono
// bits turn into colours and back. The results are compared with expectations worked out pixel by
// pixel.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr int kCell = 23;
constexpr int kCells = 5;
constexpr int kHeight = 10;

// Cell i: grey background, a black 4 x 4 square at (2 + i, 2), a red pixel
// at (10, 5) and a white pixel at (12, 5).
COLORREF StripPixel(int x, int y)
{
    const int cell = x / kCell;
    const int cx = x % kCell;
    // The square moves one pixel right with each cell, so drawing the wrong cell shows up. In cell
    // 3 it covers columns 5 to 8, which on the strip are x = 74 to 77.
    if (cx >= 2 + cell && cx < 6 + cell && y >= 2 && y < 6)
        return kBlack;
    if (cx == 10 && y == 5)
        return kRed;
    if (cx == 12 && y == 5)
        return kWhite;
    return kGrey;
}

class StripDraw : public testing::Test
{
protected:
    RTestSurface strip{kCell * kCells, kHeight, false};
    RTestSurface mask{kCell * kCells, kHeight, true};
    RTestSurface target{40, 16, false};

    void SetUp() override
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kCell * kCells; ++x)
                SetPixel(strip.dc, x, y, StripPixel(x, y));
        // 1 where the strip has the transparent colour.
        const COLORREF previous = SetBkColor(strip.dc, kGrey);
        // Going from colour to mono, pixels equal to the source's background colour become 1 and
        // all others 0, so the background must be grey before this call.
        BitBlt(mask.dc, 0, 0, kCell * kCells, kHeight, strip.dc, 0, 0, SRCCOPY);
        SetBkColor(strip.dc, previous);
        target.Fill(kTeal);
    }
};

TEST_F(StripDraw, TransparentCellKeepsTheTargetUnderTheTransparentColour)
{
    const int index = 3;
    const int sx = index * kCell;
    RTestSurface work(kCell, kHeight, false);
    BitBlt(work.dc, 0, 0, kCell, kHeight, strip.dc, sx, 0, SRCCOPY);
    // When a mono source is drawn in colour, 1 bits take the background colour of the receiving
    // context and 0 bits its text colour. Here transparent pixels are ANDed with black and vanish,
    // while the others are ANDed with white and stay.
    SetBkColor(work.dc, kBlack);
    SetTextColor(work.dc, kWhite);
    BitBlt(work.dc, 0, 0, kCell, kHeight, mask.dc, sx, 0, SRCAND);
    // The opposite colours cut the figure out of the target: transparent places keep their teal
    // and the figure's places turn black.
    SetBkColor(target.dc, kWhite);
    SetTextColor(target.dc, kBlack);
    BitBlt(target.dc, 5, 3, kCell, kHeight, mask.dc, sx, 0, SRCAND);
    // One side of the XOR is now black at each pixel of the cell, so it acts as a plain merge:
    // teal ^ 0 stays teal and 0 ^ red gives red.
    BitBlt(target.dc, 5, 3, kCell, kHeight, work.dc, 0, 0, SRCINVERT);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
        {
            COLORREF expected = kTeal;
            const int cx = x - 5;
            const int cy = y - 3;
            if (cx >= 0 && cx < kCell && cy >= 0 && cy < kHeight && StripPixel(sx + cx, cy) != kGrey)
                expected = StripPixel(sx + cx, cy);
            EXPECT_EQ(target.At(x, y), expected) << x << "," << y;
        }
}

TEST_F(StripDraw, DisabledCellShowsItsNonWhitePixelsInShadowWithAHighlightEdge)
{
    const int index = 1;
    const int sx = index * kCell;
    const int width = kCell * kCells;
    // Transparent pixels made white, then white pixels become 1.
    RTestSurface colour(width, kHeight, false);
    BitBlt(colour.dc, 0, 0, width, kHeight, strip.dc, 0, 0, SRCCOPY);
    SetBkColor(colour.dc, kWhite);
    SetTextColor(colour.dc, kBlack);
    // Mask bits of 1 arrive as white and turn the grey pixels white, while 0 bits arrive as black
    // and change nothing.
    BitBlt(colour.dc, 0, 0, width, kHeight, mask.dc, 0, 0, SRCPAINT);
    RTestSurface disabled(width, kHeight, true);
    // The background of the colour copy is white, so grey and white pixels of the strip both
    // become 1. Only the black square and the red pixel stay 0.
    BitBlt(disabled.dc, 0, 0, width, kHeight, colour.dc, 0, 0, SRCCOPY);

    // Swapped colours turn the 0 bits of the figure into white and the rest into black, as the
    // operation below paints where its source is white.
    SetBkColor(target.dc, kBlack);
    SetTextColor(target.dc, kWhite);
    const HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    const HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    const HGDIOBJ old = SelectObject(target.dc, highlight);
    // The table index 0xE2 takes the brush where the source bit is 1 and keeps the target where it
    // is 0. The highlight goes first, one pixel down and right, so that the shadow drawn next
    // covers it wherever the two overlap.
    BitBlt(target.dc, 4 + 1, 2 + 1, kCell, kHeight, disabled.dc, sx, 0, 0xE20746);
    SelectObject(target.dc, shadow);
    BitBlt(target.dc, 4, 2, kCell, kHeight, disabled.dc, sx, 0, 0xE20746);
    SelectObject(target.dc, old);

    auto figure = [&](int cx, int cy)
    {
        return cx >= 0 && cx < kCell && cy >= 0 && cy < kHeight && StripPixel(sx + cx, cy) != kGrey &&
               StripPixel(sx + cx, cy) != kWhite;
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
        {
            COLORREF expected = kTeal;
            if (figure(x - 4, y - 2))
                expected = GetSysColor(COLOR_BTNSHADOW);
            else if (figure(x - 5, y - 3))
                expected = GetSysColor(COLOR_BTNHIGHLIGHT);
            EXPECT_EQ(target.At(x, y), expected) << x << "," << y;
        }
    DeleteObject(highlight);
    DeleteObject(shadow);
}

TEST(TransparentPicture, CentreRegionDrawsAndKeyColouredSurroundingsStayClear)
{
    // 11 x 11, key colour grey at the corner; a navy 5 x 5 block around the
    // centre with a red pixel and one grey pixel (a hole) inside it.
    const int size = 11;
    RTestSurface picture(size, size, false);
    picture.Fill(kGrey);
    auto figure = [](int x, int y) { return x >= 3 && x < 8 && y >= 3 && y < 8 && !(x == 3 && y == 3); };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (figure(x, y))
                SetPixel(picture.dc, x, y, (x == 6 && y == 6) ? kRed : kNavy);
    // Taken now because the recipe later blackens the surroundings in the picture itself.
    const std::vector<COLORREF> original = picture.Pixels();

    RTestSurface work(size, size, false);
    // Stretching the single top-left pixel over the whole surface fills it with the key colour.
    StretchBlt(work.dc, 0, 0, size, size, picture.dc, 0, 0, 1, 1, SRCCOPY);
    // XOR with the key colour leaves black exactly where the picture matches it, and something
    // other than black elsewhere. Navy, for instance, becomes RGB(192, 192, 64).
    BitBlt(work.dc, 0, 0, size, size, picture.dc, 0, 0, SRCINVERT);
    SelectObject(work.dc, GetStockObject(WHITE_BRUSH));
    // The fill spreads from the centre (5, 5) until it meets black, so the figure becomes solid
    // white while the hole and the surroundings stay black. A black centre would give it nothing
    // to fill.
    ASSERT_TRUE(FloodFill(work.dc, size / 2, size / 2, kBlack));
    BitBlt(picture.dc, 0, 0, size, size, work.dc, 0, 0, SRCAND);
    // Inverting needs no source, hence the null context. The mask was used first to clear the
    // picture's surroundings, and is now turned round to cut the figure out of the target.
    BitBlt(work.dc, 0, 0, size, size, HDC(), 0, 0, DSTINVERT);

    RTestSurface target(size, size, false);
    target.Fill(kTeal);
    BitBlt(target.dc, 0, 0, size, size, work.dc, 0, 0, SRCAND);
    // The target is black where the figure goes and the picture is black everywhere else, so OR
    // joins them without mixing colours.
    BitBlt(target.dc, 0, 0, size, size, picture.dc, 0, 0, SRCPAINT);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            EXPECT_EQ(target.At(x, y), figure(x, y) ? original[y * size + x] : kTeal) << x << "," << y;
}
} // namespace
