// The drawing surface of a printer: it opens and closes print documents and
// their pages and draws on the open page, its origin at the printable area's
// top-left corner. A cancelled run never reaches the printer: closing a page
// or a document after the cancel signal was set aborts the document, which
// cancels the system job or removes the PDF file. Colouring-book mode prints
// outlines only: fills and pictures are dropped, lines and text come out black.
#pragma once

#include "framework/surfaces/RDcDrawingSurface.h"
#include "framework/text/RMBCString.h"
#include "platform/printing/PrintTypes.h"

#include <memory>

class RCancelPrintingSignal;
class RPrintChannel;
class RPrinter;

class RPrinterDrawingSurface : public RDcDrawingSurface
{
public:
    // The signal is not owned; null means the run cannot be cancelled.
    RPrinterDrawingSurface(RPrinter& printer, RCancelPrintingSignal* cancelSignal);
    // An open document is aborted.
    ~RPrinterDrawingSurface() override;

    // The printer can take a document now.
    bool TestPrinter();

    // The print document record: the title, and the output (the PDF printer's folder).
    void SetDocumentInfo(const RMBCString& title, const RMBCString& output);
    const RDocumentRecord& GetDocumentInfo() const { return m_Record; }

    bool OpenDocument();
    bool CloseDocument();
    bool IsDocumentOpen() const;
    bool OpenPage();
    bool ClosePage();
    bool IsPageOpen() const;
    // Drops the open document: nothing of it is printed.
    void AbortDocument();

    bool IsPrintingCanceled() const;

    void SetColoringBookMode(bool on) { m_bColoringBook = on; }
    bool GetColoringBookMode() const { return m_bColoringBook; }

    // The PDF file of the open or last document; empty for other printers.
    const RMBCString& GetOutputFile() const { return m_OutputFile; }
    // The open page's size in device pixels: the printable area.
    RIntSize GetPageSize() const { return m_PageSize; }

    void LineTo(const RIntPoint& point) override;
    void Polyline(const RIntPoint* points, int count) override;
    void Polygon(const RIntPoint* points, int count) override;
    void FillRectangle(const RIntRect& rect) override;
    void FrameRectangle(const RIntRect& rect) override;
    void FillEllipse(const RIntRect& rect) override;
    void FrameEllipse(const RIntRect& rect) override;
    using RDcDrawingSurface::FillRectangle;
    using RDcDrawingSurface::FrameRectangle;
    void FillPath(const RPath& path, const R2dTransform& transform) override;
    void FramePath(const RPath& path, const R2dTransform& transform) override;
    void DrawString(const RIntPoint& topLeft, const RMBCString& text) override;
    // A colouring book prints the text as DrawString does, in black.
    void FillString(const RIntPoint& topLeft, const RMBCString& text) override;
    void PlaceTextInRect(const RRealRect& rect, const RMBCString& text, const R2dTransform& transform,
                         unsigned placement, RIntRect* placed) override;
    void DrawBitmap(HBITMAP bitmap, const RIntRect& source, const RIntRect& destination) override;
    void DrawMaskedBitmap(HBITMAP bitmap, HBITMAP mask, const RIntRect& source,
                          const RIntRect& destination) override;
    void DrawRecording(const RVectorRecording& recording, const RIntRect& destination) override;

private:
    class ROutlineOnly;
    bool StartPdfDocument();

    RPrinter& m_Printer;
    RCancelPrintingSignal* m_pCancelSignal;
    std::unique_ptr<RPrintChannel> m_Channel;
    RDocumentRecord m_Record;
    RMBCString m_OutputFile;
    RIntSize m_PageSize;
    bool m_bColoringBook = false;
};
