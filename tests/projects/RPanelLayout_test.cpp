/*
 * Builds projects from hand-filled records and checks where their panels place items on the sheet,
 * which items are excluded and how the print scale comes out. A case changes a few record fields,
 * passes the record to MakeProject and reads the result from a panel, because making the project
 * already lays its panels out. Positions are in units of 1440 per inch, so a Letter sheet is 12240
 * x 15840. The edge-to-edge cases align against the whole sheet, while the others have a printable
 * area with margins.
 */
#include "projects/RPanel.h"

#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

namespace
{

using EdgeToEdgeLayoutTest = EdgeToEdgeProjectTest;
using LayoutTest = ProjectTest;

TEST_F(EdgeToEdgeLayoutTest, AlignCodesMoveTheItemInItsPartOfTheSheet)
{
    // A 4 x 5 inch panel on a Letter sheet: 6480 units to spare across, 8640 down.
    const struct
    {
        // Centring halves the spare space, 6480 / 2 = 3240 and 8640 / 2 = 4320. Code 12 gives one
        // and a half times the spare height, 8640 + 4320 = 12960, and the unknown code 99 falls
        // back to the top left corner.
        std::int32_t code;
        RIntPoint expected;
    } cases[] = {
        {0, {0, 0}},     {2, {0, 0}},        {5, {0, 0}},       {1, {6480, 0}},    {8, {6480, 0}},
        {3, {0, 8640}},  {7, {0, 8640}},     {6, {6480, 8640}}, {4, {3240, 4320}}, {9, {0, 4320}},
        {11, {3240, 0}}, {10, {6480, 4320}}, {12, {0, 12960}},  {99, {0, 0}},
    };
    for (const auto& c : cases)
    {
        RProjInfo record = MakeRecord(4.0f, 5.0f);
        record.m_AlignCode = c.code;
        RPanel& panel = *MakeProject(record).GetPanel(0);
        ASSERT_EQ(panel.GetItemOrigins().Count(), 1);
        EXPECT_EQ(panel.GetItemOrigins()[0], c.expected) << c.code;
        EXPECT_EQ(panel.GetItemInfos().Count(), 1) << c.code;
    }
}

TEST_F(EdgeToEdgeLayoutTest, AScaledPanelsFirstLayoutPutsItsItemsAtTheirPlaces)
{
    // The print scale makes the new panel's items first: their origins must not stay in front.
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_ScaleMode = 2;
    record.m_MaxItemCount = 2;
    RProject& project = MakeProject(record);
    RPanel& panel = *project.GetPanel(0);
    // This panel is built apart from the project's own one, so that its first Layout call can be
    // watched. Origins left over from construction would push the count above 2 or show up at
    // index 0 instead of (1440, 720).
    RPanel fresh(0, &Printer(), &project, &m_Document, 0);
    fresh.Layout(&Printer(), RIntRect(1440, 720, 1440 + 5760, 720 + 7200), project.GetPaperRect());
    ASSERT_EQ(fresh.GetItemOrigins().Count(), 2);
    EXPECT_EQ(fresh.GetItemOrigins()[0], RIntPoint(1440, 720));
    EXPECT_EQ(panel.GetItemOrigins().Count(), 2);
}

TEST_F(LayoutTest, ASplitSheetFollowsThePrintableAreasShapeInsetByTheWidestMargin)
{
    const struct
    {
        // Each half of the sheet gets the widest margin on its own. Upright, the second half
        // starts at 15840 / 2 = 7920, and 7920 + 720 = 8640. Sideways, the halves lie next to each
        // other, and 7920 + 540 = 8460.
        std::int32_t orientation;
        RIntPoint first;
        RIntPoint second;
    } cases[] = {
        // Tall area (720, 540, 11520, 15300): higher than wide, widest margin 720.
        {0, {720, 720}, {720, 8640}},
        // Wide area (540, 360, 15300, 11880): wider than high, widest margin 540.
        {1, {540, 540}, {8460, 540}},
    };
    for (const auto& c : cases)
    {
        RProjInfo record = MakeRecord(3.0f, 4.0f);
        record.m_ItemMode = RPanel::kSplitSheet;
        record.m_MaxItemCount = 2;
        RPanel& panel = *MakeProject(record, c.orientation).GetPanel(0);
        ASSERT_EQ(panel.GetItemOrigins().Count(), 2) << c.orientation;
        EXPECT_EQ(panel.GetItemOrigins()[0], c.first) << c.orientation;
        EXPECT_EQ(panel.GetItemOrigins()[1], c.second) << c.orientation;
        EXPECT_EQ(panel.GetItemInfos().Count(), 2);
    }
}

TEST_F(LayoutTest, ALabelInAWiderCellIsCentredInIt)
{
    RProjInfo record = MakeLabelRecord(3, 10, 2.5f, 1.0f);
    // The cell is 2.7 inches or 3888 units wide and the label 3600, which leaves (3888 - 3600) / 2
    // = 144 on each side. The margins put the first cell at (432, 720).
    record.m_Layout.m_CardSize = {2.7f, 1.0f};
    record.m_Layout.m_Pitch = {2.7f, 1.0f};
    record.m_Layout.m_Margins = {0.3f, 0.5f};
    RPanel& panel = *MakeProject(record).GetPanel(0);
    ASSERT_EQ(panel.GetItemInfos().Count(), 30);
    EXPECT_EQ(panel.GetItemInfos()[0].m_Rect, RIntRect(432 + 144, 720, 432 + 144 + 3600, 720 + 1440));
    EXPECT_EQ(panel.GetItemInfos()[1].m_Rect.left, 432 + 144 + 3888);
    // Cells are numbered along the rows: with 3 in a row, index 29 is in row 29 / 3 = 9.
    EXPECT_EQ(panel.GetItemInfos()[29].m_Rect.top, 720 + 9 * 1440);
}

TEST_F(LayoutTest, ALabelGridNeverWritesMoreCellsThanThePanelHolds)
{
    RProjInfo record = MakeLabelRecord(3, 10, 2.5f, 1.0f);
    // The grid has room for 3 x 10 = 30 cells, but the item count of 4 is the limit for both
    // lists.
    record.m_MaxItemCount = 4;
    record.m_Category = 0;
    RPanel& panel = *MakeProject(record).GetPanel(0);
    EXPECT_EQ(panel.GetItemInfos().Count(), 4);
    EXPECT_EQ(panel.GetItemOrigins().Count(), 4);
}

TEST_F(EdgeToEdgeLayoutTest, TilesCountWholeCellsOnly)
{
    // The sheet comes from the record: 7200 units wide, room for 2.5 tiles of 2 inches.
    RProjInfo record = MakeRecord(2.0f, 1.0f);
    record.m_Flags = RProjInfo::kOwnSheetFlag;
    record.m_ItemMode = RPanel::kTiles;
    record.m_Layout.m_Margins = {3.0f, 0.0f};
    RPanel& panel = *MakeProject(record).GetPanel(0);
    // 7200 / 2880 = 2.5, and the half tile is dropped instead of being printed cut off.
    ASSERT_EQ(panel.GetItemInfos().Count(), 2);
    EXPECT_EQ(panel.GetItemOrigins()[1], RIntPoint(2880, 0));
}

TEST_F(LayoutTest, ALayoutWithoutRectanglesShowsThePanelAtItsSizeAndPrintsNothing)
{
    RProjInfo split = MakeRecord(3.0f, 2.0f);
    split.m_ItemMode = RPanel::kSplitSheet;
    split.m_MaxItemCount = 5;
    // Tiles of zero size give the layout nothing to divide the sheet by, so they must end in the
    // same fallback as an unknown mode.
    RProjInfo tiles = MakeRecord(0.0f, 0.0f);
    tiles.m_ItemMode = RPanel::kTiles;
    RProjInfo unknown = MakeRecord(3.0f, 2.0f);
    unknown.m_ItemMode = 7;
    for (const RProjInfo& record : {split, tiles, unknown})
    {
        RPanel& panel = *MakeProject(record).GetPanel(0);
        EXPECT_EQ(panel.GetFrameRect(), panel.GetSize(true)) << record.m_ItemMode;
        EXPECT_EQ(panel.GetThirdRect(), panel.GetSize(true)) << record.m_ItemMode;
        // One item remains so that the panel can still be shown, but it is inactive and therefore
        // adds nothing to the print count.
        ASSERT_EQ(panel.GetItemInfos().Count(), 1) << record.m_ItemMode;
        EXPECT_FALSE(panel.GetItemInfos()[0].IsActive()) << record.m_ItemMode;
        EXPECT_EQ(panel.GetPrintItemCount(), 0) << record.m_ItemMode;
    }
}

TEST_F(LayoutTest, ALabelThePrinterCannotReachWellEnoughIsExcluded)
{
    // A 2 inch high label reaching above the printable top (540): what the
    // printer misses is taken off twice, leaving 1 - 2 * cut / 2880 of it.
    const struct
    {
        // The parts left are 0.85 for 216, about 0.885 for 165 and about 0.895 for 151, so the
        // limit lies between the last two.
        LONG cut;
        bool excluded;
    } cases[] = {{216, true}, {165, true}, {151, false}, {0, false}};
    for (const auto& c : cases)
    {
        RProjInfo record = MakeLabelRecord(1, 1, 2.0f, 2.0f);
        record.m_ScaleMode = 1;
        record.m_Layout.m_Margins = {1.0f, static_cast<float>(540 - c.cut) / 1440.0f};
        RPanel& panel = *MakeProject(record).GetPanel(0);
        ASSERT_EQ(panel.GetItemInfos().Count(), 1);
        EXPECT_EQ(panel.GetItemInfos()[0].IsExcluded(), c.excluded) << c.cut;
        EXPECT_EQ(panel.GetFlagA(), c.excluded ? 1 : 0) << c.cut;
    }
}

TEST_F(LayoutTest, TheAspectShrinksTheCommonPrintablePart)
{
    RProjInfo record = MakeRecord(3.0f, 2.0f);
    record.m_ScaleMode = 2;
    RPanel& panel = *MakeProject(record).GetPanel(0);
    // The largest part with an aspect of 1.5 inside 6 x 3 inches is 4.5 x 3, so the 3 x 2 inch
    // panel is scaled by 1.5 both ways.
    const RIntRect part(0, 0, 6 * 1440, 3 * 1440);
    RIntRectList rects;
    rects.Append(part);
    panel.ComputePrintScale(1.5f, part, part, rects);
    EXPECT_NEAR(panel.GetScale().x * 3.0f, 4.5f, 1e-4f);
    EXPECT_NEAR(panel.GetScale().y * 2.0f, 3.0f, 1e-4f);
}

TEST_F(LayoutTest, AZeroSizedPanelScalesByOne)
{
    RProjInfo record = MakeRecord(0.0f, 0.0f);
    record.m_ScaleMode = 2;
    RPanel& panel = *MakeProject(record).GetPanel(0);
    // A scale is a printed size divided by the panel's size, so a size of zero needs a fixed
    // answer.
    EXPECT_EQ(panel.GetScale(), (YFloatPair{1.0f, 1.0f}));
}

TEST_F(EdgeToEdgeLayoutTest, ATurnedPanelPrintsWithItsFootprintTurned)
{
    RProjInfo record = MakeRecord(4.0f, 6.0f);
    record.m_ProjectType = 20;
    record.m_Category = 10;
    record.m_Flags = 0x100;
    record.m_PanelCount = 2;
    record.m_Panel1Size = {4.0f, 6.0f};
    RFillingProject& project = MakeProject(record);
    RFillingPanel& panel = project.Panel(1);
    ASSERT_TRUE(panel.IsTurned());
    const RIntPoint origin = panel.GetItemOrigins()[0];
    ROffscreenDrawingSurface surface;
    // The last argument, true, leaves the footprint whole. Its sides are swapped: the 4 x 6 inch
    // panel covers 6 x 4 inches from its origin.
    panel.GetDeviceTransform(surface, R2dTransform(), &Printer(), project.GetPaperRect(), 0, 0, true);
    ASSERT_EQ(panel.m_Calls.size(), 1u);
    EXPECT_EQ(panel.m_Calls[0].rect, RIntRect(origin.x, origin.y, origin.x + 6 * 1440, origin.y + 4 * 1440));

    // Clipped, the footprint stays on the sheet's printable part.
    panel.GetDeviceTransform(surface, R2dTransform(), &Printer(), RIntRect(0, 0, origin.x + 1000, 1000), 0, 0,
                             false);
    EXPECT_EQ(panel.m_Calls[1].rect, RIntRect(origin.x, origin.y, origin.x + 1000, 1000));
}

} // namespace
