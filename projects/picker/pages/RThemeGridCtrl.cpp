/*
 * Draws theme pictures with their names beneath them, and floats a name label beside the scroll
 * bar while its thumb is dragged. InitImages sets the number of cells and SetNames says where the
 * shown names start in a list owned by the caller, which must outlive its use here. Both the cells
 * and the label take their text from GetName, which answers an empty string outside that list.
 */
#include "projects/picker/pages/RThemeGridCtrl.h"

#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"

#include <algorithm>

namespace
{
constexpr COLORREF kThemeBackground = RGB(208, 240, 207);

void FrameOnce(HDC dc, RECT rect, COLORREF colour)
{
    // FrameRect draws a border one pixel thick, so a thicker frame takes several calls with
    // growing rectangles.
    const HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}
} // namespace

void RThemeGridCtrl::PreSubclassWindow()
{
    RGridCtrlBase::PreSubclassWindow();
    const RECT none{0, 0, 0, 0};
    // Created empty and hidden, since its size depends on a font made below. If creation fails,
    // scrolling still works because OnVScroll tests the label's handle.
    if (!m_NameLabel.Create("", WS_CHILD | WS_BORDER | SS_CENTER | SS_NOPREFIX, none, this, 65535))
        return;
    // Keeps the grid's own painting from drawing over the label.
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_LabelFont.CreatePointFont(110, "Fallowmere 2");
    // Stands in for the measured letter when the font cannot be made.
    SIZE letter{8, 14};
    if (m_LabelFont.GetSafeHandle())
    {
        m_NameLabel.SendMessage(WM_SETFONT, static_cast<WPARAM>(HFONT(m_LabelFont).id), FALSE);
        const HDC dc = GetDC(m_NameLabel.GetSafeHwnd());
        // A fresh device context does not carry the label's font, so it is selected for measuring
        // and the old one is put back before release.
        const HGDIOBJ previous = SelectObject(dc, HFONT(m_LabelFont));
        GetTextExtentPoint32(dc, "I", 1, &letter);
        SelectObject(dc, previous);
        ReleaseDC(m_NameLabel.GetSafeHwnd(), dc);
    }
    // The 2 extra pixels leave room for the border. With the fallback letter the label is 33 * 8 =
    // 264 by 16.
    m_NameLabel.MoveWindow(0, 0, 33 * letter.cx, letter.cy + 2, FALSE);
}

void RThemeGridCtrl::OnVScroll(UINT code, int position)
{
    // During a drag only the label and the thumb move; the base class is not called, so the cells
    // stay put until the thumb is released.
    if (code == SB_THUMBTRACK && m_NameLabel.GetSafeHwnd())
    {
        RECT client;
        GetClientRect(&client);
        RECT label;
        m_NameLabel.GetClientRect(&label);
        POINT cursor{0, 0};
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        m_NameLabel.SetWindowPos(nullptr, client.right - label.right - 5, cursor.y + 5, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        // The scroll position is a row, so this names the first item in it: row 4 of a
        // three-column grid is item 12.
        m_NameLabel.SetWindowText(GetName(position * GetNumCols()).c_str());
        SetScrollPos(SB_VERT, position);
        return;
    }
    if (code == SB_THUMBPOSITION && m_NameLabel.GetSafeHwnd())
        m_NameLabel.ShowWindow(SW_HIDE);
    RGridCtrlBase::OnVScroll(code, position);
}

BOOL RThemeGridCtrl::InitImages(int count, UINT baseBitmap)
{
    const BOOL made = m_Images.Create(count, baseBitmap);
    // Without images the storage is set to zero cells, so nothing from an earlier fill remains.
    InitStorage(made ? m_Images.GetCellCount() : 0);
    return made;
}

void RThemeGridCtrl::SetNames(const std::vector<RThemeEntry>* entries, std::size_t first)
{
    m_pEntries = entries;
    m_nFirst = first;
}

std::string RThemeGridCtrl::GetName(int item) const
{
    const std::size_t index = m_nFirst + static_cast<std::size_t>(item);
    // Item 2 with a start of 10 reads entry 12. A negative item is rejected before the converted
    // index is used.
    return m_pEntries && item >= 0 && index < m_pEntries->size() ? (*m_pEntries)[index].name : std::string();
}

void RThemeGridCtrl::MeasureItem(MEASUREITEMSTRUCT* item)
{
    const SIZE cell = m_Images.GetCellSize();
    item->itemWidth = static_cast<UINT>(cell.cx);
    item->itemHeight = static_cast<UINT>(cell.cy);
}

void RThemeGridCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    const HDC dc = item->hDC;
    const RECT& cell = item->rcItem;
    const SIZE picture = m_Images.GetCellSize();
    // Spare room is split evenly, so a 100-pixel picture in a 120-pixel cell starts 10 pixels in.
    // The lower limit of 0 keeps a picture larger than its cell at the cell's corner.
    const int spareX = std::max<LONG>(0, (cell.right - cell.left) - picture.cx);
    const int spareY = std::max<LONG>(0, (cell.bottom - cell.top) - picture.cy);
    const int x = cell.left + spareX / 2;
    const int y = cell.top + spareY / 2;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF background = selected ? GetSysColor(COLOR_HIGHLIGHT) : kThemeBackground;
    const COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0);

    const std::string name = GetName(static_cast<int>(item->itemID));
    // The font must be selected before the name is measured, or the label's rectangle would not
    // fit the text.
    const HGDIOBJ previousFont =
        m_pFont && m_pFont->GetSafeHandle() ? SelectObject(dc, HFONT(*m_pFont)) : HGDIOBJ();
    SIZE extent{0, 0};
    GetTextExtentPoint32(dc, name.c_str(), static_cast<int>(name.size()), &extent);
    const LONG centre = (cell.left + cell.right) / 2;
    // The extra 1 makes up for the pixel lost when an odd width is halved: 51 gives 25 + 25 + 1.
    RECT label{centre - extent.cx / 2, cell.bottom - extent.cy, centre + extent.cx / 2 + 1, cell.bottom};

    // A change of selection or focus alone leaves the picture as it is and redraws only what
    // surrounds it.
    if (item->itemAction & ODA_DRAWENTIRE)
        m_Images.Draw(dc, x, y, static_cast<int>(item->itemID));
    const COLORREF frame = selected ? GetSysColor(COLOR_ACTIVECAPTION) : kThemeBackground;
    // Three nested frames, starting one pixel clear of the picture. An unselected cell draws them
    // in the background colour, which wipes out an earlier selection frame.
    for (int ring = 2; ring < 5; ++ring)
        FrameOnce(dc, {x - ring, y - ring, x + picture.cx + ring, y + picture.cy + ring}, frame);
    if (item->itemAction != ODA_FOCUS)
    {
        const HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &label, brush);
        DeleteObject(brush);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, text);
        DrawText(dc, name.c_str(), static_cast<int>(name.size()), &label,
                 DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // DrawFocusRect inverts pixels, so drawing it a second time removes it. A pure focus change
    // therefore toggles it, while after a repaint of the label it is drawn only if the item has
    // the focus.
    if (item->itemAction == ODA_FOCUS || (item->itemState & ODS_FOCUS))
        DrawFocusRect(dc, &label);
    if (previousFont)
        SelectObject(dc, previousFont);
}
