/*
 * Runs a print document through a channel to the printer: open document, open page, draw, close
 * page, close document. The channel holds the open or closed state, and the methods ask it instead
 * of keeping flags of their own. The cancel signal is looked at when a document or page is opened
 * or closed, not during drawing, so a cancelled page may still be drawn but is aborted at its
 * close. The drawing overrides pass to the base class, and in colouring-book mode they first
 * blacken the state through ROutlineOnly or drop the call.
 */
#include "framework/printing/RPrinterDrawingSurface.h"

#include "framework/printing/PdfFileName.h"
#include "framework/printing/RCancelPrintingSignal.h"
#include "framework/printing/RPrinter.h"
#include "platform/printing/PrintChannel.h"

#include <filesystem>
#include <system_error>

namespace
{

// More numbered files of one title than anyone keeps; past it the document fails.
constexpr int kMostNumberedFiles = 9999;

} // namespace

// For one drawing in colouring-book mode: a visible pen and the text turn
// black, the fill goes, and the surface's own settings come back afterwards.
class RPrinterDrawingSurface::ROutlineOnly
{
public:
    // The state is copied before the mode is checked, so m_Saved holds the caller's settings in
    // either case. The guard must live until the base class call has returned, which is why the
    // callers name it as a local.
    explicit ROutlineOnly(RPrinterDrawingSurface& surface) : m_Surface(surface), m_Saved(surface.m_State)
    {
        if (!surface.m_bColoringBook)
            return;
        RState& state = surface.m_State;
        // An invisible pen stays invisible; blackening it would add outlines the drawing does not
        // have.
        if (state.penColor.GetKind() != EColorKind::kNone)
            state.penColor = RColor(kColorBlack);
        state.fillColor = RColor();
        state.textColor = RSolidColor(kColorBlack);
    }
    // The mode is read again here, so it must not change while a guard is alive. Nested guards
    // unwind correctly: the inner one puts back the blackened state, the outer one the caller's.
    ~ROutlineOnly()
    {
        if (m_Surface.m_bColoringBook)
            m_Surface.m_State = m_Saved;
    }
    ROutlineOnly(const ROutlineOnly&) = delete;
    ROutlineOnly& operator=(const ROutlineOnly&) = delete;

private:
    RPrinterDrawingSurface& m_Surface;
    RState m_Saved;
};

RPrinterDrawingSurface::RPrinterDrawingSurface(RPrinter& printer, RCancelPrintingSignal* cancelSignal)
    : RDcDrawingSurface(true), m_Printer(printer), m_pCancelSignal(cancelSignal)
{
}

RPrinterDrawingSurface::~RPrinterDrawingSurface()
{
    // The channel member is still alive in the destructor's body, so an unfinished document can be
    // dropped through it. Without an open document this does nothing.
    AbortDocument();
}

bool RPrinterDrawingSurface::TestPrinter()
{
    // Opening a new channel replaces the old one, which would take an open document with it.
    if (m_Channel && m_Channel->IsDocumentOpen())
        return false;
    m_Channel = RPrintChannel::Open(m_Printer.GetPrinterInfo());
    return static_cast<bool>(m_Channel);
}

void RPrinterDrawingSurface::SetDocumentInfo(const RMBCString& title, const RMBCString& output)
{
    m_Record.title = title.ToStdString();
    m_Record.output = output.ToStdString();
}

bool RPrinterDrawingSurface::OpenDocument()
{
    if (IsDocumentOpen() || IsPrintingCanceled())
        return false;
    // The printer's paper and areas as they stand now go into the document.
    m_Channel = RPrintChannel::Open(m_Printer.GetPrinterInfo());
    if (!m_Channel)
        return false;
    // Cleared before the start, so a failed start or a printer that writes no PDF does not report
    // the previous document's file.
    m_OutputFile.Empty();
    if (m_Printer.IsPdfPrinter())
        return StartPdfDocument();
    return m_Channel->StartDoc(m_Record) == EPrintStatus::kOk;
}

bool RPrinterDrawingSurface::StartPdfDocument()
{
    // The output set with SetDocumentInfo goes first; the printer's port name is the fallback
    // folder. With neither there is nowhere to write.
    std::string folder = m_Record.output.empty() ? m_Printer.GetPortName().ToStdString() : m_Record.output;
    if (folder.empty())
        return false;
    if (folder.back() != '/')
        folder += '/';
    std::error_code error;
    // The error code overload keeps a failure from throwing. The code is not examined; the status
    // of StartDoc below decides whether the document starts.
    std::filesystem::create_directories(folder, error);
    const std::string baseName = PdfBaseName(m_Record.title);
    for (int number = 1; number <= kMostNumberedFiles; ++number)
    {
        const std::string path = PdfFilePath(folder, baseName, number);
        // The channel gets a record with the full file path, while m_Record keeps the folder, so
        // the next document builds its path from the folder again.
        const EPrintStatus status = m_Channel->StartDoc(RDocumentRecord{m_Record.title, path});
        if (status == EPrintStatus::kOk)
        {
            m_OutputFile = path;
            return true;
        }
        // Only a name already taken leads to the next number. Another failure would not be cured
        // by a new name, so it ends the search at once.
        if (status != EPrintStatus::kFileExists)
            return false;
    }
    return false;
}

bool RPrinterDrawingSurface::CloseDocument()
{
    if (!IsDocumentOpen())
        return false;
    if (IsPrintingCanceled())
    {
        AbortDocument();
        return false;
    }
    // The page has to end before the document does. When ClosePage fails it has already aborted
    // the document, so nothing is left to close here.
    if (IsPageOpen() && !ClosePage())
        return false;
    return m_Channel->EndDoc() == EPrintStatus::kOk;
}

bool RPrinterDrawingSurface::IsDocumentOpen() const
{
    return m_Channel && m_Channel->IsDocumentOpen();
}

bool RPrinterDrawingSurface::OpenPage()
{
    if (!IsDocumentOpen() || IsPageOpen() || IsPrintingCanceled())
        return false;
    if (m_Channel->StartPage() != EPrintStatus::kOk)
        return false;
    // From here the base class draws on the channel's page DC, until ClosePage or AbortDocument
    // detaches it.
    Initialize(m_Channel->PageDC());
    const RIntRect printable = m_Printer.GetPrintableArea();
    const int dots = m_Channel->DotsPerInch();
    // The printable area is in 1/1440 inch: a width of 11520 at 600 dots per inch gives 11520 *
    // 600 / 1440 = 4800 pixels. The product is formed in 64 bits, and fractions of a pixel are cut
    // off.
    m_PageSize = RIntSize(static_cast<LONG>(printable.Width() * static_cast<long long>(dots) / 1440),
                          static_cast<LONG>(printable.Height() * static_cast<long long>(dots) / 1440));
    return true;
}

bool RPrinterDrawingSurface::ClosePage()
{
    if (!IsPageOpen())
        return false;
    if (IsPrintingCanceled())
    {
        AbortDocument();
        return false;
    }
    // The surface lets go of the page's DC before the channel ends the page, so it holds no DC of
    // a finished page.
    DetachDCs();
    if (m_Channel->EndPage() != EPrintStatus::kOk)
    {
        AbortDocument();
        return false;
    }
    return true;
}

bool RPrinterDrawingSurface::IsPageOpen() const
{
    return m_Channel && m_Channel->IsPageOpen();
}

void RPrinterDrawingSurface::AbortDocument()
{
    if (!IsDocumentOpen())
        return;
    // The DCs are attached only while a page is open, so between pages there is nothing to detach.
    if (IsPageOpen())
        DetachDCs();
    m_Channel->AbortDoc();
}

bool RPrinterDrawingSurface::IsPrintingCanceled() const
{
    return m_pCancelSignal && m_pCancelSignal->IsCancelled();
}

void RPrinterDrawingSurface::LineTo(const RIntPoint& point)
{
    const ROutlineOnly outline(*this);
    RDcDrawingSurface::LineTo(point);
}

void RPrinterDrawingSurface::Polyline(const RIntPoint* points, int count)
{
    const ROutlineOnly outline(*this);
    RDcDrawingSurface::Polyline(points, count);
}

void RPrinterDrawingSurface::Polygon(const RIntPoint* points, int count)
{
    const ROutlineOnly outline(*this);
    RDcDrawingSurface::Polygon(points, count);
}

void RPrinterDrawingSurface::FillRectangle(const RIntRect& rect)
{
    if (!m_bColoringBook)
        RDcDrawingSurface::FillRectangle(rect);
}

void RPrinterDrawingSurface::FrameRectangle(const RIntRect& rect)
{
    const ROutlineOnly outline(*this);
    RDcDrawingSurface::FrameRectangle(rect);
}

void RPrinterDrawingSurface::FillEllipse(const RIntRect& rect)
{
    if (!m_bColoringBook)
        RDcDrawingSurface::FillEllipse(rect);
}

void RPrinterDrawingSurface::FrameEllipse(const RIntRect& rect)
{
    const ROutlineOnly outline(*this);
    RDcDrawingSurface::FrameEllipse(rect);
}

void RPrinterDrawingSurface::FillPath(const RPath& path, const R2dTransform& transform)
{
    if (!m_bColoringBook)
        RDcDrawingSurface::FillPath(path, transform);
}

void RPrinterDrawingSurface::FramePath(const RPath& path, const R2dTransform& transform)
{
    const ROutlineOnly outline(*this);
    RDcDrawingSurface::FramePath(path, transform);
}

void RPrinterDrawingSurface::DrawString(const RIntPoint& topLeft, const RMBCString& text)
{
    const ROutlineOnly outline(*this);
    RDcDrawingSurface::DrawString(topLeft, text);
}

void RPrinterDrawingSurface::FillString(const RIntPoint& topLeft, const RMBCString& text)
{
    // Text is kept in this mode, unlike the other fills, so it takes the path through DrawString,
    // whose guard turns it black.
    if (m_bColoringBook)
        DrawString(topLeft, text);
    else
        RDcDrawingSurface::FillString(topLeft, text);
}

void RPrinterDrawingSurface::PlaceTextInRect(const RRealRect& rect, const RMBCString& text,
                                             const R2dTransform& transform, unsigned placement, RIntRect* placed)
{
    const ROutlineOnly outline(*this);
    RDcDrawingSurface::PlaceTextInRect(rect, text, transform, placement, placed);
}

void RPrinterDrawingSurface::DrawBitmap(HBITMAP bitmap, const RIntRect& source, const RIntRect& destination)
{
    if (!m_bColoringBook)
        RDcDrawingSurface::DrawBitmap(bitmap, source, destination);
}

void RPrinterDrawingSurface::DrawMaskedBitmap(HBITMAP bitmap, HBITMAP mask, const RIntRect& source,
                                              const RIntRect& destination)
{
    if (!m_bColoringBook)
        RDcDrawingSurface::DrawMaskedBitmap(bitmap, mask, source, destination);
}

void RPrinterDrawingSurface::DrawRecording(const RVectorRecording& recording, const RIntRect& destination)
{
    if (!m_bColoringBook)
        RDcDrawingSurface::DrawRecording(recording, destination);
}
