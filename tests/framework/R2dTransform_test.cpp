/*
 * Checks R2dTransform, a 2D affine transform that points are multiplied by from the left, so in a
 * product the left factor acts first. The tests build transforms from six numbers or from Pre and
 * Post calls, map known points through them and compare with results worked out by hand.
 * ExpectMaps allows for a small rounding error, while the quarter-turn test demands exact whole
 * numbers.
 */
#include "framework/R2dTransform.h"

#include "framework_templates/RPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

void ExpectMaps(const R2dTransform& transform, RPoint<float> from, RPoint<float> to)
{
    const RPoint<float> mapped = from * transform;
    EXPECT_NEAR(mapped.x, to.x, 1e-4f) << "from (" << from.x << ", " << from.y << ")";
    EXPECT_NEAR(mapped.y, to.y, 1e-4f) << "from (" << from.x << ", " << from.y << ")";
}

TEST(R2dTransformTest, TheDefaultIsTheIdentity)
{
    EXPECT_EQ(R2dTransform(), R2dTransform(1, 0, 0, 1, 0, 0));
    ExpectMaps(R2dTransform(), {3, -4}, {3, -4});
}

TEST(R2dTransformTest, AProductMapsThroughTheLeftFirst)
{
    const R2dTransform translate(1, 0, 0, 1, 10, 0);
    const R2dTransform scale(2, 0, 0, 3, 0, 0);
    // Moving first gives (1 + 10) * 2 = 22, scaling first gives 1 * 2 + 10 = 12. y is 3 both ways
    // because the translation has no y part.
    ExpectMaps(translate * scale, {1, 1}, {22, 3});
    ExpectMaps(scale * translate, {1, 1}, {12, 3});

    R2dTransform combined = translate;
    combined *= scale;
    EXPECT_EQ(combined, translate * scale);
}

TEST(R2dTransformTest, PreActsBeforeAndPostAfter)
{
    // Each starts from a scale by 2 and adds a translation by (10, 0), or from
    // a translation by (10, 0) and adds a scale by 2.
    const struct
    {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer. Each one is
        // handed an identity transform.
        void (*build)(R2dTransform&);
        RPoint<float> imageOfOne;
    } cases[] = {
        {"pre-translate",
         [](R2dTransform& t)
         {
             // A Pre call puts its step in front of those already there: (1, 1) moves to (11, 1)
             // and then doubles to (22, 2).
             t.PreScale(2, 2);
             t.PreTranslate(10, 0);
         },
         {22, 2}},
        {"post-translate",
         [](R2dTransform& t)
         {
             // A Post call adds its step at the end: (1, 1) doubles to (2, 2) and then moves to
             // (12, 2).
             t.PreScale(2, 2);
             t.PostTranslate(10, 0);
         },
         {12, 2}},
        {"pre-scale",
         [](R2dTransform& t)
         {
             t.PreTranslate(10, 0);
             t.PreScale(2, 2);
         },
         {12, 2}},
        {"post-scale",
         [](R2dTransform& t)
         {
             t.PreTranslate(10, 0);
             t.PostScale(2, 2);
         },
         {22, 2}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        R2dTransform transform;
        test.build(transform);
        ExpectMaps(transform, {1, 1}, test.imageOfOne);
    }
}

TEST(R2dTransformTest, PreTranslateThenPreScaleScalesAboutAPoint)
{
    // Scaling by s about (L, T): translate by (L - sL, T - sT), then scale.
    R2dTransform transform;
    transform.PreTranslate(100 - 0.5f * 100, 40 - 0.5f * 40);
    // Called last, but acts first on a point, as Pre steps go in front. (120, 60) is halved to
    // (60, 30) and then moved by (50, 20) to (110, 50).
    transform.PreScale(0.5f, 0.5f);
    ExpectMaps(transform, {100, 40}, {100, 40});
    ExpectMaps(transform, {120, 60}, {110, 50});
}

TEST(R2dTransformTest, RotationsTurnAboutTheirPoint)
{
    R2dTransform turn;
    turn.PreRotateAboutPoint(5, 5, kQuarterTurn);
    ExpectMaps(turn, {5, 5}, {5, 5});
    ExpectMaps(turn, {6, 5}, {5, 6}); // the x axis turns towards the y axis
    // (5, 7) lies (0, 2) from the centre. The quarter turn makes that (-2, 0), which gives (3, 5).
    ExpectMaps(turn, {5, 7}, {3, 5});

    // Pre: turn about (0, 0), then move; post: move, then turn about (0, 0).
    R2dTransform preTurned(1, 0, 0, 1, 10, 0);
    preTurned.PreRotateAboutPoint(0, 0, kQuarterTurn);
    // (1, 0) turns to (0, 1) and then moves by 10.
    ExpectMaps(preTurned, {1, 0}, {10, 1});
    R2dTransform postTurned(1, 0, 0, 1, 10, 0);
    postTurned.PostRotateAboutPoint(0, 0, kQuarterTurn);
    // (1, 0) moves to (11, 0) first, so the turn carries the whole distance over to y.
    ExpectMaps(postTurned, {1, 0}, {0, 11});
}

TEST(R2dTransformTest, InvertUndoesTheTransform)
{
    R2dTransform transform(2, 1, -1, 3, 7, -5);
    // Invert works in place, so the original is kept for the product below.
    R2dTransform inverse = transform;
    ASSERT_TRUE(inverse.Invert());
    for (const RPoint<float> point : {RPoint<float>(0, 0), RPoint<float>(3, -8), RPoint<float>(-100, 42)})
        ExpectMaps(transform * inverse, point, point);
    // The origin maps to the translation part, (7, -5), so the inverse has to bring that point
    // back to (0, 0).
    ExpectMaps(inverse, RPoint<float>(7, -5), RPoint<float>(0, 0));
}

TEST(R2dTransformTest, ASingularTransformHasNoInverse)
{
    // Both have a determinant of 0, the second as 1 * 4 - 2 * 2. A failed Invert must leave the
    // numbers as they were, so that a caller can go on using the transform.
    for (R2dTransform singular : {R2dTransform(0, 0, 0, 0, 1, 1), R2dTransform(1, 2, 2, 4, 0, 0)})
    {
        const R2dTransform before = singular;
        EXPECT_FALSE(singular.Invert());
        EXPECT_EQ(singular, before);
    }
}
TEST(R2dTransformTest, DecomposeGivesTheTurnAndTheScales)
{
    // Scale, then turn, then move is the order for which Decompose must return the same scales and
    // angle. The translation is there to show that it has no effect on them.
    const auto scaledThenTurned = [](float sx, float sy, float angle)
    {
        R2dTransform transform;
        transform.PostScale(sx, sy);
        transform.PostRotateAboutPoint(0, 0, angle);
        transform.PostTranslate(5, -7);
        return transform;
    };
    // A mirror image comes out as a negative y scale with no turn. An x axis collapsed to (0, 0)
    // has no direction to take an angle from, so the rotation is 0, while the y scale is still
    // found.
    const struct
    {
        const char* name;
        R2dTransform transform;
        float rotation;
        float xScale;
        float yScale;
    } cases[] = {
        {"identity", R2dTransform(), 0, 1, 1},
        {"scaled and turned", scaledThenTurned(2, 3, 0.5f), 0.5f, 2, 3},
        {"turned back", scaledThenTurned(1, 1, -kQuarterTurn), -kQuarterTurn, 1, 1},
        {"mirrored", scaledThenTurned(1, -1, 0), 0, 1, -1},
        {"x axis collapsed", R2dTransform(0, 0, 0, 4, 1, 1), 0, 0, 4},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        // No case expects 99, so an output that Decompose does not write makes the test fail.
        float rotation = 99, xScale = 99, yScale = 99;
        test.transform.Decompose(rotation, xScale, yScale);
        EXPECT_NEAR(rotation, test.rotation, 1e-5f);
        EXPECT_NEAR(xScale, test.xScale, 1e-5f);
        EXPECT_NEAR(yScale, test.yScale, 1e-5f);
    }
}

TEST(R2dTransformTest, QuarterTurnsMapWholeNumbersExactly)
{
    // The cosine of a quarter turn in floating point is not quite 0, so using it unrounded can
    // leave tiny fractions. Here (0, 0) turned by a quarter about (20, 10) must land on (30, -10)
    // exactly, and the opposite turn must give the very same point back.
    for (const float angle : {kQuarterTurn, -kQuarterTurn, 2 * kQuarterTurn, 3 * kQuarterTurn})
    {
        SCOPED_TRACE(angle);
        R2dTransform turn;
        turn.PostRotateAboutPoint(20, 10, angle);
        R2dTransform back;
        back.PostRotateAboutPoint(20, 10, -angle);
        for (const RPoint<float> point : {RPoint<float>(0, 0), RPoint<float>(40, 20), RPoint<float>(3, 17)})
        {
            const RPoint<float> turned = point * turn;
            EXPECT_EQ(turned.x, std::round(turned.x));
            EXPECT_EQ(turned.y, std::round(turned.y));
            EXPECT_EQ(turned * back, point);
        }
    }
}
} // namespace
