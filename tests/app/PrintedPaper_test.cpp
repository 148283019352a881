// The paper a new project is made on and the paper it prints on, through the
// program's own commands: the command line's keywords, the new-project
// commands and File > Print to the PDF printer.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework/views/RView.h"
#include "framework/printing/RPrinter.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RPrintCommand.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"
#include "tests/support/GreyPage.h"

#include <regex>

namespace
{
constexpr YCommandId kNewTabloidPosterCommand = 9071; // type 31, 10.5 x 16.5 in on 11 x 17
constexpr YCommandId kNewPostCardCommand = 9005;       // type 20 on Letter
// Unlike the two commands above, which start a new project, the paper commands act on the document
// that is already open.
constexpr YCommandId kLetterPaperCommand = 40132;
constexpr YCommandId kA4PaperCommand = 40133;

// Shared edges count as inside, so a card that ends at exactly 11906 on an A4 sheet 11906 wide
// still passes.
bool Inside(const RIntRect& inner, const RIntRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class PrintedPaperTest : public EndToEndTest
{
protected:
    RCorvaneDocument* ActiveDocument() const
    {
        // The cast gives null when the active document is of another class or when there is none,
        // so each test checks the result before using it.
        return dynamic_cast<RCorvaneDocument*>(m_pFrame->GetActiveStandaloneDocument());
    }

    // The command line of a program started with these arguments.
    RCorvaneDocument* StartWith(const std::vector<std::string>& arguments)
    {
        // The arguments must be in place before the info object is built from the application and
        // parsed, because HandleShellCommand acts on what that parse put into it.
        m_Application.SetCommandLine(arguments);
        RCommandLineInfo info(m_Application);
        m_Application.ParseCommandLine(info);
        EXPECT_TRUE(m_Application.HandleShellCommand(info, true));
        return ActiveDocument();
    }

    // File > Print through the kind's dialog to the PDF printer: the page
    // size of the one file printed, in points.
    std::optional<std::pair<double, double>> PrintToPdf(UINT dialogTemplate)
    {
        // The script has to be waiting before the command is sent: the dialog opens and closes
        // inside SendCommand, and the printed file is looked for right after it.
        m_Runner.Queue(dialogTemplate, RDialogScript().Do(ChoosePdfPrinter()).Click(IDOK));
        SendCommand(kFilePrintCommand);
        m_Runner.CheckAllUsed();
        const std::vector<std::string> files = PrintedFiles();
        // PrintedFiles lists what the test has printed so far, so this helper is meant for one
        // print per test. The check does not end the function, which is why the empty list is
        // handled separately.
        EXPECT_EQ(files.size(), 1u);
        if (files.empty())
            return std::nullopt;
        m_Printed = PdfFolder() + files.back();
        const std::string info = RunTool({"pdfinfo", m_Printed}).value_or("");
        std::smatch size;
        // The two groups capture width and height in points, 72 to the inch. "Page size: 612 x 792
        // pts" would come back as the pair (612, 792), which is Letter upright.
        if (!std::regex_search(info, size, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")))
        {
            ADD_FAILURE() << "no page size in: " << info;
            return std::nullopt;
        }
        return std::make_pair(std::stod(size[1]), std::stod(size[2]));
    }

    // Path of the file PrintToPdf found last, kept so that a test can render the same page after
    // its size has been read.
    std::string m_Printed;
};

// Every label of the sheet lies on the paper and none is left out of printing.
void ExpectEveryLabelOnThePaper(RProject& project)
{
    // Paper and label rectangles are both in twips, 1440 to the inch, so they compare directly.
    // Touching the paper's edge is allowed.
    const RIntRect paper = project.GetPaperRect();
    for (int index = 0; index < project.GetPanelCount(); ++index)
    {
        SCOPED_TRACE(index);
        RPanel& panel = *project.GetPanel(index);
        const RIntRect sheet = panel.GetSheetRect();
        EXPECT_GE(sheet.left, paper.left);
        EXPECT_GE(sheet.top, paper.top);
        EXPECT_LE(sheet.right, paper.right);
        EXPECT_LE(sheet.bottom, paper.bottom);
        const RIInfoArray& items = panel.GetItemInfos();
        for (int item = 0; item < items.Count(); ++item)
            EXPECT_TRUE(items[item].IsSelected()) << "item " << item;
    }
}

// No paper keyword is given, so A4 can only come from the label type. In twips, 210 mm is 210 /
// 25.4 x 1440 = 11905.5, rounded to 11906, and 297 mm gives 16838.
TEST_F(PrintedPaperTest, A7160FromItsKeywordAloneIsLaidOutAndPrintedOnA4)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = StartWith({"-Label7160"});
    ASSERT_NE(document, nullptr);
    RProject& project = *document->GetProject();
    EXPECT_EQ(project.GetProjectType(), 60);
    EXPECT_EQ(project.GetPaperSize(), RPrinter::kA4);
    // A4 is 210 x 297 mm; the seventh row ends 15.15 + 7 x 38.1 mm down, past Letter's 11 in.
    EXPECT_EQ(project.GetPaperRect(), RIntRect(0, 0, 11906, 16838));
    // Seven rows of three labels, each label a panel of its own.
    ASSERT_EQ(project.GetPanelCount(), 21);
    ExpectEveryLabelOnThePaper(project);

    const auto page = PrintToPdf(RLabelPrintDialog::kTemplateId);
    ASSERT_TRUE(page.has_value());
    // In points A4 is 595.3 x 841.9, so half a point of tolerance accepts both a rounded and an
    // exact page size.
    EXPECT_NEAR(page->first, 595.0, 0.5);
    EXPECT_NEAR(page->second, 842.0, 0.5);
}

TEST_F(PrintedPaperTest, AKeywordForAnotherPaperGivesWayToTheClassOfTheType)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* letterLabels = StartWith({"-A4", "-Label5160"});
    ASSERT_NE(letterLabels, nullptr);
    EXPECT_EQ(letterLabels->GetProject()->GetPaperSize(), RPrinter::kLetter);
    // A post card has no paper class: the paper asked for stays.
    RCorvaneDocument* postCard = StartWith({"-PostCard", "-A4"});
    ASSERT_NE(postCard, nullptr);
    EXPECT_EQ(postCard->GetProject()->GetPaperSize(), RPrinter::kA4);
}

TEST_F(PrintedPaperTest, ThePaperCommandsTurnPostCardsIntoTheirTwins)
{
    ASSERT_TRUE(m_fStarted);
    SendCommand(kNewPostCardCommand);
    RCorvaneDocument* postCard = ActiveDocument();
    ASSERT_NE(postCard, nullptr);
    ASSERT_EQ(postCard->GetProject()->GetProjectType(), 20);
    // Clearing the flag here means that the IsModified check further down can only be met by a
    // change made after this point.
    postCard->SetModifiedFlag(FALSE);
    SendCommand(kA4PaperCommand);
    // The project is fetched from the document again after the command, so the test does not
    // depend on the change keeping the same project object.
    RProject& a4 = *postCard->GetProject();
    EXPECT_EQ(a4.GetProjectType(), 81);
    EXPECT_EQ(a4.GetPaperSize(), RPrinter::kA4);
    EXPECT_EQ(a4.GetPaperRect(), RIntRect(0, 0, 11906, 16838));
    RPanel& cards = *a4.GetPanel(0);
    ASSERT_EQ(cards.GetMaxItemCount(), 4);
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_TRUE(Inside(cards.GetItemRect(cell), a4.GetPaperRect())) << cell;
    EXPECT_TRUE(postCard->IsModified());
    // A post card never becomes a label sheet in place.
    a4.ChangeProjectType(43);
    EXPECT_EQ(a4.GetProjectType(), 81);
    EXPECT_EQ(a4.GetPaperSize(), RPrinter::kA4);

    RCorvaneDocument* twoPanel = StartWith({"-2PanelA4PostCard"});
    ASSERT_NE(twoPanel, nullptr);
    ASSERT_EQ(twoPanel->GetProject()->GetProjectType(), 82);
    SendCommand(kLetterPaperCommand);
    RProject& letter = *twoPanel->GetProject();
    EXPECT_EQ(letter.GetProjectType(), 76) << "the address side stays";
    EXPECT_EQ(letter.GetPaperSize(), RPrinter::kLetter);
    const RIntRect sheet = letter.GetPaperRect();
    // The sheet may lie upright or on its side, so the shorter and the longer edge are compared
    // instead of width and height: 8.5 x 1440 = 12240 and 11 x 1440 = 15840.
    EXPECT_EQ(std::min(sheet.Width(), sheet.Height()), 12240); // 8.5 x 11 in, either way round
    EXPECT_EQ(std::max(sheet.Width(), sheet.Height()), 15840);
    ASSERT_EQ(letter.GetPanelCount(), 2);
    for (int index = 0; index < 2; ++index)
        EXPECT_TRUE(Inside(letter.GetPanel(index)->GetSheetRect(), sheet)) << index;
}

TEST_F(PrintedPaperTest, ATabloidPosterPrintsOnItsOwnTabloidSheet)
{
    ASSERT_TRUE(m_fStarted);
    SendCommand(kNewTabloidPosterCommand);
    RCorvaneDocument* document = ActiveDocument();
    ASSERT_NE(document, nullptr);
    RProject& project = *document->GetProject();
    ASSERT_EQ(project.GetProjectType(), 31);
    ASSERT_NE(project.GetProjInfo().m_Flags & RProjInfo::kOwnSheetFlag, 0u);

    const auto page = PrintToPdf(RSignPrintDialog::kTemplateId);
    ASSERT_TRUE(page.has_value());
    // The expected page is the full 11 x 17 in sheet, 11 x 72 = 792 by 17 x 72 = 1224 points, not
    // the 10.5 x 16.5 in poster on it.
    EXPECT_NEAR(page->first, 792.0, 0.5);
    EXPECT_NEAR(page->second, 1224.0, 0.5);
}
TEST_F(PrintedPaperTest, TheCdLabelsGuidesShowWhileEditingAndNeverPrint)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = StartWith({"-Label5824"});
    ASSERT_NE(document, nullptr);
    // The qualified call takes the base class's active view, which is the one rendered here. The
    // plain call below gives the panel's view, whose transform says where the label's own points
    // land.
    RView* view = document->RDocument::GetActiveView();
    RView* panelView = document->GetActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(panelView, nullptr);
    const RIntSize size = view->GetViewportSize();
    RBitmapImage shown;
    // The image is as large as the viewport, so a pixel of the view has the same coordinates in
    // the image.
    shown.Initialize(std::uint32_t(size.width), std::uint32_t(size.height), 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&shown);
        view->Render(surface, view->GetViewTransform(), RIntRect(0, 0, size.width, size.height));
        // The surface was handed a pointer to the local image and lets go of it before the pixels
        // are read.
        surface.ReleaseImage();
    }
    // The label's hole: its guide, in inches on the label, framed in black.
    RProject& project = *document->GetProject();
    const RRealRect hole = project.GetProjInfo().m_Layout.m_Guide2;
    const RIntRect frame = project.GetCurrentPanel()->GetFrameRect();
    // Turns inches on the label into a pixel of the view: to twips, relative to the frame's
    // corner, then through the panel view's transform. With the frame's left at 360, x = 2 in
    // becomes 2880 - 360 = 2520 before the transform.
    const auto shownAt = [&](float x, float y)
    {
        const RRealPoint point =
            RRealPoint(x * 1440.0f - float(frame.left), y * 1440.0f - float(frame.top)) *
            panelView->GetViewTransform();
        return RIntPoint(RoundToLong(point.x), RoundToLong(point.y));
    };
    const RIntPoint topLeft = shownAt(hole.left, hole.top);
    const RIntPoint bottomRight = shownAt(hole.right, hole.bottom);
    // The checks below stay 5 pixels away from the corners, so the visible part of the hole must
    // be more than 10 pixels wide and high, or there would be nothing to sample.
    ASSERT_LT(topLeft.x + 10, std::min<LONG>(bottomRight.x, size.width));
    ASSERT_LT(topLeft.y + 10, std::min<LONG>(bottomRight.y, size.height));
    int black = 0;
    for (LONG x = topLeft.x + 5; x < std::min<LONG>(bottomRight.x, size.width) - 5; ++x)
        black += shown.GetPixelColor(std::uint32_t(x), std::uint32_t(topLeft.y)) == RSolidColor(kColorBlack) ? 1 : 0;
    EXPECT_GT(black, 0) << "the hole's top edge shows";
    const RSolidColor inside = shown.GetPixelColor(std::uint32_t(topLeft.x + 5), std::uint32_t(topLeft.y + 5));
    EXPECT_EQ(inside, RSolidColor(kColorWhite)) << "a frame, not a fill";

    // The sheet printed holds nothing: no guide of either label.
    ASSERT_TRUE(PrintToPdf(RLabelPrintDialog::kTemplateId).has_value());
    const std::optional<RGreyPage> printed = RenderFirstPage(m_Printed, 72, PdfFolder() + "page");
    ASSERT_TRUE(printed.has_value());
    int dark = 0;
    for (unsigned char pixel : printed->pixels)
        dark += pixel < 200 ? 1 : 0;
    EXPECT_EQ(dark, 0);
}
} // namespace
