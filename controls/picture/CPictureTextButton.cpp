/*
 * Puts a caption beside the button's picture and keeps the window just large enough for both.
 * SetText stores the caption and calls UpdateSize, which measures it in the parent's font;
 * DrawItem paints in the same font, so the measured width fits. UpdateSize does nothing without a
 * window and a picture, so text set before Create needs another call afterwards.
 */
#include "controls/picture/CPictureTextButton.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>

void CPictureTextButton::SetText(const std::string& text)
{
    m_Text = text;
    UpdateSize();
}

HFONT CPictureTextButton::ParentFont() const
{
    const HWND parent = m_hWnd ? ::GetParent(m_hWnd) : HWND();
    const HFONT font =
        parent ? HFONT(static_cast<std::uint32_t>(::SendMessage(parent, WM_GETFONT, 0, 0))) : HFONT();
    // A parent that has set no font answers WM_GETFONT with 0, which means the system font.
    return font ? font : HFONT(GetStockObject(SYSTEM_FONT).id);
}

void CPictureTextButton::UpdateSize()
{
    if (!m_bitmap.m_hObject || !m_hWnd)
        return;
    const SIZE picture = GetPictureSize();
    // Measured on a context of the display, not the button's own.
    const HDC information = CreateCompatibleDC(HDC());
    const HGDIOBJ previous = SelectObject(information, ParentFont());
    SIZE caption{0, 0};
    GetTextExtentPoint32(information, m_Text.data(), static_cast<int>(m_Text.size()), &caption);
    SelectObject(information, previous);
    DeleteDC(information);
    // A 15 x 15 picture and a 40 x 13 caption give a window of 55 x 15.
    SetWindowPos(nullptr, 0, 0, picture.cx + caption.cx, std::max(picture.cy, caption.cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow();
}

void CPictureTextButton::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!m_bitmap.m_hObject)
        return;
    CPictureButton::DrawItem(item);
    const SIZE picture = GetPictureSize();
    const HDC dc = item->hDC;
    const HGDIOBJ previousFont = SelectObject(dc, ParentFont());
    const COLORREF previousText = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const COLORREF previousBack = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    RECT caption = item->rcItem;
    caption.left += picture.cx;
    // ETO_OPAQUE fills the whole rectangle right of the picture, so an older caption needs no
    // erasing.
    ExtTextOut(dc, picture.cx, 0, ETO_OPAQUE, &caption, m_Text.data(), static_cast<UINT>(m_Text.size()),
               nullptr);
    SetBkColor(dc, previousBack);
    SetTextColor(dc, previousText);
    SelectObject(dc, previousFont);
}
