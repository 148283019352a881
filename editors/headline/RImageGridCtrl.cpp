/*
 * Shows the cells of a picture strip as owner-drawn items. Setting a strip fixes the item count,
 * and the measure and draw calls then take the cell with the item's own index. The strip is held
 * by pointer and not owned, so it must stay alive while the grid uses it; with a null strip
 * nothing is measured or drawn.
 */
#include "editors/headline/RImageGridCtrl.h"

#include "framework/surfaces/RDcDrawingSurface.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/gdi/SysColors.h"

void RImageGridCtrl::SetImageList(RBitmapImageList* images, int count)
{
    m_pImages = images;
    const int cells = images != nullptr ? int(images->GetCellCount()) : 0;
    // For a strip of 12 cells, a count of -1 gives 12 items, 5 gives 5 and 20 gives 12; a null
    // strip gives none whatever the count.
    InitStorage(count < 0 ? cells : std::min(count, cells));
    SetTopIndex(0);
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void RImageGridCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    if (item == nullptr || m_pImages == nullptr || int(item->itemID) >= GetCount())
        return;
    const SIZE cell = m_pImages->GetCellSize();
    const RECT& box = item->rcItem;
    const LONG left = box.left + (box.right - box.left - cell.cx) / 2;
    const LONG top = box.top + (box.bottom - box.top - cell.cy) / 2;
    RECT place{left, top, left + cell.cx, top + cell.cy};
    {
        RDcDrawingSurface surface(item->hDC);
        m_pImages->RenderCell(surface, int(item->itemID), RIntRect(place.left, place.top, place.right, place.bottom),
                              RBitmapImageList::kMasked);
        surface.DetachDCs();
    }
    CDC dc;
    dc.Attach(item->hDC);
    dc.Draw3dRect(&place, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The chosen preset shows whether or not the grid has the focus: a
    // 2-pixel highlight ring just outside the frame, painted out again in the
    // background colour when the choice moves on.
    const COLORREF ring =
        (item->itemState & ODS_SELECTED) ? GetSysColor(COLOR_HIGHLIGHT) : GetGridBackgroundColor();
    // Two one-pixel frames make the ring: for a picture starting at x = 10 they lie at 8 and 7, so
    // 9 stays clear.
    for (const LONG out : {2, 3})
    {
        const RECT edge{place.left - out, place.top - out, place.right + out, place.bottom + out};
        dc.Draw3dRect(&edge, ring, ring);
    }
    if (item->itemState & ODS_FOCUS)
    {
        const RECT focus{place.left + 2, place.top + 2, place.right - 1, place.bottom - 1};
        dc.DrawFocusRect(&focus);
    }
    // The DC is the caller's, and a CDC deletes a DC it still holds when destroyed.
    dc.Detach();
}

void RImageGridCtrl::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (item == nullptr || m_pImages == nullptr)
        return;
    const SIZE cell = m_pImages->GetCellSize();
    item->itemWidth = UINT(cell.cx);
    item->itemHeight = UINT(cell.cy);
}

COLORREF RImageGridCtrl::GetGridBackgroundColor() const
{
    return GetSysColor(COLOR_BTNFACE);
}
