/*
 * Draws and runs a stand-alone scroll bar, horizontal or vertical by its style. Proc is the way
 * in: SBM_ messages read or set m_values, mouse and keys lead to Scroll calls that notify the
 * parent, and WM_PAINT draws from the same values. Sizes are worked out from the client area on
 * each use, so there is no stored layout to update. A drag runs from Press through Drag to
 * WM_LBUTTONUP, with trackPos holding the dragged position meanwhile.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/ScrollBars.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <algorithm>

namespace
{
// Least thumb length in pixels, so that a long range still leaves something to grab. A shorter
// track overrides it.
constexpr int kMinThumb = 8;

// A scroll bar control tells its parent what the user asked for (SB_ codes
// in WM_HSCROLL / WM_VSCROLL) and moves only when told to: the parent sets
// the new position. While the thumb is dragged it follows the pointer as
// the track position.
class RScrollBar : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case SBM_SETSCROLLINFO:
            // Without a structure nothing changes and the caller just gets the current position.
            if (!lParam)
                return m_values.pos;
            m_values.Apply(*reinterpret_cast<const SCROLLINFO*>(lParam));
            Changed(wParam != 0);
            return m_values.pos;
        case SBM_GETSCROLLINFO:
            return lParam && m_values.Fill(*reinterpret_cast<SCROLLINFO*>(lParam)) ? TRUE : FALSE;
        case SBM_SETPOS:
        {
            const int previous = m_values.pos;
            SCROLLINFO info;
            info.fMask = SIF_POS;
            info.nPos = static_cast<int>(static_cast<INT>(wParam));
            m_values.Apply(info);
            Changed(lParam != 0);
            return previous;
        }
        case SBM_GETPOS:
            return m_values.pos;
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW:
        {
            const int previous = m_values.pos;
            SCROLLINFO info;
            info.fMask = SIF_RANGE;
            info.nMin = static_cast<int>(static_cast<INT>(wParam));
            info.nMax = static_cast<int>(lParam);
            m_values.Apply(info);
            Changed(message == SBM_SETRANGEREDRAW);
            return previous;
        }
        case SBM_GETRANGE:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = m_values.min;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = m_values.max;
            return 0;
        case SBM_ENABLE_ARROWS:
        {
            const UINT flags = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
            if (flags == m_values.disabledArrows)
                return FALSE;
            m_values.disabledArrows = flags;
            Changed(true);
            return TRUE;
        }
        case WM_LBUTTONDOWN:
            Press(Along(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            return 0;
        case WM_MOUSEMOVE:
            if (m_dragging)
                Drag(Along(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            return 0;
        case WM_LBUTTONUP:
            // If this window doesn't hold the capture, there is no press of its own to end.
            if (GetCapture() != Window())
                return 0;
            ReleaseCapture();
            // m_dragging is cleared before the parent is told, so from then on the thumb shows
            // m_values.pos. If the parent doesn't set the new position, the thumb falls back to
            // the old one.
            if (std::exchange(m_dragging, false))
            {
                Scroll(SB_THUMBPOSITION, m_values.trackPos);
                Changed(true);
            }
            Scroll(SB_ENDSCROLL, 0);
            return 0;
        case WM_KEYDOWN:
            if (const int code = KeyCode(static_cast<int>(wParam));
                code >= 0 && Allowed(static_cast<WORD>(code)))
                Scroll(static_cast<WORD>(code), 0);
            return 0;
        case WM_KEYUP:
            if (KeyCode(static_cast<int>(wParam)) >= 0)
                Scroll(SB_ENDSCROLL, 0);
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    bool Vertical() const { return (Style() & SBS_VERT) != 0; }
    int Along(int x, int y) const { return Vertical() ? y : x; }

    int Length() const
    {
        RECT client;
        GetClientRect(Window(), &client);
        return Vertical() ? client.bottom : client.right;
    }
    // The arrows are square, as thick as the bar, and share a short bar.
    int Arrow() const
    {
        RECT client;
        GetClientRect(Window(), &client);
        return std::min<int>(Vertical() ? client.right : client.bottom, Length() / 2);
    }
    int Track() const { return std::max(0, Length() - 2 * Arrow()); }
    // With a page, the thumb takes the share of the track that the page has of the range: track
    // 168, range 0 to 99 and page 25 give 168 * 25 / 100 = 42. Without one it is as long as an
    // arrow, but at least kMinThumb. Both are limited to the track.
    int ThumbLength() const
    {
        if (m_values.page == 0)
            return std::min(Track(), std::max(kMinThumb, Arrow()));
        // Widened first, since a range across all of int would overflow the subtraction.
        const long long span = static_cast<long long>(m_values.max) - m_values.min + 1;
        return std::min<int>(
            Track(), std::max<long long>(kMinThumb, Track() * static_cast<long long>(m_values.page) / span));
    }
    // Where the thumb starts for a position, from the bar's start.
    int ThumbAt(int pos) const
    {
        // Travel is the room in which the thumb's start can move. With arrow 16, travel 126 and 75
        // steps, position 25 above a minimum of 0 lands at 16 + 25 * 126 / 75 = 58.
        const int travel = Track() - ThumbLength();
        const int steps = m_values.MaxPos() - m_values.min;
        if (steps <= 0 || travel <= 0)
            return Arrow();
        return Arrow() + static_cast<int>(static_cast<long long>(pos - m_values.min) * travel / steps);
    }
    // The inverse of ThumbAt. Adding half of travel rounds to the nearest step: with the same
    // numbers, start 59 gives (43 * 75 + 63) / 126 = 26. A start beyond either end is clamped to
    // the first or last position.
    int PositionAt(int thumbStart) const
    {
        const int travel = Track() - ThumbLength();
        const int steps = m_values.MaxPos() - m_values.min;
        if (steps <= 0 || travel <= 0)
            return m_values.min;
        const long long offset = std::clamp(thumbStart - Arrow(), 0, travel);
        return m_values.min + static_cast<int>((offset * steps + travel / 2) / travel);
    }
    // During a drag the thumb follows the pointer, even if the parent sets pos meanwhile.
    int ShownPos() const { return m_dragging ? m_values.trackPos : m_values.pos; }

    // A disabled arrow also blocks the page and end jumps in its direction, for mouse and keyboard
    // alike.
    bool Allowed(WORD code) const
    {
        if (!IsWindowEnabled(Window()))
            return false;
        const bool back = code == SB_LINEUP || code == SB_PAGEUP || code == SB_TOP;
        return !(m_values.disabledArrows & (back ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN));
    }

    // Arrows are tested before the thumb, which settles a bar too short to have a track. The
    // capture brings the button's release here even when the pointer has left the bar.
    void Press(int at)
    {
        SetFocus(Window());
        SetCapture(Window());
        const int thumb = ThumbAt(m_values.pos);
        WORD code;
        if (at < Arrow())
            code = SB_LINEUP;
        else if (at >= Length() - Arrow())
            code = SB_LINEDOWN;
        else if (at < thumb)
            code = SB_PAGEUP;
        else if (at >= thumb + ThumbLength())
            code = SB_PAGEDOWN;
        else
        {
            if (m_values.disabledArrows == ESB_DISABLE_BOTH || !m_values.CanScroll())
                return;
            m_dragging = true;
            // Distance from the thumb's start to the pointer. Drag subtracts it, so the thumb
            // doesn't jump at the first move.
            m_grab = at - thumb;
            m_values.trackPos = m_values.pos;
            return;
        }
        if (Allowed(code))
            Scroll(code, 0);
    }

    void Drag(int at)
    {
        const int pos = PositionAt(at - m_grab);
        // Several pixels can map to one position, so the parent hears of it only when the position
        // changes.
        if (pos == m_values.trackPos)
            return;
        m_values.trackPos = pos;
        Changed(true);
        Scroll(SB_THUMBTRACK, pos);
    }

    // SB_LINEUP is 0, so -1 marks keys that don't scroll and callers test for >= 0.
    static int KeyCode(int key)
    {
        switch (key)
        {
        case VK_LEFT:
        case VK_UP:
            return SB_LINEUP;
        case VK_RIGHT:
        case VK_DOWN:
            return SB_LINEDOWN;
        case VK_PRIOR:
            return SB_PAGEUP;
        case VK_NEXT:
            return SB_PAGEDOWN;
        case VK_HOME:
            return SB_TOP;
        case VK_END:
            return SB_BOTTOM;
        default:
            return -1;
        }
    }

    // Just the low 16 bits of pos fit in the message: 70000 arrives as 4464. lParam carries the
    // bar's own window, which tells the parent which bar it was.
    void Scroll(WORD code, int pos) const
    {
        if (const HWND parent = Parent())
            SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL,
                        MAKEWPARAM(code, static_cast<WORD>(pos)), static_cast<LPARAM>(Window().id));
    }

    void Changed(bool redraw) const
    {
        if (redraw)
            InvalidateRect(Window(), nullptr, TRUE);
    }

    RECT Part(int from, int to) const
    {
        RECT client;
        GetClientRect(Window(), &client);
        return Vertical() ? RECT{0, from, client.right, to} : RECT{from, 0, to, client.bottom};
    }

    void Paint() const
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window(), &paint);
        if (!dc)
            return;
        const RECT track = Part(Arrow(), Length() - Arrow());
        FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
        for (const RECT& arrow : {Part(0, Arrow()), Part(Length() - Arrow(), Length())})
        {
            FillRect(dc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
            FrameRect(dc, &arrow, GetSysColorBrush(COLOR_BTNSHADOW));
        }
        // Painted last, over the track. A bar that can't scroll or is disabled shows no thumb.
        if (m_values.CanScroll() && IsWindowEnabled(Window()))
        {
            const int start = ThumbAt(ShownPos());
            const RECT thumb = Part(start, start + ThumbLength());
            FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
            FrameRect(dc, &thumb, GetSysColorBrush(COLOR_BTNSHADOW));
        }
        EndPaint(Window(), &paint);
    }

    RScrollValues m_values;
    bool m_dragging = false;
    int m_grab = 0;
};
} // namespace

void RegisterScrollBarClass()
{
    RegisterControlClass("ScrollBar", &ControlProc<RScrollBar>, 0);
}
