// A printer for tests. It logs every document and page call with its answer,
// keeps each finished page as an image of the whole sheet (the printable area
// painted at its offset), can refuse a chosen StartDoc or StartPage, and
// keeps the draw calls that a device context reports for the open page. It
// can also misprint as real printers do: move its output and print only
// inside a part of the sheet.
#pragma once

#include "platform/gdi/DrawReport.h"
#include "platform/printing/PrintSession.h"

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

struct RRecordedPage
{
    QImage sheet;
    // Bounds in the page device's pixels, whose origin is the printable
    // area's top-left corner.
    std::vector<RDrawReport> draws;
};

class RRecordingPrinter final : public RPrintSession
{
public:
    static constexpr const char* kDefaultName = "Recording printer";

    // Letter, portrait, printable to the edges, 100 dots per inch.
    RRecordingPrinter();

    // The setters answer false while a document is open, or for an area outside the sheet.
    bool SetName(std::string name);
    bool SetPaper(EPrinterPaper paper, EPrinterOrientation orientation);
    bool SetPrintableArea(const RECT& twips);
    bool SetResolution(int dotsPerInch);

    // Output lands moved by shift and only inside ink (twips on the sheet);
    // a page that is open keeps what it had.
    void SetMisprint(SIZE shift, const RECT& ink);

    // The occurrence-th StartDoc or StartPage from now on (1 is the next) answers kOutputFailed.
    void FailCall(EPrintCall call, int occurrence = 1);

    // What the page's device context reports; false outside a page.
    bool RecordDraw(const RDrawReport& draw);

    const std::vector<RRecordedCall>& Calls() const { return m_Calls; }
    const std::vector<RRecordedPage>& Pages() const { return m_Pages; }

protected:
    EPrintStatus OpenDocument(const RDocumentRecord& record) override;
    QPainter* OpenPage() override;
    EPrintStatus ClosePage() override;
    EPrintStatus CloseDocument() override;
    void DiscardDocument() override;
    void CallAnswered(EPrintCall call, EPrintStatus status) override;

private:
    bool Refuses(EPrintCall call);

    std::vector<RRecordedCall> m_Calls;
    std::vector<RRecordedPage> m_Pages;
    std::string m_Title;
    int m_DocCountdown = 0; // 0: no failure asked for
    int m_PageCountdown = 0;
    QImage m_Sheet;
    bool m_bMisprint = false;
    SIZE m_Shift{};
    RECT m_Ink{};
    std::vector<RDrawReport> m_Draws;
    QPainter m_Painter;
};
