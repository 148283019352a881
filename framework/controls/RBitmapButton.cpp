/*
 * An owner-drawn button that chooses one of three bitmaps from the state passed to DrawItem.
 * LoadBitmaps fills the bitmap handles, which the object owns and frees on reload or destruction.
 * State changes only invalidate the window, and the picture itself is composed when the draw
 * request arrives.
 */
#include "framework/controls/RBitmapButton.h"

#include "framework/controls/BitmapFace.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"

RBitmapButton::~RBitmapButton()
{
    FreeBitmaps();
}

void RBitmapButton::FreeBitmaps()
{
    for (HBITMAP* bitmap : {&m_hUp, &m_hDown, &m_hFocus})
    {
        // Clearing each handle after deletion lets a reload and the destructor both call this
        // without deleting a bitmap twice.
        if (*bitmap)
            DeleteObject(*bitmap);
        *bitmap = HBITMAP();
    }
}

BOOL RBitmapButton::LoadBitmaps(UINT up, UINT down, UINT focus, int x, int y)
{
    FreeBitmaps();
    m_hUp = LoadFaceBitmap(up);
    m_hDown = LoadFaceBitmap(down);
    m_hFocus = LoadFaceBitmap(focus);
    // Without a window the bitmaps still load but the position is dropped. An axis given as -1
    // keeps its current place, so x = 20, y = -1 moves the button only sideways.
    if (m_hWnd && (x != -1 || y != -1))
    {
        RECT area;
        GetWindowRect(&area);
        POINT place{area.left, area.top};
        if (const HWND parent = ::GetParent(m_hWnd))
            ::ScreenToClient(parent, &place);
        SetWindowPos(nullptr, x != -1 ? x : place.x, y != -1 ? y : place.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_hWnd)
        Invalidate(FALSE);
    return m_hUp ? TRUE : FALSE;
}

SIZE RBitmapButton::GetFaceSize() const
{
    return BitmapSize(m_hUp);
}

void RBitmapButton::SetCheck(int check)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    // No erase is needed, because DrawItem covers the background itself before drawing the face.
    Invalidate(FALSE);
}

int RBitmapButton::GetCheck() const
{
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void RBitmapButton::DrawItem(DRAWITEMSTRUCT* item)
{
    const UINT state = item->itemState;
    HBITMAP face = m_hUp;
    // Pushed or checked wins over focus. A state whose bitmap is missing falls back to the up
    // face, as does a pushed, focused button without a down bitmap.
    if ((state & (ODS_SELECTED | ODS_CHECKED)) && m_hDown)
        face = m_hDown;
    else if ((state & ODS_FOCUS) && !(state & (ODS_SELECTED | ODS_CHECKED)) && m_hFocus)
        face = m_hFocus;
    // The plain fill also serves a transparent button when the parent's pixels cannot be copied.
    if (!m_fTransparent || !DrawParentBackground(m_hWnd, item->hDC))
    {
        const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
    }
    DrawFaceBitmap(item->hDC, item->rcItem, face,
                   m_fTransparent ? EFaceLook::kTransparent : EFaceLook::kOpaque,
                   (state & ODS_DISABLED) != 0);
}

LRESULT RBitmapButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // The base class handles the message first, and the handle is tested afterwards in case that
    // handling destroyed the window.
    if (message == WM_SETFOCUS && m_hWnd)
        if (const HWND parent = ::GetParent(m_hWnd))
            ::SendMessage(parent, UM_PAGE_BUTTON_FOCUS, static_cast<WPARAM>(GetDlgCtrlID()),
                          static_cast<LPARAM>(m_hWnd.id));
    return result;
}
