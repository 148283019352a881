// The printer status display's window: a small modeless dialog that shows
// which document goes to which printer and how many sheets of how many are
// out, with a progress bar and a Cancel that sets the run's cancel signal
// (through the status model, so the surface and the window share it). While
// it is up, each change lets the queued input through, so Cancel is heard
// during a run that keeps the UI thread busy.
#pragma once

#include "framework/printing/RPrinterStatus.h"
#include "platform/dialogs/CDialog.h"

class RPrinterStatusWindow : public CDialog, public RPrinterStatusDisplay
{
public:
    static constexpr int kDocumentText = 1001;
    static constexpr int kPageText = 1002;
    static constexpr int kProgress = 1003;

    // Becomes the status's display until destroyed; parent may be null.
    RPrinterStatusWindow(RPrinterStatus& status, CWnd* parent);
    ~RPrinterStatusWindow() override;
    RPrinterStatusWindow(const RPrinterStatusWindow&) = delete;
    RPrinterStatusWindow& operator=(const RPrinterStatusWindow&) = delete;

    void Show(const RPrinterStatus& status) override;
    void Changed(const RPrinterStatus& status) override;
    void Hide() override;

protected:
    void OnCancel() override;

private:
    void ShowCounts(const RPrinterStatus& status);

    RPrinterStatus& m_Status;
    RPrinterStatusDisplay* m_pPrevious = nullptr;
    CWnd* m_pParent;
};
