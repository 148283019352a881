/*
 * Forwards document and page calls to a print session and wraps the session's page device in a
 * device context while a page is open. The session keeps the order of calls; the channel adds only
 * the lifetime of m_PageDC. That context must be deleted before the session ends or aborts the
 * page, as the session refuses both while a painter is active on it.
 */
#include "platform/printing/PrintChannel.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/printing/PrintSession.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/TestPrinters.h"

#include <QtMath>

namespace
{

// There are 1440 twips to the inch: 12240 twips at 600 dots per inch give 5100 dots. The rounding
// matches the session's own, so the reported offset equals the one drawings are moved by.
int TwipsToDots(LONG twips, int dotsPerInch)
{
    return qRound(twips * dotsPerInch / 1440.0);
}

} // namespace

std::unique_ptr<RPrintChannel> RPrintChannel::Open(const RPrinterInfo& printer)
{
    if (printer.kind == EPrinterKind::kRecording)
    {
        RTestPrinter* test = RTestPrinter::Find(printer.name);
        if (!test)
        {
            return nullptr;
        }
        // The test printer's session is only referenced, not owned, and must outlive the channel.
        return std::unique_ptr<RPrintChannel>(new RPrintChannel(nullptr, test->Prepare(printer)));
    }
    std::unique_ptr<RPrintSession> session = CreatePrintSession(printer);
    if (!session)
    {
        return nullptr;
    }
    // Taken before the move: reading *session in the same call could find the pointer already
    // emptied.
    RPrintSession& ref = *session;
    return std::unique_ptr<RPrintChannel>(new RPrintChannel(std::move(session), ref));
}

RPrintChannel::RPrintChannel(std::unique_ptr<RPrintSession> owned, RPrintSession& session)
    : m_Owned(std::move(owned)), m_Session(session), m_PageDC()
{
}

RPrintChannel::~RPrintChannel()
{
    // Needed for a referenced session as well, since destroying the channel does not destroy that
    // one.
    if (IsDocumentOpen())
    {
        AbortDoc();
    }
}

EPrintStatus RPrintChannel::StartDoc(const RDocumentRecord& record)
{
    return m_Session.StartDoc(record);
}

EPrintStatus RPrintChannel::StartPage()
{
    // The session refuses a second page while one is open, so m_PageDC below never overwrites a
    // live context.
    const EPrintStatus status = m_Session.StartPage();
    if (status != EPrintStatus::kOk)
    {
        return status;
    }
    const RPrinterInfo& printer = m_Session.Printer();
    const int dots = m_Session.DotsPerInch();
    const SIZE paper = printer.PaperSize();
    const RECT printable = printer.PrintableArea();
    RDeviceFacts facts;
    facts.dpiX = dots;
    facts.dpiY = dots;
    facts.width = 0; // the page device's size: the printable area
    facts.height = 0;
    facts.bitsPixel = 24;
    facts.technology = DT_RASPRINTER;
    facts.physicalWidth = TwipsToDots(paper.cx, dots);
    facts.physicalHeight = TwipsToDots(paper.cy, dots);
    facts.physicalOffsetX = TwipsToDots(printable.left, dots);
    facts.physicalOffsetY = TwipsToDots(printable.top, dots);
    m_PageDC = CreatePaintDeviceDC(m_Session.PageDevice(), facts);
    if (!m_PageDC)
    {
        // A page nobody can draw on is not printed.
        m_Session.AbortDoc();
        // A page refused by the session above leaves the document open; this path asks to abort
        // all of it.
        return EPrintStatus::kOutputFailed;
    }
    // A printer for tests keeps what the page's context drew, and where.
    if (auto* recorder = dynamic_cast<RRecordingPrinter*>(&m_Session))
        SetDrawListener(m_PageDC, [recorder](const RDrawReport& draw) { recorder->RecordDraw(draw); });
    return EPrintStatus::kOk;
}

EPrintStatus RPrintChannel::EndPage()
{
    ReleasePageDC();
    return m_Session.EndPage();
}

EPrintStatus RPrintChannel::EndDoc()
{
    return m_Session.EndDoc();
}

EPrintStatus RPrintChannel::AbortDoc()
{
    ReleasePageDC();
    return m_Session.AbortDoc();
}

bool RPrintChannel::IsDocumentOpen() const
{
    return m_Session.IsDocumentOpen();
}

int RPrintChannel::DotsPerInch() const
{
    return m_Session.DotsPerInch();
}

void RPrintChannel::ReleasePageDC()
{
    if (m_PageDC)
    {
        DeleteDC(m_PageDC);
        // Clearing the handle makes IsPageOpen false and a repeated release harmless.
        m_PageDC = HDC();
    }
}
