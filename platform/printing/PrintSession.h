// One printer's document and page calls, in the order the platform's printer
// device contexts take them: StartDoc, then StartPage / EndPage per page,
// then EndDoc or AbortDoc. Between StartPage and EndPage, PageDevice() is the
// page to paint on, its origin at the printable area's corner. Every call
// answers a status; a call out of order changes nothing.
#pragma once

#include "platform/printing/PageDevice.h"
#include "platform/printing/PrintTypes.h"
#include "platform/printing/PrinterInfo.h"

#include <memory>
#include <string>

class QPainter;

class RPrintSession
{
public:
    RPrintSession(RPrinterInfo printer, int dotsPerInch);
    virtual ~RPrintSession();
    RPrintSession(const RPrintSession&) = delete;
    RPrintSession& operator=(const RPrintSession&) = delete;

    EPrintStatus StartDoc(const RDocumentRecord& record);
    EPrintStatus StartPage();
    EPrintStatus EndPage();
    EPrintStatus EndDoc();
    EPrintStatus AbortDoc();

    // The status display's cancel button asks; the printing loop checks between pages.
    void RequestCancel() { m_CancelRequested = true; }
    bool IsCancelled() const { return m_CancelRequested; }

    // Null outside a page.
    QPaintDevice* PageDevice();
    const RPrinterInfo& Printer() const { return m_Printer; }
    int DotsPerInch() const { return m_DotsPerInch; }
    bool IsDocumentOpen() const { return m_State != EState::kIdle; }

protected:
    // Called before each document; false while one is open.
    bool Reconfigure(RPrinterInfo printer, int dotsPerInch);

    virtual EPrintStatus OpenDocument(const RDocumentRecord& record) = 0;
    // The painter on the whole sheet for the next page, or null when the output refused it.
    virtual QPainter* OpenPage() = 0;
    virtual EPrintStatus ClosePage() = 0;
    virtual EPrintStatus CloseDocument() = 0;
    virtual void DiscardDocument() = 0;
    // Every call, with what it answered.
    virtual void CallAnswered(EPrintCall, EPrintStatus) {}

private:
    enum class EState
    {
        kIdle,
        kDocument,
        kPage,
    };

    EPrintStatus Answer(EPrintCall call, EPrintStatus status);

    RPrinterInfo m_Printer;
    int m_DotsPerInch;
    EState m_State = EState::kIdle;
    bool m_CancelRequested = false;
    RPageDevice m_PageDevice;
};

// The session for a system or PDF printer; a recording printer is its own session.
std::unique_ptr<RPrintSession> CreatePrintSession(const RPrinterInfo& printer);
