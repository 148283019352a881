// Business cards, trifold brochures and note pads.
#include "printing/RPrintPrefs.h"
#include "projects/RBusinessCardProject.h"
#include "projects/RNotepadProject.h"
#include "projects/RTrifoldBrochureProject.h"
#include "tests/projects/ProjectFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using RLineSurface = RRecordingSurface;

// Builds each project from a record filled in by hand, so the expected rectangles can be worked
// out from the sizes in Record. Those sizes are in inches, while the rectangles are in 1440ths of
// an inch.
class SheetProjectTest : public ProjectTest
{
protected:
    // The shipped records' geometry.
    static RProjInfo Record(EProjType type)
    {
        switch (type)
        {
        case 22:
        case 83:
        {
            // Both card types share the ten-card grid and differ only in type, category, card size
            // and margins.
            const bool a4 = type == 83;
            RProjInfo record = a4 ? MakeRecord(3.543f, 2.047f) : MakeRecord(3.5f, 2.0f);
            record.m_Category = a4 ? 8 : 7;
            record.m_ProjectType = type;
            record.m_ItemMode = RPanel::kLabelGrid;
            record.m_MaxItemCount = 10;
            // Two columns by five rows must agree with the item count of 10 above.
            record.m_Layout.m_Columns = 2;
            record.m_Layout.m_Rows = 5;
            // The pitch equals the card size, so neighbouring cards touch without a gap. The panel
            // size was set by MakeRecord and has to be there before it is copied.
            record.m_Layout.m_Pitch = record.m_Layout.m_CardSize = record.m_Layout.m_PanelSize;
            record.m_Layout.m_Margins = a4 ? YFloatPair{0.591f, 0.728f} : YFloatPair{0.75f, 0.5f};
            return record;
        }
        case 28:
        {
            RProjInfo record = MakeRecord(8.5f, 3.667f);
            record.m_Category = 12;
            record.m_ProjectType = 28;
            record.m_PanelCount = 3;
            record.m_PanelsPerSide = 3;
            // All panels get the same size, so any difference between the thirds comes from the
            // layout and not from the record.
            record.m_Panel1Size = record.m_Panel2Size = record.m_Layout.m_PanelSize;
            record.m_ScaleMode = 2;
            return record;
        }
        // Any type not listed above gets the record of type 19.
        default:
        {
            RProjInfo record = MakeRecord(8.5f, 5.5f);
            record.m_Category = 9;
            record.m_ProjectType = 19;
            record.m_ItemMode = RPanel::kSplitSheet;
            record.m_MaxItemCount = 2;
            record.m_ScaleMode = 2;
            return record;
        }
        }
    }

    // Initialize runs before the project is handed out, so tests can read its layout at once. The
    // reference stays valid after the move, because only the owning pointer moves and not the
    // project; m_Projects owns it from then on.
    template <class TProject>
    TProject& Make(EProjType type, std::int32_t orientation, std::int32_t paper = 0)
    {
        auto project = std::make_unique<TProject>(&m_Document,
                                                  RProjectParams(type, orientation, paper, Record(type)), true);
        TProject& made = *project;
        made.Initialize(&Printer(), 0, false);
        m_Projects.push_back(std::move(project));
        return made;
    }
};

TEST_F(SheetProjectTest, TenBusinessCardsLieOnTheirGridFromTheMargin)
{
    RBusinessCardProject& cards = Make<RBusinessCardProject>(22, 0);
    RPanel& panel = *cards.GetPanel(0);
    ASSERT_NE(dynamic_cast<RBusinessCardPanel*>(&panel), nullptr);
    ASSERT_EQ(panel.GetItemOrigins().Count(), 10);
    // The margins 0.75 and 0.5 inch give 1080 and 720; the card of 3.5 by 2 inches gives 5040 by
    // 2880.
    EXPECT_EQ(panel.GetItemRect(0), RIntRect(1080, 720, 1080 + 5040, 720 + 2880));
    // Item 9 is column 1 of row 4, as 9 = 4 * 2 + 1, so it starts one card across and four cards
    // down.
    EXPECT_EQ(panel.GetItemRect(9), RIntRect(1080 + 5040, 720 + 4 * 2880, 1080 + 2 * 5040, 720 + 5 * 2880));

    RBusinessCardProject& a4 = Make<RBusinessCardProject>(83, 0, RProjectParams::kA4);
    EXPECT_EQ(a4.GetPanel(0)->GetItemOrigins().Count(), 10);
    EXPECT_EQ(a4.GetPaperSize(), RProjectParams::kA4);
}

TEST_F(SheetProjectTest, TallCardsOnTheWideSheetLieFiveAcrossAndTwoDownInsideThePaper)
{
    // A new card from the menu is turned: tall cards on the wide Letter sheet.
    RBusinessCardProject& cards = Make<RBusinessCardProject>(22, 1);
    RPanel& panel = *cards.GetPanel(0);
    ASSERT_EQ(panel.GetItemOrigins().Count(), 10);
    const RIntRect paper = cards.GetPaperRect();
    ASSERT_GT(paper.Width(), paper.Height());
    // Turning the sheet swaps the margins as well as the card's sides. Five cards across end at
    // 720 + 5 * 2880 = 15120, within the 15840 of an 11 inch side; two down end at 11160, within
    // 12240.
    EXPECT_EQ(panel.GetItemRect(0), RIntRect(720, 1080, 720 + 2880, 1080 + 5040));
    EXPECT_EQ(panel.GetItemRect(4).left, 720 + 4 * 2880) << "five across";
    EXPECT_EQ(panel.GetItemRect(5), RIntRect(720, 1080 + 5040, 720 + 2880, 1080 + 2 * 5040)) << "two down";
    for (int i = 0; i < 10; ++i)
    {
        RIntRect inside;
        // The intersection equals the card's own rectangle only if no part of the card lies off
        // the paper.
        inside.Intersect(panel.GetItemRect(i), paper);
        EXPECT_EQ(inside, panel.GetItemRect(i)) << i;
    }
}

TEST_F(SheetProjectTest, BusinessCardCutMarksFollowTheGridOfTheOrientation)
{
    for (std::int32_t orientation : {0, 1})
    {
        RBusinessCardProject& cards = Make<RBusinessCardProject>(22, orientation);
        // The preference has not been set yet, so this first pass must frame nothing.
        RLineSurface off;
        cards.RenderCutMarks(off, R2dTransform(), &Printer(), 0);
        EXPECT_TRUE(off.m_Framed.empty());
        cards.GetPrintPrefs()->m_bCutMarks = 1;
        RLineSurface marks;
        cards.RenderCutMarks(marks, R2dTransform(), &Printer(), 0);
        // Draws the marks directly with the grid stated as columns by rows, to serve as the
        // pattern for what RenderCutMarks should choose from the orientation.
        RLineSurface expected;
        cards.DrawCutMarks(expected, R2dTransform(), &Printer(),
                           orientation == 0 ? RIntSize(2, 5) : RIntSize(5, 2));
        // Two empty lists would also compare equal, so the marks must first be shown to exist.
        EXPECT_FALSE(marks.m_Framed.empty()) << orientation;
        EXPECT_EQ(marks.m_Framed, expected.m_Framed) << orientation;
    }
}

TEST_F(SheetProjectTest, ATallTrifoldGivesTheMiddleThirdToItsLastPanel)
{
    RTrifoldBrochureProject& brochure = Make<RTrifoldBrochureProject>(28, 0);
    ASSERT_EQ(brochure.GetPanelCount(), 3);
    // The 11 inch height is 15840 units, so a third is 5280. The tops are then 0, 10560 and 5280:
    // panel 1 takes the bottom third and panel 2 the middle one.
    const LONG third = 15840 / 3;
    const LONG tops[] = {0, 2 * third, third};
    for (int i = 0; i < 3; ++i)
    {
        RPanel& panel = *brochure.GetPanel(i);
        // The sheet rectangle starts no higher than 540, which matters only for panel 0: its third
        // starts at 0, while 5280 and 10560 already lie below that limit. The third itself keeps
        // its full height.
        EXPECT_EQ(panel.GetSheetRect().top, std::max<LONG>(tops[i], 540)) << i;
        EXPECT_EQ(panel.GetThirdRect().Height(), third) << i;
        EXPECT_EQ(panel.GetThirdRect().Width(), 12240) << i;
    }
}

TEST_F(SheetProjectTest, TheBleedIsTakenOffTheFoldSideOfTheOuterPanels)
{
    RProjInfo record = Record(28);
    // A bleed of 0.125 inch is 180 units. The second project has the same record without it, so
    // each difference below is due to the bleed alone.
    record.m_Bleed = {0.0f, 0.125f};
    auto project = std::make_unique<RTrifoldBrochureProject>(&m_Document, RProjectParams(28, 0, 0, record), true);
    project->Initialize(&Printer(), 0, false);
    RProjInfo plain = Record(28);
    auto without = std::make_unique<RTrifoldBrochureProject>(&m_Document, RProjectParams(28, 0, 0, plain), true);
    without->Initialize(&Printer(), 0, false);
    const RIntRect first = project->GetPanel(0)->GetSheetRect();
    const RIntRect last = project->GetPanel(1)->GetSheetRect();
    const RIntRect middle = project->GetPanel(2)->GetSheetRect();
    EXPECT_EQ(first.top, without->GetPanel(0)->GetSheetRect().top);
    // Panel 0 is the top third and gives up 180 units at its bottom edge, where it meets the
    // middle. Panel 1 is the bottom third and gives them up at its top. The middle panel keeps
    // both edges.
    EXPECT_EQ(first.bottom, without->GetPanel(0)->GetSheetRect().bottom - 180);
    EXPECT_EQ(last.top, without->GetPanel(1)->GetSheetRect().top + 180);
    EXPECT_EQ(last.bottom, without->GetPanel(1)->GetSheetRect().bottom);
    EXPECT_EQ(middle.top, without->GetPanel(2)->GetSheetRect().top);
    EXPECT_EQ(middle.bottom, without->GetPanel(2)->GetSheetRect().bottom);
    // The third grows by 180 units at both ends, from 5280 to 5640, although the sheet rectangle
    // of the same panel shrinks.
    EXPECT_EQ(project->GetPanel(0)->GetThirdRect().Height(), 15840 / 3 + 2 * 180) << "the bleed around the third";
    m_Projects.push_back(std::move(project));
    m_Projects.push_back(std::move(without));
}

TEST_F(SheetProjectTest, ANarrowFirstItemNarrowsEveryThirdInTheSecondPass)
{
    RProjInfo record = Record(28);
    // Six inches are 8640 units, against 12240 for the full 8.5 inch width.
    record.m_Layout.m_PanelSize = {6.0f, 3.667f};
    auto project = std::make_unique<RTrifoldBrochureProject>(&m_Document, RProjectParams(28, 0, 0, record), true);
    project->Initialize(&Printer(), 0, false);
    const RIntRect narrow = project->GetPanel(0)->GetItemRect(0);
    // Makes sure the first item really came out narrower than 10800 units; otherwise the bounds
    // checked in the loop would show little about narrowing.
    ASSERT_LT(narrow.Width(), 11520 - 720);
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_GE(project->GetPanel(i)->GetSheetRect().left, narrow.left) << i;
        EXPECT_LE(project->GetPanel(i)->GetSheetRect().right, narrow.right) << i;
    }
    m_Projects.push_back(std::move(project));
}

TEST_F(SheetProjectTest, ANotePadPrintsWholeOnOneSheet)
{
    // Built without Make, which would pass a third constructor argument.
    auto project = std::make_unique<RNotepadProject>(&m_Document, RProjectParams(19, 1, 0, Record(19)));
    project->Initialize(&Printer(), 0, false);
    project->Print(nullptr);
    // The record allows two items on the sheet, yet both must come out on a single page.
    EXPECT_EQ(m_TestPrinter.PageCount(), 1u);
    m_Projects.push_back(std::move(project));
}

} // namespace
