/*
 * Draws a grid of ready-made pictures, each centred in its cell at its own pixel size. SetCells
 * takes over the pictures and sizes the cells from the first one; DrawItem and MeasureItem then
 * read that same list.
 */
#include "editors/adjust/REffectGridCtrl.h"

#include "framework/surfaces/RDcDrawingSurface.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/gdi/SysColors.h"

void REffectGridCtrl::SetCells(std::vector<RBitmapImage> cells)
{
    // Read before the storage is set up anew, and put back below only when that index still
    // exists.
    const int selected = GetCurSel();
    m_Cells = std::move(cells);
    InitStorage(int(m_Cells.size()));
    if (!m_Cells.empty())
        SetCellDimensions(int(m_Cells.front().GetWidthInPixels()) + 2 * kMargin,
                          int(m_Cells.front().GetHeightInPixels()) + 2 * kMargin);
    SetNumCols(kColumns);
    if (selected >= 0 && selected < int(m_Cells.size()))
        SetCurSel(selected);
    else
        SetTopIndex(0);
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void REffectGridCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr || int(item->itemID) >= int(m_Cells.size()))
        return;
    RBitmapImage& cell = m_Cells[item->itemID];
    const RECT& box = item->rcItem;
    const LONG width = LONG(cell.GetWidthInPixels());
    const LONG height = LONG(cell.GetHeightInPixels());
    // A 48-pixel picture in a 54-pixel cell starts 3 pixels in.
    const LONG left = box.left + (box.right - box.left - width) / 2;
    const LONG top = box.top + (box.bottom - box.top - height) / 2;
    CDC dc;
    dc.Attach(item->hDC);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // The fill covers the whole cell and the picture goes on top, which leaves the margin as the
    // frame.
    dc.FillSolidRect(&box, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    // The DC is only borrowed; a CDC still attached would delete it in its destructor.
    dc.Detach();
    {
        RDcDrawingSurface surface(item->hDC);
        cell.Render(surface, RIntRect(left, top, left + width, top + height));
        surface.DetachDCs();
    }
    if (item->itemState & ODS_FOCUS)
    {
        dc.Attach(item->hDC);
        const RECT focus{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        dc.DrawFocusRect(&focus);
        dc.Detach();
    }
}

void REffectGridCtrl::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (item == nullptr || m_Cells.empty())
        return;
    item->itemWidth = UINT(m_Cells.front().GetWidthInPixels()) + 2 * kMargin;
    item->itemHeight = UINT(m_Cells.front().GetHeightInPixels()) + 2 * kMargin;
}
