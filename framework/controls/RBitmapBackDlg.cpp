/*
 * A dialog that paints a repeated bitmap behind its controls. The bitmap is loaded when the dialog
 * initialises, drawn on each background erase, and kept until the object is destroyed. Colour
 * requests from the controls are answered with a hollow brush where the skin applies, so the
 * painted background stays visible through them.
 */
#include "framework/controls/RBitmapBackDlg.h"

#include "framework/controls/BitmapFace.h"
#include "framework/resources/RResourceManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(RBitmapBackDlg, CDialog)
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

RBitmapBackDlg::RBitmapBackDlg(UINT templateId, UINT backgroundId, CWnd* parent)
    : CDialog(templateId, parent), m_uBackgroundId(backgroundId)
{
}

RBitmapBackDlg::~RBitmapBackDlg()
{
    if (m_hBackground)
        DeleteObject(m_hBackground);
}

BOOL RBitmapBackDlg::CreateDialogFont(CFont& font)
{
    const RResourceManager& resources = RResourceManager::GetResourceManager();
    const RMBCString face = resources.GetResourceString(kDialogFontFaceString);
    // CreatePointFont also counts in tenths of a point, so the text "90" gives a 9 point font.
    // Text that is not a number becomes 0.
    const int size = std::atoi(resources.GetResourceString(kDialogFontSizeString).c_str());
    return font.CreatePointFont(size, face.c_str());
}

BOOL RBitmapBackDlg::OnInitDialog()
{
    // A bitmap already held is kept, so running the dialog again on the same object does not load
    // a second one.
    if (!m_hBackground && m_uBackgroundId != 0)
        m_hBackground = RResourceManager::GetResourceManager().GetResourceBitmap(m_uBackgroundId);
    return CDialog::OnInitDialog();
}

void RBitmapBackDlg::PaintBackground(HDC dc) const
{
    RECT client;
    GetClientRect(&client);
    const SIZE size = BitmapSize(m_hBackground);
    // This guard also protects the loops below, which would never advance with a step of zero.
    if (size.cx <= 0 || size.cy <= 0)
    {
        const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(dc, &client, face);
        DeleteObject(face);
        return;
    }
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(memory, m_hBackground);
    // With a bitmap 200 wide and a client 500 wide, copies start at 0, 200 and 400, and the last
    // is clipped.
    for (int y = 0; y < client.bottom; y += size.cy)
        for (int x = 0; x < client.right; x += size.cx)
            BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

LRESULT RBitmapBackDlg::OnEraseBkgnd(const MSG& message)
{
    PaintBackground(HDC(static_cast<std::uint32_t>(message.wParam)));
    // TRUE reports the background as erased.
    return TRUE;
}

LRESULT RBitmapBackDlg::OnCtlColor(const MSG& message)
{
    LRESULT brush = 0;
    return AnswerSkinnedCtlColor(message.message, HDC(static_cast<std::uint32_t>(message.wParam)), brush)
               ? brush
               : Default();
}
