/*
 * Answers the print session's hooks by painting pages into images in memory. OpenPage() starts a
 * blank sheet with a painter on it, RecordDraw() adds reports while that painter is active, and
 * ClosePage() moves the sheet and its reports into m_Pages. The setters work on a copy of the
 * current printer record and hand it to Reconfigure(), which decides whether the change is taken.
 */
#include "platform/printing/RecordingPrinter.h"

namespace
{

constexpr int kDefaultDotsPerInch = 100;
// QImage keeps its resolution in dots per metre: 100 dots per inch become 3937.
constexpr double kInchesPerMetre = 100.0 / 2.54;

RPrinterInfo DefaultRecordingPrinter()
{
    RPrinterInfo printer;
    printer.name = RRecordingPrinter::kDefaultName;
    printer.driver = "Recording";
    printer.kind = EPrinterKind::kRecording;
    printer.supportedPapers.assign(kAllPrinterPapers.begin(), kAllPrinterPapers.end());
    return printer;
}

} // namespace

RRecordingPrinter::RRecordingPrinter() : RPrintSession(DefaultRecordingPrinter(), kDefaultDotsPerInch)
{
}

bool RRecordingPrinter::SetName(std::string name)
{
    RPrinterInfo printer = Printer();
    printer.name = std::move(name);
    return Reconfigure(std::move(printer), DotsPerInch());
}

bool RRecordingPrinter::SetPaper(EPrinterPaper paper, EPrinterOrientation orientation)
{
    RPrinterInfo printer = Printer();
    printer.paper = paper;
    printer.orientation = orientation;
    // The margins go back to zero, so SetPrintableArea() has to come after this call.
    printer.margins = {};
    return Reconfigure(std::move(printer), DotsPerInch());
}

bool RRecordingPrinter::SetPrintableArea(const RECT& twips)
{
    RPrinterInfo printer = Printer();
    const SIZE paper = printer.PaperSize();
    if (twips.left < 0 || twips.top < 0 || twips.right > paper.cx || twips.bottom > paper.cy ||
        twips.left >= twips.right || twips.top >= twips.bottom)
    {
        return false;
    }
    // Margins are distances from the sheet's edges: on Letter, 12240 x 15840 twips, the area 360,
    // 360, 11880, 15480 gives 360 on each side.
    printer.margins = {twips.left, twips.top, paper.cx - twips.right, paper.cy - twips.bottom};
    return Reconfigure(std::move(printer), DotsPerInch());
}

bool RRecordingPrinter::SetResolution(int dotsPerInch)
{
    return dotsPerInch > 0 && Reconfigure(Printer(), dotsPerInch);
}

void RRecordingPrinter::FailCall(EPrintCall call, int occurrence)
{
    // Other calls have no countdown, so asking for one of them to fail changes nothing.
    if (call == EPrintCall::kStartDoc)
    {
        m_DocCountdown = occurrence;
    }
    else if (call == EPrintCall::kStartPage)
    {
        m_PageCountdown = occurrence;
    }
}

bool RRecordingPrinter::Refuses(EPrintCall call)
{
    int& countdown = call == EPrintCall::kStartDoc ? m_DocCountdown : m_PageCountdown;
    // A countdown of 2 lets one call pass and refuses the next as it reaches 0. It then rests at
    // 0, so later calls pass until FailCall() sets it again.
    return countdown > 0 && --countdown == 0;
}

bool RRecordingPrinter::RecordDraw(const RDrawReport& draw)
{
    if (!m_Painter.isActive())
    {
        return false;
    }
    m_Draws.push_back(draw);
    return true;
}

EPrintStatus RRecordingPrinter::OpenDocument(const RDocumentRecord& record)
{
    // Stored before the refusal is decided, so the log can show the title of a refused StartDoc
    // too.
    m_Title = record.title;
    return Refuses(EPrintCall::kStartDoc) ? EPrintStatus::kOutputFailed : EPrintStatus::kOk;
}

QPainter* RRecordingPrinter::OpenPage()
{
    if (Refuses(EPrintCall::kStartPage))
    {
        return nullptr;
    }
    const SIZE paper = Printer().PaperSize();
    const int dots = DotsPerInch();
    // Twips become pixels here: Letter at 100 dots per inch is 850 x 1100.
    m_Sheet =
        QImage(qRound(paper.cx * dots / 1440.0), qRound(paper.cy * dots / 1440.0), QImage::Format_RGB32);
    m_Sheet.fill(Qt::white);
    const int dotsPerMetre = qRound(dots * kInchesPerMetre);
    m_Sheet.setDotsPerMeterX(dotsPerMetre);
    m_Sheet.setDotsPerMeterY(dotsPerMetre);
    m_Draws.clear();
    m_Painter.begin(&m_Sheet);
    return &m_Painter;
}

void RRecordingPrinter::SetMisprint(SIZE shift, const RECT& ink)
{
    m_bMisprint = true;
    m_Shift = shift;
    m_Ink = ink;
}

EPrintStatus RRecordingPrinter::ClosePage()
{
    // The painter must let go of the sheet before the image is moved away.
    m_Painter.end();
    if (m_bMisprint)
    {
        const auto pixels = [this](LONG twips) { return qRound(twips * DotsPerInch() / 1440.0); };
        QImage printed(m_Sheet.size(), m_Sheet.format());
        printed.fill(Qt::white);
        printed.setDotsPerMeterX(m_Sheet.dotsPerMeterX());
        printed.setDotsPerMeterY(m_Sheet.dotsPerMeterY());
        QPainter misprint(&printed);
        // A QRect built from two points includes both, hence the - 1: ink from 0 to 1440 twips at
        // 100 dots per inch covers pixels 0 to 99.
        misprint.setClipRect(QRect(QPoint(pixels(m_Ink.left), pixels(m_Ink.top)),
                                   QPoint(pixels(m_Ink.right) - 1, pixels(m_Ink.bottom) - 1)));
        // The clip belongs to the new sheet, so the ink area stays in place while the image moves
        // under it; whatever lands outside stays white.
        misprint.drawImage(QPoint(pixels(m_Shift.cx), pixels(m_Shift.cy)), m_Sheet);
        misprint.end();
        m_Sheet = std::move(printed);
    }
    m_Pages.push_back(RRecordedPage{std::move(m_Sheet), std::move(m_Draws)});
    m_Sheet = QImage();
    m_Draws.clear();
    return EPrintStatus::kOk;
}

EPrintStatus RRecordingPrinter::CloseDocument()
{
    return EPrintStatus::kOk;
}

void RRecordingPrinter::DiscardDocument()
{
    if (m_Painter.isActive())
    {
        m_Painter.end();
    }
    // Only the open sheet is dropped; pages already closed stay in m_Pages.
    m_Sheet = QImage();
    m_Draws.clear();
}

void RRecordingPrinter::CallAnswered(EPrintCall call, EPrintStatus status)
{
    m_Calls.push_back(RRecordedCall{call, status, call == EPrintCall::kStartDoc ? m_Title : std::string()});
}
