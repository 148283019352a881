/*
 * Exercises RPath and RClippingPath through streams of small integers that mix operators with
 * segment counts, alongside a separate list of points. The helpers build such paths, flatten them
 * into polylines, and write them to bytes and read them back. The tests check geometry first
 * (closed and open figures, curves, bounds), then refusal of malformed streams, then the byte
 * layout and the handling of damaged bytes, and finally transforms. Each test builds its own
 * paths, so no state passes between them and they can run in any order.
 */
#include "framework/graphics/RClippingPath.h"

#include "framework/storage/RBufferStream.h"
#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace
{
RArray<EPathOperator> Operators(std::initializer_list<int> values)
{
    RArray<EPathOperator> operators;
    for (const int value : values)
        operators.Append(static_cast<EPathOperator>(value));
    return operators;
}

RArray<RIntPoint> Points(std::initializer_list<RIntPoint> values)
{
    RArray<RIntPoint> points;
    for (const RIntPoint& value : values)
        points.Append(value);
    return points;
}

// The stream reads as follows: 0 starts a figure and takes one point; 2, 3 and 5 are each followed
// by a segment count and take one, three and two points per segment; 1 closes the figure; 4 ends
// the stream. Points are used up in order, so the point list must match these counts exactly.
RPath PathOf(std::initializer_list<int> operators, std::initializer_list<RIntPoint> points)
{
    RPath path;
    path.Define(Operators(operators), Points(points));
    return path;
}

// The crop view's closed outline: 0, 2, n − 1, 1, 4.
RPath Outline(std::initializer_list<RIntPoint> points)
{
    // Four points give 0, 2, 3, 1, 4: one start and three lines, with the fourth side coming from
    // the close.
    return PathOf({0, 2, static_cast<int>(points.size()) - 1, 1, 4}, points);
}

std::vector<std::uint8_t> BytesOf(const RPath& path)
{
    RBufferStream stream;
    stream << path;
    // The braces still select the iterator-pair constructor, because a pointer does not convert to
    // a byte element.
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetBufferSize()};
}

RPath Read(const std::vector<std::uint8_t>& bytes)
{
    RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    RPath path;
    stream >> path;
    return path;
}

// Must return void, since ASSERT_EQ leaves the function with a plain return. That return stops the
// loop from indexing past the shorter list, but the calling test carries on.
void ExpectPoints(const std::vector<RRealPoint>& actual, const std::vector<RRealPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "point " << i;
    }
}

TEST(RPathTest, TheOutlineStreamGivesOneClosedPolygon)
{
    const RPath square = Outline({{0, 0}, {100, 0}, {100, -100}, {0, -100}});
    EXPECT_TRUE(square.IsDefined());
    const std::vector<RFlatFigure> flat = square.Flatten();
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_TRUE(flat[0].closed);
    ExpectPoints(flat[0].points, {{0, 0}, {100, 0}, {100, -100}, {0, -100}});
    EXPECT_EQ(square.GetBoundingRect(), RIntRect(0, -100, 100, 0));

    const struct
    {
        RRealPoint point;
        bool inside;
    } cases[] = {
        {{50, -50}, true}, {{1, -1}, true}, {{-1, -50}, false}, {{101, -50}, false}, {{50, 1}, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(square.PointInPath(test.point), test.inside) << test.point.x << ", " << test.point.y;
}

TEST(RPathTest, OutlinesOfOneAndTwoPoints)
{
    // The stream here is 0, 2, 0, 1, 4. A line count of zero is accepted, unlike a negative one,
    // yet a lone point does not make the path defined.
    const RPath onePoint = Outline({{5, 5}});
    EXPECT_FALSE(onePoint.IsDefined());
    const RPath twoPoints = Outline({{5, 5}, {9, 5}});
    EXPECT_TRUE(twoPoints.IsDefined());
    EXPECT_EQ(twoPoints.GetBoundingRect(), RIntRect(5, 5, 9, 5));
    // The point lies on the line itself, but a closed figure of two points encloses no area.
    EXPECT_FALSE(twoPoints.PointInPath({7, 5}));
}

TEST(RPathTest, ThePhotoCornersStreamGivesFourOpenFiguresThroughTheirPoints)
{
    // Per corner: start, then three quadratic segments through seven points.
    const LONG L = 1000, T = 2000, R = 5000, B = 4000;
    RArray<EPathOperator> operators;
    RArray<RIntPoint> points;
    // The signs dx and dy mirror one set of offsets into all four corners, so that each figure
    // bends inwards from its own corner.
    const struct
    {
        LONG x;
        int dx;
        LONG y;
        int dy;
    } corners[] = {{L, 1, T, 1}, {R, -1, T, 1}, {L, 1, B, -1}, {R, -1, B, -1}};
    // For the first corner these run from (1000, 2720) to (1720, 2000). Offsets 0, 2, 4 and 6 are
    // on the curve; 1, 3 and 5 are control points.
    const int offsets[7][2] = {{0, 720},   {240, 720}, {240, 480}, {240, 240},
                               {480, 240}, {720, 240}, {720, 0}};
    for (const auto& corner : corners)
    {
        operators.Append(kPathMoveTo);
        operators.Append(kPathQuadratic);
        // The stream holds counts in the same array as the operators, so the 3 has to be cast.
        // Three quadratics use six points, which with the start makes the seven offsets.
        operators.Append(static_cast<EPathOperator>(3));
        for (const auto& offset : offsets)
            points.Append(RIntPoint(corner.x + corner.dx * offset[0], corner.y + corner.dy * offset[1]));
    }
    operators.Append(kPathEnd);

    RPath path;
    path.Define(operators, points);
    EXPECT_TRUE(path.IsDefined());
    const std::vector<RFlatFigure> flat = path.Flatten();
    ASSERT_EQ(flat.size(), 4u);
    for (std::size_t c = 0; c < 4; ++c)
    {
        SCOPED_TRACE(c);
        EXPECT_FALSE(flat[c].closed);
        const auto at = [&](int i)
        {
            return RRealPoint(static_cast<float>(points[static_cast<int>(c) * 7 + i].x),
                              static_cast<float>(points[static_cast<int>(c) * 7 + i].y));
        };
        // The segment ends lie on the figure; the controls pull it.
        for (const int end : {0, 2, 4, 6})
        {
            const RRealPoint expected = at(end);
            const bool found = std::any_of(flat[c].points.begin(), flat[c].points.end(),
                                           [&](const RRealPoint& p) { return p.Distance(expected) < 1e-2; });
            EXPECT_TRUE(found) << "end point " << end;
        }
        EXPECT_EQ(flat[c].points.front(), at(0));
        EXPECT_EQ(flat[c].points.back(), at(6));
    }
    // The first offset of a corner touches its vertical side and the last its horizontal one, so
    // the four figures together reach exactly L, T, R and B.
    EXPECT_EQ(path.GetBoundingRect(), RIntRect(L, T, R, B));
}

TEST(RPathTest, CurvesFlattenWithinAQuarterUnit)
{
    // y = 2x − x² / 50 from (0, 0) to (100, 0), apex (50, 50).
    const RPath arch = PathOf({0, 5, 1, 4}, {{0, 0}, {50, 100}, {100, 0}});
    // Element 0 is safe to take only because the stream holds one figure. The points are copied
    // out, so they outlive the temporary that Flatten returns.
    const std::vector<RRealPoint> points = arch.Flatten()[0].points;
    ASSERT_GT(points.size(), 8u);
    const auto curve = [](float x) { return 2 * x - x * x / 50; };
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_NEAR(points[i].y, curve(points[i].x), 1e-2f);
        if (i > 0)
        {
            const float mx = (points[i - 1].x + points[i].x) / 2;
            // The arch bends downwards, so a chord lies below it and the gap is widest halfway. A
            // chord spanning h in x misses by h² / 200, so 0.25 allows steps of about 7.
            EXPECT_LE(curve(mx) - (points[i - 1].y + points[i].y) / 2, 0.25f);
        }
    }
    // The bound ends at the apex, 50, not at the control point's y of 100: it follows the curve
    // and not the control polygon.
    EXPECT_EQ(arch.GetBoundingRect(), RIntRect(0, 0, 100, 50));

    // A cubic through a quarter circle of radius 1000 stays near it.
    const float k = 552.285f;
    // The casts cut 552.285 to 552. Halfway along, both coordinates are (4 · 1000 + 3 · 552) / 8 =
    // 707, a radius of 999.85, so the tolerance of 1 covers both the cubic's own error and the
    // truncation.
    const RPath quarter = PathOf(
        {0, 3, 1, 4}, {{1000, 0}, {1000, static_cast<LONG>(k)}, {static_cast<LONG>(k), 1000}, {0, 1000}});
    const std::vector<RFlatFigure> flat = quarter.Flatten();
    for (const RRealPoint& p : flat[0].points)
        EXPECT_NEAR(std::hypot(p.x, p.y), 1000.0, 1.0);
}

TEST(RPathTest, AStreamOffTheGrammarIsRefusedAndChangesNothing)
{
    const struct
    {
        const char* name;
        // Initializer lists do not own their elements. These stay valid because the array is
        // aggregate-initialised, which makes the backing arrays live as long as the cases; giving
        // the struct a constructor would leave them dangling.
        std::initializer_list<int> operators;
        std::initializer_list<RIntPoint> points;
    } cases[] = {
        {"segment before a start", {2, 1, 4}, {{1, 1}}},
        {"count missing", {0, 2}, {{1, 1}}},
        {"negative count", {0, 2, -1, 4}, {{1, 1}}},
        {"too few points", {0, 3, 1, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {"points left over", {0, 2, 1, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {"no end", {0, 2, 1, 1}, {{1, 1}, {2, 2}}},
        {"past the end", {0, 4, 0}, {{1, 1}, {2, 2}}},
        {"closed twice", {0, 2, 1, 1, 1, 4}, {{1, 1}, {2, 2}}},
        {"line after close", {0, 1, 2, 1, 4}, {{1, 1}, {2, 2}}},
        {"close without a figure", {1, 4}, {}},
        {"unknown operator", {0, 9, 4}, {{1, 1}}},
        {"huge count", {0, 2, 0x7FFFFFFF, 4}, {{1, 1}}},
    };
    // Starting from a path that already has a figure shows that a refused merge leaves the old
    // content whole, not merely that nothing was added.
    const RPath original = Outline({{0, 0}, {10, 0}, {10, 10}});
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        RPath path = original;
        // Counting shows why the point cases fail: 0, 3, 1, 4 needs 1 + 3 = 4 points and gets 3,
        // while 0, 2, 1, 4 needs 2 and gets 3. With 0x7FFFFFFF lines, adding the start point would
        // overflow a signed 32-bit sum.
        EXPECT_EQ(CodeOf([&] { path.MergePoints(Operators(test.operators), Points(test.points)); }),
                  kDataFormatInvalid);
        EXPECT_EQ(path, original);
    }
}

TEST(RPathTest, MergePointsAddsFiguresAndUndefineEmpties)
{
    RPath path = Outline({{0, 0}, {10, 0}, {10, 10}});
    path.SetPathSize(20, 30);
    // The merged stream is complete in itself, with its own start and end, and becomes a second,
    // open figure. The path size set before stays as it was.
    path.MergePoints(Operators({0, 2, 1, 4}), Points({{50, 50}, {60, 60}}));
    EXPECT_EQ(path.Flatten().size(), 2u);
    EXPECT_EQ(path.GetPathSize(), RIntSize(20, 30));
    path.Undefine();
    EXPECT_FALSE(path.IsDefined());
    EXPECT_TRUE(path.Flatten().empty());
    EXPECT_EQ(path.GetBoundingRect(), RIntRect());
    EXPECT_EQ(path.GetPathSize(), RIntSize());
}

TEST(RPathTest, ThePathRoundTripsThroughItsArchiveForm)
{
    // Every segment kind and both an open and a closed figure occur. The first figure uses 1 + 2 +
    // 3 + 2 = 8 points and the second 1 + 1 = 2, which accounts for all ten.
    RPath path = PathOf(
        {0, 2, 2, 3, 1, 5, 1, 1, 0, 2, 1, 4},
        {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 30}, {5, 25}, {0, 20}, {-5, -5}, {-9, -9}});
    path.SetPathSize(640, 480);
    // Leaves fractions in the coordinates, such as 25 × 0.25 = 6.25, which an archive holding
    // integers would lose.
    path.Transform(R2dTransform(0.5f, 0, 0, 0.25f, 0.125f, 0), false);
    const std::vector<std::uint8_t> bytes = BytesOf(path);
    EXPECT_EQ(Read(bytes), path);
    EXPECT_EQ(BytesOf(Read(bytes)), bytes);

    // Pins the layout byte for byte, because a round trip alone would also pass if writer and
    // reader changed together. Values are little-endian and coordinates are 32-bit floats:
    // 0x3F800000 is 1.
    const std::vector<std::uint8_t> expected = {
        0, 0, 0,    0,    0, 0, 0,    0,                            // size 0 × 0
        4, 0, 0,    0,                                              // four operators:
        0, 0, 0,    0,    2, 0, 0,    0,    1, 0, 0, 0, 4, 0, 0, 0, // start, one line, end
        2, 0, 0,    0,                                              // two points
        0, 0, 0x80, 0x3F, 0, 0, 0,    0x40,                         // (1, 2)
        0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40,                         // (3, 4)
    };
    EXPECT_EQ(BytesOf(PathOf({0, 2, 1, 4}, {{1, 2}, {3, 4}})), expected);
    EXPECT_EQ(Read(BytesOf(RPath())), RPath());
}

TEST(RPathTest, DamagedArchivesGiveTheDamageCode)
{
    const std::vector<std::uint8_t> good = BytesOf(PathOf({0, 2, 1, 4}, {{1, 2}, {3, 4}}));
    // Offsets follow the 48-byte layout of this path: operator count at 8, operators from 12,
    // point count at 28, points from 32. Thus 16 is the line operator, 20 its count, and
    // 0x7FC00000 at 32 turns the first x into a NaN. Another path in good would need other
    // offsets.
    const auto damaged = [&](std::size_t at, std::initializer_list<std::uint8_t> patch)
    {
        std::vector<std::uint8_t> bytes = good;
        for (const std::uint8_t byte : patch)
            bytes.at(at++) = byte;
        return bytes;
    };
    std::vector<std::uint8_t> truncated = good;
    truncated.pop_back();
    const struct
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"huge operator count", damaged(8, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"operator count past the data", damaged(8, {0x40, 0, 0, 0})},
        {"huge point count", damaged(28, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"point count past the data", damaged(28, {3, 0, 0, 0})},
        {"point not a number", damaged(32, {0, 0, 0xC0, 0x7F})},
        {"unknown operator", damaged(16, {7, 0, 0, 0})},
        {"line count past the points", damaged(20, {2, 0, 0, 0})},
        {"truncated", truncated},
        {"empty", {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CodeOf([&] { Read(test.bytes); }), kDataFormatInvalid);
    }
}

TEST(RPathTest, StoredPointsPastTheIntegerRangeGiveASaturatedBound)
{
    RPath path = Outline({{-3, -2}, {3, -2}, {3, 2}});
    // Coordinates become ±2e30 and ±3e30, finite as floats but far outside int. Converting such a
    // float directly is undefined in C++, so the bound has to be clamped first.
    path.Transform(R2dTransform(1e30f, 0, 0, 1e30f, 0, 0), false);
    EXPECT_EQ(Read(BytesOf(path)).GetBoundingRect(), RIntRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
}

TEST(RClippingPathTest, ATransformCarriesThePointsAndOptionallyTheSize)
{
    RPath picture = Outline({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    picture.SetPathSize(40, 20);

    // A quarter turn about the centre, then moved back into the turned frame.
    R2dTransform turn;
    // Turning the 40 × 20 frame about (20, 10) puts it at x 10 to 30 and y −10 to 30. The shift by
    // (−10, 10) then brings its corner back to the origin, which gives 20 × 40.
    turn.PostRotateAboutPoint(20, 10, -std::numbers::pi_v<float> / 2);
    turn.PostTranslate(-10, 10);
    const RClippingPath turned(picture, turn);
    EXPECT_EQ(turned.GetPathSize(), RIntSize(20, 40));
    EXPECT_EQ(turned.GetBoundingRect(), RIntRect(0, 0, 20, 40));

    // With false the points are halved but the size stays 40 × 20; by default both follow the
    // transform.
    const RClippingPath scaled(picture, R2dTransform(0.5f, 0, 0, 0.5f, 0, 0), false);
    EXPECT_EQ(scaled.GetPathSize(), RIntSize(40, 20));
    EXPECT_EQ(scaled.GetBoundingRect(), RIntRect(0, 0, 20, 10));

    RPath shape;
    // An empty path takes its size from what is appended, transformed as well: 40 × 7.2 = 288 and
    // 20 × 7.2 = 144.
    shape.Append(picture, R2dTransform(7.2f, 0, 0, 7.2f, 0, 0));
    EXPECT_EQ(shape.GetPathSize(), RIntSize(288, 144));
    EXPECT_EQ(shape.GetBoundingRect(), RIntRect(0, 0, 288, 144));
    EXPECT_EQ(RClippingPath(picture, R2dTransform()), RClippingPath(picture));
}
} // namespace
