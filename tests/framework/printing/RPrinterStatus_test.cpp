/*
 * Checks how RPrinterStatus counts a run and reports it to its display, and how its Cancel reaches
 * a drawing surface. The first test turns the display calls into short texts and compares the
 * whole sequence. The other two show that status and surface are linked through the
 * RCancelPrintingSignal they are given: with one shared signal a cancel stops the surface, with
 * two separate ones the surface does not notice it.
 */
#include "framework/printing/RPrinterStatus.h"

#include "framework/printing/RCancelPrintingSignal.h"
#include "framework/printing/RPrinterDrawingSurface.h"
#include "tests/framework/printing/PrintingFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

// Keeps what the status showed, as the progress window would.
class RecordingDisplay : public RPrinterStatusDisplay
{
public:
    void Show(const RPrinterStatus& status) override { events.push_back("show " + Progress(status)); }
    void Changed(const RPrinterStatus& status) override { events.push_back("change " + Progress(status)); }
    void Hide() override { events.push_back("hide"); }

    // Gives pages printed over page count, so one page done out of two reads "1/2".
    static std::string Progress(const RPrinterStatus& status)
    {
        return std::to_string(status.GetPagesPrinted()) + "/" + std::to_string(status.GetPageCount());
    }

    std::vector<std::string> events;
};

TEST(PrinterStatusTest, TheDisplayFollowsTheRun)
{
    RPrinterStatus status;
    RecordingDisplay display;
    status.SetDisplay(&display);
    RCancelPrintingSignal signal;
    // The last argument is the page count, 2, which the recorded texts show after the slash.
    status.StartStatus("PDF file", "Card", &signal, 4, 2);
    EXPECT_TRUE(status.IsActive());
    EXPECT_EQ(status.GetTitle(), RMBCString("Card"));
    // An element also notifies the display, although the page figure does not move. That is the
    // "change 0/2" straight after "show 0/2".
    status.PrintElement();
    status.PrintPage();
    status.PrintPage();
    EXPECT_EQ(status.GetElementsPrinted(), 1);
    // Reset clears the counts and notifies the display, but the run stays active; the "hide" comes
    // from EndStatus.
    status.Reset();
    EXPECT_EQ(status.GetPagesPrinted(), 0);
    status.EndStatus();
    status.PrintPage(); // after the end nothing counts
    EXPECT_EQ(display.events,
              (std::vector<std::string>{"show 0/2", "change 0/2", "change 1/2", "change 2/2", "change 0/2", "hide"}));
    // With the run over there is nothing to cancel, and the answer is false.
    EXPECT_FALSE(status.Cancel());
}

class PrinterStatusCancelTest : public PrintingTest
{
};

TEST_F(PrinterStatusCancelTest, CancelReachesTheSurfaceThatSharesTheSignal)
{
    RTestPrinter test("Tall and wide", kTallArea, kWideArea);
    m_Set.Add(test);
    RPrinter& printer = *StartManager().GetPrinter(0);
    RPrinterStatus& status = *RPrintManager::GetPrintManager().GetStatus();

    RCancelPrintingSignal shared;
    std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(&shared));
    surface->SetDocumentInfo("Shared", printer.GetPortName());
    // Document and page are opened before the cancel, so ClosePage is the first surface step to
    // meet the set signal.
    ASSERT_TRUE(surface->OpenDocument());
    ASSERT_TRUE(surface->OpenPage());
    status.StartStatus(printer.GetPrinterName(), "Shared", &shared, 1, 1);
    EXPECT_TRUE(status.Cancel());
    EXPECT_TRUE(status.IsCancelled());
    EXPECT_TRUE(surface->IsPrintingCanceled());
    // Closing a page after a cancel fails and the sheet does not count as printed, hence the page
    // count of 0 below.
    EXPECT_FALSE(surface->ClosePage());
    status.EndStatus();
    EXPECT_EQ(test.PageCount(), 0u);
}

TEST_F(PrinterStatusCancelTest, EachUsesTheSignalItIsGiven)
{
    RTestPrinter test("Tall and wide", kTallArea, kWideArea);
    m_Set.Add(test);
    RPrinter& printer = *StartManager().GetPrinter(0);
    RPrinterStatus status;
    RCancelPrintingSignal surfaceSignal;
    RCancelPrintingSignal statusSignal;
    std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(&surfaceSignal));
    status.StartStatus(printer.GetPrinterName(), "Apart", &statusSignal, 1, 1);
    EXPECT_TRUE(status.Cancel());
    EXPECT_TRUE(statusSignal.IsCancelled());
    EXPECT_FALSE(surface->IsPrintingCanceled());
}

} // namespace
