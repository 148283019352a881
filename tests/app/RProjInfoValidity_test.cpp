/*
 * Pins down which values RProjInfo and RProjectParams accept and what the flag accessors return.
 * The validity cases all start from kDefaultProjInfo, which is why that record has a test of its
 * own. Each case gets fresh params, edits them or the record reached through GetProjInfo, and
 * compares IsValid with the expected answer. This works only while GetProjInfo gives access to the
 * record inside the params and that record is separate from kDefaultProjInfo.
 */
#include "app/RProjInfo.h"
#include "app/RProjectParams.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
struct Case
{
    const char* name;
    // A std::function rather than a plain function pointer, because the NaN cases capture a local
    // value.
    std::function<void(RProjectParams&)> change;
    bool valid;
};

// Params of a valid record; each case changes one thing.
RProjectParams MakeParams()
{
    // The project type has to agree with the record's, which is 0 in kDefaultProjInfo; params of
    // type 5 around this record are invalid.
    return RProjectParams(0, 0, 0, kDefaultProjInfo);
}
} // namespace

TEST(RProjInfo, DefaultRecordIsTheValidSign)
{
    // If this fails, the cases below that expect a valid result fail with it, so look here first.
    EXPECT_TRUE(kDefaultProjInfo.IsValid());
    EXPECT_EQ(kDefaultProjInfo.m_SecondName, RMBCString("Sign"));
    EXPECT_EQ(kDefaultProjInfo.m_ProjectType, 0);
    EXPECT_EQ(kDefaultProjInfo.m_Restrictions, 0x408200u);
    EXPECT_EQ(kDefaultProjInfo.m_FileExtension, RMBCString(kExtensionGDS.first));
    EXPECT_EQ(kDefaultProjInfo.m_SecondExtension, RMBCString(kExtensionGDS.second));
    EXPECT_EQ(kDefaultProjInfo.m_FontSizes.GetSizes().size(), 14u);
}

TEST(RProjInfo, FlagAccessorsAnswerTheirMaskedBits)
{
    RProjInfo record;
    // Sets bits 0 to 9, all that a valid record may use. Most accessors return their bit in place,
    // such as 0x20 for IsHidden, so callers should test for nonzero and not compare with 1;
    // HasBleed is the one that answers 1.
    record.m_Flags = 0x3FF;
    EXPECT_EQ(record.RepeatsPanelLayout(), 0x1u);
    EXPECT_EQ(record.GetFlag1(), 0x2u);
    EXPECT_EQ(record.GetFlag2(), 0x4u);
    EXPECT_EQ(record.GetFlag3(), 0x8u);
    EXPECT_EQ(record.IsHidden(), 0x20u);
    EXPECT_EQ(record.HasBleed(), 1u);
    // The reverse check: 0x1D0 sets bits 4, 6, 7 and 8 and leaves 0 to 3, 5 and 9 clear, so an
    // accessor with too wide a mask would answer nonzero.
    record.m_Flags = 0x1D0;
    EXPECT_EQ(record.RepeatsPanelLayout() | record.GetFlag1() | record.GetFlag2() | record.GetFlag3(), 0u);
    EXPECT_EQ(record.IsHidden(), 0u);
    EXPECT_EQ(record.HasBleed(), 0u);
}

// The "unchanged" case proves the starting point valid, so a refusal comes from the change alone.
// The "on both" cases set the type in the params and in the record, since a mismatch is refused by
// itself and would hide the range check: 254 passes, 255 and -1 do not.
TEST(RProjectParams, ValidityIsEveryIndependentCheck)
{
    // Comparisons such as < and >= are false for NaN, so a check that only looks for values
    // outside the range would let it through; the NaN cases require a refusal.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Limits are mostly probed at their edge. Widths must stay below 20, and the guide from -1 to
    // 19 is refused because 19 - (-1) = 20, though neither edge reaches 20. The item limit 9801 is
    // 99 * 99, matching the largest grid side of 99. Angles are accepted near a quarter turn:
    // 89.995 is 0.005 off and passes, 180.02 is 0.02 off and fails, as does 45. Spare scale (2,
    // 0.5) has the product 1 and passes, while (1, 1.01) fails. Reserved words must be zero, but
    // m_WriterVersion may hold anything, even all ones.
    const Case cases[] = {
        {"unchanged", [](RProjectParams&) {}, true},
        {"paper 6", [](RProjectParams& p) { p.SetPaperSize(6); }, true},
        {"paper 7", [](RProjectParams& p) { p.SetPaperSize(7); }, false},
        {"paper -1", [](RProjectParams& p) { p.SetPaperSize(-1); }, false},
        {"orientation 1", [](RProjectParams& p) { p.SetOrientation(1); }, true},
        {"orientation 2", [](RProjectParams& p) { p.SetOrientation(2); }, false},
        {"orientation -1", [](RProjectParams& p) { p.SetOrientation(-1); }, false},
        {"type 254 on both", [](RProjectParams& p) { p.SetProjectType(254); p.GetProjInfo().m_ProjectType = 254; }, true},
        {"type 255 on both", [](RProjectParams& p) { p.SetProjectType(255); p.GetProjInfo().m_ProjectType = 255; }, false},
        {"type -1 on both", [](RProjectParams& p) { p.SetProjectType(-1); p.GetProjInfo().m_ProjectType = -1; }, false},
        {"params type 5, record type 0", [](RProjectParams& p) { p.SetProjectType(5); }, false},
        {"empty second name", [](RProjectParams& p) { p.GetProjInfo().m_SecondName.Empty(); }, false},
        {"empty first name", [](RProjectParams& p) { p.GetProjInfo().m_FirstName.Empty(); }, true},
        {"category 17", [](RProjectParams& p) { p.GetProjInfo().m_Category = 17; }, true},
        {"category 18", [](RProjectParams& p) { p.GetProjInfo().m_Category = 18; }, false},
        {"default orientation 2", [](RProjectParams& p) { p.GetProjInfo().m_DefaultOrientation = 2; }, false},
        {"paper scaling 3", [](RProjectParams& p) { p.GetProjInfo().m_PaperScaling = 3; }, false},
        {"flag bit 9", [](RProjectParams& p) { p.GetProjInfo().m_Flags |= 0x200; }, true},
        {"flag bit 10", [](RProjectParams& p) { p.GetProjInfo().m_Flags |= 0x400; }, false},
        {"no panels", [](RProjectParams& p) { p.GetProjInfo().m_PanelCount = 0; }, false},
        {"35 panels", [](RProjectParams& p) { p.GetProjInfo().m_PanelCount = 35; }, true},
        {"36 panels", [](RProjectParams& p) { p.GetProjInfo().m_PanelCount = 36; }, false},
        {"36 per side", [](RProjectParams& p) { p.GetProjInfo().m_PanelsPerSide = 36; }, false},
        {"reserved word 11", [](RProjectParams& p) { p.GetProjInfo().m_Reserved = 1; }, false},
        {"reserved word 23", [](RProjectParams& p) { p.GetProjInfo().m_ReservedWords[6] = 1; }, false},
        {"panel width 20", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_PanelSize.x = 20.0f; }, false},
        {"panel width NaN", [nan](RProjectParams& p) { p.GetProjInfo().m_Layout.m_PanelSize.x = nan; }, false},
        {"negative panel height", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_PanelSize.y = -1.0f; }, false},
        {"99 columns", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_Columns = 99; }, true},
        {"100 rows", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_Rows = 100; }, false},
        {"no columns", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_Columns = 0; }, false},
        {"pitch y 11", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_Pitch.y = 11.0f; }, false},
        {"margin x 16", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_Margins.x = 16.0f; }, false},
        {"margin y 9.99", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_Margins.y = 9.99f; }, true},
        {"guide 20 wide", [](RProjectParams& p) { p.GetProjInfo().m_Layout.m_Guide2 = RRect<float>(-1, 0, 19, 1); }, false},
        {"panel 1 height 11", [](RProjectParams& p) { p.GetProjInfo().m_Panel1Size.y = 11.0f; }, false},
        {"panel 2 width 19.9", [](RProjectParams& p) { p.GetProjInfo().m_Panel2Size.x = 19.9f; }, true},
        {"kind 1 with Legal (1.0, 1.3)", [](RProjectParams& p) { p.GetProjInfo().m_PaperScaling = 1; }, false},
        {"kind 2 with Legal (1.0, 1.3)", [](RProjectParams& p) { p.GetProjInfo().m_PaperScaling = 2; }, true},
        {"A3 scale zero", [](RProjectParams& p) { p.GetProjInfo().m_A3Scale = {0.0f, 1.5f}; }, false},
        {"spare scale (2, 0.5)", [](RProjectParams& p) { p.GetProjInfo().m_SpareScale1 = {2.0f, 0.5f}; }, true},
        {"spare scale (1, 1.01)", [](RProjectParams& p) { p.GetProjInfo().m_SpareScale2 = {1.0f, 1.01f}; }, false},
        {"Letter scale negative", [](RProjectParams& p) { p.GetProjInfo().m_LetterScale = {-1.0f, 1.0f}; }, false},
        {"Letter scale NaN", [nan](RProjectParams& p) { p.GetProjInfo().m_LetterScale = {nan, 1.0f}; }, false},
        {"Tabloid scale infinite", [](RProjectParams& p) { p.GetProjInfo().m_TabloidScale = {1.0f, std::numeric_limits<float>::infinity()}; }, false},
        {"A4 scale 1e30", [](RProjectParams& p) { p.GetProjInfo().m_A4Scale = {1e30f, 1e30f}; }, false},
        {"A3 scale (10, 10)", [](RProjectParams& p) { p.GetProjInfo().m_A3Scale = {10.0f, 10.0f}; }, true},
        {"9801 items", [](RProjectParams& p) { p.GetProjInfo().m_MaxItemCount = 9801; }, true},
        {"9802 items", [](RProjectParams& p) { p.GetProjInfo().m_MaxItemCount = 9802; }, false},
        {"65535 items", [](RProjectParams& p) { p.GetProjInfo().m_MaxItemCount = 65535; }, false},
        {"angle 89.995", [](RProjectParams& p) { p.GetProjInfo().m_PanelAngles[0] = 89.995f; }, true},
        {"angle -90", [](RProjectParams& p) { p.GetProjInfo().m_PanelAngles[1] = -90.0f; }, true},
        {"angle 180.02", [](RProjectParams& p) { p.GetProjInfo().m_PanelAngles[2] = 180.02f; }, false},
        {"angle 45", [](RProjectParams& p) { p.GetProjInfo().m_PanelAngles[2] = 45.0f; }, false},
        {"align 13", [](RProjectParams& p) { p.GetProjInfo().m_AlignCode = 13; }, true},
        {"align 14", [](RProjectParams& p) { p.GetProjInfo().m_AlignCode = 14; }, false},
        {"item mode 4", [](RProjectParams& p) { p.GetProjInfo().m_ItemMode = 4; }, false},
        {"scale mode 3", [](RProjectParams& p) { p.GetProjInfo().m_ScaleMode = 3; }, false},
        {"slot with index 1", [](RProjectParams& p) { p.GetProjInfo().m_PanelSlots[2].m_Index = 1; }, false},
        {"bleed x 1", [](RProjectParams& p) { p.GetProjInfo().m_Bleed.x = 1.0f; }, false},
        {"bleed y 0.99", [](RProjectParams& p) { p.GetProjInfo().m_Bleed.y = 0.99f; }, true},
        {"untested word 16", [](RProjectParams& p) { p.GetProjInfo().m_WriterVersion = 0xFFFFFFFF; }, true},
    };
    for (const Case& c : cases)
    {
        // Built anew for each case; shared params would stay invalid after "paper 7" and spoil the
        // valid cases that follow.
        RProjectParams params = MakeParams();
        c.change(params);
        EXPECT_EQ(params.IsValid(), c.valid) << c.name;
    }
}
