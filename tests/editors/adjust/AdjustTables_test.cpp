/*
 * Checks the numbers behind the colour and tone adjustments: two mirrored curves, the 256-entry
 * tables built from them, and the grid that turns colour moves into a hue and strength. The table
 * tests fetch red, green and blue pointers through TablesOf and compare single entries with values
 * worked out by hand. Hue and strength are the link between the parts, as the grid produces them
 * and the cast tables take them.
 */
#include "editors/adjust/AdjustCurves.h"
#include "editors/adjust/RCastLUTs.h"
#include "editors/adjust/RHexColorGrid.h"
#include "editors/adjust/RToneLUTs.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Tables
{
    // Borrowed pointers that nothing here frees; the tests keep the table object alive while
    // reading through them.
    unsigned char* red = nullptr;
    unsigned char* green = nullptr;
    unsigned char* blue = nullptr;
};

// A template, so that cast and tone tables can share it; both must offer GetLUTs with a result of
// 1.
template <class TLUTs> Tables TablesOf(TLUTs& luts)
{
    Tables tables;
    EXPECT_EQ(luts.GetLUTs(&tables.red, &tables.green, &tables.blue), 1);
    return tables;
}

void ExpectIdentity(const Tables& tables)
{
    for (int i = 0; i < 256; ++i) {
        // Stops at the first wrong level, so a broken table gives one failure instead of hundreds.
        ASSERT_EQ(tables.red[i], i);
        ASSERT_EQ(tables.green[i], i);
        ASSERT_EQ(tables.blue[i], i);
    }
}

TEST(AdjustCurves, MirrorTheirFirstHalf)
{
    const RAdjustCurve& weights = MidtoneWeights();
    const RAdjustCurve& contrast = ContrastCurve();
    for (int i = 0; i < 128; ++i) {
        // The weights mirror with the same sign and the contrast curve with the opposite one.
        // Entry 216 therefore pairs with 39, while entry 40 pairs with 215.
        EXPECT_EQ(weights[255 - i], weights[i]) << i;
        EXPECT_EQ(contrast[255 - i], -contrast[i]) << i;
    }
    EXPECT_FLOAT_EQ(weights[216], 0.141f);
    EXPECT_FLOAT_EQ(weights[40], 0.145f);
    EXPECT_FLOAT_EQ(contrast[216], 0.116f);
    EXPECT_FLOAT_EQ(contrast[40], -0.117f);
    // The run from 125 to 130 is its own mirror image, since 255 - 125 = 130, so the peak lies
    // evenly across the middle.
    for (int i = 125; i <= 130; ++i)
        EXPECT_FLOAT_EQ(weights[i], 0.330f) << i;
    for (int i = 46; i <= 49; ++i)
        EXPECT_FLOAT_EQ(contrast[i], -0.120f) << i;
}

TEST(CastLUTs, NoAmountKeepsEveryLevel)
{
    for (int uniform : {0, 1}) {
        // With strength 0 the hue of 75 must have no effect, whichever weighting is chosen.
        RCastLUTs luts(75, 0.0f, uniform);
        ExpectIdentity(TablesOf(luts));
    }
}

TEST(CastLUTs, StaticWeightsKeepBlackAndWhiteUniformOnesMoveThem)
{
    RCastLUTs midtones(0, 1.0f, 0);
    Tables tables = TablesOf(midtones);
    EXPECT_EQ(tables.red[0], 0);
    EXPECT_EQ(tables.green[255], 255);
    EXPECT_EQ(tables.blue[255], 255);

    RCastLUTs uniform(0, 0.5f, 1);
    tables = TablesOf(uniform);
    // In levels, 0.25 x 255 = 63.75 rounds to 64, and 0.875 x 255 = 223.125 rounds to 223.
    EXPECT_EQ(tables.red[0], 64);    // 0 + 0.5 x 0.5
    EXPECT_EQ(tables.green[255], 223); // 1 - 0.5 x 0.5 x 0.5
}

TEST(CastLUTs, RedAddsRedAndTakesHalfAsMuchGreenAndBlue)
{
    RCastLUTs luts(0, 1.0f, 0);
    const Tables tables = TablesOf(luts);
    EXPECT_EQ(tables.red[128], 212);  // 128 + 255 x 0.330
    EXPECT_EQ(tables.green[128], 86); // 128 - 255 x 0.165
    EXPECT_EQ(tables.blue[128], 86);

    // The opposite hue swaps the signs: red falls to 128 - 84.15 = 43.85, stored as 44, and green
    // rises to 128 + 42.075 = 170.075, stored as 170.
    RCastLUTs opposite(180, 1.0f, 0);
    const Tables cyan = TablesOf(opposite);
    EXPECT_EQ(cyan.red[128], 44);
    EXPECT_EQ(cyan.green[128], 170);
}

TEST(ToneLUTs, NoChangeKeepsEveryLevel)
{
    RToneLUTs luts(0.0f, 0.0f, 0);
    ExpectIdentity(TablesOf(luts));
}

struct ToneCase
{
    float brightness;
    float contrast;
    int linear;
    int input;
    int expected;
    const char* why;
};

TEST(ToneLUTs, LimitsStrongCurvedSettings)
{
    // The expected levels are rounded to the nearest whole number. The first sum is 0.99, or
    // 252.45, giving 252; the second is 0.01, or 2.55, giving 3. The third is 40 - 6.426 = 33.574,
    // giving 34, whereas the unscaled sum of 32.86 would give 33.
    const ToneCase cases[] = {
        // 216/255 + 0.14294116735458373; unlimited it would be 255.
        {1.0f, 1.0f, 0, 216, 252, "light shift limited at 216"},
        // 40/255 - 0.1468627506494522; unlimited it would be 0.
        {-1.0f, 1.0f, 0, 40, 3, "dark shift limited at 40"},
        // both x 0.9: 40/255 + 0.9 x (0.117 - 0.145); unscaled it would be 33.
        {-1.0f, -1.0f, 0, 40, 34, "strong negative contrast scaled once"},
        // the linear ramp is near 0 in the middle, the flat brightness adds 0.5
        {1.0f, 1.0f, 1, 128, 255, "linear tables are not limited"},
        {0.0f, -1.0f, 1, 0, 102, "linear negative contrast lifts black by 0.4"},
    };
    for (const ToneCase& c : cases) {
        RToneLUTs luts(c.brightness, c.contrast, c.linear);
        const Tables tables = TablesOf(luts);
        EXPECT_EQ(tables.green[c.input], c.expected) << c.why;
        EXPECT_EQ(tables.red[c.input], c.expected) << c.why;
        EXPECT_EQ(tables.blue[c.input], c.expected) << c.why;
    }
}

TEST(ToneLUTs, RebuildKeepsTheSettingsAsGiven)
{
    RToneLUTs luts(0.0f, 0.0f, 0);
    // These are settings whose curved tables get limited, yet the getters must report the values
    // passed in, not the reduced ones.
    luts.Build(1.0f, 1.0f, 0);
    EXPECT_EQ(luts.GetBrightness(), 1.0f);
    EXPECT_EQ(luts.GetContrast(), 1.0f);
}

void ExpectGrid(const RHexColorGrid& grid, unsigned red, unsigned green, unsigned blue)
{
    EXPECT_EQ(grid.GetRed(), red);
    EXPECT_EQ(grid.GetGreen(), green);
    EXPECT_EQ(grid.GetBlue(), blue);
}

TEST(HexColorGrid, WalksTowardsRedAndBack)
{
    RHexColorGrid grid;
    EXPECT_EQ(grid.GetStepLimit(), 3u);
    for (int i = 0; i < 3; ++i)
        grid.Move(RHexColorGrid::kRed);
    ExpectGrid(grid, 3, 0, 0);
    // Starts outside the valid range, so an output that is not written fails the check.
    int hue = -1;
    float strength = -1.0f;
    grid.GetHueAndStrength(&hue, &strength);
    EXPECT_EQ(hue, 0);
    EXPECT_FLOAT_EQ(strength, 1.0f);

    grid.Move(RHexColorGrid::kRed);
    ExpectGrid(grid, 3, 0, 0);
    // Cyan opposes red, so while red is above 0 the move takes red back from 3 to 2 and leaves
    // green and blue at 0.
    grid.Move(RHexColorGrid::kCyan);
    ExpectGrid(grid, 2, 0, 0);
    grid.Move(RHexColorGrid::kNoMove);
    // A move number that the grid does not know is ignored, just like kNoMove.
    grid.Move(17);
    ExpectGrid(grid, 2, 0, 0);
}

TEST(HexColorGrid, SecondariesRaiseTheirTwoPrimaries)
{
    RHexColorGrid grid;
    grid.Move(RHexColorGrid::kYellow);
    ExpectGrid(grid, 1, 1, 0);
    grid.Move(RHexColorGrid::kBlue); // red and green both above 0: both step back
    ExpectGrid(grid, 0, 0, 0);
    grid.Move(RHexColorGrid::kMagenta);
    ExpectGrid(grid, 1, 0, 1);
    grid.Reset();
    ExpectGrid(grid, 0, 0, 0);
    EXPECT_EQ(grid.GetStepLimit(), 3u);
}

TEST(HexColorGrid, HueFromPositions)
{
    using G = RHexColorGrid;
    struct Case
    {
        std::vector<unsigned> moves;
        unsigned red, green, blue;
        int hue;
        float strength;
    };
    // The hue starts at the strongest primary and leans towards the second by 60 times their
    // ratio: green 3 with red 1 gives 120 - 20 = 100, and red 3 with blue 1 gives 360 - 20 = 340.
    // Strength is the largest position divided by the limit of 3.
    const Case cases[] = {
        {{G::kYellow, G::kYellow, G::kYellow}, 3, 3, 0, 60, 1.0f},
        {{G::kYellow, G::kGreen, G::kGreen}, 1, 3, 0, 100, 1.0f},
        {{G::kMagenta, G::kRed, G::kRed}, 3, 0, 1, 340, 1.0f},
        {{G::kBlue, G::kBlue}, 0, 0, 2, 240, 2.0f / 3.0f},
        {{G::kCyan}, 0, 1, 1, 120 + 60, 1.0f / 3.0f}, // ties go to green before blue
        {{}, 0, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        G grid;
        for (unsigned move : c.moves)
            grid.Move(move);
        ExpectGrid(grid, c.red, c.green, c.blue);
        int hue = -1;
        float strength = -1.0f;
        grid.GetHueAndStrength(&hue, &strength);
        EXPECT_EQ(hue, c.hue);
        EXPECT_FLOAT_EQ(strength, c.strength);
    }
}

TEST(HexColorGrid, LimitOfZeroCountsAsOne)
{
    // A limit of 0 becomes 1, so the second green move is refused and the strength is 1 / 1. The
    // copy carries the corrected limit.
    RHexColorGrid grid(0);
    grid.Move(RHexColorGrid::kGreen);
    grid.Move(RHexColorGrid::kGreen);
    int hue = -1;
    float strength = -1.0f;
    grid.GetHueAndStrength(&hue, &strength);
    EXPECT_EQ(hue, 120);
    EXPECT_FLOAT_EQ(strength, 1.0f);

    const RHexColorGrid copy(grid);
    EXPECT_EQ(copy, grid);
    EXPECT_EQ(copy.GetStepLimit(), 1u);
}

} // namespace
