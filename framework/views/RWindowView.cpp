/*
 * Connects a view to a platform window: paint, size, mouse, scroll, timer and focus events come
 * in, and scroll positions and redraws go back out to the window. During a drag, each mouse move
 * decides whether a timer should run; each tick then scrolls the content and feeds the tracker the
 * last mouse point again, until the bars stop moving or tracking ends. The capture, the timer and
 * the tracker belong to one drag, so button release and deactivation both clear the first two.
 * Window calls are skipped while there is no window handle.
 */
#include "framework/views/RWindowView.h"

#include "framework/selection/RMouseTracker.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ScrollBars.h"
#include "platform/window/CWnd.h"
#include "platform/window/KeyState.h"

#include <algorithm>
#include <cmath>

unsigned ModifierFlagsFromMouseKeys(unsigned long keys)
{
    return ((keys & MK_SHIFT) ? kTrackShift : 0u) | ((keys & MK_CONTROL) ? kTrackControl : 0u);
}

unsigned GetModifierKeyState()
{
    // GetKeyState sets the high bit of its result while a key is down, which makes the value
    // negative; the low bit is only the toggle state.
    return (GetKeyState(VK_SHIFT) < 0 ? kTrackShift : 0u) |
           (GetKeyState(VK_CONTROL) < 0 ? kTrackControl : 0u);
}

void RWindowView::OnXRender(RDrawingSurface& surface, const RIntRect& rect)
{
    R2dTransform transform;
    // The surface is passed along with the printing flag false, so that the surface itself can
    // decide whether it is drawn as printed.
    GetViewTransform(transform, surface, false);
    Render(surface, transform, rect);
}

void RWindowView::OnXResize(const RRealSize& size)
{
    // Rounds to the nearest pixel instead of truncating: a width of 799.6 gives 800, not 799.
    SetViewportSize(RIntSize(int(std::lround(size.width)), int(std::lround(size.height))));
    Invalidate(false);
}

void RWindowView::OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags)
{
    // Kept in device pixels, not local units, because auto-scrolling changes what local point lies
    // under a mouse that stands still.
    if (message == kMouseMove || message == kLeftButtonDown)
        m_LastTrackPoint = point;
    RView::OnXMouseMessage(message, point, flags);
    CWnd* window = GetCWnd();
    const HWND handle = window != nullptr ? window->GetSafeHwnd() : HWND();
    // A tracker follows the mouse outside the window too.
    if (message == kLeftButtonDown && handle && GetActiveTracker() != nullptr &&
        GetActiveTracker()->IsTracking())
        ::SetCapture(handle);
    // Comes after the base class has handled the message, so a tracker started by this very press
    // is already seen.
    if (message == kMouseMove || message == kLeftButtonDown)
        SetupAutoScrollTimer(ConvertPointToLocalCoordinateSystem(point));
    else if (message == kLeftButtonUp)
    {
        KillAutoScrollTimer();
        if (handle && ::GetCapture() == handle)
            ::ReleaseCapture();
    }
}

// Turns a scroll code into the position asked for, without limiting it to the bar's range: a page
// left from 50 with a page of 200 gives -150. An unlisted code, such as the end of a scroll, keeps
// the present position.
long RWindowView::ScrollPosition(const RScrollBar& bar, int code, long position)
{
    long minimum = 0, maximum = 0, page = 0;
    bar.GetValues(minimum, maximum, page);
    const long now = bar.GetPosition();
    switch (code)
    {
    // The horizontal codes have the same values as their vertical counterparts (SB_LINELEFT equals
    // SB_LINEUP), so this one switch serves both bars.
    case SB_LINELEFT:
        return now - kScrollLinePixels;
    case SB_LINERIGHT:
        return now + kScrollLinePixels;
    case SB_PAGELEFT:
        return now - page;
    case SB_PAGERIGHT:
        return now + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return position;
    case SB_LEFT:
        return minimum;
    case SB_RIGHT:
        return maximum;
    default:
        return now;
    }
}

void RWindowView::OnScrollBarsChanged()
{
    CWnd* window = GetCWnd();
    if (window == nullptr || !window->GetSafeHwnd())
        return;
    const auto show = [&](int which, const RScrollBar& bar)
    {
        long minimum = 0, maximum = 0, page = 0;
        bar.GetValues(minimum, maximum, page);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = static_cast<int>(minimum);
        // The window's maximum is the last position a page can start at plus
        // the page, less one: it counts the far edge in.
        info.nMax = static_cast<int>(std::max(minimum, maximum - 1));
        // With a range of 0 to 1000 and a page of 200, nMax is 999 and the window lets the thumb
        // go as far as 999 - 200 + 1 = 800, where the last page starts.
        info.nPage = static_cast<UINT>(page);
        info.nPos = static_cast<int>(bar.GetPosition());
        ::SetScrollInfo(window->GetSafeHwnd(), which, &info, bar.IsRedrawRequested() ? TRUE : FALSE);
    };
    show(SB_HORZ, GetHorizontalScrollBar());
    show(SB_VERT, GetVerticalScrollBar());
}

void RWindowView::OnXActivate(bool fActive)
{
    RView::OnXActivate(fActive);
    if (fActive)
        return;
    // The base class has cancelled the drag by now, so its timer and capture have no more use. The
    // capture is released only if this window holds it, so that another window's is left alone.
    KillAutoScrollTimer();
    CWnd* window = GetCWnd();
    const HWND handle = window != nullptr ? window->GetSafeHwnd() : HWND();
    if (handle && ::GetCapture() == handle)
        ::ReleaseCapture();
}

void RWindowView::SetKeyFocus()
{
    CWnd* window = GetCWnd();
    const HWND handle = window != nullptr ? window->GetSafeHwnd() : HWND();
    if (handle && ::GetFocus() != handle)
        ::SetFocus(handle);
}

void RWindowView::OnHScroll(int code, long position)
{
    ScrollTo(ScrollPosition(GetHorizontalScrollBar(), code, position), GetVerticalScrollBar().GetPosition());
}

void RWindowView::OnVScroll(int code, long position)
{
    ScrollTo(GetHorizontalScrollBar().GetPosition(), ScrollPosition(GetVerticalScrollBar(), code, position));
}

// A side counts only when the point is within the margin of it, or beyond it, and its bar still
// has room to move that way. The margin is compared in local units, so on screen it grows and
// shrinks with the zoom.
bool RWindowView::WillAutoScroll(const RRealPoint& point) const
{
    const RRealRect visible = GetViewableArea();
    const RScrollBar& h = GetHorizontalScrollBar();
    const RScrollBar& v = GetVerticalScrollBar();
    long minimum = 0, maximum = 0, page = 0;
    h.GetValues(minimum, maximum, page);
    const bool left = point.x < visible.left + kAutoScrollMargin && h.GetPosition() > minimum;
    const bool right = point.x > visible.right - kAutoScrollMargin && h.GetPosition() < h.GetMaxPosition();
    v.GetValues(minimum, maximum, page);
    const bool up = point.y < visible.top + kAutoScrollMargin && v.GetPosition() > minimum;
    const bool down = point.y > visible.bottom - kAutoScrollMargin && v.GetPosition() < v.GetMaxPosition();
    return left || right || up || down;
}

void RWindowView::SetupAutoScrollTimer(const RRealPoint& point)
{
    const bool wanted =
        GetActiveTracker() != nullptr && GetActiveTracker()->IsTracking() && WillAutoScroll(point);
    CWnd* window = GetCWnd();
    if (!wanted || window == nullptr || !window->GetSafeHwnd())
        return KillAutoScrollTimer();
    // Setting a timer again under the same id restarts its interval, so steady mouse movement
    // would keep putting off the tick; the flag prevents that. If SetTimer fails, the flag stays
    // false and the next move tries again.
    if (!m_fAutoScrollTimer)
        m_fAutoScrollTimer = window->SetTimer(kAutoScrollTimerId, kAutoScrollIntervalMs) != 0;
}

void RWindowView::KillAutoScrollTimer()
{
    if (!m_fAutoScrollTimer)
        return;
    m_fAutoScrollTimer = false;
    if (CWnd* window = GetCWnd(); window != nullptr && window->GetSafeHwnd())
        window->KillTimer(kAutoScrollTimerId);
}

// Moves by at most one step on each axis, so a point near a corner scrolls diagonally. The
// distance is in local units but the step is in pixels. Where the visible area is so narrow that
// both margins cover the point, left wins over right and up over down.
bool RWindowView::AutoScroll(const RRealPoint& point, float distance, bool fUpdate, unsigned directions)
{
    const RRealRect visible = GetViewableArea();
    long dx = 0, dy = 0;
    if ((directions & kAutoScrollLeft) && point.x < visible.left + distance)
        dx = -kAutoScrollStepPixels;
    else if ((directions & kAutoScrollRight) && point.x > visible.right - distance)
        dx = kAutoScrollStepPixels;
    if ((directions & kAutoScrollUp) && point.y < visible.top + distance)
        dy = -kAutoScrollStepPixels;
    else if ((directions & kAutoScrollDown) && point.y > visible.bottom - distance)
        dy = kAutoScrollStepPixels;
    RScrollBar& h = GetHorizontalScrollBar();
    RScrollBar& v = GetVerticalScrollBar();
    const long x = h.GetPosition();
    const long y = v.GetPosition();
    h.SetPosition(x + dx);
    v.SetPosition(y + dy);
    // The positions are read back from the bars, so a step that a bar did not take counts as no
    // movement; OnXTimer stops the timer on that answer.
    const bool moved = h.GetPosition() != x || v.GetPosition() != y;
    if (moved)
        OnScrollBarsChanged();
    if (moved && fUpdate)
        Invalidate(false);
    return moved;
}

void RWindowView::OnXTimer(std::uintptr_t id)
{
    if (id != kAutoScrollTimerId)
        return;
    RMouseTracker* tracker = GetActiveTracker();
    if (tracker == nullptr || !tracker->IsTracking())
        return KillAutoScrollTimer();
    // The mouse stands still at the last point; the content moves below it,
    // so the tracker follows to the new local point.
    if (!AutoScroll(ConvertPointToLocalCoordinateSystem(m_LastTrackPoint), kAutoScrollMargin, true,
                    kAutoScrollAll))
        return KillAutoScrollTimer();
    // A timer message carries no key flags, so Shift and Control are read from the keyboard state
    // here.
    tracker->ContinueTracking(ConvertPointToLocalCoordinateSystem(m_LastTrackPoint), GetModifierKeyState());
}

void RWindowView::Invalidate(bool fErase)
{
    RView::Invalidate(fErase);
    // The view paints every pixel of its area, so the window never erases.
    if (CWnd* window = GetCWnd(); window != nullptr && window->GetSafeHwnd())
        window->Invalidate(FALSE);
}
