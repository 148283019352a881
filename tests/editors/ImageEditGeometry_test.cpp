/*
 * Checks the arithmetic behind the image editors with plain numbers and no window: zoom steps,
 * scroll ranges, drag, resize and rotate limits, crop layout, path streams and preview sizes. Most
 * tests stand alone. The crop transform tests share CropFixture, where FitImageFrame lays out the
 * picture and CropViewToPicture gives the way back; that transform then goes into ShapeToClipPath
 * or OutlineToClipPath, and the resulting clip bounds are compared in picture pixels.
 */
#include "editors/ImageEditGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The arcsine of 1 is a quarter turn, so twice it is pi.
const float kPi = 2.0f * static_cast<float>(std::asin(1.0));

// An empty target means that the step offers no new zoom; the two flags are the values expected
// after the step.
struct ZoomCase
{
    float from;
    bool zoomIn;
    std::optional<float> to;
    bool atLargest;
    bool atSmallest;
};

TEST(ScrollViewZoom, StepsThroughTheTable)
{
    const std::vector<float> levels = DefaultZoomLevels();
    const ZoomCase cases[] = {
        {1.0f, true, 1.5f, false, false},
        {1.5f, true, 2.0f, false, false},
        {2.0f, true, 3.0f, true, false},
        {3.0f, true, std::nullopt, false, false}, // at the top nothing changes
        {1.0f, false, 0.75f, false, false},
        {0.75f, false, 0.5f, false, true},
        {0.5f, false, std::nullopt, false, true}, // the walk ends on the first level
        {1.2f, true, 1.5f, false, false},
        {1.2f, false, 1.0f, false, false},
    };
    for (const ZoomCase& c : cases)
    {
        // Both flags go in cleared, so a set flag was raised by the step itself. Reaching 3.0 from
        // 2.0 raises atLargest, but a further step in from 3.0 does not raise it again, whereas a
        // step out from 0.5 does raise atSmallest.
        const RZoomStep step =
            c.zoomIn ? ZoomInStep(levels, c.from, false, false) : ZoomOutStep(levels, c.from, false, false);
        EXPECT_EQ(step.zoom, c.to) << c.from << (c.zoomIn ? " in" : " out");
        EXPECT_EQ(step.atLargest, c.atLargest) << c.from;
        EXPECT_EQ(step.atSmallest, c.atSmallest) << c.from;
    }
}

TEST(ScrollViewZoom, FlagsStayUntilTheOtherDirection)
{
    const std::vector<float> levels = DefaultZoomLevels();
    // A further zoom-in at the top keeps the flag; zooming out clears it.
    EXPECT_TRUE(ZoomInStep(levels, 3.0f, true, false).atLargest);
    EXPECT_FALSE(ZoomOutStep(levels, 3.0f, true, false).atLargest);
    EXPECT_FALSE(ZoomInStep(levels, 0.5f, false, true).atSmallest);
    // An empty table offers no zoom and hands both flags back as they were given.
    const RZoomStep none = ZoomOutStep({}, 1.0f, true, true);
    EXPECT_FALSE(none.zoom);
    EXPECT_TRUE(none.atLargest && none.atSmallest);
}

TEST(ScrollViewRanges, FittingContentGetsNoRange)
{
    // Content from 0 to 100 exactly fills a view of 100, so the offered range of -5 to 120 is not
    // used.
    EXPECT_TRUE(ScrollRangeFor(0, 100, 100, -5, 120).Fits());
    // The content is again 100 long but starts at -10, so length alone does not decide whether it
    // fits.
    EXPECT_EQ(ScrollRangeFor(-10, 90, 100, -10, 100), (RScrollRange{-10, 100}));
    EXPECT_EQ(ScrollRangeFor(0, 101, 100, 0, 101), (RScrollRange{0, 101}));

    const RScrollRange needed{-10, 100};
    EXPECT_FALSE(ShouldSetScrollRange(3, false, needed)); // reason 3 keeps an existing range
    EXPECT_TRUE(ShouldSetScrollRange(3, false, RScrollRange{}));
    // With reason 1 an empty range is refused and a real one is set; reason 2 sets even the empty
    // one.
    EXPECT_FALSE(ShouldSetScrollRange(1, true, RScrollRange{}));
    EXPECT_TRUE(ShouldSetScrollRange(1, true, needed));
    EXPECT_TRUE(ShouldSetScrollRange(2, false, RScrollRange{}));
}

TEST(DragTracker, StaysInsideTheBounds)
{
    const RRealRect bounds(0, 0, 1000, 800);
    struct Case
    {
        RRealRect selection;
        RRealPoint to;
        RRealPoint expected;
    } cases[] = {
        // touching the left edge: no move left at all
        {RRealRect(0, 100, 100, 200), RRealPoint(400, 450), RRealPoint(500, 450)},
        // towards the right edge it stops one unit short
        {RRealRect(0, 100, 100, 200), RRealPoint(2000, 450), RRealPoint(500 + 899, 450)},
        {RRealRect(200, 100, 300, 200), RRealPoint(0, -500), RRealPoint(300, 350)},
        {RRealRect(200, 100, 300, 200), RRealPoint(510, 460), RRealPoint(510, 460)},
        // partly outside already: may stay out but go no further out
        {RRealRect(-50, 100, 50, 200), RRealPoint(0, 450), RRealPoint(500, 450)},
        {RRealRect(-50, 100, 50, 200), RRealPoint(600, 450), RRealPoint(600, 450)},
    };
    for (const Case& c : cases)
    {
        // The margins limit the move away from the start at (500, 450), not the pointer position
        // itself. In the third case the selection lies 200 from the left and 100 from the top, so
        // a pull of (-500, -950) is cut to (-200, -100) and ends at (300, 350).
        const RDragMargins margins = ComputeDragMargins(c.selection, bounds);
        RRealPoint p = c.to;
        ConstrainDragPoint(p, RRealPoint(500, 450), margins);
        EXPECT_EQ(p, c.expected) << c.selection.left << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST(ResizeTracker, HandlesLimitTheirAxes)
{
    // A side can grow until it meets the bounds while the opposite side stays put. To the left
    // that gives 300 / 200 = 1.5, to the right 400 / 200 = 2, upwards 200 / 100 = 2 and downwards
    // 300 / 100 = 3.
    const RRealRect s(100, 100, 300, 200); // 200 × 100
    const RRealRect b(0, 0, 500, 400);
    // Larger than each limit that arises here, so a 7 in a result shows an axis the handle left
    // alone.
    const RRealSize start(7, 7);
    struct Case
    {
        // Handles 3 to 6 limit one axis and 7 to 10 both; handle 1 returns the starting limits
        // unchanged.
        int handle;
        RRealSize limits;
    } cases[] = {
        {3, RRealSize(1.5f, 7)},    {4, RRealSize(7, 2.0f)},     {5, RRealSize(2.0f, 7)},
        {6, RRealSize(7, 3.0f)},    {7, RRealSize(1.5f, 2.0f)},  {8, RRealSize(2.0f, 2.0f)},
        {9, RRealSize(2.0f, 3.0f)}, {10, RRealSize(1.5f, 3.0f)}, {1, start},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResizeScaleLimits(c.handle, s, b, start), c.limits) << c.handle;
}

TEST(ResizeTracker, ZeroSideKeepsItsLimitAndClampIsProportional)
{
    const RRealSize start(4, 5);
    // The width is zero, so there is no ratio to form for it and the starting limit of 4 must
    // survive. The height is still limited as usual.
    const RRealSize flat =
        ResizeScaleLimits(9, RRealRect(100, 100, 100, 200), RRealRect(0, 0, 500, 400), start);
    EXPECT_EQ(flat.width, 4.0f);
    EXPECT_TRUE(std::isfinite(flat.height));

    RRealSize f(1.2f, 2.5f);
    ClampScaleFactor(f, RRealSize(2.0f, 3.0f));
    EXPECT_EQ(f, RRealSize(1.2f, 2.5f));
    // Only the width is over its limit, yet both axes come out as 2.0: the height is raised from
    // 1.0 to match instead of keeping its own factor.
    f = RRealSize(2.5f, 1.0f);
    ClampScaleFactor(f, RRealSize(2.0f, 3.0f));
    EXPECT_EQ(f, RRealSize(2.0f, 2.0f));
}

TEST(ResizeTracker, BoundsGrowByTheFrameOverhang)
{
    // The expected rectangle equals the bounds widened by 10 sideways and 5 up and down, the
    // overhang at the right and bottom, then joined with the frame: (-10, -5, 110, 105) grows to
    // 160 on the right.
    EXPECT_EQ(
        GrowTrackerBounds(RRealRect(0, 0, 100, 100), RRealRect(50, 50, 150, 90), RRealRect(40, 40, 160, 95)),
        RRealRect(-10, -5, 160, 105));
}

TEST(RotateTracker, SmallShapeTurnsFreely)
{
    const RRealVectorRect frame(RRealRect(400, 300, 500, 400));
    // The centre (450, 350) is at least 350 from each border and half the diagonal is only about
    // 71, so no angle can push a corner out.
    const RRotateLimit limit = ComputeRotateLimit(frame, RRealRect(0, 0, 1000, 800));
    EXPECT_FALSE(limit.constrain);
    EXPECT_EQ(ConstrainRotateAngle(0.7f, limit), 0.7f);
}

TEST(RotateTracker, WideShapeSnapsNearQuarterTurns)
{
    // A shape nearly as wide as a low picture does not fit at 45 degrees:
    // it may turn only near the quarter turns.
    const RRealRect bounds(0, 0, 1000, 300);
    const RRealVectorRect frame(RRealRect(10, 100, 990, 200));
    // Half the diagonal is about 492, but the centre is only 150 from the upper and lower borders,
    // so a free turn would push the corners out.
    const RRotateLimit limit = ComputeRotateLimit(frame, bounds);
    ASSERT_TRUE(limit.constrain);
    const float m = limit.maxDeviation;
    // Below an eighth of a turn the allowed bands around neighbouring quarter turns stay apart,
    // which leaves forbidden angles between them for the checks that follow.
    ASSERT_GT(m, 0.0f);
    ASSERT_LT(m, kPi / 4.0f);
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(m * 0.5f, limit), m * 0.5f);
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(m + 0.01f, limit), m);
    // The same band lies around each quarter turn: an angle just short of the band at a quarter
    // turn is moved forward to its near edge, while one just past a band is moved back.
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(kPi / 2 - m - 0.01f, limit), kPi / 2 - m);
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(-(m + 0.01f), limit), -m);
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(kPi + m + 0.01f, limit), kPi + m);
}

TEST(RotateTracker, QuarterRemaindersGoToTheFarEdge)
{
    // Set by hand so that the permitted deviation is exactly 0.2 and the results do not depend on
    // a frame.
    const RRotateLimit limit{true, 0.0f, 0.2f};
    const float q = kPi * 0.5f;
    // An eighth of a turn is equally far from both neighbours; the tie goes to the larger turn,
    // about 1.371 instead of 0.2. At 0.5 the angle is still nearer to zero and falls back to 0.2.
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(kPi / 4.0f, limit), q - 0.2f);
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(-kPi / 4.0f, limit), 0.2f - q);
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(0.5f, limit), 0.2f);
    EXPECT_FLOAT_EQ(ConstrainRotateAngle(-0.5f, limit), -0.2f);
}

TEST(RotateTracker, RatiosOutsideTheCosineRangeAreClamped)
{
    // The centre lies farther from the top than the radius: the ratio
    // exceeds 1 and would give NaN without the clamp.
    const RRealVectorRect frame(RRealRect(-500, 0, 1500, 100));
    // Half the diagonal is about 1001 and the centre (500, 50) is 1950 from the side at 2000, a
    // ratio near 1.95. The sides at 0 and 1000 are only 500 away, so turning is still limited.
    const RRotateLimit limit = ComputeRotateLimit(frame, RRealRect(0, 0, 1000, 2000));
    ASSERT_TRUE(limit.constrain);
    EXPECT_TRUE(std::isfinite(limit.maxDeviation));
    EXPECT_TRUE(std::isfinite(ConstrainRotateAngle(0.3f, limit)));
}

TEST(CropViewLayout, FitsAndCutsToTheCrop)
{
    // The smaller of the two ratios wins; the swapped sizes let each axis decide once.
    EXPECT_EQ(FitImageScale(RRealSize(2000, 1000), RRealSize(1000, 1000)), 0.5f);
    EXPECT_EQ(FitImageScale(RRealSize(1000, 2000), RRealSize(1000, 1000)), 0.5f);
    // A picture without width or height has no scale, so the result is empty.
    EXPECT_FALSE(FitImageScale(RRealSize(0, 1000), RRealSize(1000, 1000)));
    EXPECT_FALSE(FitImageScale(RRealSize(1000, 0), RRealSize(1000, 1000)));

    const RRealVectorRect whole = FitImageFrame(RRealSize(2000, 1000), 0.5f, RCropSettings{});
    EXPECT_EQ(whole.m_BoundingRect, RRealRect(-500, -250, 500, 250));

    RCropSettings crop;
    crop.left = 0.25f;
    crop.top = 0.1f;
    crop.width = 0.5f;
    crop.height = 0.5f;
    // The cut frame keeps its place within the whole one and is not centred again: left is -500 +
    // 0.25 * 1000 = -250 and top is -250 + 0.1 * 500 = -200, with a size of 500 by 250.
    const RRealVectorRect cut = FitImageFrame(RRealSize(2000, 1000), 0.5f, crop);
    EXPECT_EQ(cut.m_BoundingRect, RRealRect(-250, -200, 250, 50));
}

TEST(CropViewLayout, CropPixelRectTruncates)
{
    RCropSettings crop;
    crop.left = 0.1f;
    crop.top = 0.25f;
    crop.width = 0.55f;
    crop.height = 0.5f;
    // Offset and size are cut separately: 2.75 becomes 2 and 5.5 becomes 5, so the bottom is 7.
    // Cutting the sum of 8.25 would give 8.
    EXPECT_EQ(GetCropPixelRect(101, 11, crop), RIntRect(10, 2, 10 + 55, 2 + 5));
    EXPECT_EQ(GetCropPixelRect(300, 200, RCropSettings{}), RIntRect(0, 0, 300, 200));
}

TEST(ClipPathStream, OneTwoAndManyPoints)
{
    struct Case
    {
        std::vector<RRealPoint> points;
        // The third entry is no operator but the number of line points after the first: 0 for one
        // point, 1 for two, 3 for four.
        std::vector<std::int32_t> operators;
        // The stream has y negated and halves rounded upwards: -10.5 becomes -10, and 5.5 becomes
        // -5.5 and then -5.
        std::vector<RIntPoint> streamPoints;
    } cases[] = {
        {{RRealPoint(10.4f, 20.6f)}, {0, 2, 0, 1, 4}, {RIntPoint(10, -21)}},
        {{RRealPoint(0, 0), RRealPoint(-10.5f, 5.5f)},
         {0, 2, 1, 1, 4},
         {RIntPoint(0, 0), RIntPoint(-10, -5)}},
        {{RRealPoint(0, 0), RRealPoint(100, 0), RRealPoint(100, 50), RRealPoint(0, 50)},
         {0, 2, 3, 1, 4},
         {RIntPoint(0, 0), RIntPoint(100, 0), RIntPoint(100, -50), RIntPoint(0, -50)}},
    };
    for (const Case& c : cases)
    {
        RArray<RRealPoint> points;
        for (const RRealPoint& p : c.points)
            points.Append(p);
        RArray<EPathOperator> operators;
        RArray<RIntPoint> streamPoints;
        BuildClipPathStream(points, operators, streamPoints);
        // The counts must agree before the loops index the expected vectors.
        ASSERT_EQ(operators.Count(), static_cast<int>(c.operators.size()));
        for (int i = 0; i < operators.Count(); ++i)
            EXPECT_EQ(operators[i], c.operators[static_cast<std::size_t>(i)]) << i;
        ASSERT_EQ(streamPoints.Count(), static_cast<int>(c.streamPoints.size()));
        for (int i = 0; i < streamPoints.Count(); ++i)
            EXPECT_EQ(streamPoints[i], c.streamPoints[static_cast<std::size_t>(i)]) << i;
    }
    RArray<EPathOperator> operators;
    RArray<RIntPoint> streamPoints;
    // No points give no operators at all, not even the closing ones.
    BuildClipPathStream(RArray<RRealPoint>(), operators, streamPoints);
    EXPECT_EQ(operators.Count(), 0);
}

TEST(ClipPathStream, ManyPointsMakeADefinedPath)
{
    RArray<RRealPoint> points;
    for (const RRealPoint& p : {RRealPoint(0, 0), RRealPoint(100, 0), RRealPoint(100, 50)})
        points.Append(p);
    RArray<EPathOperator> operators;
    RArray<RIntPoint> streamPoints;
    BuildClipPathStream(points, operators, streamPoints);
    RPath path;
    // Defining a path from the stream shows that the count entry and the points agree. The negated
    // y puts the bounds at -50 to 0.
    path.Define(operators, streamPoints);
    EXPECT_TRUE(path.IsDefined());
    EXPECT_EQ(path.GetBoundingRect(), RIntRect(0, -50, 100, 0));
}

TEST(PreviewSize, FitsIntoTheArea)
{
    // The scale is min(100 / 400, 100 / 200) = 0.25, which gives 100 by 50.
    EXPECT_EQ(FitPreviewSize(RIntRect(0, 0, 100, 100), RRealSize(400, 200), std::nullopt), RIntSize(100, 50));
    EXPECT_EQ(FitPreviewSize(RIntRect(0, 0, 100, 100), RRealSize(200, 400), std::nullopt), RIntSize(50, 100));
    // The last argument caps the size, so a small picture is not blown up to fill a large area.
    EXPECT_EQ(FitPreviewSize(RIntRect(0, 0, 1000, 1000), RRealSize(300, 150), RIntSize(300, 150)),
              RIntSize(300, 150));
    // The scaled height would be 0.1, so it is raised to one pixel.
    EXPECT_EQ(FitPreviewSize(RIntRect(0, 0, 100, 100), RRealSize(1000, 1), std::nullopt), RIntSize(100, 1));
    // Without a picture size the whole area is used.
    EXPECT_EQ(FitPreviewSize(RIntRect(0, 0, 80, 60), std::nullopt, std::nullopt), RIntSize(80, 60));
    // zero sizes give 1 × 1 instead of a division by zero
    EXPECT_EQ(FitPreviewSize(RIntRect(0, 0, 100, 100), RRealSize(0, 200), std::nullopt), RIntSize(1, 1));
    EXPECT_EQ(FitPreviewSize(RIntRect(0, 0, 100, 0), RRealSize(400, 200), std::nullopt), RIntSize(1, 1));
}

// A picture of 1440 × 720 logical units shown at half size, centred on the
// crop view's origin.
struct CropFixture
{
    // The order of these members matters: each initialiser uses the ones above it. The dereference
    // below relies on a picture with nonzero sides.
    RRealSize picture = RRealSize(1440, 720);
    RRealVectorRect frame = FitImageFrame(picture, 0.5f, RCropSettings{});
    R2dTransform toPicture = *CropViewToPicture(frame.m_Transform, picture, frame.m_Size);
};

RPath RectanglePath(LONG width, LONG height)
{
    // The 3 counts the line points that follow the first, so it must match the four corners below.
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(3), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (const RIntPoint& p :
         {RIntPoint(0, 0), RIntPoint(width, 0), RIntPoint(width, height), RIntPoint(0, height)})
        points.Append(p);
    RPath path;
    path.Define(operators, points);
    return path;
}

TEST(ApplyCropTransform, ViewToPictureInvertsTheLayout)
{
    const CropFixture f;
    // The half-size frame is 720 by 360 around the origin, so its corner at (-360, -180) is the
    // picture's origin.
    EXPECT_EQ(RRealPoint(-360, -180) * f.toPicture, RRealPoint(0, 0));
    EXPECT_EQ(RRealPoint(360, 180) * f.toPicture, RRealPoint(1440, 720));
    EXPECT_FALSE(CropViewToPicture(f.frame.m_Transform, RRealSize(0, 720), f.frame.m_Size));
}

// Picture pixels: the 1440 × 720 unit picture holds 300 × 150 pixels.
const RIntSize kPixels(300, 150);
// One factor serves both axes, since 150 / 720 is the same ratio.
const float kPixelsPerUnit = 300.0f / 1440.0f;

void ExpectBounds(const RIntRect& got, const RRealRect& logical, const char* what)
{
    // Clip bounds are whole pixels, so each edge may be off by one: 520 units are 108.33 pixels,
    // and 108 and 109 both pass.
    EXPECT_NEAR(float(got.left), logical.left * kPixelsPerUnit, 1.0f) << what;
    EXPECT_NEAR(float(got.top), logical.top * kPixelsPerUnit, 1.0f) << what;
    EXPECT_NEAR(float(got.right), logical.right * kPixelsPerUnit, 1.0f) << what;
    EXPECT_NEAR(float(got.bottom), logical.bottom * kPixelsPerUnit, 1.0f) << what;
}

TEST(ApplyCropTransform, RectangleShapeLandsWhereItWasPlaced)
{
    const CropFixture f;
    // A 40 × 20 shape (path units) shown at (-100, -50) in the crop view; at
    // half size its 288 × 144 units cover (520, 260) to (1096, 548) of the
    // picture. Turned by a quarter about its centre it stands upright there.
    const RRealSize reference(40 * kCropPathScale, 20 * kCropPathScale);
    const RPath shapePath = RectanglePath(40, 20);
    for (const bool quarter : {false, true})
    {
        // The turn must come before the move, because its pivot is given in the shape's own
        // coordinates; after the move it would swing the shape away from its place.
        R2dTransform shape;
        if (quarter)
            shape.PostRotateAboutPoint(reference.width / 2, reference.height / 2, kPi / 2);
        shape.PostTranslate(-100, -50);
        const RClippingPath clip(shapePath, ShapeToClipPath(f.toPicture, shape, f.picture, kPixels), false);
        // The expected place is worked out without the clip path, by sending the reference
        // rectangle through the same transforms. Its bounding rectangle is a stored member and
        // must be updated after the transform is assigned.
        RRealVectorRect placed(reference);
        placed.m_Transform = shape * f.toPicture;
        placed.UpdateBoundingRect();
        if (!quarter)
        {
            EXPECT_EQ(placed.m_BoundingRect, RRealRect(520, 260, 1096, 548));
        }
        // Turned about its centre (808, 404), the shape should cover (664, 116) to (952, 692).
        ExpectBounds(clip.GetBoundingRect(), placed.m_BoundingRect, quarter ? "turned" : "upright");
        EXPECT_FALSE(IsCropTooSmall(clip.GetBoundingRect()));
    }
}

TEST(ApplyCropTransform, OutlineLandsWhereItWasDrawn)
{
    const CropFixture f;
    RArray<RRealPoint> points;
    for (const RRealPoint& p :
         {RRealPoint(-100, -50), RRealPoint(44, -50), RRealPoint(44, 22), RRealPoint(-100, 22)})
        points.Append(p);
    RArray<EPathOperator> operators;
    RArray<RIntPoint> streamPoints;
    BuildClipPathStream(points, operators, streamPoints);
    RPath outline;
    outline.Define(operators, streamPoints);
    // The stream holds negated y values, and the bounds must still come out upright: -50 in the
    // view is (-50 + 180) * 2 = 260 in the picture.
    const RClippingPath clip(outline, OutlineToClipPath(f.toPicture, f.picture, kPixels), false);
    ExpectBounds(clip.GetBoundingRect(), RRealRect(520, 260, 808, 404), "outline");
}

TEST(ApplyCropTransform, TooSmallCrops)
{
    // One pixel on either axis is too small, however long the other side is; two by two is enough.
    EXPECT_TRUE(IsCropTooSmall(RIntRect(0, 0, 1, 100)));
    EXPECT_TRUE(IsCropTooSmall(RIntRect(0, 0, 100, 1)));
    EXPECT_TRUE(IsCropTooSmall(RIntRect()));
    EXPECT_FALSE(IsCropTooSmall(RIntRect(0, 0, 2, 2)));
}

TEST(ShapeFit, LargerShapeShrinksUniformlyAboutItsCentre)
{
    const RRealRect picture(0, 0, 1000, 500);
    RRealVectorRect big(RRealRect(-500, 0, 1500, 400)); // 2000 × 400, centre (500, 200)
    FitShapeIntoPicture(big, picture);
    // s = min(1000 / 2000, 500 / 400) = 0.5
    EXPECT_FLOAT_EQ(big.m_BoundingRect.Width(), 1000);
    EXPECT_FLOAT_EQ(big.m_BoundingRect.Height(), 200);
    EXPECT_EQ(big.m_BoundingRect.GetCenterPoint(), RRealPoint(500, 200));

    // A shape that already fits is neither enlarged nor moved.
    RRealVectorRect small(RRealRect(100, 100, 300, 200));
    FitShapeIntoPicture(small, picture);
    EXPECT_EQ(small.m_BoundingRect, RRealRect(100, 100, 300, 200));
}

TEST(TurnTransform, QuarterTurnMapsThePictureOntoTheTurnedPicture)
{
    // A 4 × 2 pixel picture turned by -90 degrees becomes 2 × 4.
    const R2dTransform t = TurnClipPathTransform(4, 2, -kPi / 2);
    // The points are the first and last pixel positions, not the outer edges, so they must land on
    // 0 to 1 by 0 to 3. The turn changes which one is smaller on an axis, hence the min and max.
    const RRealPoint a = RRealPoint(0, 0) * t;
    const RRealPoint b = RRealPoint(3, 1) * t;
    EXPECT_NEAR(std::min(a.x, b.x), 0, 1e-4);
    EXPECT_NEAR(std::min(a.y, b.y), 0, 1e-4);
    EXPECT_NEAR(std::max(a.x, b.x), 1, 1e-4);
    EXPECT_NEAR(std::max(a.y, b.y), 3, 1e-4);
    // turning back restores the points
    R2dTransform back = t * TurnClipPathTransform(2, 4, kPi / 2);
    const RRealPoint p = RRealPoint(3, 1) * back;
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
}
} // namespace
