// Block transfers: the named operations, mono/colour conversions, pattern
// alignment, stretching, clipping and targets that cannot be read.
#include "tests/platform/gdi/GdiTestSupport.h"

#include <QImage>
#include <QPainter>

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// One pixel of each input and the pixel that the raster operation has to leave in the destination.
struct RNamedCase
{
    const char* name;
    DWORD rop;
    COLORREF pattern, source, dest, expected;
};

TEST(BitBltNamed, ColourBitmapsGiveTheExpectedPixels)
{
    // The bits of s and d meet in all four pairings, which keeps the operations apart. In red, F0
    // and 3C give 30 for AND, CC for XOR and FC for OR. MERGECOPY is pattern AND source: 81 and F0
    // give 80.
    const COLORREF s = RGB(0xF0, 0x0F, 0x33);
    const COLORREF d = RGB(0x3C, 0x55, 0xFF);
    const COLORREF p = RGB(0x81, 0x7E, 0x00);
    const RNamedCase cases[] = {
        {"SRCCOPY", SRCCOPY, p, s, d, s},
        {"SRCAND", SRCAND, p, s, d, RGB(0x30, 0x05, 0x33)},
        {"SRCINVERT", SRCINVERT, p, s, d, RGB(0xCC, 0x5A, 0xCC)},
        {"SRCPAINT", SRCPAINT, p, s, d, RGB(0xFC, 0x5F, 0xFF)},
        {"NOTSRCCOPY", NOTSRCCOPY, p, s, d, RGB(0x0F, 0xF0, 0xCC)},
        {"DSTINVERT", DSTINVERT, p, s, d, RGB(0xC3, 0xAA, 0x00)},
        {"MERGECOPY", MERGECOPY, p, s, d, RGB(0x80, 0x0E, 0x00)},
        {"PATCOPY", PATCOPY, p, s, d, p},
        {"BLACKNESS", BLACKNESS, p, s, d, kBlack},
        {"WHITENESS", WHITENESS, p, s, d, kWhite},
        // Where the source is set, the brush; elsewhere the destination.
        {"0xE20746 black source", 0xE20746, kRed, kBlack, kNavy, kNavy},
        {"0xE20746 white source", 0xE20746, kRed, kWhite, kNavy, kRed},
    };
    // Both surfaces serve all the rows, which works because the loop sets both pixels anew before
    // it blits.
    RTestSurface source(1, 1, false);
    RTestSurface dest(1, 1, false);
    for (const RNamedCase& c : cases)
    {
        const HBRUSH brush = CreateSolidBrush(c.pattern);
        // The pattern operand is the brush of the destination context, so the brush is selected
        // there and not into the source.
        const HGDIOBJ old = SelectObject(dest.dc, brush);
        SetPixel(source.dc, 0, 0, c.source);
        SetPixel(dest.dc, 0, 0, c.dest);
        EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop)) << c.name;
        EXPECT_EQ(dest.At(0, 0), c.expected) << c.name;
        // A brush that is still selected must not be deleted, so the old one goes back first.
        SelectObject(dest.dc, old);
        DeleteObject(brush);
    }
}

TEST(BitBltNamed, MonoBitmapsGiveTheExpectedPixels)
{
    // Columns: (source, destination) = (0,0) (0,1) (1,0) (1,1); white is 1.
    struct RMonoCase
    {
        const char* name;
        DWORD rop;
        COLORREF brush;
        int expected[4];
    };
    // The brush is one more input bit, white for 1 and black for 0. MERGECOPY therefore copies the
    // source under white and clears everything under black, while 0xE20746 shows the brush in the
    // last two columns, where the source is 1.
    const RMonoCase cases[] = {
        {"SRCCOPY", SRCCOPY, kBlack, {0, 0, 1, 1}},
        {"SRCAND", SRCAND, kBlack, {0, 0, 0, 1}},
        {"SRCINVERT", SRCINVERT, kBlack, {0, 1, 1, 0}},
        {"SRCPAINT", SRCPAINT, kBlack, {0, 1, 1, 1}},
        {"NOTSRCCOPY", NOTSRCCOPY, kBlack, {1, 1, 0, 0}},
        {"DSTINVERT", DSTINVERT, kBlack, {1, 0, 1, 0}},
        {"MERGECOPY white", MERGECOPY, kWhite, {0, 0, 1, 1}},
        {"MERGECOPY black", MERGECOPY, kBlack, {0, 0, 0, 0}},
        {"0xE20746 white", 0xE20746, kWhite, {0, 1, 1, 1}},
        {"0xE20746 black", 0xE20746, kBlack, {0, 1, 0, 0}},
    };
    RTestSurface source(4, 1, true);
    RTestSurface dest(4, 1, true);
    for (const RMonoCase& c : cases)
    {
        const HBRUSH brush = CreateSolidBrush(c.brush);
        const HGDIOBJ old = SelectObject(dest.dc, brush);
        for (int i = 0; i < 4; ++i)
        {
            // The column number spells out the input pair: bit 1 is the source and bit 0 the
            // destination. Column 2 is thus source white over destination black.
            SetPixel(source.dc, i, 0, (i & 2) ? kWhite : kBlack);
            SetPixel(dest.dc, i, 0, (i & 1) ? kWhite : kBlack);
        }
        EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 4, 1, source.dc, 0, 0, c.rop)) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dest.At(i, 0), c.expected[i] ? kWhite : kBlack) << c.name << " column " << i;
        SelectObject(dest.dc, old);
        DeleteObject(brush);
    }
}

TEST(BitBltConversion, ColourToMonoMarksTheSourceBackgroundColour)
{
    RTestSurface colour(3, 1, false);
    RTestSurface mono(3, 1, true);
    SetPixel(colour.dc, 0, 0, kRed);
    SetPixel(colour.dc, 1, 0, kNavy);
    SetPixel(colour.dc, 2, 0, kWhite);
    SetBkColor(colour.dc, kNavy); // the source's background colour decides
    SetBkColor(mono.dc, kRed);    // the destination's does not
    ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 3, 1, colour.dc, 0, 0, SRCCOPY));
    // Only an exact match with navy becomes a 1 bit. The white source pixel comes out black, so
    // brightness plays no part.
    EXPECT_EQ(mono.Pixels(), (std::vector<COLORREF>{kBlack, kWhite, kBlack}));
}

TEST(BitBltConversion, MonoToColourTakesTheDestinationTextAndBackgroundColours)
{
    RTestSurface mono(2, 1, true);
    RTestSurface colour(2, 1, false);
    SetPixel(mono.dc, 0, 0, kBlack);
    SetPixel(mono.dc, 1, 0, kWhite);
    SetTextColor(colour.dc, kYellow);
    SetBkColor(colour.dc, kNavy);
    SetTextColor(mono.dc, kRed); // the source's colours do not matter
    SetBkColor(mono.dc, kRed);
    // A 0 bit takes the text colour and a 1 bit the background colour, so black, white becomes
    // yellow, navy.
    ASSERT_TRUE(BitBlt(colour.dc, 0, 0, 2, 1, mono.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(colour.Pixels(), (std::vector<COLORREF>{kYellow, kNavy}));
}

TEST(BitBltConversion, MonoRunsCopyBitForBitFromAnyColumn)
{
    // Runs that start and end inside a byte, and span whole bytes between.
    constexpr int kWidth = 37;
    // 37 columns make four whole bytes and five bits of a fifth, so the row ends inside a byte.
    RTestSurface mono(kWidth, 1, true);
    // Black falls on columns 0, 5 and 7 and repeats every nine columns. Nine against eight makes
    // the pattern drift across the byte boundaries, so a run read from the wrong bit or byte shows
    // up.
    for (int x = 0; x < kWidth; ++x)
        SetPixel(mono.dc, x, 0, (x * 7 + x / 3) % 3 == 0 ? kBlack : kWhite);
    // The first run is the whole row. Columns 3 to 7 end on a byte boundary, 5 to 31 have three
    // loose bits before three whole bytes, 8 to 23 are two aligned bytes, and 13 is a single bit
    // inside one.
    for (const auto& [from, count] : {std::pair{0, 37}, std::pair{3, 5}, std::pair{5, 27}, std::pair{8, 16},
                                      std::pair{13, 1}})
    {
        SCOPED_TRACE(testing::Message() << from << " " << count);
        RTestSurface colour(count, 1, false);
        SetTextColor(colour.dc, kYellow);
        SetBkColor(colour.dc, kNavy);
        ASSERT_TRUE(BitBlt(colour.dc, 0, 0, count, 1, mono.dc, from, 0, SRCCOPY));
        std::vector<COLORREF> expected;
        // The expected colours come from GetPixel on the source, one pixel at a time, and so do
        // not depend on the run copying under test.
        for (int x = from; x < from + count; ++x)
            expected.push_back(GetPixel(mono.dc, x, 0) == kBlack ? kYellow : kNavy);
        EXPECT_EQ(colour.Pixels(), expected);
    }
}

TEST(BitBltConversion, MonoMaskWithSrcAndKeepsOnlyThePixelsUnderOnes)
{
    // The masked draw of an image list: AND a mask with background white and
    // text black, then XOR the colour picture.
    RTestSurface mask(2, 1, true);
    RTestSurface target(2, 1, false);
    target.Fill(kYellow);
    SetPixel(mask.dc, 0, 0, kBlack);
    SetPixel(mask.dc, 1, 0, kWhite);
    SetBkColor(target.dc, kWhite);
    SetTextColor(target.dc, kBlack);
    // White is all ones, so yellow AND white stays yellow. Black is all zeros and clears its
    // pixel, which lets a later XOR put the picture's colour there unchanged.
    ASSERT_TRUE(BitBlt(target.dc, 0, 0, 2, 1, mask.dc, 0, 0, SRCAND));
    EXPECT_EQ(target.Pixels(), (std::vector<COLORREF>{kBlack, kYellow}));
}

TEST(PatternBrush, CheckerboardAlignsToTheDeviceOrigin)
{
    // The top bit is the leftmost pixel. 0x55 sets the odd columns and 0xAA the even ones, so the
    // bit at (x, y) is the parity of x + y, which the loop below relies on.
    const HBITMAP bits = MonoPattern({0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA});
    const HBRUSH brush = CreatePatternBrush(bits);
    RTestSurface dest(12, 6, false);
    dest.Fill(kRed);
    SelectObject(dest.dc, brush);
    SetTextColor(dest.dc, kNavy); // pattern 0 bits
    SetBkColor(dest.dc, kYellow); // pattern 1 bits
    // Two blits at odd offsets still continue one checkerboard.
    ASSERT_TRUE(PatBlt(dest.dc, 1, 1, 5, 3, PATCOPY));
    ASSERT_TRUE(PatBlt(dest.dc, 6, 1, 5, 4, PATCOPY));
    // The blits meet between columns 5 and 6. If the pattern restarted at the corner of each blit
    // instead of the device origin, the second half would come out with its colours swapped.
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 11; ++x)
            EXPECT_EQ(dest.At(x, y), ((x + y) & 1) ? kYellow : kNavy) << x << "," << y;
    EXPECT_EQ(dest.At(0, 0), kRed);
    // Only the second, taller blit reaches row 4, and it starts at column 6.
    EXPECT_EQ(dest.At(3, 4), kRed);

    // A moved brush origin shifts the pattern with it.
    SetBrushOrgEx(dest.dc, 1, 0, nullptr);
    ASSERT_TRUE(PatBlt(dest.dc, 0, 0, 2, 1, PATCOPY));
    // With the origin at 1, column 0 shows pattern column 7, a 1 bit in 0x55, and column 1 shows
    // pattern column 0, a 0 bit.
    EXPECT_EQ(dest.At(0, 0), kYellow);
    EXPECT_EQ(dest.At(1, 0), kNavy);
    // A stock brush takes the place of the pattern brush, so that it can be deleted.
    SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(bits);
}

TEST(PatternBrush, MonoTargetsKeepThePatternBits)
{
    const HBITMAP bits = MonoPattern({0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F});
    const HBRUSH brush = CreatePatternBrush(bits);
    // No text or background colour is set: on a mono target 1 bits come out white and 0 bits
    // black. Row 0 takes 0xF0, white on the left, and row 1 takes 0x0F, its opposite.
    RTestSurface dest(8, 2, true);
    SelectObject(dest.dc, brush);
    ASSERT_TRUE(PatBlt(dest.dc, 0, 0, 8, 2, PATCOPY));
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_EQ(dest.At(x, 0), x < 4 ? kWhite : kBlack) << x;
        EXPECT_EQ(dest.At(x, 1), x < 4 ? kBlack : kWhite) << x;
    }
    SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(bits);
}

TEST(BitBltGeometry, OriginsClippingAndOverlap)
{
    RTestSurface dest(6, 1, false);
    // The red value is ten times the column, so a pixel tells where it came from.
    for (int x = 0; x < 6; ++x)
        SetPixel(dest.dc, x, 0, RGB(BYTE(x * 10), 0, 0));
    // Overlapping copy within one bitmap moves the row right by two.
    ASSERT_TRUE(BitBlt(dest.dc, 2, 0, 4, 1, dest.dc, 0, 0, SRCCOPY));
    // Columns 2 to 5 must hold the old columns 0 to 3. A plain copy from left to right would read
    // column 2 after overwriting it and leave 0 instead of 20 in column 4.
    std::vector<COLORREF> expected{RGB(0, 0, 0),  RGB(10, 0, 0), RGB(0, 0, 0),
                                   RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0)};
    EXPECT_EQ(dest.Pixels(), expected);

    // A window origin moves logical coordinates; clipping keeps pixels outside.
    SetWindowOrgEx(dest.dc, 10, 0, nullptr);
    // The clip is given in logical units: with the origin at 10, 11 to 13 means device columns 1
    // and 2. The fill below spans all six columns, so only these two turn white.
    IntersectClipRect(dest.dc, 11, 0, 13, 1);
    ASSERT_TRUE(PatBlt(dest.dc, 10, 0, 6, 1, WHITENESS));
    expected[1] = kWhite;
    expected[2] = kWhite;
    // The clip is still in force, and a pixel outside it does not read back through GetPixel, so
    // the check goes through Raw with device columns.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(dest.Raw(x, 0), expected[x]) << x;
    RECT box;
    EXPECT_EQ(GetClipBox(dest.dc, &box), SIMPLEREGION);
    // The box comes back in logical coordinates, hence 11 to 13 and not 1 to 3.
    EXPECT_EQ(box, (RECT{11, 0, 13, 1}));
}

TEST(StretchBlt, ScalesAndMirrorsByNearestPixel)
{
    RTestSurface source(2, 1, false);
    SetPixel(source.dc, 0, 0, kRed);
    SetPixel(source.dc, 1, 0, kNavy);
    RTestSurface dest(4, 2, false);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 2, source.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.Pixels(), (std::vector<COLORREF>{kRed, kRed, kNavy, kNavy, kRed, kRed, kNavy, kNavy}));
    // A negative width reads leftwards from the edge at 2, so columns 1 and 0 arrive in that
    // order. Only row 0 is redrawn.
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 1, source.dc, 2, 0, -2, 1, SRCCOPY));
    EXPECT_EQ(dest.At(0, 0), kNavy);
    EXPECT_EQ(dest.At(3, 0), kRed);
    // Stretching a mono source applies the same conversion.
    RTestSurface mono(1, 1, true);
    SetPixel(mono.dc, 0, 0, kBlack);
    SetTextColor(dest.dc, kYellow);
    // The black pixel is a 0 bit, so all eight destination pixels take the destination's text
    // colour.
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 4, 2, mono.dc, 0, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(dest.Pixels(), std::vector<COLORREF>(8, kYellow));
}

struct RStretchModeCase
{
    const char* name;
    int mode;
    COLORREF expected;
};

// A 4 x 4 checkerboard of two colours shrunk to 2 x 2: every destination pixel
// stands for two pixels of each colour, so each mode folds them its own way.
TEST(StretchBltModes, ShrinkingACheckerboardFoldsPixelsByMode)
{
    const COLORREF a = RGB(0xF0, 0x0F, 0x33);
    const COLORREF b = RGB(0x3C, 0x55, 0xFF);
    // In red, F0 and 3C fold to 30 by AND, FC by OR and 96 as the mean, (240 + 60) / 2 = 150.
    // Duplicates do not change an AND or OR, so two pixels of each colour act like one.
    const RStretchModeCase cases[] = {
        {"COLORONCOLOR keeps the nearest pixel", COLORONCOLOR, a},
        {"BLACKONWHITE keeps the AND", BLACKONWHITE, RGB(0x30, 0x05, 0x33)},
        {"WHITEONBLACK keeps the OR", WHITEONBLACK, RGB(0xFC, 0x5F, 0xFF)},
        {"HALFTONE keeps the mean", HALFTONE, RGB(0x96, 0x32, 0x99)},
    };
    RTestSurface board(4, 4, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(board.dc, x, y, (x + y) % 2 == 0 ? a : b);
    for (const RStretchModeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new surface for each row keeps the previous mode and pixels out of the result.
        RTestSurface dest(2, 2, false);
        SetStretchBltMode(dest.dc, c.mode);
        ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 2, 2, board.dc, 0, 0, 4, 4, SRCCOPY));
        EXPECT_EQ(dest.Pixels(), std::vector<COLORREF>(4, c.expected));
    }
}

TEST(StretchBltModes, DefaultKeepsThinBlackLinesOfAMonoPicture)
{
    // One black column in four: the default mode keeps it, COLORONCOLOR may drop it.
    RTestSurface line(4, 2, true);
    line.Fill(kWhite);
    SetPixel(line.dc, 0, 0, kBlack);
    SetPixel(line.dc, 0, 1, kBlack);
    RTestSurface dest(1, 1, true);
    // The call returns the mode it replaces, so this proves that a new context starts with
    // BLACKONWHITE.
    EXPECT_EQ(SetStretchBltMode(dest.dc, BLACKONWHITE), BLACKONWHITE);
    // All eight source pixels fold into one. A single black pixel makes the AND black, so the line
    // survives.
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 1, 1, line.dc, 0, 0, 4, 2, SRCCOPY));
    EXPECT_EQ(dest.At(0, 0), kBlack);
    SetStretchBltMode(dest.dc, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 1, 1, line.dc, 0, 0, 4, 2, SRCCOPY));
    // Here the one pixel that is kept lies outside the black column.
    EXPECT_EQ(dest.At(0, 0), kWhite);
    SetStretchBltMode(dest.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(dest.dc, 0, 0, 1, 1, line.dc, 0, 0, 4, 2, SRCCOPY));
    // Six of the eight pixels are white, so the mean is three quarters white and lands on white.
    EXPECT_EQ(dest.At(0, 0), kWhite);
}

TEST(BitBltTargets, PainterTargetsRefuseOperationsThatReadTheDestination)
{
    QImage page(4, 4, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    RDeviceFacts facts;
    facts.technology = DT_RASPRINTER;
    facts.dpiX = facts.dpiY = 300;
    facts.width = facts.height = 0; // the device's own size
    const HDC printer = CreatePainterDC(&painter, facts);
    ASSERT_TRUE(printer);
    RTestSurface source(2, 2, false);
    source.Fill(kRed);
    // XOR and AND need the pixels already on the page, which a painter target does not give back.
    // SRCCOPY and BLACKNESS only write, so they succeed below.
    EXPECT_FALSE(BitBlt(printer, 0, 0, 2, 2, source.dc, 0, 0, SRCINVERT));
    EXPECT_FALSE(BitBlt(printer, 0, 0, 2, 2, source.dc, 0, 0, SRCAND));
    EXPECT_FALSE(BitBlt(source.dc, 0, 0, 2, 2, printer, 0, 0, SRCCOPY)); // nor be read as a source
    EXPECT_EQ(GetPixel(printer, 0, 0), CLR_INVALID);
    EXPECT_TRUE(BitBlt(printer, 1, 1, 2, 2, source.dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(PatBlt(printer, 0, 3, 1, 1, BLACKNESS));
    EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSX), 300);
    // The width was given as 0, so the answer is that of the four-pixel page.
    EXPECT_EQ(GetDeviceCaps(printer, HORZRES), 4);
    EXPECT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
    // The context draws through the painter, so it goes first. The painter then ends before the
    // page is read.
    DeleteDC(printer);
    painter.end();
    // A white corner shows that the refused blits drew nothing. The accepted one covers (1, 1) to
    // (2, 2) in red.
    EXPECT_EQ(page.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(page.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(page.pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(page.pixel(0, 3), 0xFF000000u);
}

TEST(BitBltTargets, ImageContextsDrawInsideTheirClipOnly)
{
    // A window context: its backing image, clipped to update area ∩ client.
    QImage backing(6, 4, QImage::Format_RGB32);
    backing.fill(Qt::white);
    // QRect takes a width and a height, so this covers columns 1 to 3 and rows 1 to 2. As a RECT
    // with open right and bottom edges that is {1, 1, 4, 3}.
    const QRegion update(QRect(1, 1, 3, 2));
    const HDC window = CreateImageDC(&backing, &update);
    ASSERT_TRUE(window);
    RECT box;
    EXPECT_EQ(GetClipBox(window, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{1, 1, 4, 3}));
    EXPECT_TRUE(PatBlt(window, 0, 0, 6, 4, BLACKNESS));
    int black = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            if (backing.pixel(x, y) == 0xFF000000u)
            {
                ++black;
                EXPECT_TRUE(update.contains(QPoint(x, y))) << x << "," << y;
            }
    // The region holds 3 x 2 pixels. Together with the containment check, a count of six means
    // that it was filled completely and nothing else was.
    EXPECT_EQ(black, 6);
    EXPECT_TRUE(PatBlt(window, 0, 0, 6, 4, DSTINVERT)); // raster targets may read
    EXPECT_EQ(backing.pixel(1, 1), 0xFFFFFFFFu);
    DeleteDC(window);

    QImage eightBit(4, 4, QImage::Format_Indexed8);
    // An image with eight-bit indices is refused as a drawing surface.
    EXPECT_FALSE(CreateImageDC(&eightBit));
}

TEST(MaskedDraw, MonoAndGreyMasksOnRasterAndPainterTargets)
{
    RTestSurface image(2, 2, false);
    image.Fill(kRed);
    RTestSurface mask(2, 2, true);
    SetPixel(mask.dc, 0, 0, kWhite); // draw
    SetPixel(mask.dc, 1, 0, kBlack); // keep
    SetPixel(mask.dc, 0, 1, kBlack);
    SetPixel(mask.dc, 1, 1, kWhite);
    // The bitmaps go through the call selected out of their contexts as well.
    RTestSurface dest(2, 2, false);
    dest.Fill(kNavy);
    ASSERT_TRUE(DrawMaskedBitmap(dest.dc, 0, 0, 2, 2, image.bitmap, 0, 0, 2, 2, mask.bitmap));
    EXPECT_EQ(dest.Pixels(), (std::vector<COLORREF>{kRed, kNavy, kNavy, kRed}));

    RTestSurface grey(2, 2, false);
    grey.Fill(RGB(128, 128, 128));
    dest.Fill(kBlack);
    ASSERT_TRUE(DrawMaskedBitmap(dest.dc, 0, 0, 2, 2, image.bitmap, 0, 0, 2, 2, grey.bitmap));
    // A grey mask blends instead of choosing. Red at 128/255 over black leaves 255 x 128 / 255 =
    // 128.
    EXPECT_EQ(dest.At(0, 0), RGB(128, 0, 0));

    QImage page(2, 2, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The block ends the painter before the page is read, and the context that uses it is
        // deleted first.
        QPainter painter(&page);
        const HDC printer = CreatePainterDC(&painter, RDeviceFacts{});
        ASSERT_TRUE(DrawMaskedBitmap(printer, 0, 0, 2, 2, image.bitmap, 0, 0, 2, 2, mask.bitmap));
        DeleteDC(printer);
    }
    EXPECT_EQ(page.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(page.pixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(page.pixel(1, 1), 0xFFFF0000u);

    RTestSurface wrongSize(3, 3, true);
    // A 3 x 3 mask does not match the 2 x 2 image, so the call fails.
    EXPECT_FALSE(DrawMaskedBitmap(dest.dc, 0, 0, 2, 2, image.bitmap, 0, 0, 2, 2, wrongSize.bitmap));
}
} // namespace
