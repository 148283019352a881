// Print setup of one printer: its paper (among those it supports) and its
// orientation, as radio buttons of our own. OK writes the choice into the
// printer; the caller learns whether anything changed.
#pragma once

#include "platform/dialogs/CDialog.h"
#include "platform/printing/PrinterInfo.h"

// Control ids: papers from kPaperFirst in the printer's order.
inline constexpr int kPaperFirst = 1100;
inline constexpr int kPortraitButton = 1200;
inline constexpr int kLandscapeButton = 1201;

class CPrintSetupDialog : public CDialog
{
public:
    CPrintSetupDialog(RPrinterInfo& printer, CWnd* parent = nullptr);

    // What a script or the user picks; a paper the printer lacks is ignored.
    void Choose(EPrinterPaper paper, EPrinterOrientation orientation);
    // After DoModal: whether OK changed the printer's paper or orientation.
    BOOL IsChanged() const { return m_changed; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    RPrinterInfo& m_printer;
    std::vector<EPrinterPaper> m_papers;
    bool m_changed = false;
};
