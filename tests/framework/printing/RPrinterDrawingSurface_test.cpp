/*
 * Follows print jobs through the printer drawing surface, both to real PDF files and to a test
 * printer that records calls and keeps its sheets as pixels. A job sets its document info, opens
 * the document, opens and closes pages while drawing, then closes the document; a call out of that
 * order answers false. Aborting, cancelling through the signal, or destroying the surface early
 * ends the job without a PDF file. The last tests read sheet pixels to check the page origin and
 * the colouring book mode.
 */
#include "framework/printing/RPrinterDrawingSurface.h"

#include "framework/printing/RCancelPrintingSignal.h"
#include "tests/framework/printing/PrintingFixture.h"
#include "tests/support/RunTool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>

namespace
{

// The second try asks the shell whether the command exists, so an installed tool counts even if
// running it with -v yields no result.
bool HasPdfInfo()
{
    return RunTool({"pdfinfo", "-v"}).has_value() || RunTool({"sh", "-c", "command -v pdfinfo"}).has_value();
}

class PrinterSurfaceTest : public PrintingTest
{
protected:
    PrinterSurfaceTest() : m_Test("Tall and wide", kTallArea, kWideArea) { m_Set.Add(m_Test); }

    // This and Test() start a new manager on every call, replacing the one an earlier reference
    // came from. Call one of them once at the start of a test and keep the result.
    RPrinter& Pdf() { return *StartManager().FindPrinter("PDF file", RPrinter::kCompareName); }
    RPrinter& Test() { return *StartManager().FindPrinter("Tall and wide", RPrinter::kCompareName); }

    // Prints pages blank pages titled title; answers the file written.
    std::string PrintPdf(RPrinter& printer, const char* title, int pages)
    {
        std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(nullptr));
        // Must come before the document is opened, because the title decides the file name and the
        // port name is the folder.
        surface->SetDocumentInfo(title, printer.GetPortName());
        EXPECT_TRUE(surface->OpenDocument());
        for (int page = 0; page < pages; ++page)
        {
            EXPECT_TRUE(surface->OpenPage());
            // The pages are not quite blank: each carries a small frame.
            surface->FrameRectangle(RIntRect(0, 0, 100, 100));
            EXPECT_TRUE(surface->ClosePage());
        }
        EXPECT_TRUE(surface->CloseDocument());
        return surface->GetOutputFile().ToStdString();
    }

    // Reduces the records to the kinds of call, so that a whole job can be compared with one
    // expected sequence.
    std::vector<EPrintCall> Calls() const
    {
        std::vector<EPrintCall> calls;
        for (const RRecordedCall& call : m_Test.Calls())
            calls.push_back(call.call);
        return calls;
    }

    RTestPrinter m_Test;
};

TEST_F(PrinterSurfaceTest, ATwoPageDocumentBecomesATwoPagePdfOfThePaper)
{
    RPrinter& pdf = Pdf();
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    pdf.PreferPaper(RPrinter::kA4, RPrinter::kLandscape, paper, orientation);
    const std::string file = PrintPdf(pdf, "Two pages", 2);
    EXPECT_EQ(file, PdfFolder() + "Two pages.pdf");
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    // Skipping this late still leaves the path and existence checks above in force on machines
    // without the tool.
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::optional<std::string> info = RunTool({"pdfinfo", file});
    ASSERT_TRUE(info.has_value());
    // The word boundary keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(std::regex_search(*info, std::regex("Pages:\\s+2\\b"))) << *info;
    // A4 wide: 297 x 210 mm, 841.89 x 595.276 points.
    std::smatch size;
    ASSERT_TRUE(std::regex_search(*info, size, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) << *info;
    EXPECT_NEAR(std::stod(size[1]), 841.9, 1.0);
    EXPECT_NEAR(std::stod(size[2]), 595.3, 1.0);
}

TEST_F(PrinterSurfaceTest, TheNextDocumentOfTheSameTitleIsNumbered)
{
    RPrinter& pdf = Pdf();
    EXPECT_EQ(PrintPdf(pdf, "Card", 1), PdfFolder() + "Card.pdf");
    EXPECT_EQ(PrintPdf(pdf, "Card", 1), PdfFolder() + "Card-2.pdf");
    EXPECT_EQ(PrintPdf(pdf, "Card", 1), PdfFolder() + "Card-3.pdf");
    // The separators are dropped but dots inside the name stay. The result is a different name
    // from "Card", so it starts again without a number.
    EXPECT_EQ(PrintPdf(pdf, "a/../Card", 1), PdfFolder() + "a..Card.pdf");
}

TEST_F(PrinterSurfaceTest, AnAbortedOrCancelledDocumentLeavesNoFile)
{
    RPrinter& pdf = Pdf();
    // Four ways to end a job early, each starting from an open document with an open page. After a
    // cancel both closing calls must answer false, and closing the document without closing the
    // page first must clean up too. The last row does nothing and leaves the work to the
    // destructor.
    const struct
    {
        const char* name;
        void (*finish)(RPrinterDrawingSurface& surface, RCancelPrintingSignal& signal);
    } cases[] = {
        {"aborted", [](RPrinterDrawingSurface& surface, RCancelPrintingSignal&) { surface.AbortDocument(); }},
        {"cancelled, then the page closed",
         [](RPrinterDrawingSurface& surface, RCancelPrintingSignal& signal) {
             signal.SetCancelled();
             EXPECT_FALSE(surface.ClosePage());
             EXPECT_FALSE(surface.CloseDocument());
         }},
        {"cancelled, then the document closed",
         [](RPrinterDrawingSurface& surface, RCancelPrintingSignal& signal) {
             signal.SetCancelled();
             EXPECT_FALSE(surface.CloseDocument());
         }},
        {"surface dropped while open", [](RPrinterDrawingSurface&, RCancelPrintingSignal&) {}},
    };
    for (const auto& c : cases)
    {
        RCancelPrintingSignal signal;
        // Declared outside the inner block because the surface must be gone before the final
        // check, while its path is still needed. The signal is outside as well, so it outlives the
        // surface that was given its address.
        std::string file;
        {
            std::unique_ptr<RPrinterDrawingSurface> surface(pdf.CreateDrawingSurface(&signal));
            surface->SetDocumentInfo("Dropped", pdf.GetPortName());
            ASSERT_TRUE(surface->OpenDocument()) << c.name;
            ASSERT_TRUE(surface->OpenPage()) << c.name;
            file = surface->GetOutputFile().ToStdString();
            // The file is there while the job runs; without this check a surface that wrote
            // nothing would pass the one below.
            EXPECT_TRUE(std::filesystem::exists(file)) << c.name;
            c.finish(*surface, signal);
        }
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
    }
}

TEST_F(PrinterSurfaceTest, ACancelledSheetIsNeverSubmitted)
{
    RPrinter& printer = Test();
    RCancelPrintingSignal signal;
    std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(&signal));
    surface->SetDocumentInfo("Sheet", printer.GetPortName());
    ASSERT_TRUE(surface->OpenDocument());
    ASSERT_TRUE(surface->OpenPage());
    EXPECT_FALSE(surface->IsPrintingCanceled());
    signal.SetCancelled();
    EXPECT_TRUE(surface->IsPrintingCanceled());
    EXPECT_FALSE(surface->ClosePage());
    EXPECT_FALSE(surface->CloseDocument());
    // The page gets no kEndPage, which would have submitted it, and the two closing calls together
    // leave a single abort.
    EXPECT_EQ(Calls(), (std::vector<EPrintCall>{EPrintCall::kStartDoc, EPrintCall::kStartPage, EPrintCall::kAbortDoc}));
    EXPECT_EQ(m_Test.PageCount(), 0u);
    // Nothing more opens on a cancelled run.
    EXPECT_FALSE(surface->OpenDocument());
}

TEST_F(PrinterSurfaceTest, DocumentAndPageCallsReachThePrinterInOrder)
{
    RPrinter& printer = Test();
    std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(nullptr));
    EXPECT_TRUE(surface->TestPrinter());
    surface->SetDocumentInfo("Ordered", printer.GetPortName());
    // The refused calls in this test are stopped in the surface: none of them appears in the
    // recorded sequence below, and neither does TestPrinter.
    EXPECT_FALSE(surface->OpenPage()); // no document yet
    ASSERT_TRUE(surface->OpenDocument());
    EXPECT_FALSE(surface->OpenDocument());
    EXPECT_FALSE(surface->TestPrinter()); // busy with a document
    EXPECT_TRUE(surface->OpenPage());
    EXPECT_FALSE(surface->OpenPage());
    EXPECT_TRUE(surface->IsPageOpen());
    EXPECT_TRUE(surface->CloseDocument()); // closes the open page first
    EXPECT_EQ(Calls(), (std::vector<EPrintCall>{EPrintCall::kStartDoc, EPrintCall::kStartPage, EPrintCall::kEndPage,
                                                EPrintCall::kEndDoc}));
    EXPECT_EQ(m_Test.Calls().front().title, "Ordered");
    EXPECT_EQ(m_Test.PageCount(), 1u);
}

TEST_F(PrinterSurfaceTest, RefusedCallsFail)
{
    RPrinter& printer = Test();
    std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(nullptr));
    m_Test.FailCall(EPrintCall::kStartDoc);
    EXPECT_FALSE(surface->OpenDocument());
    EXPECT_FALSE(surface->IsDocumentOpen());
    m_Test.FailCall(EPrintCall::kStartPage);
    // The refusal of kStartDoc no longer applies, so this also shows that a failed open leaves the
    // surface fit for another try.
    ASSERT_TRUE(surface->OpenDocument());
    EXPECT_FALSE(surface->OpenPage());
    // A refused page leaves the document open, so it has to be ended explicitly.
    surface->AbortDocument();
    EXPECT_EQ(m_Test.PageCount(), 0u);

}

TEST_F(PrinterSurfaceTest, ThePageOriginIsThePrintableCornerInBothOrientations)
{
    const struct
    {
        RPrinter::EOrientation orientation;
        RECT area;
    } cases[] = {{RPrinter::kPortrait, kTallArea}, {RPrinter::kLandscape, kWideArea}};
    for (const auto& c : cases)
    {
        // Each orientation gets its own printer, so sheet 0 is the sheet of this round and its
        // size can be checked.
        RTestPrinter local("Local", kTallArea, kWideArea);
        RTestPrinterSet set;
        set.Add(local);
        RPrintManager manager(set.CreateSource());
        RPrinter& printer = *manager.GetPrinter(0);
        RPrinter::EPaperSize paper;
        RPrinter::EOrientation orientation;
        printer.PreferPaper(RPrinter::kLetter, c.orientation, paper, orientation);
        std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(nullptr));
        surface->SetDocumentInfo("Origin", printer.GetPortName());
        ASSERT_TRUE(surface->OpenDocument());
        ASSERT_TRUE(surface->OpenPage());
        EXPECT_EQ(surface->GetDPI(), RIntSize(100, 100));
        // The page is the printable area, not the sheet: tall is 10800 x 14760 twips, or 750 x
        // 1025 dots at 100 an inch; wide is 1025 x 800.
        EXPECT_EQ(surface->GetPageSize(), RIntSize((c.area.right - c.area.left) * 100 / 1440,
                                                   (c.area.bottom - c.area.top) * 100 / 1440));
        surface->SetFillColor(RColor(kColorBlack));
        surface->SetPenColor(RColor());
        surface->FillRectangle(RIntRect(0, 0, 10, 10));
        // Closes the open page as well, which puts the sheet into the printer for the checks
        // below.
        ASSERT_TRUE(surface->CloseDocument());
        const int left = static_cast<int>(c.area.left * 100 / 1440);
        // Adding half of 1440 rounds to the nearest dot: the tall top of 540 twips is 37.5 dots
        // and becomes 38, the wide top of 360 stays 25. The left edge is cut instead, so 540
        // becomes 37.
        const int top = static_cast<int>((c.area.top * 100 + 720) / 1440);
        EXPECT_EQ(local.SheetSize(0).cx, c.orientation == RPrinter::kPortrait ? 850 : 1100);
        // Probing two dots to either side of the corner leaves room for that rounding, and the
        // square of 10 dots is large enough to contain the inner point.
        EXPECT_EQ(local.SheetPixel(0, left + 2, top + 2), RGB(0, 0, 0)) << c.orientation;
        EXPECT_EQ(local.SheetPixel(0, left - 2, top + 2), RGB(255, 255, 255)) << c.orientation;
        EXPECT_EQ(local.SheetPixel(0, left + 2, top - 2), RGB(255, 255, 255)) << c.orientation;
    }
}

TEST_F(PrinterSurfaceTest, ColouringBookModePrintsBlackOutlinesOnly)
{
    const struct
    {
        bool coloringBook;
        COLORREF filled;  // inside the filled rectangle
        COLORREF outline; // on the red frame
    } cases[] = {
        {false, RGB(0, 0, 255), RGB(255, 0, 0)},
        {true, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        // The printable area is the whole sheet, so surface coordinates and sheet dots are the
        // same and the pixels can be looked up without an offset.
        RTestPrinter local("Local", RECT{0, 0, 12240, 15840}, RECT{0, 0, 15840, 12240});
        RTestPrinterSet set;
        set.Add(local);
        RPrintManager manager(set.CreateSource());
        std::unique_ptr<RPrinterDrawingSurface> surface(manager.GetPrinter(0)->CreateDrawingSurface(nullptr));
        // Set before the document is opened, so the whole job is printed in one mode.
        surface->SetColoringBookMode(c.coloringBook);
        surface->SetDocumentInfo("Outlines", "");
        ASSERT_TRUE(surface->OpenDocument());
        ASSERT_TRUE(surface->OpenPage());
        surface->SetFillColor(RColor(RSolidColor(0, 0, 255)));
        surface->FillRectangle(RIntRect(10, 10, 50, 50));
        surface->SetPenColor(RColor(RSolidColor(255, 0, 0)));
        surface->SetFillColor(RColor());
        surface->FrameRectangle(RIntRect(100, 100, 200, 200));
        ASSERT_TRUE(surface->CloseDocument());
        // The first point is inside the blue rectangle, which the mode leaves out; the second is
        // on the left side of the red frame, which it turns black.
        EXPECT_EQ(local.SheetPixel(0, 30, 30), c.filled) << c.coloringBook;
        EXPECT_EQ(local.SheetPixel(0, 100, 150), c.outline) << c.coloringBook;
        // The surface's own colours come back after each drawing.
        EXPECT_EQ(surface->GetPenColor(), RColor(RSolidColor(255, 0, 0))) << c.coloringBook;
    }
}

} // namespace
