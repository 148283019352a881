// The whole program as a user meets it, headless: the application object
// started as the program starts it, a greeting card made from its params, a
// graphic placed from the shipped sample collections through the browser
// that 8700 opens, a zoom, and File > Print to the PDF printer.
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/RProjInfoTable.h"
#include "collections/RGrcBrowser.h"
#include "collections/RGrcCategoryTab.h"
#include "framework/components/RComponentDocument.h"
#include "framework/config/ConfigurationLevels.h"
#include "framework/printing/RPrintManager.h"
#include "framework/views/RView.h"
#include "platform/controls/ControlDefs.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RPrintCommand.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"
#include "tests/support/GreyPage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

namespace
{
constexpr YCommandId kNewGraphicCommand = 8700;
constexpr YCommandId kZoomHalfCommand = 8251;

TEST_F(EndToEndTest, AGreetingCardGetsAGraphicFromTheBrowserAndPrintsToAPdf)
{
    ASSERT_TRUE(m_fStarted);
    ASSERT_NE(m_pFrame, nullptr);

    // Start-up to a new side-fold quarter-page card, as the picker leaves it.
    const EProjType type = 11;
    RCorvaneDocument* document = m_Application.CreateProjectDocument(
        RProjectParams(type, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type)));
    ASSERT_NE(document, nullptr);
    document->InitialUpdate();
    ASSERT_EQ(m_pFrame->GetActiveStandaloneDocument(), document);
    RProject* project = document->GetProject();
    ASSERT_NE(project, nullptr);
    // The project window's view, and the view of the card's current panel.
    RView* view = document->RDocument::GetActiveView();
    ASSERT_NE(view, nullptr);
    RView* panelView = document->GetActiveView();
    ASSERT_NE(panelView, nullptr);

    // The zoom reaches the view, and the status bar says so.
    SendCommand(kZoomHalfCommand);
    EXPECT_FLOAT_EQ(view->GetZoomLevel(), 0.5f);
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetZoomButton().GetText(), "50%");

    // New > Graphic: the browser over the shipped graphics (the samples, or the
    // clip art where the build made it); its first graphic is placed.
    const auto& components = panelView->GetRDocument()->GetComponentCollection();
    const std::size_t before = components.Count();
    int shownItems = 0;
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               auto& browser = dynamic_cast<RGrcBrowser&>(dialog);
                               const HWND tree =
                                   ::GetDlgItem(browser.GetCategoryPage()->m_hWnd, kGrcCategoryTreeId);
                               const LRESULT root = ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
                               ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, root);
                               shownItems = browser.GetItemGrid().GetCount();
                               browser.GetItemGrid().SetCurSel(0);
                           })
                       .Click(IDOK));
    SendCommand(kNewGraphicCommand);
    EXPECT_GT(shownItems, 0) << "the shipped collections show in the browser";
    ASSERT_EQ(components.Count(), before + 1);
    const RMBCString placedType = components.GetAt(before)->GetComponentType();
    EXPECT_TRUE(placedType == RMBCString("SquareGraphic") || placedType == RMBCString("RowGraphic") ||
                placedType == RMBCString("ColumnGraphic"))
        << placedType.ToStdString();

    // File > Print: the dialog of the quarter-page cards, then its OK to the PDF printer.
    m_Runner.Queue(RCertificatePrintDialog::kTemplateId, RDialogScript().Do(ChoosePdfPrinter()).Click(IDOK));
    // A sheet folded twice carries all its panels on one side: no question,
    // one file of one page, and the status bar names it.
    SendCommand(kFilePrintCommand);
    m_Runner.CheckAllUsed();

    const std::vector<std::string> files = PrintedFiles();
    ASSERT_EQ(files.size(), 1u);
    char status[512] = {};
    ::GetWindowText(::GetDlgItem(m_pFrame->GetSafeHwnd(), AFX_IDW_STATUS_BAR), status, sizeof status);
    EXPECT_NE(std::string(status).find(PdfFolder() + files[0]), std::string::npos) << status;
    {
        const std::string info = RunTool({"pdfinfo", PdfFolder() + files[0]}).value_or("");
        if (info.empty())
            GTEST_SKIP() << "pdfinfo is not installed";
        std::smatch pages;
        ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages:\\s+([0-9]+)"))) << info;
        EXPECT_EQ(std::stoi(pages[1]), 1) << info;
        std::smatch size;
        ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")))
            << info;
        // A letter sheet, whichever way the card turned it.
        const double width = std::stod(size[1]), height = std::stod(size[2]);
        EXPECT_NEAR(std::min(width, height), 612.0, 0.5) << info;
        EXPECT_NEAR(std::max(width, height), 792.0, 0.5) << info;
    }
    // The front side carries the placed graphic: its page is not blank.
    const std::optional<RGreyPage> front = RenderFirstPage(PdfFolder() + files[0], 36, PdfFolder() + "front");
    ASSERT_TRUE(front.has_value());
    int darkPixels = 0;
    for (unsigned char pixel : front->pixels)
        darkPixels += pixel < 200 ? 1 : 0;
    EXPECT_GT(darkPixels, 20) << "the graphic does not show on the printed front";
}
} // namespace
