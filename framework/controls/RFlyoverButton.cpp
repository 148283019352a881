/*
 * Runs a hover-lit button on top of the owner-draw base. Mouse moves reach TrackHover, which takes
 * the capture on entry and gives it up on leaving, and SetHighlight records the light, tells the
 * parent and repaints. DrawItem then picks one of five owned bitmaps from the item state, the
 * status and the light. A press borrows the same capture, so WindowProc decides which mouse
 * messages the base may see and restores the hover after a release.
 */
#include "framework/controls/RFlyoverButton.h"

#include "framework/controls/BitmapFace.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"

RFlyoverButton::~RFlyoverButton()
{
    FreeBitmaps();
}

void RFlyoverButton::FreeBitmaps()
{
    // Clearing each handle after deletion lets LoadBitmaps and the destructor both call this
    // without deleting a bitmap twice.
    for (HBITMAP* bitmap : {&m_hNormal, &m_hPushed, &m_hLit, &m_hDisabled, &m_hState})
    {
        if (*bitmap)
            DeleteObject(*bitmap);
        *bitmap = HBITMAP();
    }
}

BOOL RFlyoverButton::LoadBitmaps(UINT normal, UINT pushed, UINT lit, UINT disabled, UINT state)
{
    FreeBitmaps();
    m_hNormal = LoadFaceBitmap(normal);
    m_hPushed = LoadFaceBitmap(pushed);
    m_hLit = LoadFaceBitmap(lit);
    m_hDisabled = LoadFaceBitmap(disabled);
    m_hState = LoadFaceBitmap(state);
    if (m_hWnd)
        Invalidate(FALSE);
    return m_hNormal ? TRUE : FALSE;
}

void RFlyoverButton::Redraw() const
{
    if (!m_hWnd)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

void RFlyoverButton::ReleaseButton()
{
    if (!m_hWnd)
    {
        m_fHighlight = FALSE;
        return;
    }
    if (SendMessage(BM_GETSTATE) & BST_PUSHED)
        SendMessage(BM_SETSTATE, 0);
    // The flag is cleared directly and not through SetHighlight, so the parent gets no
    // kFlyoverMessage from here.
    m_fHighlight = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Redraw();
}

void RFlyoverButton::SetButtonStatus(int status)
{
    // Non-zero values collapse to 1, so going from 1 to 5 counts as no change and does not
    // repaint.
    const int value = status ? 1 : 0;
    if (value == m_nStatus)
        return;
    m_nStatus = value;
    Redraw();
}

bool RFlyoverButton::Inside(LPARAM point) const
{
    RECT client;
    GetClientRect(&client);
    // The coordinates are signed: under capture, points left of or above the button arrive as
    // negative numbers.
    const int x = GET_X_LPARAM(point);
    const int y = GET_Y_LPARAM(point);
    return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
}

void RFlyoverButton::SetHighlight(bool lit)
{
    m_fHighlight = lit ? TRUE : FALSE;
    // The parent may destroy the window while handling the message, so the handle is copied first
    // and tested before Redraw uses the object again.
    const HWND self = m_hWnd;
    if (const HWND parent = ::GetParent(self))
        ::SendMessage(parent, kFlyoverMessage, static_cast<WPARAM>(self.id), lit ? 1 : 0);
    if (::IsWindow(self))
        Redraw();
}

void RFlyoverButton::TrackHover(LPARAM point, bool buttonDown)
{
    if (!m_fFlyover || !IsWindowEnabled())
        return;
    const bool inside = Inside(point);
    // Once lit, further moves inside change nothing, so the parent hears of an entry once and not
    // on every move.
    if (inside && !m_fHighlight)
    {
        if (::GetCapture() != m_hWnd)
            ::SetCapture(m_hWnd);
        SetHighlight(true);
    }
    else if (!inside)
    {
        // While the button is held the capture stays with the press.
        if (!buttonDown && ::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (m_fHighlight)
            SetHighlight(false);
    }
}

void RFlyoverButton::DrawItem(DRAWITEMSTRUCT* item)
{
    const UINT state = item->itemState;
    // The order sets the priority: disabled, pressed, status, hover. A state whose bitmap is
    // missing falls through to the next, so a toggle with status 1 but no state bitmap shows the
    // pushed face, and the normal face is the last resort.
    HBITMAP face = m_hNormal;
    bool greyed = false;
    if (state & ODS_DISABLED)
    {
        face = m_hDisabled ? m_hDisabled : m_hNormal;
        greyed = !m_hDisabled;
    }
    else if ((state & ODS_SELECTED) && m_hPushed)
        face = m_hPushed;
    else if (m_nStatus && m_nKind == kToggle && m_hState)
        face = m_hState;
    else if (m_nStatus && m_hPushed)
        face = m_hPushed;
    else if (m_fHighlight && m_hLit)
        face = m_hLit;
    if (!m_fTransparent || !DrawParentBackground(m_hWnd, item->hDC))
    {
        const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
    }
    DrawFaceBitmap(item->hDC, item->rcItem, face,
                   m_fTransparent ? EFaceLook::kTransparent : EFaceLook::kOpaque, greyed);
}

LRESULT RFlyoverButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_MOUSEMOVE:
        TrackHover(lParam, (wParam & MK_LBUTTON) != 0);
        // The button underneath reads a move under its capture as a drag of
        // a press; the hover's capture is no press.
        if (!(wParam & MK_LBUTTON))
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_CANCELMODE:
        // Disabled under the pointer: the capture goes, and the light with it.
        if (m_fHighlight)
            SetHighlight(false);
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_LBUTTONUP:
    {
        // The base's handling of the release may end in the window being destroyed, hence the
        // local handle and the IsWindow test before any member is read.
        const HWND self = m_hWnd;
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // The press took the capture and the release let it go: keep
        // watching for the pointer to leave.
        if (::IsWindow(self) && m_fHighlight)
        {
            if (Inside(lParam))
                ::SetCapture(self);
            else
                SetHighlight(false);
        }
        return result;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
