/*
 * Draws, hit-tests and drags a rectangle with eight handles. HandleRect places the handles for
 * both Draw and HitTest, so what is seen is what can be grabbed. BeginTrack stores the part that
 * was hit, the start point and the start frame; TrackTo works out m_rect from these on each move,
 * and EndTrack clears the hit. The tables here are indexed by the EHit values, so their order must
 * follow that enum.
 */
#include "platform/controls/CRectTracker.h"

#include "platform/bitmaps/Cursors.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/Window.h"

#include <algorithm>

namespace
{
bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// m_rect may be stored with its edges swapped; the geometry below relies on left <= right and top
// <= bottom.
RECT Normalized(RECT rect)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

void FillWith(HDC dc, const RECT& rect, HBRUSH brush)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        FillRect(dc, &rect, brush);
}
} // namespace

// Takes the handles 0 to 7 only; hitMiddle has no entry in the table. With a frame from 10 to 110
// and a size of 5, the low side gives 5 to 10 outside or 10 to 15 inside, and the middle gives 60
// - 2 = 58 to 63.
RECT CRectTracker::HandleRect(int handle) const
{
    const RECT frame = Normalized(m_rect);
    const int size = m_nHandleSize;
    const bool outside = (m_nStyle & resizeOutside) != 0;
    // The handle's near edge lies on the frame, outside or inside it.
    const auto span = [&](LONG low, LONG high, int side) {
        if (side < 0)
            return outside ? std::pair{low - size, low} : std::pair{low, low + size};
        if (side > 0)
            return outside ? std::pair{high, high + size} : std::pair{high - size, high};
        const LONG middle = (low + high) / 2 - size / 2;
        return std::pair{middle, middle + size};
    };
    // One pair for each handle, across and then down: -1 is the left or top side, 0 the middle, 1
    // the right or bottom side.
    static constexpr int kSides[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const auto [left, right] = span(frame.left, frame.right, kSides[handle][0]);
    const auto [top, bottom] = span(frame.top, frame.bottom, kSides[handle][1]);
    return RECT{left, top, right, bottom};
}

int CRectTracker::HitTest(POINT point) const
{
    // Handles come before the body because inside handles overlap it. The corners are tested
    // first, so they win where handles overlap on a small frame.
    if (m_nStyle & (resizeInside | resizeOutside))
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
            if (Contains(HandleRect(handle), point))
                return handle;
    return Contains(Normalized(m_rect), point) ? hitMiddle : hitNothing;
}

void CRectTracker::GetTrueRect(RECT* rect) const
{
    RECT frame = Normalized(m_rect);
    // With a size of 5, a frame from 10 to 110 grows to 5 to 115.
    if (m_nStyle & (resizeOutside | hatchedBorder))
        frame = RECT{frame.left - m_nHandleSize, frame.top - m_nHandleSize, frame.right + m_nHandleSize,
                     frame.bottom + m_nHandleSize};
    *rect = frame;
}

BOOL CRectTracker::SetCursor(HWND window, UINT) const
{
    POINT point{};
    ::GetCursorPos(&point);
    ::ScreenToClient(window, &point);
    static const LPCSTR kShapes[] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                     IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL};
    const int hit = HitTest(point);
    // Must leave before the table is read, since hitNothing is -1.
    if (hit == hitNothing)
        return FALSE;
    ::SetCursor(LoadCursor(HINSTANCE(), kShapes[hit]));
    return TRUE;
}

void CRectTracker::Draw(HDC dc) const
{
    const RECT frame = Normalized(m_rect);
    if (m_nStyle & (solidLine | dottedLine))
    {
        const HPEN pen = CreatePen((m_nStyle & dottedLine) ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
        // The pen must be out of the DC before it is deleted.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    if (m_nStyle & (hatchedBorder | hatchInside))
    {
        // Diagonal hatching, one line in four.
        BYTE bits[16];
        for (int row = 0; row < 8; ++row)
        {
            // Rows of a monochrome bitmap are padded to 16 bits, hence two bytes a row. Row 0 is
            // ~0x11 = 0xEE and row 1 is ~0x22 = 0xDD, repeating after four rows; the 0 bits take
            // the text colour and the 1 bits the background colour, giving black lines on white.
            bits[row * 2] = BYTE(~(0x11 << (row % 4)));
            bits[row * 2 + 1] = 0;
        }
        const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
        const HBRUSH hatch = CreatePatternBrush(pattern);
        const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
        const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
        if (m_nStyle & hatchInside)
            FillWith(dc, frame, hatch);
        if (m_nStyle & hatchedBorder)
        {
            RECT outer{};
            GetTrueRect(&outer);
            // The top and bottom bands run the full outer width and the side bands fill only the
            // height between them, so the corners are painted once.
            FillWith(dc, RECT{outer.left, outer.top, outer.right, frame.top}, hatch);
            FillWith(dc, RECT{outer.left, frame.bottom, outer.right, outer.bottom}, hatch);
            FillWith(dc, RECT{outer.left, frame.top, frame.left, frame.bottom}, hatch);
            FillWith(dc, RECT{frame.right, frame.top, outer.right, frame.bottom}, hatch);
        }
        SetTextColor(dc, text);
        SetBkColor(dc, background);
        DeleteObject(hatch);
        DeleteObject(pattern);
    }
    if (m_nStyle & (resizeInside | resizeOutside))
    {
        const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
        {
            const RECT box = HandleRect(handle);
            FillWith(dc, box, black);
        }
        DeleteObject(black);
    }
}

bool CRectTracker::BeginTrack(POINT point, const RECT* clipTo)
{
    const int hit = HitTest(point);
    if (hit == hitNothing)
        return false;
    // Setting the hit is what makes IsTracking() true.
    m_nTrackHit = hit;
    m_ptStart = point;
    // Normalized so that the edge arithmetic in TrackTo holds, and so that EndTrack does not take
    // swapped edges for a change.
    m_rcStart = Normalized(m_rect);
    m_fClip = clipTo != nullptr;
    // Copied, so the caller's rectangle need not outlive this call.
    if (clipTo != nullptr)
        m_rcClip = *clipTo;
    return true;
}

void CRectTracker::TrackTo(POINT point)
{
    if (!IsTracking())
        return;
    const LONG dx = point.x - m_ptStart.x;
    const LONG dy = point.y - m_ptStart.y;
    // Each move starts again from the first frame, not the last result. A pointer that overshoots
    // a limit and comes back therefore finds the frame where it expects it.
    RECT next = m_rcStart;
    if (m_nTrackHit == hitMiddle)
    {
        LONG moveX = dx;
        LONG moveY = dy;
        if (m_fClip)
        {
            // A frame from 20 to 60 in a clip from 0 to 100 may move by -20 to 40. The inner max
            // keeps the upper bound from falling below the lower one, which std::clamp requires; a
            // frame wider than the clip is held at the clip's left edge.
            moveX = std::clamp(moveX, m_rcClip.left - next.left, std::max(m_rcClip.left - next.left, m_rcClip.right - next.right));
            moveY = std::clamp(moveY, m_rcClip.top - next.top, std::max(m_rcClip.top - next.top, m_rcClip.bottom - next.bottom));
        }
        next = RECT{next.left + moveX, next.top + moveY, next.right + moveX, next.bottom + moveY};
    }
    else
    {
        // The columns are left, top, right, bottom; a corner moves two edges and a side moves one.
        static constexpr int kEdges[8][4] = {{1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1},
                                             {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}};
        const int* edges = kEdges[m_nTrackHit];
        // The moving edge stops at the minimum size from the opposite one, so the frame cannot
        // turn over: with right at 60 and a minimum of 10, left goes no further than 50.
        if (edges[0])
            next.left = std::min(next.left + dx, next.right - m_sizeMin.cx);
        if (edges[2])
            next.right = std::max(next.right + dx, next.left + m_sizeMin.cx);
        if (edges[1])
            next.top = std::min(next.top + dy, next.bottom - m_sizeMin.cy);
        if (edges[3])
            next.bottom = std::max(next.bottom + dy, next.top + m_sizeMin.cy);
        // Applied after the minimum size, so the clip has the last word.
        if (m_fClip)
        {
            next.left = std::max(next.left, m_rcClip.left);
            next.top = std::max(next.top, m_rcClip.top);
            next.right = std::min(next.right, m_rcClip.right);
            next.bottom = std::min(next.bottom, m_rcClip.bottom);
        }
    }
    m_rect = next;
}

BOOL CRectTracker::EndTrack()
{
    if (!IsTracking())
        return FALSE;
    // Ends the track before comparing; a second EndTrack returns FALSE.
    m_nTrackHit = hitNothing;
    const RECT now = Normalized(m_rect);
    return now.left != m_rcStart.left || now.top != m_rcStart.top || now.right != m_rcStart.right ||
                   now.bottom != m_rcStart.bottom
               ? TRUE
               : FALSE;
}
