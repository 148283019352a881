#include "editors/color/RColorDialog.h"

#include "platform/window/Window.h"

namespace
{
constexpr int kHelpButton = 57670;
} // namespace

RColorDialog::RColorDialog(CWnd* parent, unsigned int flags)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, parent), m_Palette(nullptr, int(flags & 1)),
      m_uFlags(flags)
{
}

void RColorDialog::SetStartColor(const RColor& color)
{
    m_Palette.SetColor(color);
}

BOOL RColorDialog::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    if (CWnd* help = GetDlgItem(kHelpButton))
        help->ShowWindow(SW_HIDE);
    if (!m_Palette.GetSafeHwnd() && m_Palette.Create(RWinColorPaletteDlgEx::kTemplateId, this))
        m_Palette.ShowWindow(SW_SHOW);
    return TRUE;
}

void RColorDialog::OnOK()
{
    m_Palette.UpdateData(TRUE);
    m_Palette.AddSelectedToMRU();
    RBitmapBackDlg::OnOK();
}
