/*
 * Loads a run of bitmap resources into the grid, draws each centred in its cell and marks the
 * selected one with a frame. Loading appends, so a grid that is to show another set must be
 * emptied with RemoveAll first. The grid deletes the bitmaps it has taken in.
 */
#include "editors/shadowglow/RPresetGridCtrl.h"

#include "framework/controls/BitmapFace.h"
#include "framework/images/Load256Bitmap.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"

namespace
{
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kFrameGap = 2;

void DrawFrame(HDC dc, RECT place, COLORREF colour)
{
    place.left -= kFrameGap;
    place.top -= kFrameGap;
    place.right += kFrameGap;
    place.bottom += kFrameGap;
    const HPEN pen = CreatePen(PS_SOLID, 2, colour);
    const HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, place.left, place.top, nullptr);
    LineTo(dc, place.right, place.top);
    LineTo(dc, place.right, place.bottom);
    LineTo(dc, place.left, place.bottom);
    LineTo(dc, place.left, place.top);
    // A pen still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteObject(pen);
}
} // namespace

RPresetGridCtrl::RPresetGridCtrl() : RGridCtrl<HBITMAP>(kGridStyle) {}

RPresetGridCtrl::~RPresetGridCtrl()
{
    // Dropping an HBITMAP frees nothing, so the bitmaps are deleted while the base still has its
    // items.
    RemoveAll();
}

bool RPresetGridCtrl::LoadPresets(UINT firstId, UINT lastId)
{
    // A sorting list box could place items out of load order, and item i would no longer be preset
    // i.
    if (GetSafeHwnd())
        ModifyStyle(LBS_SORT, 0);
    for (UINT id = firstId; id <= lastId; ++id)
    {
        const HBITMAP bitmap = Load256Bitmap(id);
        if (bitmap == nullptr)
            return false;
        // The grid has not taken this bitmap, so RemoveAll would never reach it.
        if (AddItem(bitmap) < 0)
        {
            DeleteObject(bitmap);
            return false;
        }
    }
    return true;
}

void RPresetGridCtrl::RemoveAll()
{
    for (int index = 0; index < GetCount(); ++index)
        DeleteObject(GetItem(index));
    InitStorage(0);
}

COLORREF RPresetGridCtrl::GetGridBackgroundColor() const
{
    return kWhite;
}

void RPresetGridCtrl::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (item == nullptr || int(item->itemID) < 0 || int(item->itemID) >= GetCount())
        return;
    const SIZE size = BitmapSize(GetItem(int(item->itemID)));
    item->itemWidth = UINT(size.cx);
    item->itemHeight = UINT(size.cy);
}

void RPresetGridCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    // An empty list box can send an itemID of -1, which the cast makes negative.
    if (item == nullptr || int(item->itemID) < 0 || int(item->itemID) >= GetCount())
        return;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF background = selected ? GetSysColor(COLOR_HIGHLIGHT) : kWhite;
    const HBITMAP bitmap = GetItem(int(item->itemID));
    const SIZE size = BitmapSize(bitmap);
    const RECT& cell = item->rcItem;
    const int centreX = (cell.left + cell.right) / 2;
    const int centreY = (cell.top + cell.bottom) / 2;
    // The corners are inclusive, hence the size less one: a picture 41 wide centred on 100 runs
    // from 80 to 120.
    RECT place{centreX - (size.cx - 1) / 2, centreY - (size.cy - 1) / 2, 0, 0};
    place.right = place.left + size.cx - 1;
    place.bottom = place.top + size.cy - 1;

    if (item->itemAction & ODA_DRAWENTIRE)
    {
        const HDC memory = CreateCompatibleDC(item->hDC);
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(item->hDC, place.left, place.top, size.cx, size.cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
        if (selected)
            DrawFrame(item->hDC, place, background);
    }
    // A selection change redraws the frame alone; on deselection it is painted over in the white
    // of the grid's background.
    if (item->itemAction & ODA_SELECT)
        DrawFrame(item->hDC, place, background);
}
