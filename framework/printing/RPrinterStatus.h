// The printer status display's model: which document goes to which printer,
// how many pages and items of how many are done, and the Cancel the display
// offers, which sets the cancel signal the run gave it. The window itself
// belongs to the dialog layer and watches the model through its display.
#pragma once

#include "framework/text/RMBCString.h"

class RCancelPrintingSignal;
class RPrinterStatus;

// What shows the status; the dialog layer's progress window implements it.
class RPrinterStatusDisplay
{
public:
    virtual ~RPrinterStatusDisplay() = default;
    virtual void Show(const RPrinterStatus& status) = 0;
    virtual void Changed(const RPrinterStatus& status) = 0;
    virtual void Hide() = 0;
};

class RPrinterStatus
{
public:
    // The display is not owned; null shows nothing.
    void SetDisplay(RPrinterStatusDisplay* display) { m_pDisplay = display; }
    RPrinterStatusDisplay* GetDisplay() const { return m_pDisplay; }

    void StartStatus(const RMBCString& printerName, const RMBCString& title, RCancelPrintingSignal* cancelSignal,
                     int itemCount, int pageCount);
    // A sheet went to the printer.
    void PrintPage();
    // A component of the current sheet was drawn.
    void PrintElement();
    // The counts back to nothing done.
    void Reset();
    void EndStatus();

    // The display's Cancel: sets the signal given to StartStatus. False when nothing runs.
    bool Cancel();

    bool IsActive() const { return m_bActive; }
    const RMBCString& GetPrinterName() const { return m_PrinterName; }
    const RMBCString& GetTitle() const { return m_Title; }
    int GetPageCount() const { return m_nPageCount; }
    int GetItemCount() const { return m_nItemCount; }
    int GetPagesPrinted() const { return m_nPagesPrinted; }
    int GetElementsPrinted() const { return m_nElementsPrinted; }
    bool IsCancelled() const;

private:
    void Changed();

    RPrinterStatusDisplay* m_pDisplay = nullptr;
    RCancelPrintingSignal* m_pCancelSignal = nullptr;
    bool m_bActive = false;
    RMBCString m_PrinterName;
    RMBCString m_Title;
    int m_nItemCount = 0;
    int m_nPageCount = 0;
    int m_nPagesPrinted = 0;
    int m_nElementsPrinted = 0;
};
