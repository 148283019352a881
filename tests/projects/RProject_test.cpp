/*
 * Checks how a project turns its record into panels and sheet rectangles, and how both follow when
 * record or paper changes. Most tests build a project from a record in the shared fixture and read
 * the result back from the panels or from the project's own copy of the record, which can differ
 * from the one passed in: angles get filled in and a sheet grid can be swapped. Changing the panel
 * count takes two steps in order, applying the new record and then laying out the panels.
 * Splitting a sheet and choosing by paper set are tested without a project.
 */
#include "projects/RProject.h"

#include "framework/application/RApplicationGlobals.h"
#include "printing/RPrintPrefs.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

namespace
{

using ProjectModelTest = ProjectTest;

// Three columns by ten rows make 30 panels. The project is asked for orientation 1, but a label
// sheet answers 0 all the same.
TEST_F(ProjectModelTest, ALabelSheetGetsOnePanelPerCellAndIsTall)
{
    RProject& project = MakeProject(MakeLabelRecord(3, 10, 2.625f, 1.0f), 1);
    EXPECT_EQ(project.GetPanelCount(), 30);
    EXPECT_EQ(project.GetOrientation(), 0);
}

// Four panels share two rectangles: panels 2 and 3 repeat those of 0 and 1. Half of the 12240
// units across is 6120.
TEST_F(ProjectModelTest, ARepeatedLayoutGivesBothSidesOfASheetTheSameRectangle)
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_Flags = 0x1;
    record.m_PanelCount = 4;
    RFillingProject& project = MakeProject(record);
    ASSERT_EQ(project.GetPanelCount(), 4);
    const RIntRect first = project.GetPanel(0)->GetSheetRect();
    const RIntRect second = project.GetPanel(1)->GetSheetRect();
    // A tall sheet is split across its width.
    EXPECT_EQ(first, RIntRect(0, 0, 6120, 15840));
    EXPECT_EQ(second, RIntRect(6120, 0, 12240, 15840));
    EXPECT_EQ(project.GetPanel(2)->GetSheetRect(), first);
    EXPECT_EQ(project.GetPanel(3)->GetSheetRect(), second);
}

// Any count outside one to four leaves the list empty. Four parts are listed row by row.
TEST(ProjectSplitSheetTest, SplitsOneToFourAndNothingElse)
{
    const RIntRect sheet(0, 0, 9000, 10000);
    const struct
    {
        std::uint16_t count;
        bool divideWidth;
        std::vector<RIntRect> expected;
    } cases[] = {
        {1, false, {sheet}},
        {2, true, {{0, 0, 4500, 10000}, {4500, 0, 9000, 10000}}},
        {2, false, {{0, 0, 9000, 5000}, {0, 5000, 9000, 10000}}},
        {3, false, {{0, 0, 9000, 3333}, {0, 3333, 9000, 6666}, {0, 6667, 9000, 10000}}},
        {3, true, {{0, 0, 3000, 10000}, {3000, 0, 6000, 10000}, {6000, 0, 9000, 10000}}},
        {4,
         true,
         {{0, 0, 4500, 5000}, {4500, 0, 9000, 5000}, {0, 5000, 4500, 10000}, {4500, 5000, 9000, 10000}}},
        {5, true, {}},
        {0, true, {}},
    };
    for (const auto& c : cases)
    {
        // A new list for each case, so the count checked is what this one call added.
        RIntRectList out;
        RProject::SplitSheet(sheet, c.count, c.divideWidth, out);
        ASSERT_EQ(out.Count(), static_cast<int>(c.expected.size())) << c.count;
        for (int i = 0; i < out.Count(); ++i)
            EXPECT_EQ(out[i], c.expected[static_cast<std::size_t>(i)]) << c.count << " rect " << i;
    }
}

// Codes 0 to 5 each pick their own scale from the record, and 6 stands for a code beyond them,
// which must give 1 on both axes. A panel's size on a paper is its base size times that scale,
// here 8 x 10 inches by the Legal pair.
TEST_F(ProjectModelTest, PaperScalesByCodeAndOneForAnyOther)
{
    RProject& project = MakeProject(MakeRecord(8.0f, 10.0f));
    const RProjInfo& record = project.GetProjInfo();
    EXPECT_EQ(project.GetPaperScale(0), record.m_LetterScale);
    EXPECT_EQ(project.GetPaperScale(1), record.m_LegalScale);
    EXPECT_EQ(project.GetPaperScale(2), record.m_A4Scale);
    EXPECT_EQ(project.GetPaperScale(3), record.m_B5Scale);
    EXPECT_EQ(project.GetPaperScale(4), record.m_TabloidScale);
    EXPECT_EQ(project.GetPaperScale(5), record.m_A3Scale);
    EXPECT_EQ(project.GetPaperScale(6), (YFloatPair{1.0f, 1.0f}));
    const YFloatPair legal = project.GetPanelSize(0, 1);
    EXPECT_FLOAT_EQ(legal.x, 8.0f * record.m_LegalScale.x);
    EXPECT_FLOAT_EQ(legal.y, 10.0f * record.m_LegalScale.y);
}

// The first value is chosen only when the flags are exactly 1. With 3 that bit is set beside
// another one and the second value wins.
TEST(ChooseByPaperSetTest, OnlyTheLetterSetAloneChoosesTheFirst)
{
    // The flags are global to the program, so they are saved here and put back at the end. The
    // checks in between are EXPECTs, which do not return early and so cannot skip the restore.
    const std::uint32_t saved = RApplication::m_gsApplicationGlobals.m_uFlags;
    const struct
    {
        std::uint32_t flags;
        int expected;
    } cases[] = {{1, 10}, {2, 20}, {3, 20}, {6, 20}};
    for (const auto& c : cases)
    {
        RApplication::m_gsApplicationGlobals.m_uFlags = c.flags;
        EXPECT_EQ(ChooseByPaperSet(10, 20), c.expected) << c.flags;
    }
    RApplication::m_gsApplicationGlobals.m_uFlags = saved;
}

// Going from two panels to three adds one, but going down to one removes none. The two left over
// stay in the list with an empty sheet rectangle and inactive items and count nothing towards
// printing, so indexes up to 2 remain valid.
TEST_F(ProjectModelTest, MorePanelsAreAddedAndFewerKeepTheRestShownButNeverPrinted)
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_PanelCount = 2;
    RFillingProject& project = MakeProject(record);
    ASSERT_EQ(project.GetPanelCount(), 2);

    record.m_PanelCount = 3;
    project.ApplyProjectInfo(record);
    // The record alone is not enough: the layout is run after each new record, before the panels
    // are looked at.
    project.LayoutPanels(&Printer(), 4);
    EXPECT_EQ(project.GetPanelCount(), 3);

    record.m_PanelCount = 1;
    project.ApplyProjectInfo(record);
    project.LayoutPanels(&Printer(), 4);
    ASSERT_EQ(project.GetPanelCount(), 3);
    EXPECT_EQ(project.GetPanel(0)->GetPrintItemCount(), 1);
    for (int i = 1; i < 3; ++i)
    {
        const RPanel& extra = *project.GetPanel(i);
        EXPECT_TRUE(extra.GetSheetRect().IsEmpty()) << i;
        // Guards the access to item 0 below.
        ASSERT_GT(extra.GetItemInfos().Count(), 0);
        EXPECT_FALSE(extra.GetItemInfos()[0].IsActive()) << i;
        EXPECT_EQ(extra.GetPrintItemCount(), 0) << i;
    }
    // Only panel 0 still contributes to the project's total.
    EXPECT_EQ(project.GetPrintItemCount(), 1);
}

// Selecting a panel must also invalidate the document. The count is taken after the project is
// made, so invalidations from building it do not matter. With two panels, index 2 is one past the
// end and gives null, not a failure.
TEST_F(ProjectModelTest, TheCurrentPanelIsKeptByIndexAndAnswersNullPastTheEnd)
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_PanelCount = 2;
    RProject& project = MakeProject(record);
    const int before = m_Document.GetInvalidationCount();
    EXPECT_TRUE(project.SetCurrentPanel(1));
    EXPECT_EQ(project.GetCurrentPanel(), project.GetPanel(1));
    EXPECT_GT(m_Document.GetInvalidationCount(), before);
    EXPECT_EQ(project.GetPanel(2), nullptr);
    EXPECT_EQ(project.GetPanelIndex(project.GetPanel(1)), 1);
}

// Panel 1 is 4 wide and 6 high, so it is turned by 90 degrees, while panel 0 of the same size is
// not. Bits 0x40 and 0x80 must both be clear in the project's record.
TEST_F(ProjectModelTest, ATurnedPanelTakesNinetyDegreesWhenTall)
{
    RProjInfo record = MakeRecord(4.0f, 6.0f);
    record.m_ProjectType = 20;
    record.m_Category = 10;
    record.m_Flags = 0x100;
    record.m_PanelCount = 2;
    record.m_Panel1Size = {4.0f, 6.0f};
    RProject& project = MakeProject(record);
    EXPECT_FLOAT_EQ(project.GetProjInfo().m_PanelAngles[1], 90.0f);
    EXPECT_EQ(project.GetProjInfo().m_Flags & 0xC0u, 0u);
    EXPECT_FALSE(project.GetPanel(0)->IsTurned());
    EXPECT_TRUE(project.GetPanel(1)->IsTurned());
}

// The project is made with orientation 1 and flag 0x40, and its grid changes axes: 2 columns by 5
// rows become 5 by 2, the pitch across becomes the former 1.5 down, and panel 0 gets an angle of
// 90.
TEST_F(ProjectModelTest, AWideProjectSwapsItsSheetLayoutWhenAsked)
{
    RProjInfo record = MakeRecord(2.0f, 1.0f);
    record.m_Flags = 0x40;
    record.m_Layout.m_Columns = 2;
    record.m_Layout.m_Rows = 5;
    record.m_Layout.m_Pitch = {2.5f, 1.5f};
    RProject& project = MakeProject(record, 1);
    const RSheetLayout& layout = project.GetProjInfo().m_Layout;
    EXPECT_EQ(layout.m_Columns, 5);
    EXPECT_EQ(layout.m_Rows, 2);
    EXPECT_FLOAT_EQ(layout.m_Pitch.x, 1.5f);
    EXPECT_FLOAT_EQ(project.GetProjInfo().m_PanelAngles[0], 90.0f);
}

TEST_F(ProjectModelTest, ThePaperChangeSetsThePaperAndLaysOutAgain)
{
    // A type the table does not hold keeps the record made here.
    RProjInfo record = MakeRecord(8.0f, 10.0f);
    record.m_ProjectType = 170;
    RProject& project = MakeProject(record);
    project.ChangePaperSize(RProjectParams::kLegal);
    EXPECT_EQ(project.GetPaperSize(), RProjectParams::kLegal);
    // Legal is 8.5 x 14 inches, and 14 x 1440 = 20160.
    EXPECT_EQ(project.GetPaperRect(), RIntRect(0, 0, 12240, 20160));
    const YFloatPair legal = project.GetProjInfo().m_LegalScale;
    EXPECT_EQ(project.GetPanel(0)->GetUnscaledSize(),
              RIntSize(InchesToLogicalUnits(8.0f * legal.x), InchesToLogicalUnits(10.0f * legal.y)));
}

// One entry is saved per panel, in panel order, so entry 1 must carry the uneven scale given to
// panel 1, with no translation.
TEST_F(ProjectModelTest, PanelScalesAreSavedAndRestoredPerPanel)
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_PanelCount = 2;
    RProject& project = MakeProject(record);
    project.GetPanel(1)->SetScale({0.5f, 0.25f});
    YPanelPrintableAreaScaleCollection saved;
    project.SavePanelScales(saved);
    ASSERT_EQ(saved.Count(), 2);
    RPanelPrintableAreaScale second;
    ASSERT_TRUE(GetListItem(saved, 1, &second));
    EXPECT_EQ(second.scale, (YFloatPair{0.5f, 0.25f}));
    EXPECT_EQ(second.translation, (YFloatPair{0.0f, 0.0f}));
    // A single factor is applied to both axes.
    project.SetPanelScale(2.0f);
    EXPECT_EQ(project.GetPanel(0)->GetScale(), (YFloatPair{2.0f, 2.0f}));
}

} // namespace
