/*
 * Hosts the palette dialog as a child window beside OK and Cancel. The palette object exists from
 * construction, so SetStartColor can be called before the dialog opens and the chosen colour read
 * after it closes; its window is made in OnInitDialog.
 */
#include "editors/color/RColorDialog.h"

#include "platform/dialogs/DataExchange.h"
#include "platform/window/Window.h"

namespace
{
constexpr int kHelpButton = 57670;
// Up, down and focused faces.
constexpr UINT kOkFaces[3] = {22206, 22204, 22205};
constexpr UINT kCancelFaces[3] = {22212, 22210, 22211};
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

void RColorDialog::DoDataExchange(CDataExchange* exchange)
{
    RBitmapBackDlg::DoDataExchange(exchange);
    DDX_Control(exchange, IDOK, m_OK);
    DDX_Control(exchange, IDCANCEL, m_Cancel);
}

BOOL RColorDialog::OnInitDialog()
{
    RBitmapBackDlg::OnInitDialog();
    // The faces are loaded after the base call, by when DoDataExchange has bound the buttons.
    m_OK.LoadBitmaps(kOkFaces[0], kOkFaces[1], kOkFaces[2]);
    m_Cancel.LoadBitmaps(kCancelFaces[0], kCancelFaces[1], kCancelFaces[2]);
    if (CWnd* help = GetDlgItem(kHelpButton))
        help->ShowWindow(SW_HIDE);
    if (!m_Palette.GetSafeHwnd() && m_Palette.Create(RWinColorPaletteDlgEx::kTemplateId, this))
        m_Palette.ShowWindow(SW_SHOW);
    return TRUE;
}

void RColorDialog::OnOK()
{
    // Fetches what the palette's controls hold first, so that the recent colours get the current
    // choice.
    m_Palette.UpdateData(TRUE);
    m_Palette.AddSelectedToMRU();
    RBitmapBackDlg::OnOK();
}
