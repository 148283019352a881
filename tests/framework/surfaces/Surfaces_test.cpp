/*
 * Draws on an off-screen surface and checks the pixels left in the image it holds. All tests but
 * the one on resolution use a Canvas: they set colours, modes or clips on its surface, draw, then
 * read single points back through At. Paths go in as operator streams built by PathOf. Colours,
 * tint and clip stay in force on a surface from one call to the next, so the order of setters and
 * drawing calls is part of what is tested.
 */
#include "framework/surfaces/ROffscreenDrawingSurface.h"

#include "framework/images/RBitmapImage.h"
#include "framework/images/RDeviceDependentBitmapImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
const RSolidColor kBlack(kColorBlack);
const RSolidColor kWhite(kColorWhite);
const RSolidColor kRed(255, 0, 0);

// Packs a stream of numbers and its points into a path. The stream mixes operators with counts: 2
// is followed by a number of line segments, 5 by a number of quadratic ones. So {0, 2, 3, 1, 4}
// with four points starts at the first point, draws three lines through the others, closes the
// figure and ends the path. A count that doesn't match the points given would describe a different
// shape.
RPath PathOf(std::initializer_list<int> operators, std::initializer_list<RIntPoint> points)
{
    RArray<EPathOperator> ops;
    for (int op : operators)
        ops.Append(EPathOperator(op));
    RArray<RIntPoint> pts;
    for (const RIntPoint& point : points)
        pts.Append(point);
    RPath path;
    path.Define(ops, pts);
    return path;
}

// A 24-bit image of one colour drawn on through an off-screen surface.
struct Canvas
{
    // The background is written straight into the image before the surface takes it, so no drawing
    // mode, tint or clip plays a part in it.
    Canvas(int width, int height, const RSolidColor& background)
    {
        image.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixelColor(std::uint32_t(x), std::uint32_t(y), background);
        surface.SetImage(&image);
    }
    RSolidColor At(int x, int y) const { return image.GetPixelColor(std::uint32_t(x), std::uint32_t(y)); }

    // Declared before the surface so that it is destroyed after it, since the surface is given a
    // pointer to this image.
    RBitmapImage image;
    ROffscreenDrawingSurface surface;
};

TEST(DrawingSurface, ForegroundModesCombineThePenWithWhatLiesBelow)
{
    struct Case
    {
        int mode;
        RSolidColor background;
        RSolidColor pen;
        RSolidColor expected;
    };
    // For each channel, not-xor gives the inverse of background xor pen: 0 and 0 give 255, while
    // 255 and 0 give 0. Plain xor gives 255 for 0 and 255, and 0 for 255 and 255. Copy ignores the
    // background, so red over white is just red.
    const Case cases[] = {
        {kNotXorMode, kBlack, kBlack, kWhite}, // the path outline's dots over a dark picture
        {kNotXorMode, kWhite, kBlack, kBlack}, {kXorMode, kBlack, kWhite, kWhite},
        {kXorMode, kWhite, kWhite, kBlack},    {kCopyMode, kWhite, kRed, kRed},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(10, 3, c.background);
        canvas.surface.SetForegroundMode(c.mode);
        canvas.surface.SetPenColor(RColor(c.pen));
        canvas.surface.MoveTo(RIntPoint(0, 1));
        canvas.surface.LineTo(RIntPoint(10, 1));
        EXPECT_EQ(canvas.At(4, 1), c.expected) << "mode " << c.mode;
        // The row above the line keeps the background, so the line neither spreads upwards nor
        // lands a row too high.
        EXPECT_EQ(canvas.At(4, 0), c.background) << "mode " << c.mode;
    }
}

TEST(DrawingSurface, DottedNotXorOutlineOverBlackShowsWhiteDots)
{
    Canvas canvas(20, 3, kBlack);
    canvas.surface.SetForegroundMode(kNotXorMode);
    canvas.surface.SetPenStyle(PS_DOT);
    canvas.surface.SetPenColor(RColor(kColorBlack));
    canvas.surface.FramePath(PathOf({0, 2, 1, 4}, {{0, 1}, {20, 1}}), R2dTransform());
    int white = 0;
    int black = 0;
    // A pixel that isn't white counts as black here. The checks below ask only that dots and gaps
    // both occur, not for an exact pattern, so the length of a dot may change without breaking
    // them.
    for (int x = 0; x < 19; ++x)
        (canvas.At(x, 1) == kWhite ? white : black) += 1;
    EXPECT_GT(white, 0);
    EXPECT_GT(black, 0); // the gaps keep the picture
    EXPECT_EQ(canvas.At(5, 0), kBlack);
}

TEST(DrawingSurface, XorDrawnTwiceRestoresThePicture)
{
    Canvas canvas(8, 8, kRed);
    canvas.surface.SetForegroundMode(kXorMode);
    canvas.surface.SetFillColor(RColor(kColorWhite));
    canvas.surface.FillRectangle(RIntRect(2, 2, 6, 6));
    // Red is (255, 0, 0), and xor with 255 flips each channel, which gives (0, 255, 255). The
    // second fill flips the channels again and so returns to red.
    EXPECT_EQ(canvas.At(3, 3), RSolidColor(0, 255, 255));
    canvas.surface.FillRectangle(RIntRect(2, 2, 6, 6));
    EXPECT_EQ(canvas.At(3, 3), kRed);
}

TEST(DrawingSurface, CropOutlineStreamFillsItsInsideOnly)
{
    // The crop view's closed outline: 0, 2, n - 1, 1, 4.
    Canvas canvas(20, 20, kWhite);
    canvas.surface.SetPenColor(RColor());
    // No fill colour is set on this canvas, so the black expected below is the one a surface
    // starts with.
    canvas.surface.FillPath(PathOf({0, 2, 3, 1, 4}, {{4, 4}, {16, 4}, {16, 16}, {4, 16}}), R2dTransform());
    EXPECT_EQ(canvas.At(10, 10), kBlack);
    EXPECT_EQ(canvas.At(5, 5), kBlack);
    EXPECT_EQ(canvas.At(2, 10), kWhite);
    EXPECT_EQ(canvas.At(18, 10), kWhite);
}

TEST(DrawingSurface, TwoFiguresFillByTheEvenOddRule)
{
    Canvas canvas(30, 30, kWhite);
    // The point (5, 5) lies inside one outline, an odd number, and is filled. The point (15, 15)
    // lies inside two, an even number, and stays empty. Both squares run in the same direction, so
    // a nonzero winding rule would fill the hole and fail the test.
    canvas.surface.FillPath(
        PathOf({0, 2, 3, 1, 0, 2, 3, 1, 4},
               {{2, 2}, {28, 2}, {28, 28}, {2, 28}, {10, 10}, {20, 10}, {20, 20}, {10, 20}}),
        R2dTransform());
    EXPECT_EQ(canvas.At(5, 5), kBlack);
    EXPECT_EQ(canvas.At(15, 15), kWhite); // the hole
    EXPECT_EQ(canvas.At(1, 15), kWhite);
}

// Glyph outlines and clip art hold many figures apart: the ground between
// them stays empty, as it does between two.
TEST(DrawingSurface, FiguresApartFillOnlyThemselves)
{
    Canvas canvas(40, 40, kWhite);
    canvas.surface.FillPath(PathOf({0, 2, 3, 1, 0, 2, 3, 1, 0, 2, 3, 1, 4},
                                   {{2, 2}, {10, 2}, {10, 10}, {2, 10},
                                    {30, 2}, {38, 2}, {38, 10}, {30, 10},
                                    {16, 30}, {24, 30}, {24, 38}, {16, 38}}),
                            R2dTransform());
    // These are the centres of the three 8 by 8 squares. Their x values differ, so x alone in the
    // message tells which one failed.
    for (const RIntPoint inside : {RIntPoint(6, 6), RIntPoint(34, 6), RIntPoint(20, 34)})
        EXPECT_EQ(canvas.At(inside.x, inside.y), kBlack) << inside.x;
    // The middle of the three, and the ground between each pair.
    for (const RIntPoint between : {RIntPoint(20, 12), RIntPoint(20, 5), RIntPoint(12, 20), RIntPoint(28, 20)})
        EXPECT_EQ(canvas.At(between.x, between.y), kWhite) << between.x << "," << between.y;
}

TEST(DrawingSurface, PhotoCornerStreamOutlinesOpenFigures)
{
    // One corner as the photo panels draw four: 0, 5, 3 (three quadratic
    // segments through seven points), then 4.
    Canvas canvas(40, 40, kWhite);
    canvas.surface.SetFillColor(RColor(kColorBlack));
    // Each quadratic segment uses a control point and an end point, so three segments need 1 + 3 *
    // 2 = 7 points. The first runs from (2, 30) with control point (10, 30) to (10, 20), the next
    // to (20, 10), and the last to (30, 2). There is no 1 in the stream, so the figure stays open.
    const RPath corner =
        PathOf({0, 5, 3, 4}, {{2, 30}, {10, 30}, {10, 20}, {10, 10}, {20, 10}, {30, 10}, {30, 2}});
    canvas.surface.FillPath(corner, R2dTransform()); // open figures are not filled
    EXPECT_EQ(canvas.At(20, 20), kWhite);
    canvas.surface.FramePath(corner, R2dTransform());
    EXPECT_EQ(canvas.At(2, 30), kBlack);  // the figure's start
    EXPECT_EQ(canvas.At(10, 20), kBlack); // the end of the first segment
    EXPECT_EQ(canvas.At(20, 20), kWhite);
    EXPECT_EQ(canvas.At(35, 35), kWhite);
}

TEST(DrawingSurface, FramesThroughTransformsAndClips)
{
    Canvas canvas(40, 40, kWhite);
    R2dTransform scale;
    scale.PostScale(2.0f, 2.0f);
    // The clip is given in surface pixels, as the transform goes only to the drawing call. It ends
    // at x = 20, while the scaled frame's right side lies near x = 29 and so must not appear. A
    // clip scaled along with the frame would reach x = 40 and let it through.
    canvas.surface.SetClipRect(RIntRect(0, 0, 20, 40));
    canvas.surface.FrameRectangle(RRealRect(5, 5, 15, 15), scale); // (10, 10)-(30, 30)
    EXPECT_EQ(canvas.At(10, 15), kBlack);
    EXPECT_EQ(canvas.At(15, 10), kBlack);
    EXPECT_EQ(canvas.At(29, 15), kWhite); // clipped away
    EXPECT_EQ(canvas.At(15, 15), kWhite); // a frame, not a fill
}

TEST(DrawingSurface, ClipPathKeepsDrawingInsideTheOutline)
{
    Canvas canvas(20, 20, kWhite);
    RClippingPath triangle(PathOf({0, 2, 2, 1, 4}, {{0, 0}, {20, 0}, {0, 20}}));
    // Save has to come before the clip is narrowed, because Restore returns to the clip as it was
    // at the Save. The second fill then reaches the corner that the first could not.
    canvas.surface.Save();
    canvas.surface.IntersectClipPath(triangle, R2dTransform());
    canvas.surface.FillRectangle(RIntRect(0, 0, 20, 20));
    // The triangle's slanted side is the line x + y = 20. The point (3, 3) adds up to 6 and lies
    // inside, while (17, 17) adds up to 34 and lies outside.
    EXPECT_EQ(canvas.At(3, 3), kBlack);
    EXPECT_EQ(canvas.At(17, 17), kWhite);
    canvas.surface.Restore();
    canvas.surface.FillRectangle(RIntRect(0, 0, 20, 20));
    EXPECT_EQ(canvas.At(17, 17), kBlack);
}

TEST(DrawingSurface, AGradientColourRunsAcrossEachShapeInsideItsOutline)
{
    Canvas canvas(20, 10, kWhite);
    // This gradient has stops but no start or end point, so it is fitted to each shape drawn:
    // position 0 falls at the left edge of the 20 pixel rectangle and position 1 at its right
    // edge.
    canvas.surface.SetFillColor(RColor::Gradient(
        EGradientType::kLinear, 0.0f, {{0.0f, RSolidColor(255, 0, 0)}, {1.0f, RSolidColor(0, 0, 255)}}));
    canvas.surface.FillRectangle(RIntRect(0, 0, 20, 10));
    EXPECT_GT(canvas.At(0, 5).GetRed(), 200);
    EXPECT_GT(canvas.At(19, 5).GetBlue(), 200);
    Canvas round(20, 10, kWhite);
    // The gradient is read back from one surface and set on another, which also checks that
    // GetFillColor returns the whole gradient and not a single colour.
    round.surface.SetFillColor(canvas.surface.GetFillColor());
    round.surface.FillEllipse(RIntRect(0, 0, 20, 10));
    EXPECT_EQ(round.At(0, 0), kWhite); // the corner lies outside the ellipse
    EXPECT_NE(round.At(10, 5), kWhite);
}

TEST(DrawingSurface, ALaidOutGradientKeepsItsPlaceWhateverTheShape)
{
    RGradientFill gradient;
    gradient.start = RRealPoint(0, 0);
    gradient.end = RRealPoint(40, 0);
    gradient.stops = {{0.0f, RSolidColor(255, 0, 0)}, {1.0f, RSolidColor(0, 0, 255)}};
    Canvas canvas(40, 10, kWhite);
    canvas.surface.SetFillGradient(gradient);
    EXPECT_EQ(canvas.surface.GetFillColor().GetKind(), EColorKind::kGradient);
    // The right half alone: its colours continue those of the whole run.
    canvas.surface.FillPath(PathOf({0, 2, 3, 1, 4}, {{20, 0}, {40, 0}, {40, 10}, {20, 10}}), R2dTransform());
    EXPECT_EQ(canvas.At(10, 5), kWhite);
    // The centre of pixel 20 lies at 20.5 of 40, so red is about 255 * (1 - 0.5125) = 124. If the
    // gradient were fitted to the shape instead, its left edge would be almost pure red here.
    EXPECT_NEAR(canvas.At(20, 5).GetRed(), 125, 4);
    EXPECT_GT(canvas.At(39, 5).GetBlue(), 240);
    // A tint lightens the stops; a fill colour set later ends the gradient.
    canvas.surface.SetTint(50);
    canvas.surface.SetFillGradient(gradient);
    EXPECT_EQ(canvas.surface.GetFillColor().GetGradientStops()[0].color, RSolidColor(255, 0, 0).Tinted(50));
    canvas.surface.SetFillColor(RColor(kColorBlack));
    canvas.surface.FillRectangle(RIntRect(0, 0, 4, 4));
    EXPECT_EQ(canvas.At(1, 1), RSolidColor(kColorBlack).Tinted(50));
}

// Text filled as shapes: the glyphs drawn text would cover, and a gradient
// that runs across them rather than one colour a letter.
TEST(DrawingSurface, FilledTextTakesTheGlyphsOfDrawnTextInTheFill)
{
    YFontInfo font;
    font.height = -30;
    font.faceName = "DejaVu Sans";
    auto inked = [](const Canvas& canvas, int x, int y) { return !(canvas.At(x, y) == kWhite); };
    Canvas drawn(120, 40, kWhite);
    drawn.surface.SetFont(font);
    drawn.surface.SetTextColor(kBlack);
    drawn.surface.DrawString(RIntPoint(4, 2), "MW");
    Canvas filled(120, 40, kWhite);
    filled.surface.SetFont(font);
    filled.surface.SetFillColor(RColor(kBlack));
    filled.surface.FillString(RIntPoint(4, 2), "MW");
    // Outlines are not hinted as drawn glyphs are: the same ink, in the same
    // box, give or take a pixel's shift of a stroke.
    struct RInk
    {
        int count = 0;
        // The box starts inside out, so the first inked pixel replaces all four sides. Right and
        // bottom hold the last inked column and row themselves, not one past them. Without ink the
        // box stays inside out.
        RIntRect box{1000, 1000, -1, -1};
    };
    auto inkOf = [&](const Canvas& canvas)
    {
        RInk ink;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x)
                if (inked(canvas, x, y))
                {
                    ++ink.count;
                    ink.box = RIntRect(std::min(ink.box.left, LONG(x)), std::min(ink.box.top, LONG(y)),
                                       std::max(ink.box.right, LONG(x)), std::max(ink.box.bottom, LONG(y)));
                }
        return ink;
    };
    const RInk text = inkOf(drawn);
    const RInk shape = inkOf(filled);
    // Without this check two blank canvases would agree with each other and pass the comparisons
    // below.
    EXPECT_GT(text.count, 200);
    EXPECT_NEAR(shape.count, text.count, text.count / 4);
    EXPECT_NEAR(shape.box.left, text.box.left, 2);
    EXPECT_NEAR(shape.box.top, text.box.top, 2);
    EXPECT_NEAR(shape.box.right, text.box.right, 2);
    EXPECT_NEAR(shape.box.bottom, text.box.bottom, 2);

    RGradientFill gradient;
    gradient.start = RRealPoint(4, 0);
    // The gradient starts at x = 4, where the string is drawn, and ends after its measured width,
    // so both end colours fall at the ends of the text. The surface used for measuring already has
    // the same font set.
    gradient.end = RRealPoint(4 + float(drawn.surface.GetActualTextSize("MW").width), 0);
    gradient.stops = {{0.0f, kRed}, {1.0f, RSolidColor(0, 0, 255)}};
    Canvas shaded(120, 40, kWhite);
    shaded.surface.SetFont(font);
    shaded.surface.SetFillGradient(gradient);
    shaded.surface.FillString(RIntPoint(4, 2), "MW");
    // Along the row through the letters' middle, red fades to blue step by step.
    std::vector<RSolidColor> row;
    // Only inked pixels are kept, so the gaps between strokes drop out, and front and back are the
    // leftmost and rightmost ink of the row.
    for (int x = 0; x < 120; ++x)
        if (inked(shaded, x, 20))
            row.push_back(shaded.At(x, 20));
    // This must stop the test on failure, since front and back are undefined on an empty vector.
    ASSERT_GT(row.size(), 8u);
    EXPECT_GT(row.front().GetRed(), row.front().GetBlue());
    EXPECT_GT(row.back().GetBlue(), row.back().GetRed());
    int changes = 0;
    for (std::size_t i = 1; i < row.size(); ++i)
        changes += !(row[i] == row[i - 1]);
    EXPECT_GT(changes, 4);
}

TEST(DrawingSurface, BlitsCopyPixelsBetweenSurfaces)
{
    Canvas source(8, 8, kWhite);
    source.surface.SetFillColor(RColor(kRed));
    source.surface.FillRectangle(RIntRect(0, 0, 4, 4));
    Canvas target(16, 16, kBlack);

    struct Case
    {
        RIntRect destination;
        DWORD rop;
        RIntPoint probe;
        RSolidColor expected;
    };
    // The cases run in order on one target that is not cleared between them. The first two leave
    // (7, 7) white. The third doubles the size, so (7, 7) comes from source pixel (3, 3), the last
    // red one on the diagonal. The fourth inverts red (255, 0, 0) to (0, 255, 255).
    const Case cases[] = {
        {RIntRect(0, 0, 8, 8), SRCCOPY, {1, 1}, kRed},
        {RIntRect(0, 0, 8, 8), SRCCOPY, {6, 6}, kWhite},
        {RIntRect(0, 0, 16, 16), SRCCOPY, {7, 7}, kRed}, // stretched twice
        {RIntRect(0, 0, 8, 8), NOTSRCCOPY, {1, 1}, RSolidColor(0, 255, 255)},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(
            target.surface.BlitDrawingSurface(source.surface, RIntRect(0, 0, 8, 8), c.destination, c.rop));
        EXPECT_EQ(target.At(c.probe.x, c.probe.y), c.expected);
    }
}

TEST(DrawingSurface, RawRowsAndDrawingStayInStep)
{
    Canvas canvas(4, 4, kWhite);
    canvas.surface.SetFillColor(RColor(kColorBlack));
    canvas.surface.FillRectangle(RIntRect(0, 0, 2, 4));
    // Rows changed while the surface holds the image reach the next drawing.
    std::uint8_t* data = canvas.image.GetImageData();
    // Turns the whole image white without going through the surface. If the surface drew from an
    // older copy of its own, its next fill would bring the black at (0, 0) back.
    std::fill(data, data + canvas.image.GetImageDataSize(), 0xFF);
    canvas.surface.FillRectangle(RIntRect(3, 0, 4, 4));
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(3, 0), kBlack);
    // Releasing hands back the same image that was set, and what was drawn must still be in it
    // afterwards.
    EXPECT_EQ(canvas.surface.ReleaseImage(), &canvas.image);
    EXPECT_EQ(canvas.At(3, 3), kBlack);
}

TEST(DrawingSurface, MaskedRenderDrawsWhereTheMaskIsWhite)
{
    RBitmapImage picture;
    picture.Initialize(4, 1, 24);
    for (std::uint32_t x = 0; x < 4; ++x)
        picture.SetPixelColor(x, 0, kRed);
    RBitmapImage mask;
    // Only pixels 0 and 2 of the mask are set. Pixels 1 and 3 rely on a new 1-bit image reading as
    // white.
    mask.Initialize(4, 1, 1);
    mask.SetPixelColor(0, 0, kBlack);
    mask.SetPixelColor(2, 0, kBlack);
    Canvas canvas(4, 1, kWhite);
    ASSERT_TRUE(picture.RenderWithMask(canvas.surface, mask, RIntRect(0, 0, 4, 1), RIntRect(0, 0, 4, 1)));
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(canvas.At(2, 0), kWhite);
    EXPECT_EQ(canvas.At(3, 0), kRed);
    // A mask of 2 by 1 can't cover a picture of 4 by 1, so the call has to answer false.
    RBitmapImage wrongSize;
    wrongSize.Initialize(2, 1, 1);
    EXPECT_FALSE(
        picture.RenderWithMask(canvas.surface, wrongSize, RIntRect(0, 0, 4, 1), RIntRect(0, 0, 4, 1)));
}

TEST(DrawingSurface, ScratchImageSnapshotsAndRendersBack)
{
    Canvas drawn(6, 6, kRed);
    RScratchBitmapImage snapshot;
    // The snapshot has 32 bits a pixel and both canvases have 24, so the red goes through a change
    // of depth on the way in and on the way back.
    snapshot.Initialize(6, 6, 32);
    ROffscreenDrawingSurface scratch;
    scratch.SetImage(&snapshot);
    ASSERT_TRUE(scratch.BlitDrawingSurface(drawn.surface, RIntRect(0, 0, 6, 6), RIntRect(0, 0, 6, 6)));
    scratch.ReleaseImage();
    Canvas target(6, 6, kWhite);
    snapshot.Render(target.surface, RIntRect(0, 0, 6, 6));
    EXPECT_EQ(target.At(5, 5), kRed);
}

TEST(DrawingSurface, ReferenceSurfaceGivesTheResolution)
{
    ROffscreenDrawingSurface screen;
    EXPECT_EQ(screen.GetDPI(), RIntSize(96, 96));
    // Neither surface holds an image, so the printing one has to take its resolution from the
    // reference passed here.
    ROffscreenDrawingSurface printing(true, &screen);
    EXPECT_TRUE(printing.IsPrinting());
    EXPECT_EQ(printing.GetDPI(), RIntSize(96, 96));
}
} // namespace

namespace
{
TEST(DrawingSurface, ATintLightensTheColoursSetUnderItTowardsWhiteUntilRestored)
{
    Canvas canvas(30, 10, kWhite);
    RDrawingSurface& surface = canvas.surface;
    const RSolidColor blue(0, 0, 200);
    surface.SetFillColor(RColor(blue)); // set before the tint: kept
    surface.Save();
    surface.SetTint(50);
    surface.FillRectangle(RIntRect(0, 0, 10, 10));
    surface.SetFillColor(RColor(blue));
    surface.FillRectangle(RIntRect(10, 0, 20, 10));
    // Tints multiply: half of a half leaves a quarter of the colour's strength.
    surface.SetTint(50); // on top of the tint in force: 25 %
    surface.SetFillColor(RColor(blue));
    surface.FillRectangle(RIntRect(20, 0, 30, 5));
    surface.Restore();
    surface.SetFillColor(RColor(blue));
    surface.FillRectangle(RIntRect(20, 5, 30, 10));
    EXPECT_EQ(canvas.At(5, 5), blue);
    // A tint scales each channel's distance from white, dropping the fraction. At 50 % blue (0, 0,
    // 200) gives 255 - 127.5 = 127 and 255 - 27.5 = 227. At 25 % it gives 255 - 63.75 = 191 and
    // 255 - 13.75 = 241.
    EXPECT_EQ(canvas.At(15, 5), RSolidColor(127, 127, 227));
    EXPECT_EQ(canvas.At(25, 2), RSolidColor(191, 191, 241));
    EXPECT_EQ(canvas.At(25, 7), blue) << "restored, the tint is gone";
    // The tint is the share of the colour that is kept, so 0 leaves plain white.
    EXPECT_EQ(RColor(blue).Tinted(0).GetSolidColor(), kWhite);
}
} // namespace
