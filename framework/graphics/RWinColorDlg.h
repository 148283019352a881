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

    // Gradient types of the choosers that offer ready gradients: 1 radial,
    // 2 radial mirrored, 3 linear at the angle, 4 linear mirrored; 0 is no
    // gradient. Mirrored gradients run from the first colour to the second
    // and back. Angles are in radians; reverse swaps the two colours.
    static RColor ColorToWhite(const RSolidColor& color, int type, float angle, bool reverse);
    // Gives the gradient color the type and angle, keeping its two colours.
    static void SetGradientInfo(RColor& color, int type, float angle, bool reverse);
    // The gradient type of color as above, 0 for any colour that is no gradient.
    static int GetGradientInfoType(const RColor& color);

private:
    CWnd* m_pParent;
    unsigned short m_Flags;
    RColorDialogInterface* m_pInterface = nullptr;
};
