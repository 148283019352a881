// Lines, shapes, fills, flood fills and the self-inverse drawings.
#include "tests/platform/gdi/GdiTestSupport.h"

#include "platform/gdi/GdiClasses.h"

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A busy picture, so restoring means every pixel, not a plain background.
void PaintNoise(const RTestSurface& surface, int width, int height)
{
    // The casts to BYTE wrap at 256, which makes the colours jump: red at (10, 8) is 370 + 88 =
    // 458, stored as 202. On a mono surface SetPixel reduces them to black and white.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(surface.dc, x, y, RGB(BYTE(x * 37 + y * 11), BYTE(x * 5 + y * 71), BYTE(x * y * 13)));
}

int CountColour(const RTestSurface& surface, COLORREF colour)
{
    int count = 0;
    for (const COLORREF pixel : surface.Pixels())
        count += pixel == colour;
    return count;
}

// The parameter is true for a one-bit surface and false for a colour one.
class SelfInverse : public testing::TestWithParam<bool>
{
};

TEST_P(SelfInverse, XorLinesAndFocusRectanglesRestoreEveryPixel)
{
    const bool mono = GetParam();
    RTestSurface surface(24, 16, mono);
    PaintNoise(surface, 24, 16);
    const std::vector<COLORREF> before = surface.Pixels();

    const HPEN white = CreatePen(PS_SOLID, 1, kWhite);
    const HPEN wide = CreatePen(PS_SOLID, 3, RGB(90, 200, 17));
    // NOT-XOR inverts under a black pen.
    const HPEN dotted = CreatePen(PS_DOT, 1, kBlack);
    struct RCase
    {
        HPEN pen;
        int rop2;
    };
    // Each pairing undoes itself: XOR with the same pen twice, NOT-XOR twice and NOT twice all
    // return the old value. R2_NOT does not look at the pen's colour.
    for (const RCase& c :
         {RCase{white, R2_XORPEN}, RCase{wide, R2_XORPEN}, RCase{dotted, R2_NOTXORPEN}, RCase{white, R2_NOT}})
    {
        const HGDIOBJ old = SelectObject(surface.dc, c.pen);
        SetROP2(surface.dc, c.rop2);
        const POINT path[] = {{1, 1}, {20, 3}, {6, 14}, {22, 12}};
        // Both passes draw the same lines. A pixel crossed twice in one pass is crossed twice in
        // the other too, so the flips still cancel.
        for (int pass = 0; pass < 2; ++pass)
        {
            Polyline(surface.dc, path, 4);
            MoveToEx(surface.dc, 0, 15, nullptr);
            LineTo(surface.dc, 23, 0);
            if (pass == 0)
            {
                // Without this check a drawing that did nothing would pass as restoring the
                // picture.
                EXPECT_NE(surface.Pixels(), before);
            }
        }
        EXPECT_EQ(surface.Pixels(), before) << "rop2 " << c.rop2;
        SelectObject(surface.dc, old);
    }
    // The last case leaves R2_NOT behind. Copy mode shows that the focus rectangle inverts by
    // itself and not through the pen's mode.
    SetROP2(surface.dc, R2_COPYPEN);

    const RECT focus{2, 3, 19, 13};
    ASSERT_TRUE(DrawFocusRect(surface.dc, &focus));
    const std::vector<COLORREF> dotted1 = surface.Pixels();
    EXPECT_NE(dotted1, before);
    // Only the edge changes, every other pixel of it.
    EXPECT_EQ(surface.At(10, 8), before[8 * 24 + 10]);
    EXPECT_EQ(surface.At(2, 3), before[3 * 24 + 2]);
    EXPECT_NE(surface.At(3, 3), before[3 * 24 + 3]);
    ASSERT_TRUE(DrawFocusRect(surface.dc, &focus));
    EXPECT_EQ(surface.Pixels(), before);
    DeleteObject(white);
    DeleteObject(wide);
    DeleteObject(dotted);
}

INSTANTIATE_TEST_SUITE_P(MonoAndColour, SelfInverse, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "Mono" : "Colour"; });

TEST(Lines, LeaveOutTheirLastPointAndFollowTheCurrentPosition)
{
    RTestSurface surface(8, 3, false);
    surface.Fill(kWhite);
    MoveToEx(surface.dc, 1, 1, nullptr);
    // Paints columns 1 to 4. The current position still moves on to (5, 1), which is what lets a
    // following line join without painting the shared point twice.
    ASSERT_TRUE(LineTo(surface.dc, 5, 1));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(surface.At(x, 1), x >= 1 && x < 5 ? kBlack : kWhite) << x;
    POINT position;
    // MoveToEx hands back the position it replaces, which is how the end of the line is read here.
    MoveToEx(surface.dc, 0, 0, &position);
    EXPECT_EQ(position, (POINT{5, 1}));
    // A dotted pen draws runs and gaps of three pixels.
    const HPEN dotted = CreatePen(PS_DOT, 1, kRed);
    SelectObject(surface.dc, dotted);
    MoveToEx(surface.dc, 0, 2, nullptr);
    LineTo(surface.dc, 8, 2);
    // The period is six pixels: 0 to 2 are red, 3 to 5 stay white, and 6 and 7 begin the next run.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(surface.At(x, 2), (x % 6) < 3 ? kRed : kWhite) << x;
    SelectObject(surface.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dotted);
}

TEST(Shapes, RectangleFramesWithThePenAndFillsWithTheBrush)
{
    struct RCase
    {
        const char* name;
        int style, width;
        int frame;   // pen pixels inside the rectangle's edge
        bool shrunk; // without a pen the fill is one pixel smaller
    };
    const RCase cases[] = {
        {"solid", PS_SOLID, 1, 1, false},
        {"inside frame 3", PS_INSIDEFRAME, 3, 3, false},
        {"null pen", PS_NULL, 1, 0, true},
    };
    for (const RCase& c : cases)
    {
        RTestSurface surface(12, 12, false);
        surface.Fill(kWhite);
        const HPEN pen = CreatePen(c.style, c.width, kRed);
        const HBRUSH brush = CreateSolidBrush(kBlue);
        SelectObject(surface.dc, pen);
        SelectObject(surface.dc, brush);
        ASSERT_TRUE(Rectangle(surface.dc, 1, 1, 11, 11)) << c.name;
        // The rectangle covers 10 x 10 pixels, since its right and bottom edges are left out. The
        // solid pen leaves 8 x 8 = 64 blue and 36 red, the three-pixel frame 4 x 4 = 16 and 84,
        // and the null pen 9 x 9 = 81 and none.
        const int inner = c.shrunk ? 9 : 10 - 2 * c.frame;
        EXPECT_EQ(CountColour(surface, kRed), 100 - (c.shrunk ? 100 : inner * inner)) << c.name;
        EXPECT_EQ(CountColour(surface, kBlue), inner * inner) << c.name;
        EXPECT_EQ(surface.At(0, 0), kWhite) << c.name;
        EXPECT_EQ(surface.At(11, 11), kWhite) << c.name;
        SelectObject(surface.dc, GetStockObject(BLACK_PEN));
        SelectObject(surface.dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

TEST(Shapes, EllipseStaysInItsBoxAndIsSymmetric)
{
    RTestSurface surface(20, 14, false);
    surface.Fill(kWhite);
    SelectObject(surface.dc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(Ellipse(surface.dc, 2, 2, 18, 12));
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const bool inside = x >= 2 && x < 18 && y >= 2 && y < 12;
            if (!inside)
            {
                EXPECT_EQ(surface.At(x, y), kWhite) << x << "," << y;
            }
            // The box spans columns 2 to 17, so column x mirrors to 19 - x: 2 pairs with 17 and 9
            // with 10.
            EXPECT_EQ(surface.At(x, y), surface.At(19 - x, y)) << x << "," << y;
        }
    EXPECT_EQ(surface.At(10, 7), kBlack);
    EXPECT_EQ(surface.At(2, 2), kWhite); // the corners stay out
    SelectObject(surface.dc, GetStockObject(WHITE_BRUSH));
}

TEST(Fills, FillRectFrameRectAndDraw3dRect)
{
    RTestSurface surface(6, 6, false);
    surface.Fill(kWhite);
    const HBRUSH green = CreateSolidBrush(kGreen);
    SetROP2(surface.dc, R2_XORPEN); // FillRect copies its brush whatever the mode
    const RECT all{0, 0, 6, 6};
    FrameRect(surface.dc, &all, green);
    // The edge of a 6 x 6 square is 4 x 6 - 4 = 20 pixels, and the 2 x 2 fill below adds four. Had
    // XOR applied over white, neither would have come out as kGreen.
    EXPECT_EQ(CountColour(surface, kGreen), 20);
    EXPECT_EQ(surface.At(1, 1), kWhite);
    const RECT inner{2, 2, 4, 4};
    FillRect(surface.dc, &inner, green);
    EXPECT_EQ(CountColour(surface, kGreen), 24);
    DeleteObject(green);

    CDC dc;
    dc.Attach(CreateCompatibleDC(HDC()));
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 3, 1, 32, nullptr);
    CBitmap* previous = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 4, 3, kWhite);
    dc.Draw3dRect(0, 0, 4, 3, kRed, kBlue);
    // The first colour takes the top and left edges, the second the right and bottom. The two
    // corners where they meet, top right and bottom left, go to the second.
    const COLORREF expected[3][4] = {
        {kRed, kRed, kRed, kBlue}, {kRed, kWhite, kWhite, kBlue}, {kBlue, kBlue, kBlue, kBlue}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dc.GetPixel(x, y), expected[y][x]) << x << "," << y;
    // The bitmap is declared after dc and so destroyed before it, and must be out of the context
    // by then.
    dc.SelectObject(previous);
}

TEST(FloodFill, StopsAtItsBorderColour)
{
    // A ring of black with a black pixel inside, on a picture whose outside
    // has the same colour as the inside.
    RTestSurface surface(9, 9, false);
    surface.Fill(kRed);
    // With no brush, Rectangle draws only its black outline and leaves the inside red. The white
    // brush of a new context would have filled it before the flood fill ran.
    const HBRUSH none = HBRUSH(GetStockObject(NULL_BRUSH));
    SelectObject(surface.dc, none);
    Rectangle(surface.dc, 1, 1, 8, 8);
    SetPixel(surface.dc, 4, 4, kBlack);
    const HBRUSH white = HBRUSH(GetStockObject(WHITE_BRUSH));
    SelectObject(surface.dc, white);
    // This form paints whatever it reaches until it meets black. The ring on rows and columns 1
    // and 7 holds it in, and the black pixel at (4, 4) is left out although it lies inside.
    ASSERT_TRUE(FloodFill(surface.dc, 2, 2, kBlack));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
        {
            const bool ring = (x == 1 || x == 7 || y == 1 || y == 7) && x >= 1 && x <= 7 && y >= 1 && y <= 7;
            const bool inside = x > 1 && x < 7 && y > 1 && y < 7;
            COLORREF expected = kRed;
            if (ring || (x == 4 && y == 4))
                expected = kBlack;
            else if (inside)
                expected = kWhite;
            EXPECT_EQ(surface.At(x, y), expected) << x << "," << y;
        }
    EXPECT_FALSE(FloodFill(surface.dc, 1, 1, kBlack)); // starts on the border
    // The surface kind fills the connected pixels of one colour.
    const HBRUSH blue = CreateSolidBrush(kBlue);
    SelectObject(surface.dc, blue);
    // Red now remains only outside the ring. The fill runs around it from (0, 0) to (8, 8) and
    // cannot enter the white inside.
    ASSERT_TRUE(ExtFloodFill(surface.dc, 0, 0, kRed, FLOODFILLSURFACE));
    EXPECT_EQ(surface.At(8, 8), kBlue);
    EXPECT_EQ(surface.At(3, 3), kWhite);
    SelectObject(surface.dc, white);
    DeleteObject(blue);
}

TEST(FloodFill, StaysInsideTheClipRegion)
{
    RTestSurface surface(6, 1, false);
    surface.Fill(kWhite);
    IntersectClipRect(surface.dc, 0, 0, 3, 1);
    SelectObject(surface.dc, GetStockObject(BLACK_BRUSH));
    // The border colour does not occur in the row, so nothing but the clip can stop the fill after
    // column 2.
    ASSERT_TRUE(FloodFill(surface.dc, 0, 0, kRed));
    // Pixels outside the clip read as CLR_INVALID, so it is lifted before the whole row is
    // compared.
    SelectClipRgn(surface.dc, HRGN());
    EXPECT_EQ(surface.Pixels(), (std::vector<COLORREF>{kBlack, kBlack, kBlack, kWhite, kWhite, kWhite}));
    SelectObject(surface.dc, GetStockObject(WHITE_BRUSH));
}

TEST(Clipping, EllipticRegionsClipDrawing)
{
    RTestSurface surface(10, 10, false);
    surface.Fill(kWhite);
    const HRGN ellipse = CreateEllipticRgn(0, 0, 10, 10);
    // An ellipse is made of more than one rectangle, hence COMPLEXREGION and not SIMPLEREGION.
    EXPECT_EQ(SelectClipRgn(surface.dc, ellipse), COMPLEXREGION);
    DeleteObject(ellipse); // the context keeps its own copy
    PatBlt(surface.dc, 0, 0, 10, 10, BLACKNESS);
    EXPECT_EQ(surface.At(5, 5), kBlack);
    EXPECT_EQ(surface.At(0, 0), CLR_INVALID); // outside the clip
    SelectClipRgn(surface.dc, HRGN());
    EXPECT_EQ(surface.At(0, 0), kWhite);
    EXPECT_EQ(surface.At(9, 9), kWhite);
    // The corners stayed white, but halfway down the ellipse touches the side of its box, so
    // column 0 is painted there.
    EXPECT_EQ(surface.At(0, 5), kBlack);
}

TEST(Pixels, MonoTargetsTakeTheNearerOfBlackAndWhite)
{
    RTestSurface mono(2, 1, true);
    // SetPixel returns the colour that was really stored. (200, 220, 180) lies nearer to white,
    // while full blue, with two channels at zero, lies nearer to black.
    EXPECT_EQ(SetPixel(mono.dc, 0, 0, RGB(200, 220, 180)), kWhite);
    EXPECT_EQ(SetPixel(mono.dc, 1, 0, RGB(0, 0, 255)), kBlack);
    EXPECT_EQ(mono.At(0, 0), kWhite);
    // Column 5 is outside the two-pixel bitmap.
    EXPECT_EQ(GetPixel(mono.dc, 5, 0), CLR_INVALID);
}
} // namespace
