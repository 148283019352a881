/*
 * Prints sign, poster, card and label projects to the PDF file printer and examines the files that
 * result. The fixture points the document at that printer; a test builds a project, calls Print or
 * sends the menu command, and then lists the folder with Files. After that pdfinfo supplies page
 * counts and sizes, and pdftoppm turns a page into grey pixels at 72 dpi, where one pixel is one
 * point. The file names are checked first, so that part also runs without these tools, and the
 * rest is skipped.
 */
#include "printing/RPrintJob.h"

#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RPrintCommand.h"
#include "printing/RPrintPrefs.h"
#include "tests/printing/PrintJobFixture.h"
#include "tests/support/GreyPage.h"
#include "tests/support/PdfImages.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>

namespace
{

bool HasPoppler()
{
    return RunTool({"pdfinfo", "-v"}).has_value() || RunTool({"sh", "-c", "command -v pdftoppm"}).has_value();
}

class PdfPrintTest : public PrintJobTest
{
protected:
    // The title gives the file its name, here Sign.pdf. A failed lookup is not reported here,
    // because googletest's fatal assertions cannot be used in a constructor; tests that print
    // directly check m_pPdf first.
    PdfPrintTest()
    {
        m_pPdf = RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
        m_Document.SetPrinterA(m_pPdf);
        m_Document.SetTitle("Sign");
    }

    // A missing folder counts as no files. Directory iteration has no fixed order, so the names
    // are sorted to be comparable with a literal list.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        if (!std::filesystem::is_directory(PdfFolder()))
            return files;
        for (const auto& entry : std::filesystem::directory_iterator(PdfFolder()))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Without a Pages line the result is -1, which matches no expected count, so the test fails on
    // the comparison and not on an exception.
    static int Pages(const std::string& info)
    {
        std::smatch pages;
        return std::regex_search(info, pages, std::regex("Pages:\\s+([0-9]+)")) ? std::stoi(pages[1]) : -1;
    }

    RPrinter* m_pPdf = nullptr;
};

TEST_F(PdfPrintTest, ASignPrintsOnePageWithItsRectangleInPlace)
{
    ASSERT_NE(m_pPdf, nullptr);
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f));
    project.Print(nullptr);
    EXPECT_TRUE(m_Shown.empty());
    ASSERT_EQ(Files(), (std::vector<std::string>{"Sign.pdf"}));
    if (!HasPoppler())
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    const std::string file = PdfFolder() + "Sign.pdf";
    const std::optional<std::string> info = RunTool({"pdfinfo", file});
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(Pages(*info), 1) << *info;
    std::smatch size;
    ASSERT_TRUE(std::regex_search(*info, size, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")))
        << *info;
    // US Letter, 8.5 x 11 inches at 72 points to the inch, is 612 x 792.
    EXPECT_NEAR(std::stod(size[1]), 612.0, 0.5);
    EXPECT_NEAR(std::stod(size[2]), 792.0, 0.5);

    // At -r 72 a pixel is a point, and -singlefile leaves the page number out of the name, so the
    // output is page.pgm.
    ASSERT_TRUE(
        RunTool({"pdftoppm", "-r", "72", "-gray", "-singlefile", file, PdfFolder() + "page"}).has_value());
    const std::optional<RGreyPage> page = ReadPgm(PdfFolder() + "page.pgm");
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->width, 612);
    ASSERT_EQ(page->height, 792);
    // The panel's place on the sheet, 1/1440 inch, is 1/20 point.
    const RIntRect placed = project.GetPanel(0)->GetItemInfos()[0].m_Rect;
    // The box starts inside out, so the first dark pixel sets all four edges. A blank page leaves
    // left at 612 and right at -1 and fails below.
    int left = page->width, top = page->height, right = -1, bottom = -1;
    for (int y = 0; y < page->height; ++y)
        for (int x = 0; x < page->width; ++x)
            if (page->Dark(x, y))
            {
                left = std::min(left, x);
                top = std::min(top, y);
                // Pixel x covers x to x + 1, so the far edge is one more than the last dark pixel.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    EXPECT_NEAR(left, placed.left / 20.0, 1.0);
    EXPECT_NEAR(top, placed.top / 20.0, 1.0);
    EXPECT_NEAR(right, placed.right / 20.0, 1.0);
    EXPECT_NEAR(bottom, placed.bottom / 20.0, 1.0);
}

TEST_F(PdfPrintTest, TheSheetIsTheProjectsPaperWhateverThePrinterPrefers)
{
    ASSERT_NE(m_pPdf, nullptr);
    // A4 is 210 x 297 mm, thus 595.3 x 841.9 points; orientation 1 swaps the two.
    const struct
    {
        std::int32_t paper;
        std::int32_t orientation;
        double width, height; // points
    } rows[] = {
        {RPrinter::kA4, 0, 595.3, 841.9},
        {RPrinter::kLetter, 0, 612.0, 792.0},
        {RPrinter::kLegal, 0, 612.0, 1008.0},
        {RPrinter::kA4, 1, 841.9, 595.3},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "paper " << row.paper << " orientation " << row.orientation);
        // The printer leans to another paper than the project's.
        RPrinter::EPaperSize previousPaper;
        RPrinter::EOrientation previousOrientation;
        // Letter rows ask for A4 and the others for Letter, so the preference never matches the
        // project's paper, and a sheet taken from the printer would have the wrong size.
        m_pPdf->PreferPaper(row.paper == RPrinter::kLetter ? RPrinter::kA4 : RPrinter::kLetter,
                            RPrinter::kPortrait, previousPaper, previousOrientation);
        RJobProject& project = MakeProject<RJobProject>(MakeRecord(4.0f, 5.0f), row.orientation, row.paper);
        project.Print(nullptr);
        EXPECT_TRUE(m_Shown.empty());
        ASSERT_EQ(Files(), (std::vector<std::string>{"Sign.pdf"}));
        const std::string file = PdfFolder() + "Sign.pdf";
        const std::optional<std::string> info = RunTool({"pdfinfo", file});
        // Must go before the next row prints, or that file would take another name and the check
        // for Sign.pdf alone would fail.
        std::filesystem::remove(file);
        if (!info.has_value())
            GTEST_SKIP() << "pdfinfo is not installed";
        std::smatch size;
        ASSERT_TRUE(std::regex_search(*info, size, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")))
            << *info;
        EXPECT_NEAR(std::stod(size[1]), row.width, 0.5) << *info;
        EXPECT_NEAR(std::stod(size[2]), row.height, 0.5) << *info;
    }
}

TEST_F(PdfPrintTest, APosterOfFourGivesFourPagesAndTwoSidesOneFileWithoutTurning)
{
    ASSERT_NE(m_pPdf, nullptr);
    RJobProject& poster = MakeJobProject(MakeRecord(4.0f, 5.0f));
    poster.GetPrintPrefs()->m_nPosterPages = 4;
    poster.Print(nullptr);

    // Two panels at one per side make a card with two sides, hence two pages.
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_PanelCount = 2;
    record.m_PanelsPerSide = 1;
    m_Document.SetTitle("Card");
    RJobProject& card = MakeJobProject(record);
    card.Print(nullptr);
    EXPECT_TRUE(m_Shown.empty());
    EXPECT_EQ(m_Window.m_nAsked, 0) << "a file has no sheet to turn";
    // Card.pdf exists by now, so this print must write Card-2.pdf and not replace it. In the
    // sorted list that name comes first, since '-' sorts before '.'.
    card.Print(nullptr);
    ASSERT_EQ(Files(), (std::vector<std::string>{"Card-2.pdf", "Card.pdf", "Sign.pdf"}))
        << "both sides go into one file; a second print takes the next name";
    if (!HasPoppler())
        GTEST_SKIP() << "pdfinfo is not installed";
    const struct
    {
        const char* file;
        int pages;
    } cases[] = {{"Sign.pdf", 4}, {"Card.pdf", 2}, {"Card-2.pdf", 2}};
    for (const auto& c : cases)
    {
        const std::optional<std::string> info = RunTool({"pdfinfo", PdfFolder() + c.file});
        ASSERT_TRUE(info.has_value()) << c.file;
        EXPECT_EQ(Pages(*info), c.pages) << c.file;
    }
}

TEST_F(PdfPrintTest, FilePrintOnASignShowsTheDialogAndItsOkWritesThePdf)
{
    RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f));
    bool previewShown = false;
    // Queued before the command is sent, since the modal dialog runs inside DispatchCommand and
    // takes its steps from here: look at the preview, enter two copies, press OK. The preview has
    // to be judged in the Do step, while the dialog is still open.
    runner.Queue(RSignPrintDialog::kTemplateId,
                 RDialogScript()
                     .Do(
                         [&](CDialog& dialog)
                         {
                             auto& print = static_cast<RGenericPrintDialog&>(dialog);
                             previewShown = print.GetPreviewBitmap() != nullptr &&
                                            print.GetPreviewCtrl()->IsDrawingEnabled();
                         })
                     .SetText(RGenericPrintDialog::kCopiesEdit, "2")
                     .Click(IDOK));
    // The command as the menu sends it, through the project's command map.
    EXPECT_TRUE(project.GetRCommandMap()->DispatchCommand(kFilePrintCommand, &project, true));
    // Reports a script left over, as when the command opened no dialog.
    runner.CheckAllUsed();
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(m_Shown.empty());
    ASSERT_EQ(Files(), (std::vector<std::string>{"Sign.pdf"}));
    if (!HasPoppler())
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::optional<std::string> info = RunTool({"pdfinfo", PdfFolder() + "Sign.pdf"});
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(Pages(*info), 2) << "two copies";
}

TEST_F(PdfPrintTest, FilledLabelCellsPrintAsVectorsWhereTheCellsAre)
{
    ASSERT_NE(m_pPdf, nullptr);
    // A 5160 sheet: 3 x 10 cells of 2.625 x 1 inch, 1/8 inch between the columns.
    RProjInfo record = MakeLabelRecord(3, 10, 2.625f, 1.0f);
    // The grid fills Letter exactly: 2 x 0.1875 + 2 x 2.75 + 2.625 = 8.5 inches across and 2 x 0.5
    // + 10 x 1 = 11 down. The vertical pitch equals the cell height, so the rows touch.
    record.m_Layout.m_Margins = {0.1875f, 0.5f};
    record.m_Layout.m_Pitch = {2.75f, 1.0f};
    RJobProject& sheet = MakeJobProject(record);
    sheet.m_bLabelJob = true;
    RIInfoArray& items = sheet.GetPanel(0)->GetItemInfos();
    for (int i = 0; i < items.Count(); ++i)
        items[i].m_State = RIInfo::kSelected;
    sheet.Print(nullptr);
    EXPECT_TRUE(m_Shown.empty());
    ASSERT_EQ(Files(), (std::vector<std::string>{"Sign.pdf"}));
    const std::string file = PdfFolder() + "Sign.pdf";
    const std::string bytes = ReadPdfFile(file);
    // No embedded image and a small file show that the cells were drawn as shapes, not as a page
    // bitmap.
    EXPECT_TRUE(ListPdfImages(bytes).empty());
    EXPECT_LT(bytes.size(), 30u * 1024);

    const std::optional<RGreyPage> page = RenderFirstPage(file, 72, PdfFolder() + "page");
    if (!page.has_value())
        GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(page->width, 612);
    // Cells in points (1/1440 inch is 1/20 point); a pixel is judged only
    // when it lies wholly inside a cell or a point away from every cell.
    struct RCell
    {
        double left, top, right, bottom;
    };
    std::vector<RCell> cells;
    for (int i = 0; i < items.Count(); ++i)
    {
        const RRect<LONG>& rect = items[i].m_Rect;
        cells.push_back({rect.left / 20.0, rect.top / 20.0, rect.right / 20.0, rect.bottom / 20.0});
    }
    ASSERT_EQ(cells.size(), 30u);
    int wrong = 0;
    for (int y = 0; y < page->height; ++y)
        for (int x = 0; x < page->width; ++x)
        {
            bool inside = false;
            bool near = false;
            for (const RCell& cell : cells)
            {
                // For a left edge at 13.5 points, pixel 14 is the first inside and must be dark,
                // pixel 11 is the last that must be light, and 12 and 13 are not judged. The 9
                // point gap between two columns still leaves six pixels that must be light.
                inside = inside || (x >= cell.left && x + 1 <= cell.right && y >= cell.top && y + 1 <= cell.bottom);
                near = near || (x + 1 > cell.left - 1 && x < cell.right + 1 && y + 1 > cell.top - 1 &&
                                y < cell.bottom + 1);
            }
            // Counts both kinds of error, a light pixel in a cell and a dark one away from the
            // cells.
            if ((inside && !page->Dark(x, y)) || (!near && page->Dark(x, y)))
                ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace
