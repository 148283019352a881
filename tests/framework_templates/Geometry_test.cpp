/*
 * Checks the geometry templates and unit conversions by comparing their results with values worked
 * out by hand. Rounding to LONG comes first, because the integer forms of points, sizes,
 * rectangles and conversions are then expected to follow the same thresholds. A vector rectangle
 * combines a size with a transform, and its cached corners and bounding rectangle match a changed
 * transform only after UpdateBoundingRect or a copy. The conversion tests depend on a global
 * screen resolution, which their fixture sets before a test and restores afterwards. The PrintTo
 * overloads make a failed comparison show coordinates.
 */
#include "framework_templates/RRect.h"
#include "framework_templates/RVectorRect.h"
#include "framework_templates/UnitConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look into the unnamed
// namespace below, so these overloads stay outside it. Without them a failure would print raw
// bytes.
template <class T>
void PrintTo(const RPoint<T>& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

template <class T>
void PrintTo(const RSize<T>& size, std::ostream* out)
{
    *out << size.width << " x " << size.height;
}

template <class T>
void PrintTo(const RRect<T>& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace
{
constexpr LONG kMaxLong = std::numeric_limits<LONG>::max();
constexpr LONG kMinLong = std::numeric_limits<LONG>::min();

// The table fits a threshold just below one half: 0.4999 gives 1 but 0.49989 gives 0. On the
// negative side -0.5 and -0.50009 still give 0, and -0.5001 is the first to give -1. Results
// outside the range of LONG saturate, and NaN gives 0.
TEST(RoundToLongTest, MovesEveryThresholdTowardsNegativeInfinity)
{
    const struct
    {
        // A double holds the cases near the limits exactly enough: adjacent floats just below
        // 2147483648 are 128 apart, so 2147483646.4 would lose its fraction. The float literals
        // widen without changing.
        double value;
        LONG expected;
    } cases[] = {
        {0.0, 0},
        {0.5f, 1},
        {0.4999f, 1},
        {0.49989f, 0},
        {-0.5f, 0},
        {-0.50009f, 0},
        {-0.5001f, -1},
        {2.5f, 3},
        {-2.5f, -2},
        {1439.9f, 1440},
        {2147483646.4, 2147483646},
        {2147483647.0, kMaxLong}, // the largest value that fits
        {-2147483648.0, kMinLong},
        {2147483647.6, kMaxLong}, // past the limits: saturated, not wrapped
        {-2147483648.6, kMinLong},
        {1e10f, kMaxLong},
        {-1e10f, kMinLong},
        {std::numeric_limits<float>::max(), kMaxLong},
        {std::numeric_limits<float>::infinity(), kMaxLong},
        {-std::numeric_limits<float>::infinity(), kMinLong},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& test : cases)
        EXPECT_EQ(RoundToLong(test.value), test.expected) << "value " << test.value;
}

// An inch is 1440 logical units, so 0.25 gives 360 and -8.5 gives -12240. Ten million inches would
// need 14400000000 units, beyond a 32-bit LONG, and saturates.
TEST(RoundToLongTest, InchesBecomeLogicalUnits)
{
    EXPECT_EQ(InchesToLogicalUnits(1.0f), 1440);
    EXPECT_EQ(InchesToLogicalUnits(0.25f), 360);
    EXPECT_EQ(InchesToLogicalUnits(-8.5f), -12240);
    EXPECT_EQ(InchesToLogicalUnits(1e7f), kMaxLong);
}

TEST(FloatComparisonTest, ToleranceIsStrict)
{
    // A difference equal to the tolerance already counts as unequal: 0.24 passes against 0.25, but
    // 0.5 fails against 0.5, whichever value comes first. The values 1.0, 1.5 and 0.5 are exact in
    // binary, so no rounding error blurs that boundary.
    EXPECT_TRUE(AreFloatsEqual(1.0f, 1.24f, 0.25f));
    EXPECT_FALSE(AreFloatsEqual(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(AreFloatsEqual(1.5f, 1.0f, 0.5f));

    // Comparing float sizes has a tolerance of its own: sides 0.009 apart are equal and sides 0.02
    // apart are not. EXPECT_EQ on float sizes therefore accepts small errors, while LONG sizes
    // differ as soon as a side differs by 1.
    EXPECT_EQ(RSize<float>(1.0f, 2.0f), RSize<float>(1.009f, 1.991f));
    EXPECT_NE(RSize<float>(1.0f, 2.0f), RSize<float>(1.02f, 2.0f));
    EXPECT_NE(RSize<float>(1.0f, 2.0f), RSize<float>(1.0f, 1.98f));
    EXPECT_NE(RSize<LONG>(1, 2), RSize<LONG>(1, 3));
}

TEST(PointTest, ConversionsAndArithmetic)
{
    EXPECT_EQ(RPoint<LONG>(RPoint<float>(0.4999f, -2.5f)), RPoint<LONG>(1, -2));
    EXPECT_EQ(RSize<LONG>(RSize<float>(-0.5001f, 2.5f)), RSize<LONG>(-1, 3));
    // 16777216 is 2 to the power 24, the end of the range in which a float can hold each integer
    // exactly, so this conversion loses nothing.
    EXPECT_EQ(RPoint<float>(RPoint<LONG>(-7, 16777216)), RPoint<float>(-7.0f, 16777216.0f));

    RPoint<LONG> moved(10, 20);
    moved += RSize<LONG>(5, -5);
    EXPECT_EQ(moved, RPoint<LONG>(15, 15));
    moved -= RSize<LONG>(15, 30);
    EXPECT_EQ(moved, RPoint<LONG>(0, -15));

    // Subtracting two points gives a size, here 3 by 4, and the distance between the same points
    // is the square root of 9 + 16, which is 5.
    EXPECT_EQ(RPoint<float>(4, 9) - RPoint<float>(1, 5), RSize<float>(3, 4));
    EXPECT_DOUBLE_EQ(RPoint<float>(1, 5).Distance(RPoint<float>(4, 9)), 5.0);

    // (x, y) maps to (a x + c y + tx, b x + d y + ty).
    const R2dTransform transform(2, 3, 5, 7, 11, 13);
    // x is 2 * 1 + 5 * 10 + 11 = 63 and y is 3 * 1 + 7 * 10 + 13 = 86. Unequal coefficients make a
    // swapped b and c show up.
    EXPECT_EQ(RPoint<float>(1, 10) * transform, RPoint<float>(63, 86));
    RPoint<float> mapped(1, 10);
    mapped *= transform;
    EXPECT_EQ(mapped, RPoint<float>(63, 86));

    RPoint<LONG> rounded(1, 1);
    rounded *= R2dTransform(0.25f, 0, 0, -0.25f, 0.25f, -0.25f); // 0.5 rounds up, -0.5 to 0
    EXPECT_EQ(rounded, RPoint<LONG>(1, 0));
    // The products 1.5 and -1.5 become 2 and -1: a half goes up on both sides of zero, not away
    // from it.
    RPoint<LONG> scaled(3, -3);
    scaled *= RSize<float>(0.5f, 0.5f);
    EXPECT_EQ(scaled, RPoint<LONG>(2, -1));
}

// One rectangle to test against the fixed 10 by 10 square. When the two do not intersect, overlap
// is all zeros, because Intersect is expected to write that result.
struct IntersectionCase
{
    const char* name;
    RRect<LONG> other;
    bool intersecting;
    RRect<LONG> overlap;
};

// Rectangles that share an edge or a corner have no area in common and do not intersect. This
// agrees with hit-testing, where the right and bottom edges lie outside.
TEST(RectTest, OnlyOverlappingRectanglesIntersect)
{
    const RRect<LONG> rect(0, 0, 10, 10);
    const IntersectionCase cases[] = {
        {"overlapping", {5, 5, 15, 15}, true, {5, 5, 10, 10}},
        {"inside", {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {"around", {-1, -1, 11, 11}, true, {0, 0, 10, 10}},
        {"sharing the right edge", {10, 0, 20, 10}, false, {0, 0, 0, 0}},
        {"sharing the left edge", {-10, 0, 0, 10}, false, {0, 0, 0, 0}},
        {"sharing the bottom edge", {0, 10, 10, 20}, false, {0, 0, 0, 0}},
        {"sharing the top edge", {0, -10, 10, 0}, false, {0, 0, 0, 0}},
        {"touching a corner", {10, 10, 20, 20}, false, {0, 0, 0, 0}},
        {"apart", {30, 30, 40, 40}, false, {0, 0, 0, 0}},
    };
    for (const IntersectionCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(rect.IsIntersecting(test.other), test.intersecting);
        // Swapping the two rectangles must not change the answer.
        EXPECT_EQ(test.other.IsIntersecting(rect), test.intersecting);
        // Starting from non-zero values proves that Intersect overwrites the result even when
        // there is no overlap, instead of leaving the old contents.
        RRect<LONG> result(1, 2, 3, 4);
        result.Intersect(rect, test.other);
        EXPECT_EQ(result, test.overlap);
        // The float form follows the same rules.
        RRect<float> floatResult;
        floatResult.Intersect(RRect<float>(rect), RRect<float>(test.other));
        EXPECT_EQ(floatResult, RRect<float>(test.overlap));
    }
}

// The destination is the first argument of Intersect and the second of Union, so neither may read
// an argument's edge after overwriting it. The first step takes the larger left and top and the
// smaller right and bottom: (5, 0, 10, 5). The union then stretches that back to the origin.
TEST(RectTest, IntersectAndUnionMayWriteOverAnArgument)
{
    RRect<LONG> rect(0, 0, 10, 10);
    rect.Intersect(rect, RRect<LONG>(5, -5, 15, 5));
    EXPECT_EQ(rect, RRect<LONG>(5, 0, 10, 5));
    rect.Union(RRect<LONG>(0, 0, 1, 1), rect);
    EXPECT_EQ(rect, RRect<LONG>(0, 0, 10, 5));
}

// An empty rectangle still counts by its position: the one at the origin pulls left and top from
// 10 to 0. The Windows function UnionRect differs here, since it ignores empty rectangles.
TEST(RectTest, UnionIncludesEmptyRectangles)
{
    RRect<LONG> result;
    result.Union(RRect<LONG>(0, 0, 0, 0), RRect<LONG>(10, 10, 20, 20));
    EXPECT_EQ(result, RRect<LONG>(0, 0, 20, 20));
}

// Left and top belong to the rectangle, right and bottom do not, so a point on the border shared
// by two adjacent rectangles falls into just one of them.
TEST(RectTest, ContainmentIsHalfOpen)
{
    const RRect<float> rect(10, 20, 30, 40);
    const struct
    {
        RPoint<float> point;
        bool inside;
    } cases[] = {
        {{10, 20}, true},  {{29.99f, 39.99f}, true}, {{20, 30}, true},     {{30, 30}, false},
        {{20, 40}, false}, {{30, 40}, false},        {{9.99f, 30}, false}, {{20, 19.99f}, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(rect.PointInRect(test.point), test.inside) << test.point.x << ", " << test.point.y;

    // Zero width is enough to be empty, and so is an inverted side, here a bottom of 5 under a top
    // of 10. A width below 1 is not empty in the float form.
    EXPECT_TRUE(RRect<float>(5, 5, 5, 10).IsEmpty());
    EXPECT_TRUE(RRect<float>(5, 10, 10, 5).IsEmpty());
    EXPECT_FALSE(RRect<float>(5, 5, 5.5f, 5.5f).IsEmpty());
    EXPECT_FALSE(kUnitRect.IsEmpty());
    EXPECT_TRUE(kUnitRect.PointInRect(RPoint<float>(0, 0)));
    EXPECT_FALSE(kUnitRect.PointInRect(RPoint<float>(1, 0.5f)));
}

// PinPoint clamps each coordinate to the edges: (-5, 15) becomes (0, 10). That result lies on the
// bottom edge, which PointInRect treats as outside, so a pinned point need not pass a hit test.
TEST(RectTest, PinAndAddPoint)
{
    const RRect<float> rect(0, 0, 10, 10);
    RPoint<float> below(-5, 15);
    EXPECT_EQ(rect.PinPoint(below), RPoint<float>(0, 10));
    RPoint<float> inside(3, 4);
    EXPECT_EQ(rect.PinPoint(inside), RPoint<float>(3, 4));

    RRect<float> grown(0, 0, 10, 10);
    // AddPoint returns the rectangle itself, so the calls chain. The first point moves left to -5
    // and bottom to 15, the second moves right to 12 and top to -1.
    grown.AddPoint(RPoint<float>(-5, 15)).AddPoint(RPoint<float>(12, -1));
    EXPECT_EQ(grown, RRect<float>(-5, -1, 12, 15));
}

// The integer results fit a truncated half side added to the left or top edge: 5 / 2 is 2, and -5
// + 2 is -3. Halving the sum of the edges, -5 + 0, would give -2 instead.
TEST(RectTest, CentresTruncateInTheIntegerForm)
{
    EXPECT_EQ(RRect<LONG>(0, 0, 5, 5).GetCenterPoint(), RPoint<LONG>(2, 2));
    EXPECT_EQ(RRect<LONG>(-5, -5, 0, 0).GetCenterPoint(), RPoint<LONG>(-3, -3));
    EXPECT_EQ(RRect<float>(-5, -5, 0, 0).GetCenterPoint(), RPoint<float>(-2.5f, -2.5f));

    // The target's centre is (150, 200), so a 20 by 20 rectangle centred both ways spans 140 to
    // 160 and 190 to 210. An axis that is not selected keeps its original 0 to 20.
    const RRect<LONG> target(100, 100, 200, 300);
    const struct
    {
        bool horizontally;
        bool vertically;
        RRect<LONG> expected;
    } cases[] = {
        {true, true, {140, 190, 160, 210}},
        {true, false, {140, 0, 160, 20}},
        {false, true, {0, 190, 20, 210}},
        {false, false, {0, 0, 20, 20}},
    };
    for (const auto& test : cases)
    {
        RRect<LONG> rect(0, 0, 20, 20);
        rect.CenterOnRect(target, test.horizontally, test.vertically);
        EXPECT_EQ(rect, test.expected) << test.horizontally << test.vertically;
    }
}

TEST(RectTest, ConstructionAndMovement)
{
    EXPECT_EQ(RRect<LONG>(RPoint<LONG>(3, 4), RSize<LONG>(10, 20)), RRect<LONG>(3, 4, 13, 24));
    EXPECT_EQ(RRect<float>(RSize<float>(2.5f, 3)), RRect<float>(0, 0, 2.5f, 3));
    // Each edge is rounded by itself with the RoundToLong thresholds: 0.5 gives 1, -0.5 gives 0,
    // 2.4 gives 2 and -2.5 gives -2.
    EXPECT_EQ(RRect<LONG>(RRect<float>(0.5f, -0.5f, 2.4f, -2.5f)), RRect<LONG>(1, 0, 2, -2));
    EXPECT_EQ(RRect<LONG>(RECT{1, 2, 3, 4}), RRect<LONG>(1, 2, 3, 4));
    EXPECT_EQ(static_cast<RECT>(RRect<LONG>(1, 2, 3, 4)), (RECT{1, 2, 3, 4}));
    EXPECT_EQ(RRect<LONG>(1, 2, 11, 22).WidthHeight(), RSize<LONG>(10, 20));

    RRect<LONG> rect(1, 2, 3, 4);
    rect.Offset(RSize<LONG>(10, -10));
    EXPECT_EQ(rect, RRect<LONG>(11, -8, 13, -6));
    // Transposing swaps x with y, so left trades places with top and right with bottom.
    TransposeRect(rect);
    EXPECT_EQ(rect, RRect<LONG>(-8, 11, -6, 13));

    RRect<float> scaled(1, 2, 3, 4);
    // Scaling multiplies the edges, not just the size, so the rectangle also moves relative to the
    // origin: left goes from 1 to 2 and top from 2 to 1.
    scaled *= RSize<float>(2, 0.5f);
    EXPECT_EQ(scaled, RRect<float>(2, 1, 6, 2));
}

// scale is the factor ShrinkToFit returns and result is the rectangle it leaves behind.
struct ShrinkCase
{
    const char* name;
    RRect<float> rect;
    RRect<float> bounds;
    float scale;
    RRect<float> result;
};

// The smaller of the two side ratios wins: for 100 by 50 in 200 by 20 they are 2 and 0.4, giving
// 40 by 20. Just the size of the bounds matters, and a shrunk rectangle ends at (0, 0), not at the
// bounds' corner. One that already fits, is empty or is inverted keeps its place and returns 1.
TEST(RectTest, ShrinkToFitScalesTheTighterSide)
{
    const ShrinkCase cases[] = {
        {"fits already", {10, 10, 110, 60}, {0, 0, 200, 200}, 1.0f, {10, 10, 110, 60}},
        {"too wide", {0, 0, 100, 50}, {0, 0, 50, 100}, 0.5f, {0, 0, 50, 25}},
        {"too tall", {0, 0, 100, 50}, {0, 0, 200, 20}, 0.4f, {0, 0, 40, 20}},
        {"moved to the origin", {5, 5, 105, 55}, {30, 30, 80, 130}, 0.5f, {0, 0, 50, 25}},
        {"empty", {0, 0, 0, 50}, {0, 0, 10, 10}, 1.0f, {0, 0, 0, 50}},
        {"inverted", {0, 50, 100, 0}, {0, 0, 10, 10}, 1.0f, {0, 50, 100, 0}},
    };
    for (const ShrinkCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        RRect<float> rect = test.rect;
        EXPECT_FLOAT_EQ(rect.ShrinkToFit(test.bounds), test.scale);
        EXPECT_EQ(rect, test.result);

        RRect<LONG> integerRect(test.rect);
        EXPECT_FLOAT_EQ(integerRect.ShrinkToFit(RRect<LONG>(test.bounds)), test.scale);
        EXPECT_EQ(integerRect, RRect<LONG>(test.result));
    }
}

// The ratios are 20 / 30 and 20 / 70, so the height decides and becomes exactly 20. The width is
// computed as 30 * 20 / 70, and this is one place where the integer form does not use the
// RoundToLong thresholds.
TEST(RectTest, ShrinkToFitTruncatesTheComputedIntegerSide)
{
    RRect<LONG> rect(0, 0, 30, 70);
    EXPECT_FLOAT_EQ(rect.ShrinkToFit(RRect<LONG>(0, 0, 20, 20)), 20.0f / 70.0f);
    EXPECT_EQ(rect, RRect<LONG>(0, 0, 8, 20)); // 8.57 truncated, where rounding would give 9
}

// The rectangle's position lives in the transform and its size is kept apart from it. The corners
// run top left, top right, bottom left, bottom right, so index 3 is the one opposite index 0.
TEST(VectorRectTest, ARectangleIsATranslation)
{
    const RVectorRect<float> vector(RRect<float>(10, 20, 110, 70));
    EXPECT_EQ(vector.m_Corners[0], RPoint<float>(10, 20));
    EXPECT_EQ(vector.m_Corners[1], RPoint<float>(110, 20));
    EXPECT_EQ(vector.m_Corners[2], RPoint<float>(10, 70));
    EXPECT_EQ(vector.m_Corners[3], RPoint<float>(110, 70));
    EXPECT_EQ(vector.m_BoundingRect, RRect<float>(10, 20, 110, 70));
    EXPECT_EQ(vector.WidthHeight(), RSize<float>(100, 50));
    EXPECT_EQ(vector.GetCenterPoint(), RPoint<float>(60, 45));
    EXPECT_TRUE(vector.PointInRect(RPoint<float>(10, 20)));
    EXPECT_FALSE(vector.PointInRect(RPoint<float>(110, 70)));

    const RVectorRect<float> fromPoints(RPoint<float>(10, 20), RPoint<float>(110, 70));
    EXPECT_EQ(fromPoints.m_BoundingRect, vector.m_BoundingRect);
    EXPECT_EQ(fromPoints.m_Transform, vector.m_Transform);
}

// A 100 x 40 rectangle placed at (10, 20) and turned a quarter turn about its
// centre (60, 40): its own point (u, v) lands on (80 - v, u - 10).
RVectorRect<float> QuarterTurned()
{
    RVectorRect<float> vector(RRect<float>(10, 20, 110, 60));
    // This matrix sends (x, y) to (-y, x). Moving the centre to the origin before the turn and
    // back after it makes the whole map (100 - y, x - 20), which leaves (60, 40) in place.
    R2dTransform turn(0, 1, -1, 0, 0, 0);
    turn.PreTranslate(-60, -40);
    turn.PostTranslate(60, 40);
    // The turn is multiplied onto the existing transform, so it acts after the placement at (10,
    // 20). Assigning it would drop that placement.
    vector.m_Transform *= turn;
    // Writing m_Transform directly leaves the corners and bounding rectangle as they were, so they
    // have to be refreshed before the value is returned.
    vector.UpdateBoundingRect();
    return vector;
}

// The expected answers follow from the rectangle's own coordinates, u = y + 10 and v = 80 - x,
// with u in 0 to 100 and v in 0 to 40, upper ends excluded. For (45, 85) that is u = 95 and v =
// 35, inside; for (20, 30) v is 60, outside.
TEST(VectorRectTest, HitTestsFollowTheRotation)
{
    const RVectorRect<float> vector = QuarterTurned();
    EXPECT_EQ(vector.m_BoundingRect, RRect<float>(40, -10, 80, 90));
    // The size stays the unturned 100 by 40, although the bounding rectangle is now 40 wide and
    // 100 high.
    EXPECT_EQ(vector.WidthHeight(), RSize<float>(100, 40));
    EXPECT_EQ(vector.GetCenterPoint(), RPoint<float>(60, 40));

    const struct
    {
        RPoint<float> point;
        bool inside;
    } cases[] = {
        {{60, 40}, true},   // the centre
        {{45, 85}, true},   // inside the turned rectangle, outside the unturned one
        {{45, -5}, true},   //
        {{20, 30}, false},  // inside the unturned rectangle only
        {{100, 50}, false}, //
        // The rectangle's own top and left edges stay inside, wherever they turn to.
        {{80, 0}, true},   // its top edge
        {{40, 0}, false},  // its bottom edge
        {{60, -10}, true}, // its left edge
        {{60, 90}, false}, // its right edge
    };
    for (const auto& test : cases)
        EXPECT_EQ(vector.PointInRect(test.point), test.inside) << test.point.x << ", " << test.point.y;
}

// The square becomes a diamond about (50, 50) whose vertices are half a diagonal, 50 * 1.41421 =
// 70.7107, from the centre. A hit test against the bounding rectangle alone would wrongly accept
// its corners.
TEST(VectorRectTest, AnEighthTurnLeavesTheBoundingCornersOutside)
{
    RVectorRect<float> vector(RSize<float>(100, 100));
    const float cosine = std::cos(0.7853982f);
    // At 45 degrees sine and cosine are equal, so one value fills all four places.
    R2dTransform turn(cosine, cosine, -cosine, cosine, 0, 0);
    turn.PreTranslate(-50, -50);
    turn.PostTranslate(50, 50);
    // Plain assignment is enough here, because a rectangle built from a size starts at the origin
    // and has no placement to preserve.
    vector.m_Transform = turn;
    vector.UpdateBoundingRect();

    EXPECT_NEAR(vector.m_BoundingRect.left, 50 - 70.7107f, 0.001f);
    EXPECT_NEAR(vector.m_BoundingRect.bottom, 50 + 70.7107f, 0.001f);
    EXPECT_TRUE(vector.PointInRect(RPoint<float>(50, 50)));
    EXPECT_TRUE(vector.PointInRect(RPoint<float>(50, -20))); // near the top vertex
    EXPECT_FALSE(
        vector.PointInRect(RPoint<float>(vector.m_BoundingRect.left + 1, vector.m_BoundingRect.top + 1)));
    EXPECT_FALSE(vector.PointInRect(RPoint<float>(0, 0))); // a corner of the unturned square
}

// Copy construction and assignment both take the source's transform and derive fresh corners from
// it, so a stale source still yields a consistent copy.
TEST(VectorRectTest, ACopyRecomputesItsCorners)
{
    RVectorRect<float> source(RSize<float>(10, 10));
    source.m_Transform.PreTranslate(5, 5); // corners now stale
    const RVectorRect<float> copy(source);
    EXPECT_EQ(copy.m_BoundingRect, RRect<float>(5, 5, 15, 15));
    RVectorRect<float> assigned;
    assigned = source;
    EXPECT_EQ(assigned.m_Corners[3], RPoint<float>(15, 15));
}

// The transform sends each y to 0, so its determinant is 0 and it has no inverse to map a point
// back with. Even (5, 0), which lies on the flattened line, must be reported as outside.
TEST(VectorRectTest, AFlattenedRectangleContainsNothing)
{
    RVectorRect<float> vector(RSize<float>(10, 10));
    vector.m_Transform = R2dTransform(1, 0, 0, 0, 0, 0);
    vector.UpdateBoundingRect();
    EXPECT_FALSE(vector.PointInRect(RPoint<float>(5, 0)));
}

// Sets the screen's resolution for one test and puts it back.
class UnitConversionTest : public testing::Test
{
protected:
    // The horizontal and vertical resolutions differ, so a conversion that mixed up the axes would
    // fail.
    void SetUp() override { SetScreenResolution(SIZE{120, 96}); }
    void TearDown() override { SetScreenResolution(m_Saved); }

private:
    // GoogleTest constructs a new fixture object for each test, and this initializer runs before
    // SetUp changes the resolution, so it captures the value to restore.
    SIZE m_Saved = GetScreenResolution();
};

// The two fakes differ in constness and in element type. The device conversions must accept a
// const object reporting LONG and also an object whose GetDPI is not const, so they cannot insist
// on a const view.
struct RFakeSurface
{
    RSize<LONG> GetDPI() const { return RSize<LONG>(300, 600); }
};

struct RFakeView
{
    RSize<float> GetDPI() { return RSize<float>(72, 72); }
};

TEST_F(UnitConversionTest, ScreenPixelsAndLogicalUnits)
{
    EXPECT_EQ(GetScreenDPI(), RSize<float>(120, 96));

    // 120 pixels at 120 per inch are one inch, 1440 units, and 48 pixels at 96 per inch are half
    // an inch, 720 units.
    RPoint<LONG> point(120, 48);
    ScreenToLogicalUnits(point);
    EXPECT_EQ(point, RPoint<LONG>(1440, 720));
    LogicalToScreenUnits(point);
    EXPECT_EQ(point, RPoint<LONG>(120, 48));

    RPoint<LONG> rounded(1, 1); // 1/12 and 1/15 of an inch
    ScreenToLogicalUnits(rounded);
    EXPECT_EQ(rounded, RPoint<LONG>(12, 15));
    RPoint<LONG> half(6, -15); // 0.5 and -1.0 pixels
    LogicalToScreenUnits(half);
    EXPECT_EQ(half, RPoint<LONG>(1, -1));

    RRect<LONG> rect(0, 0, 1440, 1440);
    LogicalToScreenUnits(rect);
    EXPECT_EQ(rect, RRect<LONG>(0, 0, 120, 96));

    RRect<float> floatRect(1, 1, 2, 2); // float forms are not rounded
    ScreenToLogicalUnits(floatRect);
    EXPECT_FLOAT_EQ(floatRect.left, 12.0f);
    EXPECT_FLOAT_EQ(floatRect.bottom, 30.0f);

    RPoint<float> floatPoint(7, 7);
    LogicalToScreenUnits(floatPoint);
    // 7 * 120 / 1440 is about 0.583, which the float form keeps. The integer form would round it
    // to 1, and the way back would then give 12 instead of 7.
    EXPECT_FLOAT_EQ(floatPoint.x, 7.0f * 120.0f / 1440.0f);
    ScreenToLogicalUnits(floatPoint);
    EXPECT_NEAR(floatPoint.x, 7.0f, 1e-5f);

    RSize<float> size(120, 96);
    ScreenToLogicalUnits(size);
    EXPECT_EQ(size, RSize<float>(1440, 1440));
    LogicalToScreenUnits(size);
    EXPECT_EQ(size, RSize<float>(120, 96));

    SetScreenResolution(SIZE{96, 96}); // asked afresh, never cached
    RPoint<LONG> again(96, 96);
    ScreenToLogicalUnits(again);
    EXPECT_EQ(again, RPoint<LONG>(1440, 1440));
}

TEST_F(UnitConversionTest, DevicePixelsOfASurfaceOrAView)
{
    const RFakeSurface surface;
    RFakeView view;

    // The surface has 300 dots per inch across and 600 down, so one inch by half an inch becomes
    // 300 by 300.
    RRect<LONG> rect(0, 0, 1440, 720);
    LogicalToDeviceUnits(rect, surface);
    EXPECT_EQ(rect, RRect<LONG>(0, 0, 300, 300));

    RRect<float> floatRect(0, 0, 1440, 720);
    LogicalToDeviceUnits(floatRect, view);
    EXPECT_EQ(floatRect, RRect<float>(0, 0, 72, 36));
    DeviceToLogicalUnits(floatRect, view);
    EXPECT_EQ(floatRect, RRect<float>(0, 0, 1440, 720));

    RPoint<LONG> point(30, 30); // 1.5 pixels at 72 per inch
    LogicalToDeviceUnits(point, view);
    EXPECT_EQ(point, RPoint<LONG>(2, 2));

    RPoint<float> devicePoint(300, 300);
    DeviceToLogicalUnits(devicePoint, surface);
    EXPECT_EQ(devicePoint, RPoint<float>(1440, 720));
}
} // namespace
