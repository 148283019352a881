/*
 * Prints small documents to PDF files in a temporary folder and checks the files, the status codes
 * and the order of calls that a print session accepts. A document runs StartDoc, then StartPage,
 * painting on PageDevice and EndPage for each page, then EndDoc; AbortDoc or the session's
 * destruction ends it early and removes the file. Calls out of that order answer a code and leave
 * the session as it was. Page size, title and marks are read back with the poppler tools, and
 * those tests are skipped where a tool is not installed.
 */
#include "platform/printing/PdfPrintSession.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace
{

// Runs a poppler tool as an argument list and answers its output, or nothing when it failed.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments)
{
    // The arguments go to the program as a list without a shell, so paths with spaces need no
    // quoting.
    QProcess process;
    process.start(program, arguments);
    // A tool that cannot start, runs longer than 30 seconds, crashes or returns a nonzero code
    // gives the same empty answer.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
    {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool HasTool(const char* name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

RPrinterInfo PdfPrinter(EPrinterPaper paper = EPrinterPaper::kLetter,
                        EPrinterOrientation orientation = EPrinterOrientation::kPortrait)
{
    RPrinterInfo printer = MakePdfPrinter();
    printer.paper = paper;
    printer.orientation = orientation;
    return printer;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a comparison with expected content fails
    // plainly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PdfSession : public testing::Test
{
protected:
    std::string Output(const char* name) const { return m_Folder.filePath(name).toStdString(); }

    // A document whose pages each carry a one-inch black square at the origin.
    void PrintPages(RPrintSession& session, const std::string& output, int pages)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_EQ(session.StartDoc({"Card", output}), EPrintStatus::kOk);
        for (int page = 0; page < pages; ++page)
        {
            ASSERT_EQ(session.StartPage(), EPrintStatus::kOk);
            QPainter painter(session.PageDevice());
            painter.fillRect(0, 0, session.DotsPerInch(), session.DotsPerInch(), Qt::black);
            // The painter has to finish first: EndPage answers kOutOfOrder while one is still
            // active on the page.
            painter.end();
            ASSERT_EQ(session.EndPage(), EPrintStatus::kOk);
        }
        ASSERT_EQ(session.EndDoc(), EPrintStatus::kOk);
    }

    // Made anew for each test and deleted with its files afterwards, so tests can reuse a name
    // such as card.pdf.
    QTemporaryDir m_Folder;
};

} // namespace

TEST_F(PdfSession, TwoPagesGiveATwoPageLetterPdf)
{
    if (!HasTool("pdfinfo"))
    {
        GTEST_SKIP() << "pdfinfo is not installed";
    }
    RPdfPrintSession session(PdfPrinter());
    PrintPages(session, Output("card.pdf"), 2);

    const std::optional<QString> info = RunTool("pdfinfo", {QString::fromStdString(Output("card.pdf"))});
    ASSERT_TRUE(info);
    // The newline in the pattern ends the number, so 2 does not match a count such as 20.
    EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+2\\n"))) << info->toStdString();
    // Letter is 8.5 x 11 inches, and at 72 points an inch that is 612 x 792.
    EXPECT_TRUE(info->contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression("Title:\\s+Card\\n"))) << info->toStdString();
}

TEST_F(PdfSession, PaperAndOrientationGiveThePageSize)
{
    if (!HasTool("pdfinfo"))
    {
        GTEST_SKIP() << "pdfinfo is not installed";
    }
    RPdfPrintSession session(PdfPrinter(EPrinterPaper::kA4, EPrinterOrientation::kLandscape));
    PrintPages(session, Output("wide.pdf"), 1);
    const std::optional<QString> info = RunTool("pdfinfo", {QString::fromStdString(Output("wide.pdf"))});
    ASSERT_TRUE(info);
    // A4 is 595 x 842 points upright, so landscape shows the longer side first.
    EXPECT_TRUE(info->contains(QRegularExpression("Page size:\\s+842 x 595 pts"))) << info->toStdString();
}

TEST_F(PdfSession, AMarkAtTheOriginLandsAtThePrintableCorner)
{
    if (!HasTool("pdftoppm"))
    {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    RPdfPrintSession session(PdfPrinter());
    PrintPages(session, Output("mark.pdf"), 1);

    const QString prefix = m_Folder.filePath("mark");
    // At 72 dpi one pixel is one point. With -singlefile the tool writes prefix.png without a page
    // number, which is the name loaded below.
    ASSERT_TRUE(RunTool(
        "pdftoppm", {"-r", "72", "-png", "-singlefile", QString::fromStdString(Output("mark.pdf")), prefix}));
    const QImage page(prefix + ".png");
    ASSERT_EQ(page.size(), QSize(612, 792));
    // The whole sheet is printable, so the square's corner is the sheet's corner.
    EXPECT_LT(qGray(page.pixel(0, 0)), 64);
    // The square covers pixels 0 to 71. This point is just inside, and the next two lie just past
    // its right and bottom edges; the loose grey limits allow for smoothed edges.
    EXPECT_LT(qGray(page.pixel(70, 70)), 64);
    EXPECT_GT(qGray(page.pixel(74, 10)), 192);
    EXPECT_GT(qGray(page.pixel(10, 74)), 192);
}

TEST_F(PdfSession, AnExistingFileIsNeverReplaced)
{
    const QString path = QString::fromStdString(Output("card.pdf"));
    {
        // The inner scope closes the file, which flushes its text to disk before the session looks
        // at the path.
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("last year's card");
    }
    RPdfPrintSession session(PdfPrinter());
    EXPECT_EQ(session.StartDoc({"Card", path.toStdString()}), EPrintStatus::kFileExists);
    // The refused StartDoc opened no document, so a page cannot start, yet the same session can
    // take another name below.
    EXPECT_EQ(session.StartPage(), EPrintStatus::kOutOfOrder);
    EXPECT_EQ(ReadFile(path), "last year's card");

    // The caller picks the next name, and that one prints.
    PrintPages(session, Output("card-2.pdf"), 1);
    EXPECT_TRUE(ReadFile(QString::fromStdString(Output("card-2.pdf"))).startsWith("%PDF"));
}

TEST_F(PdfSession, AbortOrDestructionLeavesNoPartialFile)
{
    const std::string aborted = Output("aborted.pdf");
    RPdfPrintSession session(PdfPrinter());
    ASSERT_EQ(session.StartDoc({"Card", aborted}), EPrintStatus::kOk);
    ASSERT_EQ(session.StartPage(), EPrintStatus::kOk);
    // The file is already there while a page is open, so its absence after AbortDoc means it was
    // removed, not that it was never made.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(aborted)));
    EXPECT_EQ(session.AbortDoc(), EPrintStatus::kOk);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(aborted)));
    EXPECT_EQ(session.PageDevice(), nullptr);

    const std::string abandoned = Output("abandoned.pdf");
    {
        // Goes out of scope with its document and page still open, which leaves the clean-up to
        // the destructor.
        RPdfPrintSession left(PdfPrinter());
        ASSERT_EQ(left.StartDoc({"Card", abandoned}), EPrintStatus::kOk);
        ASSERT_EQ(left.StartPage(), EPrintStatus::kOk);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(abandoned)));
}

TEST_F(PdfSession, OutputProblemsAnswerCodes)
{
    RPdfPrintSession session(PdfPrinter());
    EXPECT_EQ(session.StartDoc({"Card", ""}), EPrintStatus::kNoOutputFile);
    // The folders in this path do not exist, and StartDoc reports that instead of creating them.
    EXPECT_EQ(session.StartDoc({"Card", Output("no/such/folder/card.pdf")}), EPrintStatus::kOutputFailed);
    EXPECT_FALSE(session.IsDocumentOpen());
}

TEST_F(PdfSession, CallsOutOfOrderChangeNothing)
{
    RPdfPrintSession session(PdfPrinter());
    EXPECT_EQ(session.StartPage(), EPrintStatus::kOutOfOrder);
    EXPECT_EQ(session.EndPage(), EPrintStatus::kOutOfOrder);
    EXPECT_EQ(session.EndDoc(), EPrintStatus::kOutOfOrder);
    EXPECT_EQ(session.AbortDoc(), EPrintStatus::kOutOfOrder);

    ASSERT_EQ(session.StartDoc({"Card", Output("order.pdf")}), EPrintStatus::kOk);
    // With a document open but no page, a second StartDoc and an EndPage are refused. Once a page
    // is open, another StartPage and EndDoc are refused. The kOk answers at the end show that the
    // refusals left the document usable.
    EXPECT_EQ(session.StartDoc({"Card", Output("other.pdf")}), EPrintStatus::kOutOfOrder);
    EXPECT_EQ(session.EndPage(), EPrintStatus::kOutOfOrder);
    ASSERT_EQ(session.StartPage(), EPrintStatus::kOk);
    EXPECT_EQ(session.StartPage(), EPrintStatus::kOutOfOrder);
    EXPECT_EQ(session.EndDoc(), EPrintStatus::kOutOfOrder);
    {
        // A page still being painted cannot be ended.
        QPainter painter(session.PageDevice());
        // The painter lives until the end of this scope. Both calls are refused while it does, and
        // the same EndPage succeeds once it is gone.
        EXPECT_EQ(session.EndPage(), EPrintStatus::kOutOfOrder);
        EXPECT_EQ(session.AbortDoc(), EPrintStatus::kOutOfOrder);
    }
    EXPECT_EQ(session.EndPage(), EPrintStatus::kOk);
    EXPECT_EQ(session.EndDoc(), EPrintStatus::kOk);
    // The refused StartDoc must not have left a file under its own name either.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Output("other.pdf"))));
}

TEST_F(PdfSession, ThePageDeviceIsTheWholeSheetAtThePrintersResolution)
{
    RPdfPrintSession session(PdfPrinter(EPrinterPaper::kLegal));
    EXPECT_EQ(session.PageDevice(), nullptr);
    ASSERT_EQ(session.StartDoc({"Card", Output("legal.pdf")}), EPrintStatus::kOk);
    ASSERT_EQ(session.StartPage(), EPrintStatus::kOk);
    QPaintDevice* page = session.PageDevice();
    ASSERT_NE(page, nullptr);
    // 8.5 inches at 600 dots is 5100, written as 85 * 60 to stay in whole numbers; the height is
    // 14 * 600 = 8400.
    EXPECT_EQ(page->width(), 85 * 60);
    EXPECT_EQ(page->height(), 14 * 600);
    EXPECT_EQ(page->logicalDpiX(), 600);
    EXPECT_EQ(page->logicalDpiY(), 600);
    EXPECT_EQ(session.EndPage(), EPrintStatus::kOk);
    EXPECT_EQ(session.EndDoc(), EPrintStatus::kOk);
}

TEST_F(PdfSession, CancelIsAskedAndResetByTheNextDocument)
{
    RPdfPrintSession session(PdfPrinter());
    EXPECT_FALSE(session.IsCancelled());
    session.RequestCancel();
    EXPECT_TRUE(session.IsCancelled());
    // A request made before the document does not carry over: StartDoc succeeds and clears it.
    ASSERT_EQ(session.StartDoc({"Card", Output("cancel.pdf")}), EPrintStatus::kOk);
    EXPECT_FALSE(session.IsCancelled());
    session.RequestCancel();
    EXPECT_TRUE(session.IsCancelled());
    // A cancel request only raises a flag, so the document is still open here and has to be
    // aborted.
    EXPECT_EQ(session.AbortDoc(), EPrintStatus::kOk);
}

TEST(PrintSessions, AreMadeForSystemAndPdfPrinters)
{
    const std::unique_ptr<RPrintSession> pdf = CreatePrintSession(MakePdfPrinter());
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->Printer().name, "PDF file");
    RPrinterInfo queue;
    queue.name = queue.port = "office";
    queue.supportedPapers = {EPrinterPaper::kLetter};
    EXPECT_NE(CreatePrintSession(queue), nullptr);
    RPrinterInfo recording;
    recording.kind = EPrinterKind::kRecording;
    // A recording printer has no session to make, so callers must be ready for a null pointer.
    EXPECT_EQ(CreatePrintSession(recording), nullptr);
}
