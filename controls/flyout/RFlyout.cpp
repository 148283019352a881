/*
 * Opens a pop-up window fitted to its toolbar's buttons and closes it again. OnInitDialog makes
 * the bar and sizes the window to it, and OnCommand passes clicks to the owner. Enter, Escape and
 * loss of activation all end in OnCancel, which destroys the window.
 */
#include "controls/flyout/RFlyout.h"

#include "platform/bars/BarDefs.h"

namespace
{
// Tool tips, fly-by status text, dynamic size and floating.
constexpr DWORD kFlyoutBarStyles = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_FLOATING;
} // namespace

BEGIN_MESSAGE_MAP(RFlyout, CDialog)
ON_WM_ACTIVATE()
END_MESSAGE_MAP()

RFlyout::RFlyout(UINT rows, UINT toolbarResourceId, CWnd* parent)
    : CDialog(kTemplateId, parent), m_uToolbarResourceId(toolbarResourceId), m_pOwner(parent), m_Toolbar(rows)
{
}

BOOL RFlyout::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_Toolbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, kToolbarId) ||
        !m_Toolbar.LoadToolBar(m_uToolbarResourceId))
        return FALSE;
    m_Toolbar.SetBarStyle(m_Toolbar.GetBarStyle() | kFlyoutBarStyles);
    for (int i = 0; i < m_Toolbar.GetCount(); ++i)
        m_Toolbar.SetButtonStyle(i, TBBS_CHECKGROUP);
    const SIZE size = m_Toolbar.GetButtonsSize();
    RECT client{};
    GetClientRect(&client);
    POINT corner{client.left, client.top};
    ClientToScreen(&corner);
    // GetButtonsSize counts 2 extra pixels: two rows of 22 pixels give 46, so the window is 44
    // high.
    MoveWindow(corner.x, corner.y, size.cx, size.cy - 2);
    // The bar's top two pixels lie above the client area.
    m_Toolbar.MoveWindow(0, -2, size.cx, size.cy);
    ShowWindow(SW_SHOW);
    m_fOpen = TRUE;
    return TRUE;
}

void RFlyout::SetButtonState(UINT commandId, UINT state)
{
    m_Toolbar.SendMessage(TB_SETSTATE, commandId, LPARAM(LOWORD(state)));
}

BOOL RFlyout::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // A button's command is posted, so the owner acts on it after this handler has returned.
    if (id == IDOK || id == IDCANCEL)
        OnCancel();
    else if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

void RFlyout::OnOK()
{
    OnCancel();
}

void RFlyout::OnCancel()
{
    if (!m_fOpen)
        return;
    // Cleared first, because destroying the active window deactivates it, and OnActivate then
    // calls this method again.
    m_fOpen = FALSE;
    DestroyWindow();
}

LRESULT RFlyout::OnActivate(const MSG& message)
{
    // Default handling comes first, since OnCancel may destroy the window.
    const LRESULT result = Default();
    if (LOWORD(message.wParam) == WA_INACTIVE)
        OnCancel();
    return result;
}
