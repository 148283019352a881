/*
 * Exercises sheets of labels from the project record to the printed page. A record gives the grid,
 * margins, pitch and label size in inches; making the project turns each grid cell into a panel
 * whose rectangles use 1440 units to the inch. The tests read back those cells, the items in them,
 * their overlays and the draws the test printer recorded. Two tests store a user preference first
 * and check how a sheet reads it. Where a record is applied to an existing project, a layout
 * follows before the result is checked.
 */
#include "projects/RLabelProject.h"

#include "framework_templates/UnitConversion.h"
#include "printing/RPrintJob.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/config/ProgramConfigurations.h"
#include "projects/RRoundLabelProject.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"
#include "tests/projects/ProjectFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <typeinfo>
#include <vector>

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
    // In units, the first label starts at (270, 720). Columns lie 3960 apart, which leaves a gap
    // of 180 between labels 3780 wide; rows touch, as pitch and height are both 1440.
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
    // Labels are numbered along a row first, so panel i sits in column i % 3 and row i / 3. Panel
    // 4 is in column 1 of row 1, at 270 + 3960 = 4230 and 720 + 1440 = 2160.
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
        // The checks below read item 0, so a panel without items has to stop the test here.
        ASSERT_GE(panel.GetItemInfos().Count(), 1);
        EXPECT_EQ(panel.GetItemRect(0).left, c.cell.left) << "the label fills its cell";
        EXPECT_EQ(panel.GetItemRect(0).top, c.cell.top);
    }
}

// Another copy of the program writing its settings holds the store's lock;
// making a sheet only reads them, so it neither waits for the lock nor
// rewrites the file, and every label still sees the stored preference.
TEST_F(LabelProjectTest, MakingASheetReadsTheSettingsWithoutTheStoresWriteLock)
{
    const CScratchFolder scratch;
    // Writes the settings file that is measured next, so it has to come before both the stat and
    // the lock.
    ASSERT_TRUE(RCorvaneUserPreferences().SetLongValue(RCorvaneUserPreferences::kHiResPhoto, 1));
    const std::string file = scratch.Root() + "registry";
    struct stat before
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const int folder = ::open(scratch.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // A flock lock belongs to the open file description, so it also shuts out a lock taken through
    // another open in the same process. That is why the test can play the other program itself.
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    // The sheet is made on a second thread so that waiting for the lock shows as a timeout and not
    // as a hung test.
    auto made = std::async(std::launch::async, [this] { return &MakeProject<RLabelProject>(SheetRecord()); });
    // The lock is released right after this wait, whatever its outcome, and before get() is
    // called. A thread stuck on the lock can then finish, and get() does not block for good.
    const bool finished = made.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    ::flock(folder, LOCK_UN);
    ::close(folder);
    RLabelProject& project = *made.get();
    EXPECT_TRUE(finished) << "making the sheet waited for the store's write lock";
    ASSERT_EQ(project.GetPanelCount(), 30);
    for (int i = 0; i < project.GetPanelCount(); ++i)
        EXPECT_EQ(project.GetPanel(i)->GetPanelView()->GetHiResPhoto(), 1) << i;
    struct stat after
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A file replaced by a rename gets another inode, while one written in place keeps its inode
    // but gets a new modification time, so both are compared.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the settings file was rewritten";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

// A sheet whose preferences change once its first label is made.
class RPreferenceChangingSheet : public RLabelProject
{
public:
    using RLabelProject::RLabelProject;

    // Lets the base class finish label 0 and then stores the opposite value, while the other
    // labels are still to be made. A sheet that read the store again for each label would give
    // those labels 0.
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override
    {
        RPanel* panel = RLabelProject::CreatePanel(index, printer, flag);
        if (index == 0)
        {
            EXPECT_TRUE(RCorvaneUserPreferences().SetLongValue(RCorvaneUserPreferences::kHiResPhoto, 0));
        }
        return panel;
    }
};

TEST_F(LabelProjectTest, ASheetReadsThePreferencesOnceForAllItsLabels)
{
    const CScratchFolder scratch;
    // The starting value has to differ from the 0 stored midway, or an early and a late read could
    // not be told apart.
    ASSERT_TRUE(RCorvaneUserPreferences().SetLongValue(RCorvaneUserPreferences::kHiResPhoto, 1));
    RLabelProject& first = MakeProject<RPreferenceChangingSheet>(SheetRecord());
    for (int i = 0; i < first.GetPanelCount(); ++i)
        EXPECT_EQ(first.GetPanel(i)->GetPanelView()->GetHiResPhoto(), 1) << i;
    // The change is stored as it was made, and the next sheet reads it.
    RLabelProject& next = MakeProject<RLabelProject>(SheetRecord());
    EXPECT_EQ(next.GetPanel(0)->GetPanelView()->GetHiResPhoto(), 0);
}

TEST_F(LabelProjectTest, ABleedGrowsTheContentAroundTheFrameFromTheOrigin)
{
    RProjInfo record = SheetRecord();
    record.m_Bleed = {0.125f, 0.25f};
    RLabelProject& project = MakeProject<RLabelProject>(record);
    RPanel& panel = *project.GetPanel(0);
    // The bleed of 0.125 x 0.25 inch is 180 x 360 units and counts on both sides: the content is
    // 3780 + 360 = 4140 wide and 1440 + 720 = 2160 high, with the frame one bleed in from its
    // corner.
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
    // typeid compares the exact class, so a job of a class derived from RLabelPrintJob would fail
    // here too.
    EXPECT_EQ(typeid(*job), typeid(RLabelPrintJob));
    project.DeletePrintJob(job);
    EXPECT_EQ(job, nullptr);

    project.Print(nullptr);
    EXPECT_EQ(m_TestPrinter.PageCount(), 1u);
}

TEST_F(LabelProjectTest, ALabelsTextPrintsInsideItsOwnCell)
{
    ScopedServers servers;
    ASSERT_GT(servers.Loaded(), 0);
    RLabelProject& project = MakeProject<RLabelProject>(SheetRecord());
    constexpr int kLabel = 4; // the second column of the second row
    // At 3000 x 720, moved by 360 each way, the text ends at (3360, 1080), inside the 3780 x 1440
    // label. Its text and offset are set before the move hands it to the panel's document, because
    // the pointer is empty from then on.
    std::unique_ptr<RComponentDocument> text = servers.Make(RMBCString("Text"), 3000, 720);
    ASSERT_NE(text, nullptr);
    static_cast<RTextInterface&>(*text->GetInterface(kTextInterfaceId)).SetText(RMBCString("Anna Berg"), 0);
    text->Offset(360, 360);
    project.GetPanel(kLabel)->GetPanelView()->GetRDocument()->AddComponent(std::move(text));

    project.Print(nullptr);
    ASSERT_EQ(m_TestPrinter.PageCount(), 1u);
    // The page's dots start at the printable area's corner, 100 to the inch.
    const auto cellInDots = [&](int label)
    {
        const RIntRect cell = project.GetPanel(label)->GetSheetRect();
        // One column pitch of 3960 becomes 3960 * 100 / 1440 = 275 dots. The integer division
        // drops the fraction, so an edge can be off by less than a dot.
        const auto dots = [](LONG twips, LONG from) { return LONG((twips - from) * 100 / 1440); };
        return RECT{dots(cell.left, kTallArea.left), dots(cell.top, kTallArea.top), dots(cell.right, kTallArea.left),
                    dots(cell.bottom, kTallArea.top)};
    };
    const auto inside = [](const RECT& box, const RECT& cell)
    {
        // A box with no width or height counts as outside, so a draw without any extent cannot
        // pass.
        return box.left >= cell.left && box.top >= cell.top && box.right <= cell.right &&
               box.bottom <= cell.bottom && box.left < box.right && box.top < box.bottom;
    };
    std::vector<RECT> found;
    // Matching on the first word alone also finds text that is drawn word by word; each match is
    // then checked against the cells.
    for (const RDrawReport& draw : m_TestPrinter.Draws(0))
        if (draw.text.find("Anna") != std::string::npos)
            found.push_back(draw.bounds);
    ASSERT_FALSE(found.empty()) << "the text is drawn as text on the page";
    for (const RECT& box : found)
    {
        EXPECT_TRUE(inside(box, cellInDots(kLabel))) << box.left << ", " << box.top;
        EXPECT_FALSE(inside(box, cellInDots(kLabel - 1))) << "not the label before";
    }
}

// The ellipses a panel frames, in device units.
class REllipseSurface : public RRecordingSurface
{
public:
    // Takes over ellipses alone. Framed rectangles still end up in the base class's m_Framed, so a
    // test can tell the two apart.
    void FrameEllipse(const RIntRect& rect) override { m_Ellipses.push_back(rect); }

    std::vector<RIntRect> m_Ellipses;
};

// A sheet as the shipped table gives it: lengths in inches.
RProjInfo Shipped(EProjType type, int columns, int rows, YFloatPair label, YFloatPair pitch,
                  YFloatPair margin, std::uint16_t panels)
{
    RProjInfo record = MakeLabelRecord(columns, rows, label.x, label.y);
    // The grid test below picks the project class by this category: 16 makes a round label
    // project.
    record.m_Category = type == 146 ? 16 : 6;
    record.m_ProjectType = type;
    record.m_ItemMode = 0;
    record.m_MaxItemCount = 1;
    // Stored as given, even where it disagrees with columns times rows.
    record.m_PanelCount = panels;
    record.m_PanelsPerSide = panels;
    record.m_Layout.m_Pitch = pitch;
    record.m_Layout.m_Margins = margin;
    return record;
}

// Multiplying by these turns millimetres or points into inches: 63.5 * kMm is 2.5 inches or 3600
// units, and 187.2 * kPt is 2.6 inches or 3744 units.
constexpr float kMm = 1.0f / 25.4f;
constexpr float kPt = 1.0f / 72.0f;

TEST_F(LabelProjectTest, ShippedSheetsGiveTheirKnownGridsInsideTheirPaper)
{
    const struct
    {
        RProjInfo record;
        std::int32_t paper;
        int labels;
        RIntSize label; // logical units
        RIntSize pitch; // from label 0 to label 1 and to the next row
    } sheets[] = {
        // 5160: 3 x 10 of 2.625 x 1 in.
        {Shipped(43, 3, 10, {2.625f, 1.0f}, {2.75f, 1.0f}, {0.1875f, 0.5f}, 30),
         RPrinter::kLetter,
         30,
         {3780, 1440},
         {3960, 1440}},
        // 7160: 3 x 7 of 63.5 x 38.1 mm.
        {Shipped(60, 3, 7, {63.5f * kMm, 38.1f * kMm}, {187.2f * kPt, 38.1f * kMm},
                 {21.2f * kPt, 43.9f * kPt}, 21),
         RPrinter::kA4,
         21,
         {3600, 2160},
         {3744, 2160}},
        // 5267: its panel count says 35, its grid 4 x 20.
        {Shipped(53, 4, 20, {1.75f, 0.5f}, {2.0625f, 0.5f}, {0.28125f, 0.5f}, 35),
         RPrinter::kLetter,
         80,
         {2520, 720},
         {2970, 720}},
        // Round 3112: 4 x 5 circles of 1.5 in at a 2 in pitch.
        {Shipped(146, 4, 5, {1.5f, 1.5f}, {2.0f, 2.0f}, {0.5f, 0.75f}, 20),
         RPrinter::kLetter,
         20,
         {2160, 2160},
         {2880, 2880}},
    };
    for (const auto& sheet : sheets)
    {
        SCOPED_TRACE(sheet.record.m_ProjectType);
        // The cast gives both branches one reference type, so the rest of the loop treats round
        // and rectangular sheets alike.
        RProject& project =
            sheet.record.m_Category == 16
                ? static_cast<RProject&>(MakeProject<RRoundLabelProject>(sheet.record, 0, sheet.paper))
                : MakeProject<RLabelProject>(sheet.record, 0, sheet.paper);
        // The grid decides the number of panels: the sheet recorded with 35 still gets 4 * 20 =
        // 80.
        ASSERT_EQ(project.GetPanelCount(), sheet.labels);
        const RIntRect paper = project.GetPaperRect();
        // A4 is 210 mm wide, which is 11905.5 units and rounds to 11906; Letter is 8.5 * 1440 =
        // 12240.
        EXPECT_EQ(paper.Width(), sheet.paper == RPrinter::kA4 ? 11906 : 12240);
        for (int i = 0; i < sheet.labels; ++i)
        {
            const RIntRect cell = project.GetPanel(i)->GetSheetRect();
            RIntRect inside;
            // A cell reaching past the paper would come back smaller from the intersection, so
            // equality means the whole label is on the sheet.
            inside.Intersect(cell, paper);
            EXPECT_EQ(inside, cell) << "label " << i;
            EXPECT_EQ(cell.WidthHeight(), sheet.label) << "label " << i;
        }
        const int columns = sheet.record.m_Layout.m_Columns;
        const RIntRect first = project.GetPanel(0)->GetSheetRect();
        // Label 1 is the next column and the label numbered by the column count starts the second
        // row, so a sheet added to the table needs at least two of each.
        EXPECT_EQ(project.GetPanel(1)->GetSheetRect().left - first.left, sheet.pitch.width);
        EXPECT_EQ(project.GetPanel(columns)->GetSheetRect().top - first.top, sheet.pitch.height);
    }
}

TEST_F(LabelProjectTest, ACustomSheetOfNinetyNineByNinetyNineGivesALabelOnEveryCell)
{
    RProjInfo record = MakeLabelRecord(99, 99, 0.08f, 0.1f);
    record.m_ItemMode = 0;
    record.m_MaxItemCount = 1;
    record.m_Layout.m_Margins = {0.25f, 0.5f};
    RLabelProject& project = MakeProject<RLabelProject>(record);
    ASSERT_EQ(project.GetPanelCount(), 9801);
    const RIntRect last = project.GetPanel(9800)->GetSheetRect();
    // Label 9800 is in column 98 of row 98, as 98 * 99 + 98 = 9800. The step is made whole before
    // it is multiplied: 0.08 inch is 115.2 units and counts as 115, so the left edge is 360 + 98 *
    // 115 = 11630.
    EXPECT_EQ(last.left, InchesToLogicalUnits(0.25f) + 98 * InchesToLogicalUnits(0.08f));
    EXPECT_EQ(last.top, InchesToLogicalUnits(0.5f) + 98 * InchesToLogicalUnits(0.1f));
    EXPECT_EQ(project.GetPanel(9800)->GetItemRect(0).left, last.left);
}

TEST_F(LabelProjectTest, WithAPaneBleedEveryItemIsLargerByTwiceTheBleedAndStartsOneBleedOut)
{
    RProjInfo record = SheetRecord();
    record.m_Flags |= 0x200;
    record.m_Bleed = {0.125f, 0.25f};
    RLabelProject& project = MakeProject<RLabelProject>(record);
    for (int i : {0, 29})
    {
        RPanel& panel = *project.GetPanel(i);
        // Stops the test if the record gave the view no pane bleed, since the sums below would say
        // little with a bleed of zero.
        ASSERT_TRUE(panel.GetPanelView()->HasPaneBleed());
        const RRealSize bleed = panel.GetPanelView()->GetPaneBleed();
        const RIntPoint origin = panel.GetItemOrigins()[0];
        const RIntRect item = panel.GetItemRect(0);
        const RIntRect plain = panel.GetPanelRect();
        // The bleed loses its fraction before it is doubled; a bleed of 180 would widen a label of
        // 3780 to 4140.
        EXPECT_EQ(item.Width(), plain.Width() + 2 * static_cast<LONG>(bleed.width)) << i;
        EXPECT_EQ(item.Height(), plain.Height() + 2 * static_cast<LONG>(bleed.height)) << i;
        EXPECT_EQ(item.left, origin.x - static_cast<LONG>(bleed.width)) << i;
        EXPECT_EQ(item.top, origin.y - static_cast<LONG>(bleed.height)) << i;
    }
}

TEST_F(LabelProjectTest, TheCdLabelShowsItsTwoCirclesAlsoAfterItsRecordIsAppliedAgain)
{
    RProjInfo record = Shipped(59, 1, 2, {4.625f, 4.625f}, {0.0f, 5.5f}, {2.0f, 0.5f}, 2);
    record.m_Layout.m_Guide1 = RRect<float>();
    // This guide is not empty, so a project that drew the record's guides would frame a rectangle
    // and fail below.
    record.m_Layout.m_Guide2 = RRect<float>(0.5f, 0.5f, 1.0f, 2.0f);
    RLabelProject& project = MakeProject<RLabelProject>(record);
    // Both rounds use the same project. The second applies the record with its guide again, which
    // must neither bring the rectangle back nor lose the circles.
    for (bool reapplied : {false, true})
    {
        SCOPED_TRACE(reapplied ? "after a paper change" : "new");
        if (reapplied)
        {
            project.ApplyProjectInfo(record);
            project.LayoutPanels(&Printer(), 4);
        }
        REllipseSurface surface;
        project.GetPanel(0)->RenderOverlays(surface, R2dTransform(), RIntRect());
        EXPECT_TRUE(surface.m_Framed.empty()) << "no rectangle";
        ASSERT_EQ(surface.m_Ellipses.size(), 2u);
        // The default transform leaves units as they are, so the diameters are 4.49 * 1440 =
        // 6465.6 and 1.618 * 1440 = 2329.9, with 2 units allowed for rounding.
        EXPECT_NEAR(surface.m_Ellipses[0].Width(), 4.49 * 1440, 2);
        EXPECT_NEAR(surface.m_Ellipses[0].Height(), 4.49 * 1440, 2);
        EXPECT_NEAR(surface.m_Ellipses[1].Width(), 1.618 * 1440, 2);
    }
}

TEST_F(LabelProjectTest, PanelsPastTheGridGetNoCellAndNeverPrint)
{
    RLabelProject& project = MakeProject<RLabelProject>(SheetRecord());
    RProjInfo smaller = SheetRecord();
    // Two rows of three leave cells for panels 0 to 5, so the 24 panels from 6 to 29 have none.
    smaller.m_Layout.m_Rows = 2;
    project.ApplyProjectInfo(smaller); // a type with fewer cells keeps the panels
    project.LayoutPanels(&Printer(), 4);
    ASSERT_EQ(project.GetPanelCount(), 30);
    EXPECT_FALSE(project.GetPanel(5)->GetSheetRect().IsEmpty());
    for (int i = 6; i < 30; ++i)
    {
        RPanel& panel = *project.GetPanel(i);
        EXPECT_TRUE(panel.GetSheetRect().IsEmpty()) << i;
        for (int item = 0; item < panel.GetItemInfos().Count(); ++item)
            EXPECT_FALSE(panel.GetItemInfos()[item].IsActive()) << i;
        EXPECT_EQ(panel.GetPrintItemCount(), 0) << i;
    }
}

TEST_F(LabelProjectTest, ALayoutKeepsEveryLabelsPrintChoice)
{
    RLabelProject& project = MakeProject<RLabelProject>(SheetRecord());
    // Panel 10 stays untouched as a control while the next two get the other two states. A layout
    // that reset the items, or gave them all one state, would show.
    project.GetPanel(11)->GetItemInfos()[0].m_State = RIInfo::kNotSelected;
    project.GetPanel(12)->GetItemInfos()[0].m_State = RIInfo::kExcluded;
    project.LayoutPanels(&Printer(), 4);
    EXPECT_EQ(project.GetPanel(10)->GetItemInfos()[0].m_State, RIInfo::kSelected);
    EXPECT_EQ(project.GetPanel(11)->GetItemInfos()[0].m_State, RIInfo::kNotSelected);
    EXPECT_EQ(project.GetPanel(12)->GetItemInfos()[0].m_State, RIInfo::kExcluded);
}

} // namespace
