/*
 * Runs the idle, document and page states shared by the print sessions and leaves the output work
 * to virtual methods. Each public call checks the state first, so a derived class sees its hooks
 * only in order, and passes its result through Answer. StartPage attaches the page device to the
 * painter OpenPage returns; EndPage and AbortDoc detach it before the derived class closes or
 * discards anything.
 */
#include "platform/printing/PrintSession.h"

#include "platform/printing/PdfPrintSession.h"
#include "platform/printing/SystemPrintSession.h"

#include <QPainter>

namespace
{

constexpr double kTwipsPerInch = 1440.0;

int TwipsToPixels(LONG twips, int dotsPerInch)
{
    return qRound(twips * dotsPerInch / kTwipsPerInch);
}

} // namespace

RPrintSession::RPrintSession(RPrinterInfo printer, int dotsPerInch)
    : m_Printer(std::move(printer)), m_DotsPerInch(dotsPerInch)
{
}

RPrintSession::~RPrintSession()
{
    m_PageDevice.Detach();
}

// Printer and resolution stay fixed while a document is open, because the page offset and size are
// computed from them.
bool RPrintSession::Reconfigure(RPrinterInfo printer, int dotsPerInch)
{
    if (m_State != EState::kIdle)
    {
        return false;
    }
    m_Printer = std::move(printer);
    m_DotsPerInch = dotsPerInch;
    return true;
}

EPrintStatus RPrintSession::Answer(EPrintCall call, EPrintStatus status)
{
    // Runs after any state change, so an override already sees the state the call left behind.
    CallAnswered(call, status);
    return status;
}

EPrintStatus RPrintSession::StartDoc(const RDocumentRecord& record)
{
    if (m_State != EState::kIdle)
    {
        return Answer(EPrintCall::kStartDoc, EPrintStatus::kOutOfOrder);
    }
    // A cancel request from an earlier document must not stop this one; a request made before
    // StartDoc is likewise dropped.
    m_CancelRequested = false;
    const EPrintStatus status = OpenDocument(record);
    if (status == EPrintStatus::kOk)
    {
        m_State = EState::kDocument;
    }
    return Answer(EPrintCall::kStartDoc, status);
}

EPrintStatus RPrintSession::StartPage()
{
    if (m_State != EState::kDocument)
    {
        return Answer(EPrintCall::kStartPage, EPrintStatus::kOutOfOrder);
    }
    QPainter* sheet = OpenPage();
    // The state is still kDocument here, so the caller can end or abort the document after a
    // refused page.
    if (!sheet)
    {
        return Answer(EPrintCall::kStartPage, EPrintStatus::kOutputFailed);
    }
    const RECT printable = m_Printer.PrintableArea();
    const QTransform toPrintable = QTransform::fromTranslate(TwipsToPixels(printable.left, m_DotsPerInch),
                                                             TwipsToPixels(printable.top, m_DotsPerInch));
    // The size is rounded from the difference, not from the rounded edges: edges at 1 and 4 twips
    // at 600 dots per inch round to 0 and 2, yet the size is 1.
    const QSize size(TwipsToPixels(printable.right - printable.left, m_DotsPerInch),
                     TwipsToPixels(printable.bottom - printable.top, m_DotsPerInch));
    m_PageDevice.Attach(sheet, toPrintable, size, m_DotsPerInch);
    m_State = EState::kPage;
    return Answer(EPrintCall::kStartPage, EPrintStatus::kOk);
}

EPrintStatus RPrintSession::EndPage()
{
    // Detaching under an active painter would pull the output away from it, so the page stays open
    // until painting ends.
    if (m_State != EState::kPage || m_PageDevice.paintingActive())
    {
        return Answer(EPrintCall::kEndPage, EPrintStatus::kOutOfOrder);
    }
    m_PageDevice.Detach();
    m_State = EState::kDocument;
    return Answer(EPrintCall::kEndPage, ClosePage());
}

EPrintStatus RPrintSession::EndDoc()
{
    if (m_State != EState::kDocument)
    {
        return Answer(EPrintCall::kEndDoc, EPrintStatus::kOutOfOrder);
    }
    // Idle even if closing fails. A following AbortDoc is then out of order, so CloseDocument has
    // to clean up after its own failure.
    m_State = EState::kIdle;
    return Answer(EPrintCall::kEndDoc, CloseDocument());
}

EPrintStatus RPrintSession::AbortDoc()
{
    if (m_State == EState::kIdle || m_PageDevice.paintingActive())
    {
        return Answer(EPrintCall::kAbortDoc, EPrintStatus::kOutOfOrder);
    }
    // Accepted with or without an open page; without one, detaching changes nothing. An open page
    // is dropped without ClosePage.
    m_PageDevice.Detach();
    m_State = EState::kIdle;
    DiscardDocument();
    return Answer(EPrintCall::kAbortDoc, EPrintStatus::kOk);
}

QPaintDevice* RPrintSession::PageDevice()
{
    return m_State == EState::kPage ? &m_PageDevice : nullptr;
}

std::unique_ptr<RPrintSession> CreatePrintSession(const RPrinterInfo& printer)
{
    switch (printer.kind)
    {
    case EPrinterKind::kPdf:
        return std::make_unique<RPdfPrintSession>(printer);
    case EPrinterKind::kSystem:
        return std::make_unique<RSystemPrintSession>(printer);
    case EPrinterKind::kRecording:
        break;
    }
    return nullptr;
}
