/*
 * Lets the user select items in a print preview with the mouse and keeps the frames on screen in
 * step with the item records. Each mouse step takes a fresh list of shown items, changes the
 * selection in their records and inverts just the frames that changed. A button press starts a
 * drag, moves extend it and the release ends it, with the mouse captured throughout. Frames and
 * the drag rectangle are both drawn by inverting, so each drawing must be matched by exactly one
 * erasing at the same place.
 */
#include "printing/RSelectablePreviewCtrl.h"

#include "framework/resources/RResourceManager.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "platform/gdi/Drawing.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"
#include "printing/PreviewGeometry.h"
#include "printing/PreviewMarks.h"
#include "printing/RGenericPrintDialog.h"
#include "printing/RSelectablePreviewPrintDialog.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

#include <algorithm>

namespace
{
constexpr LONG kFrameInset = 2;
constexpr LONG kFrameRings = 2;
} // namespace

// The entries point into the panels' own records, so a list must not be kept once those arrays may
// change. Positions in the list are what FlipFrames and the saved states go by, so the order has
// to be the same from one call to the next.
std::vector<RShownItem> RSelectablePreviewCtrl::GetShownItems() const
{
    std::vector<RShownItem> items;
    if (m_pProject == nullptr)
        return items;
    const RIntRect image = GetPreviewImageRect();
    // The control may ask for more panels than the project has; the smaller number wins.
    const int panels = std::min(GetPanelCount(), m_pProject->GetPanelCount());
    for (int p = 0; p < panels; ++p)
    {
        RPanel* panel = m_pProject->GetPanel(p);
        if (panel == nullptr)
            continue;
        RIInfoArray& records = panel->GetItemInfos();
        for (int i = 0; i < records.Count(); ++i)
            items.push_back({&records[i], GetItemScreenRect(records[i].m_Rect, m_pProject->GetPaperRect(), image)});
    }
    return items;
}

// The rectangle is cut to the preview image before the rings are inverted. Drawing and erasing
// both come through here, so they touch the same pixels as long as the image has not moved.
void RSelectablePreviewCtrl::DrawItemFrame(RDrawingSurface& surface, const RIntRect& rect) const
{
    const RIntRect image = GetPreviewImageRect();
    RIntRect frame = rect;
    frame.left = std::max(frame.left, image.left);
    frame.top = std::max(frame.top, image.top);
    frame.right = std::min(frame.right, image.right);
    frame.bottom = std::min(frame.bottom, image.bottom);
    if (frame.Width() <= 0 || frame.Height() <= 0)
        return;
    // Inside the item, clear of the outline the sheet itself may show.
    InvertRings(surface, frame, kFrameInset, kFrameRings);
}

// The base class paints the sheet first, which wipes old frames, and the frames are then inverted
// onto the clean picture. Inverting before that, or twice, would lose them.
void RSelectablePreviewCtrl::DrawCtrl(RDrawingSurface& surface)
{
    RPreviewCtrl::DrawCtrl(surface);
    const std::vector<RShownItem> items = GetShownItems();
    if (IsDrawingEnabled() && GetPreviewBitmap() != nullptr)
    {
        for (const RShownItem& item : items)
            if (item.info->IsActive() && item.info->IsSelected())
                DrawItemFrame(surface, item.screen);
    }
    // Done even when no frames can be drawn, so the button follows the records and not the
    // picture.
    UpdateSelectAll(items);
}

// Expects the records to be changed already and each index to appear once, since a second
// inversion would undo the first. When there is no picture to draw on it does nothing, and the
// next paint draws the frames from the records.
void RSelectablePreviewCtrl::FlipFrames(const std::vector<RShownItem>& items, const std::vector<int>& changed)
{
    if (changed.empty() || !m_hWnd || !IsDrawingEnabled() || GetPreviewBitmap() == nullptr)
        return;
    const HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    {
        // The inner block ends the surface's life before the device context is released.
        RDcDrawingSurface surface(dc);
        for (const int index : changed)
            DrawItemFrame(surface, items[static_cast<std::size_t>(index)].screen);
    }
    ::ReleaseDC(m_hWnd, dc);
}

RIntRect RSelectablePreviewCtrl::GetDragRect(const POINT& point) const
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    // The leading :: reaches the free function; without it the name would find this member.
    return ::GetDragRect(m_ptDown, point, RIntRect(client), GetPreviewImageRect());
}

// DrawFocusRect works by XOR, so a second call with the same point removes the rectangle.
void RSelectablePreviewCtrl::DrawDragRect(HDC dc, const POINT& point) const
{
    const RIntRect drag = GetDragRect(point);
    if (drag.left >= drag.right || drag.top >= drag.bottom)
        return;
    const RECT rect{drag.left, drag.top, drag.right, drag.bottom};
    ::DrawFocusRect(dc, &rect);
}

void RSelectablePreviewCtrl::DrawDragRectNow(const POINT& point)
{
    if (!m_hWnd)
        return;
    if (const HDC dc = ::GetDC(m_hWnd))
    {
        DrawDragRect(dc, point);
        ::ReleaseDC(m_hWnd, dc);
    }
}

void RSelectablePreviewCtrl::UpdateSelectAll(const std::vector<RShownItem>& items)
{
    m_bAllSelected = !NeedsSelectAll(items);
    if (m_pDialog != nullptr)
        m_pDialog->ShowSelectAll(!m_bAllSelected);
}

// Applies the rectangle from the press point to this point. The order matters: the records change
// first, then the frames of the items that changed, then the select-all button. The noneSelected
// result is kept for OnLButtonUp.
void RSelectablePreviewCtrl::SelectItemsInRect(const POINT& point, UINT flags)
{
    const std::vector<RShownItem> items = GetShownItems();
    const RSelectionChange change = ::SelectItemsInRect(items, GetDragRect(point), (flags & MK_CONTROL) != 0);
    m_bNoneSelected = change.noneSelected;
    FlipFrames(items, change.changed);
    UpdateSelectAll(items);
}

void RSelectablePreviewCtrl::SelectAll()
{
    const std::vector<RShownItem> items = GetShownItems();
    FlipFrames(items, SelectAllItems(items));
    // Cleared so that a later button release does not bring back an older selection.
    m_bNoneSelected = false;
    UpdateSelectAll(items);
}

void RSelectablePreviewCtrl::OnLButtonDown(UINT flags, const POINT& point)
{
    m_ptDown = point;
    // Taken now, not at a paint: a repaint during the drag must not replace it.
    m_SavedStates = SaveSelection(GetShownItems());
    const RIntRect image = GetPreviewImageRect();
    // The right and bottom edges are outside. A press beyond the image changes no selection, yet
    // still starts a drag that can reach into it.
    if (image.left <= point.x && point.x < image.right && image.top <= point.y && point.y < image.bottom)
    {
        SelectItemsInRect(point, flags);
        // The selection stays with the document: Cancel now only closes.
        if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd())
            ::SetWindowText(::GetDlgItem(m_pDialog->m_hWnd, IDCANCEL),
                            RResourceManager::GetResourceManager()
                                .GetResourceString(RGenericPrintDialog::kCloseCaption)
                                .c_str());
    }
    ::SetCapture(m_hWnd);
    // Drawn after the selection has changed, and m_ptLast remembers where, so that the next move
    // or the release can erase it.
    DrawDragRectNow(point);
    m_ptLast = point;
    m_bTracking = true;
}

// Erases the old rectangle, updates the selection, then draws the new rectangle. With Ctrl held
// the rectangle still follows the mouse but the selection stays as the press left it, so an item
// is not toggled again by each small move.
void RSelectablePreviewCtrl::OnMouseMove(UINT flags, const POINT& point)
{
    if (!m_bTracking)
        return;
    DrawDragRectNow(m_ptLast);
    if ((flags & MK_LBUTTON) && !(flags & MK_CONTROL))
        SelectItemsInRect(point, flags);
    DrawDragRectNow(point);
    m_ptLast = point;
}

void RSelectablePreviewCtrl::OnLButtonUp()
{
    if (!m_bTracking)
        return;
    DrawDragRectNow(m_ptLast);
    // Cleared before the capture is released, so messages sent during the release find no drag in
    // progress.
    m_bTracking = false;
    ::ReleaseCapture();
    // A drag that left nothing selected gives back the selection it found.
    if (m_bNoneSelected)
    {
        const std::vector<RShownItem> items = GetShownItems();
        // The saved flags match the items by position, so the shown items must be the same ones as
        // at the press.
        FlipFrames(items, RestoreSelection(items, m_SavedStates));
        m_bNoneSelected = false;
        UpdateSelectAll(items);
    }
}

LRESULT RSelectablePreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Worked out for every message, but it is a position only for the mouse messages that use it
    // below.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(m_hWnd, &paint);
        if (dc)
        {
            {
                // The surface is gone before the drag rectangle is drawn directly on the same
                // device context.
                RDcDrawingSurface surface(dc);
                DrawCtrl(surface);
            }
            // A paint in the middle of a drag shows the rectangle as it was.
            if (m_bTracking)
                DrawDragRect(dc, m_ptLast);
            EndPaint(m_hWnd, &paint);
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp();
        return 0;
    default:
        return RPreviewCtrl::WindowProc(message, wParam, lParam);
    }
}

// Without a project there are no panels, and GetShownItems returns an empty list.
int RMultiplePanelSelectablePreviewCtrl::GetPanelCount() const
{
    return GetProject() != nullptr ? GetProject()->GetPanelCount() : 0;
}
