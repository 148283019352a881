/*
 * Adapts a rich edit window through four message handlers, each of which tests a bit of
 * m_dwOptions when its message arrives and otherwise leaves the message to the default handling.
 * SetOptions only stores the bits, so a change takes effect with the next message.
 */
#include "controls/richedit/RRichEditCtrlEx.h"

#include "platform/bitmaps/Cursors.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

BEGIN_MESSAGE_MAP(RRichEditCtrlEx, CWnd)
ON_WM_ERASEBKGND()
ON_WM_SETFOCUS()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL RRichEditCtrlEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("RichEdit20A", "", style, rect, parent, id);
}

void RRichEditCtrlEx::TakeParentBackground()
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    const HDC dc = ::GetDC(parent->GetSafeHwnd());
    // The parent answers with its background brush. Only a solid brush has one colour to pass on;
    // otherwise wParam 1 selects the system window colour.
    const HBRUSH brush(static_cast<std::uint32_t>(
        parent->SendMessage(WM_CTLCOLORDLG, WPARAM(dc.id), LPARAM(parent->GetSafeHwnd().id))));
    LOGBRUSH logBrush{};
    if (brush && GetObject(brush, sizeof logBrush, &logBrush) != 0 && logBrush.lbStyle == BS_SOLID)
        SendMessage(EM_SETBKGNDCOLOR, 0, LPARAM(logBrush.lbColor));
    else
        SendMessage(EM_SETBKGNDCOLOR, 1, 0);
    ::ReleaseDC(parent->GetSafeHwnd(), dc);
}

LRESULT RRichEditCtrlEx::OnEraseBkgnd(const MSG&)
{
    if (m_dwOptions & kParentBackground)
        TakeParentBackground();
    return Default();
}

LRESULT RRichEditCtrlEx::OnSetFocus(const MSG&)
{
    // WM_SETFOCUS arrives when the focus is already here, so passive mode hands it on instead of
    // refusing it.
    if (m_dwOptions & kPassive)
    {
        if (CWnd* parent = GetParent())
            parent->SetFocus();
        return 0;
    }
    return Default();
}

LRESULT RRichEditCtrlEx::OnSetCursor(const MSG&)
{
    if (m_dwOptions & kPassive)
    {
        ::SetCursor(LoadCursor(HINSTANCE(), IDC_ARROW));
        // TRUE ends the cursor processing, so the arrow stays.
        return TRUE;
    }
    return Default();
}

LRESULT RRichEditCtrlEx::OnLButtonDblClk(const MSG&)
{
    if (m_dwOptions & kPassive)
        return 0;
    return Default();
}
