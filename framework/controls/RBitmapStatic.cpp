/*
 * Paints a static control's text transparently over the parent's background. The text lives in the
 * window and is read back on each paint, while the font arrives through WM_SETFONT and is kept as
 * a bare handle that this class does not delete. SetText and SetFont both end in an invalidation
 * that leads to Paint.
 */
#include "framework/controls/RBitmapStatic.h"

#include "framework/controls/BitmapFace.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/Paint.h"

#include <string>

void RBitmapStatic::SetText(const char* text)
{
    SetWindowText(text);
    Invalidate(FALSE);
}

void RBitmapStatic::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, static_cast<WPARAM>(font ? HFONT(*font).id : 0), redraw);
}

void RBitmapStatic::Paint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    if (!dc)
        return;
    RECT client;
    GetClientRect(&client);
    DrawParentBackground(m_hWnd, dc);
    const int length = GetWindowTextLength(m_hWnd);
    // The extra character holds the terminator GetWindowText writes: a length of 5 needs a buffer
    // of 6, trimmed back to 5 afterwards.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowText(m_hWnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    const DWORD style = GetStyle();
    UINT format = DT_WORDBREAK;
    if ((style & SS_TYPEMASK) == SS_CENTER)
        format |= DT_CENTER;
    else if ((style & SS_TYPEMASK) == SS_RIGHT)
        format |= DT_RIGHT;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    const HGDIOBJ previousFont = m_hFont ? SelectObject(dc, m_hFont) : HGDIOBJ();
    SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, IsWindowEnabled() ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), length, &client, format);
    // The earlier font goes back so that the control's own font is not left selected in the device
    // context.
    if (previousFont)
        SelectObject(dc, previousFont);
    EndPaint(m_hWnd, &paint);
}

LRESULT RBitmapStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return TRUE; // the paint covers the client area
    case WM_SETFONT:
        m_hFont = HFONT(static_cast<std::uint32_t>(wParam));
        // The base gets a redraw flag of 0, which leaves the repaint to the test of lParam below.
        CWnd::WindowProc(message, wParam, 0);
        if (lParam)
            Invalidate(FALSE);
        return 0;
    case WM_GETFONT:
        return static_cast<LRESULT>(m_hFont.id);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
