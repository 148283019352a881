/*
 * Checks a printer that keeps its pages as images and logs the calls made on it. Tests take it
 * through the order a print job needs: open a document, start a page, paint on the page device,
 * end the page, end the document. They then read back the log, the sheets and the reported draw
 * calls. Failures can be requested ahead for a given call, which lets the error paths run without
 * a device.
 */
#include "platform/printing/RecordingPrinter.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace
{

using Call = RRecordedCall;

// Needs an open page, since PageDevice gives null without one. The painter ends when the function
// returns, so the caller can end the page straight afterwards.
void PaintSquare(RPrintSession& session, int side)
{
    QPainter painter(session.PageDevice());
    painter.fillRect(0, 0, side, side, Qt::black);
}

// A scene with text, clips, transforms, an image and pen styles, for comparing two ways of drawing it.
void PaintScene(QPainter& painter)
{
    // A fixed font and size, so that both drawings of the scene ask for the same text.
    QFont font("DejaVu Sans");
    font.setPointSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 60, "Happy Birthday");
    painter.setPen(QPen(Qt::blue, 3, Qt::DashLine));
    painter.drawLine(0, 0, 300, 200);
    painter.drawEllipse(QRect(40, 100, 120, 60));
    painter.save();
    // The clip cuts the 100 by 100 green square down to 40 by 40. The save and restore around it
    // keep this clip from reaching the later steps.
    painter.setClipRect(200, 10, 40, 40);
    painter.fillRect(180, 0, 100, 100, Qt::green);
    painter.restore();
    QImage stamp(12, 8, QImage::Format_RGB32);
    stamp.fill(Qt::red);
    painter.translate(60, 160);
    // Set after the translate, so the clip moves with it and covers x 60 to 109 and y 200 to 209
    // of the page. The oversized magenta fill makes a misplaced clip visible.
    painter.setClipRect(0, 40, 50, 10);
    painter.fillRect(-100, -100, 400, 400, Qt::magenta);
    painter.setClipping(false);
    // The scene ends with this rotation and the translate still in force. A caller that goes on
    // with the same painter must reset them.
    painter.rotate(15);
    painter.drawImage(0, 0, stamp);
    painter.drawText(0, 30, "tilted");
}

} // namespace

TEST(RecordingPrinter, LogsDocumentAndPageCallsInOrder)
{
    RRecordingPrinter printer;
    ASSERT_EQ(printer.StartDoc({"Sign", ""}), EPrintStatus::kOk);
    for (int page = 0; page < 2; ++page)
    {
        ASSERT_EQ(printer.StartPage(), EPrintStatus::kOk);
        ASSERT_EQ(printer.EndPage(), EPrintStatus::kOk);
    }
    ASSERT_EQ(printer.EndDoc(), EPrintStatus::kOk);
    // The document is closed, so the call is refused, yet it still appears as the last entry of
    // the log.
    EXPECT_EQ(printer.EndPage(), EPrintStatus::kOutOfOrder);

    const std::vector<Call> expected = {
        {EPrintCall::kStartDoc, EPrintStatus::kOk, "Sign"},   {EPrintCall::kStartPage, EPrintStatus::kOk, ""},
        {EPrintCall::kEndPage, EPrintStatus::kOk, ""},        {EPrintCall::kStartPage, EPrintStatus::kOk, ""},
        {EPrintCall::kEndPage, EPrintStatus::kOk, ""},        {EPrintCall::kEndDoc, EPrintStatus::kOk, ""},
        {EPrintCall::kEndPage, EPrintStatus::kOutOfOrder, ""}};
    EXPECT_EQ(printer.Calls(), expected);
    ASSERT_EQ(printer.Pages().size(), 2u);
    EXPECT_EQ(printer.Pages()[0].sheet.size(), QSize(850, 1100)); // Letter at 100 dots per inch
}

TEST(RecordingPrinter, AnInjectedStartPageFailureReachesTheCaller)
{
    RRecordingPrinter printer;
    // The number picks which StartPage call fails: the first succeeds and the second does not.
    printer.FailCall(EPrintCall::kStartPage, 2);
    ASSERT_EQ(printer.StartDoc({"Banner", ""}), EPrintStatus::kOk);
    ASSERT_EQ(printer.StartPage(), EPrintStatus::kOk);
    ASSERT_EQ(printer.EndPage(), EPrintStatus::kOk);
    EXPECT_EQ(printer.StartPage(), EPrintStatus::kOutputFailed);
    EXPECT_EQ(printer.PageDevice(), nullptr);
    // The document stays open after the failed page, so it has to be aborted before another can
    // start.
    EXPECT_EQ(printer.AbortDoc(), EPrintStatus::kOk);

    const std::vector<Call> expected = {{EPrintCall::kStartDoc, EPrintStatus::kOk, "Banner"},
                                        {EPrintCall::kStartPage, EPrintStatus::kOk, ""},
                                        {EPrintCall::kEndPage, EPrintStatus::kOk, ""},
                                        {EPrintCall::kStartPage, EPrintStatus::kOutputFailed, ""},
                                        {EPrintCall::kAbortDoc, EPrintStatus::kOk, ""}};
    EXPECT_EQ(printer.Calls(), expected);

    // The failure was asked for once; the next document prints.
    ASSERT_EQ(printer.StartDoc({"Banner", ""}), EPrintStatus::kOk);
    EXPECT_EQ(printer.StartPage(), EPrintStatus::kOk);
}

TEST(RecordingPrinter, AnInjectedStartDocFailureReachesTheCaller)
{
    RRecordingPrinter printer;
    // Without a number the very next StartDoc fails. The later one succeeds, so the request is
    // used up by one failure.
    printer.FailCall(EPrintCall::kStartDoc);
    EXPECT_EQ(printer.StartDoc({"Label", ""}), EPrintStatus::kOutputFailed);
    EXPECT_FALSE(printer.IsDocumentOpen());
    // The failed StartDoc opened nothing, so a page cannot start.
    EXPECT_EQ(printer.StartPage(), EPrintStatus::kOutOfOrder);
    EXPECT_EQ(printer.StartDoc({"Label", ""}), EPrintStatus::kOk);
}

TEST(RecordingPrinter, MarginsMoveTheOriginToThePrintableCorner)
{
    RRecordingPrinter printer;
    ASSERT_TRUE(printer.SetName("Margins"));
    ASSERT_TRUE(printer.SetPaper(EPrinterPaper::kA4, EPrinterOrientation::kPortrait));
    ASSERT_TRUE(printer.SetResolution(144));
    // Half an inch at the left, a quarter inch at the top, an inch at the right and bottom.
    const SIZE sheet = printer.Printer().PaperSize();
    ASSERT_TRUE(printer.SetPrintableArea({720, 360, sheet.cx - 1440, sheet.cy - 1440}));

    ASSERT_EQ(printer.StartDoc({"Card", ""}), EPrintStatus::kOk);
    ASSERT_EQ(printer.StartPage(), EPrintStatus::kOk);
    // The device spans the printable width, not the sheet: (11906 - 2160) * 144 / 1440 = 974.6,
    // rounded to 975 pixels.
    EXPECT_EQ(printer.PageDevice()->width(), qRound((sheet.cx - 2160) * 144 / 1440.0));
    EXPECT_EQ(printer.PageDevice()->logicalDpiX(), 144);
    PaintSquare(printer, 10);
    ASSERT_EQ(printer.EndPage(), EPrintStatus::kOk);
    ASSERT_EQ(printer.EndDoc(), EPrintStatus::kOk);

    ASSERT_EQ(printer.Pages().size(), 1u);
    const QImage& page = printer.Pages()[0].sheet;
    // The stored sheet includes the margins: 1190.6 by 1683.8 pixels, rounded to 1191 by 1684.
    EXPECT_EQ(page.size(), QSize(qRound(sheet.cx * 144 / 1440.0), qRound(sheet.cy * 144 / 1440.0)));
    // The left margin of 720 twips is 72 pixels at 144 dots per inch and the top margin of 360 is
    // 36. The square of 10 thus covers 72 to 81 across and 36 to 45 down, and the white pixels
    // checked lie just outside it.
    EXPECT_EQ(page.pixel(72, 36), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(81, 45), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(71, 36), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(72, 35), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(82, 45), qRgb(255, 255, 255));
    EXPECT_EQ(printer.Printer().name, "Margins");
}

TEST(RecordingPrinter, PaintingThroughThePageMatchesPaintingDirectly)
{
    RRecordingPrinter printer;
    ASSERT_EQ(printer.StartDoc({"Scene", ""}), EPrintStatus::kOk);
    ASSERT_EQ(printer.StartPage(), EPrintStatus::kOk);
    {
        // The inner block ends this painter before the next one starts, as Qt allows one active
        // painter per paint device.
        QPainter painter(printer.PageDevice());
        PaintScene(painter);
    }
    {
        // A second painter on the same page starts afresh: no transform or clip left behind.
        QPainter painter(printer.PageDevice());
        painter.fillRect(300, 300, 5, 5, Qt::black);
    }
    ASSERT_EQ(printer.EndPage(), EPrintStatus::kOk);

    QImage direct(850, 1100, QImage::Format_RGB32);
    direct.fill(Qt::white);
    // A font size in points turns into pixels through the image's resolution, so without the same
    // resolution the text would come out at another size.
    direct.setDotsPerMeterX(printer.Pages()[0].sheet.dotsPerMeterX());
    direct.setDotsPerMeterY(printer.Pages()[0].sheet.dotsPerMeterY());
    {
        QPainter painter(&direct);
        PaintScene(painter);
        // This painter carries on after the scene, so its transform and clip are cleared by hand
        // to match the fresh second painter used on the page.
        painter.resetTransform();
        painter.setClipping(false);
        painter.fillRect(300, 300, 5, 5, Qt::black);
    }
    EXPECT_EQ(printer.Pages()[0].sheet, direct);
}

TEST(RecordingPrinter, KeepsDrawCallsForTheOpenPageOnly)
{
    RRecordingPrinter printer;
    // No page is open yet, so there is nothing to attach the report to and it is refused.
    EXPECT_FALSE(printer.RecordDraw({"Rectangle", "", {}}));
    ASSERT_EQ(printer.StartDoc({"Card", ""}), EPrintStatus::kOk);
    ASSERT_EQ(printer.StartPage(), EPrintStatus::kOk);
    EXPECT_TRUE(printer.RecordDraw({"Rectangle", "", RECT{5, 7, 10, 12}}));
    EXPECT_TRUE(printer.RecordDraw({"TextOut", "Hi", RECT{1, 2, 3, 4}}));
    ASSERT_EQ(printer.EndPage(), EPrintStatus::kOk);
    // A second page without any drawing, to show that the reports of the first do not carry over.
    ASSERT_EQ(printer.StartPage(), EPrintStatus::kOk);
    ASSERT_EQ(printer.EndPage(), EPrintStatus::kOk);

    ASSERT_EQ(printer.Pages().size(), 2u);
    const std::vector<RDrawReport>& draws = printer.Pages()[0].draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].call, "Rectangle");
    EXPECT_EQ(draws[0].bounds, (RECT{5, 7, 10, 12}));
    EXPECT_EQ(draws[1].call, "TextOut");
    EXPECT_EQ(draws[1].text, "Hi");
    EXPECT_TRUE(printer.Pages()[1].draws.empty());
}

TEST(RecordingPrinter, SettingsAreCheckedAndFixedWhileADocumentIsOpen)
{
    RRecordingPrinter printer;
    EXPECT_FALSE(printer.SetPrintableArea({-1, 0, 100, 100}));
    // Letter is 12240 twips wide, so this area is one twip too wide. The next has left and right
    // both at 100 and is refused for having no width.
    EXPECT_FALSE(printer.SetPrintableArea({0, 0, 12241, 100}));
    EXPECT_FALSE(printer.SetPrintableArea({100, 100, 100, 200}));
    EXPECT_FALSE(printer.SetResolution(0));
    // From here on valid settings are refused as well, because a document is open.
    ASSERT_EQ(printer.StartDoc({"Card", ""}), EPrintStatus::kOk);
    EXPECT_FALSE(printer.SetName("Other"));
    EXPECT_FALSE(printer.SetPaper(EPrinterPaper::kA3, EPrinterOrientation::kPortrait));
    EXPECT_FALSE(printer.SetResolution(300));
    EXPECT_EQ(printer.Printer().name, RRecordingPrinter::kDefaultName);
    EXPECT_EQ(printer.Printer().kind, EPrinterKind::kRecording);
}
