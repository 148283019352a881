#include "projects/RLabelProject.h"

#include "printing/RPrintJob.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace
{

using LabelProjectTest = ProjectTest;

// A 3 x 10 sheet of 2.625 x 1 inch labels.
RProjInfo SheetRecord()
{
    RProjInfo record = MakeRecord(2.625f, 1.0f);
    record.m_Category = 6;
    record.m_ProjectType = 44;
    record.m_Layout.m_Columns = 3;
    record.m_Layout.m_Rows = 10;
    record.m_Layout.m_Margins = {0.1875f, 0.5f};
    record.m_Layout.m_Pitch = {2.75f, 1.0f};
    return record;
}

TEST_F(LabelProjectTest, EveryLabelIsAPanelOnItsCellRowByRow)
{
    RLabelProject& project = MakeProject<RLabelProject>(SheetRecord());
    ASSERT_EQ(project.GetPanelCount(), 30);
    for (int i = 0; i < project.GetPanelCount(); ++i)
        EXPECT_NE(dynamic_cast<RLabelPanel*>(project.GetPanel(i)), nullptr) << i;
    const struct
    {
        int panel;
        RIntRect cell;
    } cases[] = {
        {0, {270, 720, 270 + 3780, 720 + 1440}},
        {4, {4230, 2160, 4230 + 3780, 2160 + 1440}},
        {29, {270 + 2 * 3960, 720 + 9 * 1440, 270 + 2 * 3960 + 3780, 720 + 9 * 1440 + 1440}},
    };
    for (const auto& c : cases)
    {
        RPanel& panel = *project.GetPanel(c.panel);
        EXPECT_EQ(panel.GetSheetRect(), c.cell) << c.panel;
        ASSERT_GE(panel.GetItemInfos().Count(), 1);
        EXPECT_EQ(panel.GetItemRect(0).left, c.cell.left) << "the label fills its cell";
        EXPECT_EQ(panel.GetItemRect(0).top, c.cell.top);
    }
}

TEST_F(LabelProjectTest, ABleedGrowsTheContentAroundTheFrameFromTheOrigin)
{
    RProjInfo record = SheetRecord();
    record.m_Bleed = {0.125f, 0.25f};
    RLabelProject& project = MakeProject<RLabelProject>(record);
    RPanel& panel = *project.GetPanel(0);
    const RIntRect content = panel.GetThirdRect();
    EXPECT_EQ(content.left, 0);
    EXPECT_EQ(content.top, 0);
    EXPECT_EQ(content.Width(), 3780 + 2 * 180);
    EXPECT_EQ(content.Height(), 1440 + 2 * 360);
    EXPECT_EQ(panel.GetFrameRect().left, 180);
    EXPECT_EQ(panel.GetFrameRect().top, 360);
}

TEST_F(LabelProjectTest, ASheetPrintsThroughTheLabelJobOnOnePage)
{
    RLabelProject& project = MakeProject<RLabelProject>(SheetRecord());
    RPrintJob* job = project.CreatePrintJob();
    EXPECT_EQ(typeid(*job), typeid(RLabelPrintJob));
    project.DeletePrintJob(job);
    EXPECT_EQ(job, nullptr);

    project.Print(nullptr);
    EXPECT_EQ(m_TestPrinter.PageCount(), 1u);
}

} // namespace
