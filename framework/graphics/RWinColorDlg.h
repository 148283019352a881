// The colour dialog every colour choice goes through: the program's
// implementation when the application globals name a factory that gives
// one, else the framework's own, which is the platform's colour dialog.
#pragma once

#include "framework/graphics/RColorDialogInterface.h"

class RWinColorDlg
{
public:
    RWinColorDlg(CWnd* parent, unsigned short flags);
    ~RWinColorDlg();
    RWinColorDlg(const RWinColorDlg&) = delete;
    RWinColorDlg& operator=(const RWinColorDlg&) = delete;

    void SetColor(const RColor& color) { m_pInterface->SetColor(color); }
    int DoModal() { return m_pInterface->DoModal(m_pParent, m_Flags); }
    RColor SelectedColor() const { return m_pInterface->SelectedColor(); }
    bool IsSelectedColorSolid() const { return m_pInterface->IsSelectedColorSolid(); }
    RSolidColor SelectedSolidColor() const { return m_pInterface->SelectedSolidColor(); }

private:
    CWnd* m_pParent;
    unsigned short m_Flags;
    RColorDialogInterface* m_pInterface = nullptr;
};
