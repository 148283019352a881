/*
 * Checks how photo projects place, scale, turn and clip the cells of their layouts. The project
 * type selects a layout, and the panel spreads that layout's cells over the printable area. The
 * recording classes stand in at the last step of printing: GetDeviceTransform works as usual, but
 * the transform it hands to RenderComponents is stored for the test to take apart. Types with a
 * free layout or none are compared with an ordinary project made from the same geometry. The last
 * test runs the fixed layouts on Letter and A4 paper.
 */
#include "projects/RPhotoProject.h"

#include "projects/RPhotoLayout.h"
#include "tests/projects/ProjectFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{

class RRecordingPhotoPanel : public RPhotoPanel
{
public:
    using RPhotoPanel::RPhotoPanel;
    // Keeps the transform and draws nothing, so the panel's view needs no components.
    void RenderComponents(RDrawingSurface&, const R2dTransform& transform, const RIntRect&, int) override
    {
        m_Transforms.push_back(transform);
    }
    std::vector<R2dTransform> m_Transforms;
};

class RRecordingPhotoProject : public RPhotoProject
{
public:
    using RPhotoProject::RPhotoProject;
    // The project gets its panels through this call, which puts the recording panel in place of
    // the usual one. The cast in Panel() relies on it.
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override
    {
        return new RRecordingPhotoPanel(index, printer, this, GetDocument(), flag);
    }
    RRecordingPhotoPanel& Panel() { return static_cast<RRecordingPhotoPanel&>(*GetPanel(0)); }
};

RProjInfo PhotoRecord(EProjType type, float width, float height, std::uint16_t items)
{
    RProjInfo record = MakeRecord(width, height);
    record.m_Category = 15;
    record.m_ProjectType = type;
    record.m_MaxItemCount = items;
    return record;
}

// A printable area of 8 x 10.5 in, 0.25 in in from the tall sheet's corner.
class PhotoTest : public ProjectTest
{
protected:
    // The areas for the tall and the wide sheet: 8 in is 11520 units, 10.5 in is 15120, and the
    // wide one exchanges the two.
    PhotoTest() : ProjectTest({360, 360, 360 + 11520, 360 + 15120}, {360, 360, 360 + 15120, 360 + 11520}) {}

    // Prints one cell and returns the horizontal scale of its transform, with the rotation in
    // degrees on request. The rectangle of 20000 units is larger than the sheet, so it cuts
    // nothing off.
    float PrintScale(RRecordingPhotoProject& project, int cell, float* degrees = nullptr)
    {
        RRecordingPhotoPanel& panel = project.Panel();
        // Index 0 below must belong to this call, not to an earlier one on the same panel.
        panel.m_Transforms.clear();
        RRecordingSurface surface(true);
        panel.GetDeviceTransform(surface, R2dTransform(), &Printer(), RIntRect(0, 0, 20000, 20000), cell, 0, true);
        float rotation = 0.0f, xScale = 0.0f, yScale = 0.0f;
        // at() throws if the panel rendered nothing, so a skipped cell fails the test.
        panel.m_Transforms.at(0).Decompose(rotation, xScale, yScale);
        if (degrees != nullptr)
            *degrees = rotation * 180.0f / std::numbers::pi_v<float>;
        return xScale;
    }
};

// The space left on an axis is shared so that neighbours are a full gap apart and the outer cells
// half a gap from the edge. Four rows therefore use four gaps of 810, and the first starts 405
// down. The 6 in cell is alone in its row: (11520 - 8640) / 2 = 1440.
TEST_F(PhotoTest, TheCellsOfALayoutShareTheGapsOfTheirRowsAndColumns)
{
    RRecordingPhotoProject& project = MakeProject<RRecordingPhotoProject>(PhotoRecord(119, 6.0f, 4.0f, 11));
    RPanel& panel = project.Panel();
    ASSERT_EQ(panel.GetItemOrigins().Count(), 11);
    EXPECT_EQ(panel.GetMaxItemCount(), 11);
    // gapRow (15120 - 5760 - 3240 - 2 x 1440) / 4 = 810.
    EXPECT_EQ(panel.GetItemOrigins()[0], RIntPoint(1440 + 360, 405 + 360));
    EXPECT_EQ(panel.GetItemRect(0), RIntRect(1800, 765, 1800 + 8640, 765 + 5760));
    EXPECT_EQ(panel.GetItemOrigins()[1].y, 765 + 5760 + 810);
    EXPECT_EQ(panel.GetItemRect(10).Width(), 2160);

    RRecordingPhotoProject& wide =
        MakeProject<RRecordingPhotoProject>(PhotoRecord(119, 6.0f, 4.0f, 11), 1);
    EXPECT_EQ(wide.Panel().GetItemOrigins()[0], RIntPoint(405 + 360, 1440 + 360)) << "the axes exchanged";
    // On the wide sheet the 6 x 4 in cell stands upright, so its width is 4 in, or 5760.
    EXPECT_EQ(wide.Panel().GetItemRect(0).Width(), 5760);
}

// The three 3.5 x 5 in cells print at full size and cell 2 is turned a quarter. A wallet design is
// 2.25 in wide (3240), so a 1 in cell (1440) prints it at about 0.444.
TEST_F(PhotoTest, EachCellPrintsTheDesignAtItsScaleAndItsGroupsAngle)
{
    RRecordingPhotoProject& three = MakeProject<RRecordingPhotoProject>(PhotoRecord(120, 3.5f, 5.0f, 3));
    float degrees = 0.0f;
    EXPECT_NEAR(PrintScale(three, 2, &degrees), 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(degrees), 90.0f, 0.01f);
    // The panel takes the group's angle only while it prints the cell.
    EXPECT_FLOAT_EQ(three.Panel().GetAngle(), 0.0f) << "restored";

    RRecordingPhotoProject& wallets = MakeProject<RRecordingPhotoProject>(PhotoRecord(118, 2.25f, 3.375f, 18));
    EXPECT_NEAR(PrintScale(wallets, 0), 1.0f, 1e-4f);
    EXPECT_NEAR(PrintScale(wallets, 5), 1440.0f / 3240.0f, 1e-4f);
}

TEST_F(PhotoTest, ScaledCellsAreClippedByThePrintableAreaWhereItLiesOnTheSheet)
{
    RRecordingPhotoProject& wallets = MakeProject<RRecordingPhotoProject>(PhotoRecord(118, 2.25f, 3.375f, 18));
    RPanel& panel = wallets.Panel();
    const RIntRect printable = panel.GetPrintableArea(&Printer());
    for (int cell = 0; cell < panel.GetItemOrigins().Count(); ++cell)
    {
        RRecordingSurface surface(true);
        panel.GetDeviceTransform(surface, R2dTransform(), &Printer(), printable, cell, 0, false);
        // back() on an empty vector is undefined, so stop here if no clip was set.
        ASSERT_FALSE(surface.m_Clips.empty()) << cell;
        const RIntRect clip = surface.m_Clips.back();
        const RIntRect rect = panel.GetItemRect(cell);
        // The wallets of the last column and row end within 2.25 in of the
        // printable area's far edges: all of each cell prints.
        EXPECT_LE(clip.left, rect.left + 1) << cell;
        EXPECT_LE(clip.top, rect.top + 1) << cell;
        EXPECT_GE(clip.right, rect.right - 1) << cell;
        EXPECT_GE(clip.bottom, rect.bottom - 1) << cell;
    }
}

// Cells 0 to 2 belong to group 0 and cells 3 to 17 to group 1. Cell 18 is one past the eighteen
// wallets and gives 3.
TEST_F(PhotoTest, CellsBelongToTheirGroupsInOrder)
{
    const RPhotoLayout& layout = *FindPhotoLayout(118);
    for (const auto& [cell, group] : {std::pair{0, 0}, {2, 0}, {3, 1}, {17, 1}, {18, 3}})
        EXPECT_EQ(GetPhotoLayoutGroup(layout, cell), group) << cell;
    // An unknown type has no layout at all, while 126 has one that is marked free.
    EXPECT_EQ(FindPhotoLayout(200), nullptr);
    EXPECT_TRUE(FindPhotoLayout(126)->IsFree());
}

// Both projects use the same tiled geometry and differ only in category, 15 against 0, so equal
// origins show that the photo panel falls back to the ordinary placement.
TEST_F(PhotoTest, FreeAndUnknownLayoutsLayOutAsAPlainPanel)
{
    for (EProjType type : {126, 200})
    {
        RProjInfo record = PhotoRecord(type, 2.5f, 3.5f, 6);
        record.m_ItemMode = RPanel::kTiles;
        record.m_Layout.m_Pitch = {0.25f, 0.25f};
        RPanel& photo = *MakeProject<RRecordingPhotoProject>(record).GetPanel(0);
        record.m_Category = 0;
        RPanel& plain = *MakeProject(record).GetPanel(0);
        ASSERT_EQ(photo.GetItemOrigins().Count(), plain.GetItemOrigins().Count()) << type;
        for (int i = 0; i < photo.GetItemOrigins().Count(); ++i)
            EXPECT_EQ(photo.GetItemOrigins()[i], plain.GetItemOrigins()[i]) << type;
    }
}

class ShippedPhotoTest : public ProjectTest
{
};

// Uses the fixture's default printable areas. A cell fits when its intersection with the area is
// the cell itself.
TEST_F(ShippedPhotoTest, EveryFixedCellFitsThePrintableAreaOfLetterAndA4)
{
    for (std::int32_t paper : {RProjectParams::kLetter, RProjectParams::kA4})
    {
        const struct
        {
            EProjType type;
            float width;
            float height;
            std::uint16_t items;
        } shipped[] = {{118, 2.25f, 3.375f, 18}, {119, 6, 4, 11}, {120, 3.5f, 5, 3}, {121, 6, 4, 5}, {122, 7, 5, 2}};
        for (const auto& [type, width, height, items] : shipped)
        {
            const RProjInfo record = PhotoRecord(type, width, height, items);
            RPanel& panel = *MakeProject<RPhotoProject>(record, 0, paper).GetPanel(0);
            const RIntRect area = panel.GetPrintableArea(&Printer());
            // Without cells the loop below would pass without checking a thing.
            ASSERT_GT(panel.GetItemOrigins().Count(), 0) << type;
            for (int i = 0; i < panel.GetItemOrigins().Count(); ++i)
            {
                RIntRect cell = panel.GetItemRect(i);
                RIntRect inside;
                inside.Intersect(cell, area);
                EXPECT_EQ(inside, cell) << type << " cell " << i << " on paper " << paper;
            }
        }
    }
}

} // namespace
