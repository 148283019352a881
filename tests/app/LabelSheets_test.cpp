// Label sheets as a user keeps and prints them: a 5160 sheet saved with its
// designs and print choices opens the same, a whole sheet prints on one page
// with every label in its cell, and round labels print without their shadow.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "app/frame/RLabelNavigatorDialogBar.h"
#include "framework/components/RComponentDocument.h"
#include "framework/graphics/RColor.h"
#include "framework/views/RView.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RPrintCommand.h"
#include "projects/RIInfo.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"
#include "tests/support/GreyPage.h"
#include "tests/support/RunTool.h"

#include <optional>
#include <string>

namespace
{
constexpr EProjType kLabel5160Type = 43;
constexpr EProjType kRoundLabel3112Type = 146;
constexpr YCommandId kAddTextCommand = 8352;

// Keeps the current document in a member, so that saving, reopening and printing act on the sheet
// that NewSheet or Reopened set last.
class LabelSheetsTest : public EndToEndTest
{
protected:
    RProject* NewSheet(EProjType type)
    {
        m_pDocument = m_Application.CreateProjectDocument(
            RProjectParams(type, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type)));
        if (m_pDocument == nullptr)
            return nullptr;
        m_pDocument->InitialUpdate();
        return m_pDocument->GetProject();
    }

    // Labels are counted from zero here and in StateOf; the failure messages add one to match the
    // numbering on a sheet.
    static std::size_t ComponentsOn(const RProject& project, int label)
    {
        return project.GetPanel(label)->GetPanelView()->GetRDocument()->GetComponentCollection().Count();
    }

    // A label's print choice is kept in the first item info of its panel, so the panel must have
    // at least one.
    static int StateOf(const RProject& project, int label)
    {
        return project.GetPanel(label)->GetItemInfos()[0].m_State;
    }

    // Replaces m_pDocument with the document read from disk. Project pointers taken before this
    // call belong to the closed document and must not be used again.
    RProject* Reopened(const std::string& name)
    {
        const std::string path = m_Scratch.Path() + name;
        EXPECT_TRUE(m_pDocument->DoSave(RMBCString(path.c_str())));
        m_pFrame->CloseAllDocuments();
        m_pDocument = dynamic_cast<RCorvaneDocument*>(
            m_Application.GetDocTemplates().front()->OpenDocumentFile(path.c_str()));
        return m_pDocument ? m_pDocument->GetProject() : nullptr;
    }

    // File > Print to the PDF printer: the PDF's page count and its first page at 72 dpi.
    std::optional<RGreyPage> PrintToPdf(int& pages)
    {
        m_Runner.Queue(RLabelPrintDialog::kTemplateId, RDialogScript().Do(ChoosePdfPrinter()).Click(IDOK));
        SendCommand(kFilePrintCommand);
        m_Runner.CheckAllUsed();
        const std::vector<std::string> files = PrintedFiles();
        // One print job must leave exactly one file. Otherwise there is no page to return, and
        // pages keeps the caller's value.
        if (files.size() != 1)
            return std::nullopt;
        const std::string pdf = PdfFolder() + files.front();
        const std::optional<std::string> info = RunTool({"pdfinfo", pdf});
        // The text "Pages:" is six characters long, so the number is sought from at + 6; stoi
        // skips the blanks before it and stops at the line's end. If the tool fails or the text is
        // absent, the count becomes 0 and the caller's check for one page fails.
        const std::size_t at = info ? info->find("Pages:") : std::string::npos;
        pages = at == std::string::npos ? 0 : std::stoi(info->substr(at + 6));
        return RenderFirstPage(pdf, 72, PdfFolder() + "page");
    }

    RCorvaneDocument* m_pDocument = nullptr;
};

TEST_F(LabelSheetsTest, ASheetReopensWithItsDesignsAndPrintChoicesAlsoAfterTheBarWasUsed)
{
    ASSERT_TRUE(m_fStarted);
    RProject* project = NewSheet(kLabel5160Type);
    ASSERT_NE(project, nullptr);
    RLabelNavigatorDialogBar* bar = m_pFrame->GetLabelNavigatorDialogBar();
    ASSERT_TRUE(bar->IsShownFor(project));
    SendCommand(kAddTextCommand);
    // Going back from label 0 wraps round to the last one, index 29, so the two designs lie at the
    // opposite ends of the sheet.
    bar->SendMessage(WM_COMMAND, RLabelNavigatorDialogBar::kPreviousButton, 0);
    ASSERT_EQ(project->GetCurrentPanelIndex(), 29);
    SendCommand(kAddTextCommand);
    // The states are set before the bar is used again. The button and the label click that follow
    // must not reset them, which the comparison after reopening shows.
    project->GetPanel(11)->GetItemInfos()[0].m_State = RIInfo::kNotSelected;
    project->GetPanel(12)->GetItemInfos()[0].m_State = RIInfo::kExcluded;
    bar->SendMessage(WM_COMMAND, RLabelNavigatorDialogBar::kNextButton, 0);
    bar->SendMessage(UM_LABEL_CLICKED, 12, 0);

    RProject* read = Reopened("sheet.gdl");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetPanelCount(), 30);
    for (int label = 0; label < 30; ++label)
    {
        // Only the first and last labels were given a text. The others must come back empty, so a
        // design copied across the sheet would be noticed.
        const bool designed = label == 0 || label == 29;
        EXPECT_EQ(ComponentsOn(*read, label), designed ? 1u : 0u) << "label " << label + 1;
        const int state = label == 11   ? RIInfo::kNotSelected
                          : label == 12 ? RIInfo::kExcluded
                                        : RIInfo::kSelected;
        EXPECT_EQ(StateOf(*read, label), state) << "label " << label + 1;
    }
}

TEST_F(LabelSheetsTest, AWholeSheetPrintsOnOnePageWithEveryLabelInItsCell)
{
    ASSERT_TRUE(m_fStarted);
    RProject* project = NewSheet(kLabel5160Type);
    ASSERT_NE(project, nullptr);
    // A chequerboard of black labels, so that every label's edges show.
    const auto black = [](int label) { return (label / 3 + label % 3) % 2 == 0; };
    // Label 4 is in row 1, column 1, and the sum 2 makes it black; label 1 gives 0 + 1 and stays
    // white. Neighbours differ in both directions, so a label shifted or sized wrongly darkens a
    // cell that should be light or the reverse.
    for (int label = 0; label < 30; ++label)
        if (black(label))
            project->GetPanel(label)->GetPanelView()->SetBackgroundColor(RColor(kColorBlack));

    int pages = 0;
    const std::optional<RGreyPage> page = PrintToPdf(pages);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(pages, 1);
    // 612 is 8.5 inches at 72 dpi, so one pixel is one point and the cell positions below can be
    // used as pixel positions.
    ASSERT_EQ(page->width, 612);
    for (int label = 0; label < 30; ++label)
    {
        SCOPED_TRACE(label + 1);
        // The cell in points: 2.625 x 1 in from (0.1875, 0.5) in, 2.75 in apart across.
        const int left = static_cast<int>(13.5 + 198 * (label % 3));
        // Label 4 gives left 211 (211.5 cut to a whole number), top 108, right 400 and bottom 180.
        // The corners are sampled a little inside these edges, because the half point leaves an
        // edge pixel only partly covered. Rows touch, so their borders show only through the
        // change of colour.
        const int top = 36 + 72 * (label / 3);
        const int right = left + 189;
        const int bottom = top + 72;
        const bool dark = black(label);
        for (const auto& [x, y] : {std::pair{left + 1, top + 1},
                                   {right - 2, top + 1},
                                   {left + 1, bottom - 2},
                                   {right - 2, bottom - 2},
                                   {(left + right) / 2, (top + bottom) / 2}})
            EXPECT_EQ(page->Dark(x, y), dark) << x << ", " << y;
        // Beside it across the gap between columns, nothing.
        EXPECT_FALSE(page->Dark(left - 2, (top + bottom) / 2));
        // Columns are 198 points apart and labels 189 wide, which leaves a gap of 9. Both samples
        // fall in a gap or, for the outer columns, in the page margin.
        EXPECT_FALSE(page->Dark(right + 1, (top + bottom) / 2));
    }
}

TEST_F(LabelSheetsTest, RoundLabelsPrintAsCirclesWithoutTheirShadow)
{
    ASSERT_TRUE(m_fStarted);
    RProject* project = NewSheet(kRoundLabel3112Type);
    ASSERT_NE(project, nullptr);
    // Only the first label is black, so darkness anywhere else on the page is something that
    // should not have printed.
    project->GetPanel(0)->GetPanelView()->SetBackgroundColor(RColor(kColorBlack));
    int pages = 0;
    const std::optional<RGreyPage> page = PrintToPdf(pages);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(pages, 1);
    // The first 1.5 in circle lies at (0.5, 0.75) in: points 36 to 144 across, 54 to 162 down.
    EXPECT_TRUE(page->Dark(90, 108));
    // Three points in from the square's corner, but about 72 from the centre at (90, 108), while
    // the radius is 54. It would be dark if the label were filled as a square.
    EXPECT_FALSE(page->Dark(39, 57)) << "its square's corner";
    EXPECT_FALSE(page->Dark(95, 165)) << "where the shadow shows on screen";
    EXPECT_FALSE(page->Dark(147, 113));
    // The samples above could miss a thin or displaced shadow, so the rest of the page is counted
    // pixel by pixel. The limits 144 and 162 are left out of the count, since the circle's rim may
    // touch them.
    int dark = 0;
    for (int y = 0; y < page->height; ++y)
        for (int x = 0; x < page->width; ++x)
            dark += page->Dark(x, y) && (x < 36 || x > 144 || y < 54 || y > 162) ? 1 : 0;
    EXPECT_EQ(dark, 0) << "nothing prints beside the circle";
}

} // namespace
