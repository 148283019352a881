/*
 * Checks how post card projects choose their orientation, split the sheet between their sides and
 * draw cut marks. Types 20 and 81 are single cards printed four to a sheet, types 76 and 82 are
 * two-panel cards printed two to a sheet, and 81 and 82 are for A4. Record() builds the geometry
 * for a type, and Card() makes and initializes a project from it, which the fixture keeps alive.
 * Drawing goes to surfaces that only record, so lines and frames can be compared by coordinates.
 */
#include "projects/RPostCardProject.h"

#include "printing/RPrintPrefs.h"
#include "tests/projects/ProjectFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Stores each line as a pair of points. LineTo starts from the last MoveTo point and leaves that
// point where it is.
class RLineSurface : public RRecordingSurface
{
public:
    using RRecordingSurface::RRecordingSurface;
    void MoveTo(const RIntPoint& point) override { m_From = point; }
    void LineTo(const RIntPoint& point) override { m_Lines.push_back({m_From, point}); }
    RIntPoint m_From;
    std::vector<std::pair<RIntPoint, RIntPoint>> m_Lines;
};

class PostCardTest : public ProjectTest
{
protected:
    using ProjectTest::ProjectTest;

    // The shipped post card records' geometry.
    static RProjInfo Record(EProjType type)
    {
        const bool twoPanel = type == 76 || type == 82;
        const bool a4 = type == 81 || type == 82;
        RProjInfo record = twoPanel ? (a4 ? MakeRecord(5.827f, 4.134f) : MakeRecord(6.0f, 4.0f))
                                    : (a4 ? MakeRecord(4.135f, 5.845f) : MakeRecord(4.25f, 5.5f));
        record.m_Category = 10;
        record.m_ProjectType = type;
        record.m_PanelCount = 2;
        record.m_Panel1Size = record.m_Panel2Size = record.m_Layout.m_PanelSize;
        record.m_ScaleMode = 2;
        if (twoPanel)
        {
            // Replaces the flags from MakeRecord, whereas the single cards below only add one to
            // them.
            record.m_Flags = 0x8 | 0x100;
            record.m_PanelsPerSide = 2;
            record.m_MaxItemCount = 2;
            record.m_Layout.m_CardSize = record.m_Layout.m_PanelSize;
            // The cards are stacked without a gap. On Letter the first starts at 1.5 in and the
            // second at 1.5 + 4 = 5.5 in, ending at 9.5 in with 1.5 in left below.
            record.m_Layout.m_Pitch = {0.0f, record.m_Layout.m_PanelSize.y};
            record.m_Layout.m_Margins = a4 ? YFloatPair{1.22f, 1.713f} : YFloatPair{1.25f, 1.5f};
        }
        else
        {
            record.m_Flags |= 0x1; // both sides of one sheet
            record.m_ItemMode = RPanel::kSplitSheet;
            record.m_MaxItemCount = 4;
            // Only the A4 single card gets margins of its own; the Letter one keeps those from
            // MakeRecord.
            if (a4)
                record.m_Layout.m_Margins = {0.3f, 0.3f};
        }
        return record;
    }

    // With keep false the project may change the orientation asked for, as it does for new
    // two-panel cards. The returned reference stays valid after the move, because moving a
    // unique_ptr does not move the project.
    RPostCardProject& Card(EProjType type, std::int32_t orientation, std::int32_t paper = 0, bool keep = true)
    {
        auto project = std::make_unique<RPostCardProject>(
            &m_Document, RProjectParams(type, orientation, paper, Record(type)), keep);
        RPostCardProject& made = *project;
        made.Initialize(&Printer(), 0, false);
        m_Projects.push_back(std::move(project));
        return made;
    }
};

// Type 20 keeps either orientation even when new. Type 76 asked for 1 comes out as 0 when new, and
// stays 1 only when keep is true.
TEST_F(PostCardTest, SingleCardsKeepTheirOrientationAndTwoPanelCardsTurnWhenNew)
{
    EXPECT_EQ(Card(20, 0, 0, false).GetOrientation(), 0);
    EXPECT_EQ(Card(20, 1, 0, false).GetOrientation(), 1);
    EXPECT_EQ(Card(76, 1, 0, false).GetOrientation(), 0);
    EXPECT_EQ(Card(76, 1, 0, true).GetOrientation(), 1);
}

TEST_F(PostCardTest, AWideTwoPanelCardTurnsItsAddressSideAfterEveryRecord)
{
    RPostCardProject& card = Card(76, 1);
    ASSERT_NE(card.GetProjInfo().m_Flags & 0x100, 0u);
    EXPECT_FLOAT_EQ(card.GetProjInfo().m_PanelAngles[1], 90.0f);
    RProjInfo record = Record(76);
    // The new record asks for 0 degrees, so the 90 found afterwards must have been set again by
    // ApplyProjectInfo.
    record.m_PanelAngles[1] = 0.0f;
    card.ApplyProjectInfo(record);
    EXPECT_FLOAT_EQ(card.GetProjInfo().m_PanelAngles[1], 90.0f);
}

// Both sides have two items, but side 0 uses only item 0 and side 1 only item 1. The halves lie
// one below the other in orientation 0 and next to each other in orientation 1.
TEST_F(PostCardTest, EachSideOfATwoPanelCardKeepsToItsOwnHalfOfTheSheet)
{
    for (const std::int32_t orientation : {0, 1})
    {
        SCOPED_TRACE(orientation);
        RPostCardProject& card = Card(76, orientation);
        const RIntRect first = card.GetPanel(0)->GetItemRect(0);
        const RIntRect second = card.GetPanel(0)->GetItemRect(1);
        EXPECT_TRUE(orientation == 0 ? second.top >= first.bottom : second.left >= first.right)
            << "the second half lies a card beyond the first";
        for (int side = 0; side < 2; ++side)
        {
            const RIInfoArray& items = card.GetPanel(side)->GetItemInfos();
            ASSERT_EQ(items.Count(), 2);
            for (int i = 0; i < 2; ++i)
            {
                EXPECT_EQ(items[i].IsActive(), i == side) << "side " << side << " item " << i;
                EXPECT_EQ(items[i].IsSelected(), i == side) << "side " << side << " item " << i;
            }
        }
    }
}

TEST_F(PostCardTest, CutMarksAreACentreCrossForSingleCardsAndAGridForTwoPanelCards)
{
    RPostCardProject& single = Card(20, 0);
    RLineSurface none;
    single.RenderCutMarks(none, R2dTransform(), &Printer(), 0);
    EXPECT_TRUE(none.m_Lines.empty()) << "cut marks are off";

    // The same project is drawn again, so the setting has to be read at the time of drawing.
    single.GetPrintPrefs()->m_bCutMarks = 1;
    RLineSurface cross;
    single.RenderCutMarks(cross, R2dTransform(), &Printer(), 0);
    // The tall Letter printable area (720, 540, 11520, 15300) has its centre at (6120, 7920).
    ASSERT_EQ(cross.m_Lines.size(), 2u);
    // Each arm reaches 90 units, 1/16 in, to both sides of the centre: 6120 - 90 = 6030 and 6120 +
    // 90 = 6210.
    EXPECT_EQ(cross.m_Lines[0], std::make_pair(RIntPoint(6030, 7920), RIntPoint(6210, 7920)));
    EXPECT_EQ(cross.m_Lines[1], std::make_pair(RIntPoint(6120, 7830), RIntPoint(6120, 8010)));

    RPostCardProject& folded = Card(76, 0);
    folded.GetPrintPrefs()->m_bCutMarks = 1;
    RLineSurface grid;
    folded.RenderCutMarks(grid, R2dTransform(), &Printer(), 0);
    RLineSurface expected;
    // One column by two rows, the way the two cards are stacked on the tall sheet.
    folded.DrawCutMarks(expected, R2dTransform(), &Printer(), RIntSize(1, 2));
    // Two empty lists would also be equal, so make sure something was drawn.
    EXPECT_FALSE(grid.m_Framed.empty());
    EXPECT_EQ(grid.m_Framed, expected.m_Framed);
}

// The cells run row by row: 0 above left of the centre, 1 above right, 2 below left and 3 below
// right.
TEST_F(PostCardTest, TheA4CardsFourCellsLieTheirMarginsFromTheSheetsCentre)
{
    RPostCardProject& card = Card(81, 0, RProjectParams::kA4);
    RPanel& panel = *card.GetPanel(0);
    ASSERT_EQ(panel.GetMaxItemCount(), 4);
    RIntRectList cells;
    RIntRect first;
    const RIntRect area = panel.GetPrintableArea(&Printer());
    const RIntRect sheet = panel.GetSheetRect();
    panel.GetSheetLayout(area, cells, first);
    ASSERT_EQ(cells.Count(), 4);
    // GetSheetLayout may change the sheet rectangle while it works, but has to put it back.
    EXPECT_EQ(panel.GetSheetRect(), sheet) << "restored";
    const LONG cx = (sheet.left + sheet.right) / 2;
    const LONG cy = (sheet.top + sheet.bottom) / 2;
    const LONG margin = InchesToLogicalUnits(0.3f);
    // What remains of the first cell's offset without the 0.3 in margin (432 units) is the
    // distance of the inner edges from the centre lines, e across and f down.
    const LONG e = first.left - margin;
    const LONG f = first.top - margin;
    EXPECT_EQ(cells[0].right, cx - e);
    EXPECT_EQ(cells[0].bottom, cy - f);
    EXPECT_EQ(cells[1].left, cx + e);
    EXPECT_EQ(cells[2].top, cy + f);
    EXPECT_EQ(cells[3].left, cx + e);
    EXPECT_EQ(cells[3].top, cy + f);
}

// Printer margins of 300, 400, 500 and 600 (left, top, right, bottom) on every paper.
class A4MarginTest : public PostCardTest
{
protected:
    A4MarginTest() : PostCardTest({300, 400, 12240 - 500, 15840 - 600}, kWideArea) {}
};

// Across, the margins of 300 and 500 become 400 and 600, so the wider one reaches the 600 that is
// the widest of all four. Down the sheet they are 400 and 600 already and stay so.
TEST_F(A4MarginTest, TheWiderMarginOfEachAxisBecomesTheWidestMargin)
{
    RProjInfo record = Record(81);
    // The usual 0.3 in is 432 units, more than the 400 expected at the left and top, so it is set
    // to zero here. Card() offers no way to do that, hence the project made by hand.
    record.m_Layout.m_Margins = {0.0f, 0.0f};
    auto project = std::make_unique<RPostCardProject>(
        &m_Document, RProjectParams(81, 0, RProjectParams::kA4, record), true);
    project->Initialize(&Printer(), 0, false);
    const RIntRect paper = project->GetPaperRect();
    const RIntRect area = project->GetPanel(0)->GetPrintableArea(&Printer());
    EXPECT_EQ(area.left - paper.left, 400);
    EXPECT_EQ(paper.right - area.right, 600);
    EXPECT_EQ(area.top - paper.top, 400);
    EXPECT_EQ(paper.bottom - area.bottom, 600);
    // Comes last because project is null after the move.
    m_Projects.push_back(std::move(project));
}

} // namespace
