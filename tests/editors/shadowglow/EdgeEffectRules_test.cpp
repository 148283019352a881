/*
 * Checks the rules behind the edge effects editor without opening a window: which preset a
 * vignette level stands for, which effect the editor starts on, and whether the choice made counts
 * as a change. The last two run through tables, and a failing row prints its inputs.
 */
#include "editors/shadowglow/EdgeEffectRules.h"

#include <gtest/gtest.h>

namespace
{
TEST(EdgeEffectRulesTest, OnlyATableLevelNamesAVignettePreset)
{
    // The lookup wants the table's own value, not the nearest one: 0.5 is preset 3, while 0.51
    // gives -1.
    EXPECT_EQ(VignettePresetOf(0.5f), 3);
    EXPECT_EQ(VignettePresetOf(0.13f), 0);
    EXPECT_EQ(VignettePresetOf(1.0f), 7);
    EXPECT_EQ(VignettePresetOf(0.51f), -1);
}

TEST(EdgeEffectRulesTest, TheStartFollowsTheEffectsInOrder)
{
    // The rows switch effects off from the front: a vignette beats the rest, an edge mask beats an
    // outline, and an outline beats a full mask. A mask kind without a mask counts for nothing, as
    // the last row shows.
    const struct
    {
        bool vignette;
        bool mask;
        std::uint32_t maskKind;
        bool outline;
        EEdgeStart start;
    } cases[] = {
        {true, true, 2, true, EEdgeStart::kVignette},      {false, true, 2, true, EEdgeStart::kEdgeMask},
        {false, true, 3, true, EEdgeStart::kOutline},      {false, true, 3, false, EEdgeStart::kFullMask},
        {false, true, 0, false, EEdgeStart::kUnknownMask}, {false, false, 2, false, EEdgeStart::kNothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseEdgeStart(c.vignette, c.mask, c.maskKind, c.outline), c.start)
            << c.vignette << c.mask << c.maskKind << c.outline;
}

TEST(EdgeEffectRulesTest, TheVerdictComparesKindPresetAndOutlineColour)
{
    const struct
    {
        int chosen, initial, current, initialValue;
        bool colourChanged;
        bool changed;
    } cases[] = {
        {kEdgeEffectVignette, kEdgeEffectVignette, 3, 3, false, false}, // preset 3 again
        {kEdgeEffectVignette, kEdgeEffectVignette, 4, 3, false, true},  // preset 4
        {kEdgeEffectVignette, kEdgeEffectVignette, 3, 3, true, false},  // colour counts for outlines only
        {kEdgeEffectOutline, kEdgeEffectOutline, 2, 2, true, true},     // colour changed
        {kEdgeEffectOutline, kEdgeEffectOutline, 2, 2, false, false},   // and set back
        {kEdgeEffectNone, kEdgeEffectNotChosen, -1, -1, false, false},  // none on nothing
        {kEdgeEffectNotChosen, kEdgeEffectNotChosen, -1, -1, false, false},
        {kEdgeEffectNone, kEdgeEffectOutline, -1, 2, false, true},
        {kEdgeEffectEdgeMask, kEdgeEffectVignette, 0, 3, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EdgeEffectChanged(c.chosen, c.initial, c.current, c.initialValue, c.colourChanged), c.changed)
            << c.chosen << " from " << c.initial << ", " << c.current << " from " << c.initialValue;
}
} // namespace
