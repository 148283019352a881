/*
 * Measures and paints owner-drawn picture items, loading an item's bitmap by its command id
 * whenever it is drawn. Appending counts the rows of the longest column, which gives the popup's
 * height. A full draw copies the picture, while a selection change repaints only the frame.
 */
#include "controls/menus/RBitmapMenu.h"

#include "framework/core/ReportException.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SysColors.h"
#include "platform/menus/MenuDefs.h"

#include <algorithm>

RBitmapMenu::RBitmapMenu(int cellWidth, int cellHeight) : m_CellWidth(cellWidth), m_CellHeight(cellHeight)
{
    // Inside a constructor this runs this class's version, so a derived class has to call its own
    // override.
    PrepareDrawing();
}

RBitmapMenu::~RBitmapMenu() = default;

void RBitmapMenu::PrepareDrawing()
{
    m_BitmapDC.CreateCompatibleDC(nullptr);
}

void RBitmapMenu::AppendBitmapItem(UINT id, UINT breakFlag)
{
    UINT flags = MF_OWNERDRAW;
    if (breakFlag == MF_MENUBREAK || breakFlag == MF_MENUBARBREAK)
    {
        flags |= breakFlag;
        // The finished column's length is kept before counting restarts: three items, a break and
        // two more leave 3 here and 2 in the open column.
        m_MostColumnItems = std::max(m_MostColumnItems, m_ColumnItems);
        m_ColumnItems = 0;
    }
    AppendMenu(flags, id, nullptr);
    ++m_ColumnItems;
    ++m_ItemCount;
}

std::uint32_t RBitmapMenu::GetMenuHeight() const
{
    // With 82-pixel cells and a longest column of 3 this gives 3 * 84 + 6 = 258.
    return std::max(m_ColumnItems, m_MostColumnItems) * std::uint32_t(m_CellHeight + 2) + 6;
}

void RBitmapMenu::MeasureItem(MEASUREITEMSTRUCT* item)
{
    item->itemWidth = UINT(m_CellWidth);
    item->itemHeight = UINT(m_CellHeight + 2);
}

void RBitmapMenu::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item->hDC)
        return;
    CDC target;
    target.Attach(item->hDC);
    CDC* dc = &target;
    const RECT& cell = item->rcItem;
    const int x = cell.left + (cell.right - cell.left) / 2 - m_CellWidth / 2;
    const int y = cell.top + 2;
    CBitmap bitmap;
    if (bitmap.LoadBitmap(item->itemID))
    {
        CBitmap* previous = m_BitmapDC.SelectObject(&bitmap);
        if (item->itemAction & ODA_DRAWENTIRE)
            dc->BitBlt(x, y, m_CellWidth, m_CellHeight, &m_BitmapDC, 0, 0, SRCCOPY);
        m_BitmapDC.SelectObject(previous);
    }
    else
        // The item stays in the menu and can still be chosen.
        ReportException(kMemory);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    if (selected && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    {
        CBrush highlight(GetSysColor(COLOR_HIGHLIGHT));
        dc->FrameRect(&cell, &highlight);
    }
    else if (!selected && (item->itemAction & ODA_SELECT))
    {
        // Painting the frame in the menu colour wipes the highlight left by the earlier selection.
        CBrush menu(GetSysColor(COLOR_MENU));
        dc->FrameRect(&cell, &menu);
    }
    target.Detach(); // the menu's context, not ours
}
