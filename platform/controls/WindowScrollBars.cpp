/*
 * Provides the Win32 scroll bar functions for a window's own two bars and, through SB_CTL, for
 * scroll bar controls, which are passed the request. The position and range functions are thin
 * layers over SetScrollInfo and GetScrollInfo, so the rules for arrows and visibility on a change
 * of range sit in SetScrollInfo. Whether an own bar is shown is a style bit of the window, handled
 * apart from its numbers.
 */
#include "platform/controls/ScrollBars.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowBars.h"

namespace
{
bool OwnBar(int bar)
{
    return bar == SB_HORZ || bar == SB_VERT;
}

DWORD StyleBit(int bar)
{
    // Anything but SB_HORZ maps to the vertical bit, so callers have to pass one of the two own
    // bars.
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

void SetShown(HWND window, int bar, bool shown)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
    const DWORD wanted = shown ? (style | StyleBit(bar)) : (style & ~StyleBit(bar));
    // An unchanged style is not written again, which spares the window a needless style change.
    if (wanted != style)
        SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
}
} // namespace

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw)
{
    if (!info || !IsWindow(window))
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(window, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                            reinterpret_cast<LPARAM>(info)));
    if (!OwnBar(bar))
        return 0;
    int pos = 0;
    bool canScroll = false;
    EditWindowScrollValues(window, bar,
                           [&](RScrollValues& values)
                           {
                               values.Apply(*info);
                               // Setting just the position leaves the arrows and the visibility
                               // alone.
                               if (info->fMask & (SIF_RANGE | SIF_PAGE))
                                   values.disabledArrows =
                                       values.CanScroll() ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
                               pos = values.pos;
                               canScroll = values.CanScroll();
                           });
    // A range or page that leaves nothing to scroll hides the bar, unless SIF_DISABLENOSCROLL
    // keeps it on show with its arrows disabled.
    if (info->fMask & (SIF_RANGE | SIF_PAGE))
        SetShown(window, bar, canScroll || (info->fMask & SIF_DISABLENOSCROLL));
    return pos;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info)
{
    if (!info || !IsWindow(window))
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    if (!OwnBar(bar))
        return FALSE;
    RScrollValues values;
    return ReadWindowScrollValues(window, bar, values) && values.Fill(*info) ? TRUE : FALSE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw)
{
    // Read before the change, since SetScrollInfo gives back the resulting position and not the
    // old one.
    const int previous = GetScrollPos(window, bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    // A failure also gives 0, so callers cannot tell it from a real position of 0.
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw)
{
    if (!IsWindow(window) || (!OwnBar(bar) && bar != SB_CTL))
        return FALSE;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    // The result is a position, for which 0 is valid, so it cannot signal failure and is dropped.
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* min, int* max)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    // On failure the caller's variables are left as they were.
    if (!GetScrollInfo(window, bar, &info))
        return FALSE;
    if (min)
        *min = info.nMin;
    if (max)
        *max = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    if (!IsWindow(window))
        return FALSE;
    switch (bar)
    {
    case SB_CTL:
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    case SB_HORZ:
    case SB_VERT:
        SetShown(window, bar, show != FALSE);
        return TRUE;
    case SB_BOTH:
        SetShown(window, SB_HORZ, show != FALSE);
        SetShown(window, SB_VERT, show != FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT flags)
{
    // The flags name the arrows to disable, one bit each, so ESB_DISABLE_BOTH is the highest value
    // and 0 enables both.
    if (!IsWindow(window) || flags > ESB_DISABLE_BOTH)
        return FALSE;
    if (bar == static_cast<UINT>(SB_CTL))
        return static_cast<BOOL>(SendMessage(window, SBM_ENABLE_ARROWS, flags, 0));
    const bool both = bar == static_cast<UINT>(SB_BOTH);
    if (!both && !OwnBar(static_cast<int>(bar)))
        return FALSE;
    bool changed = false;
    for (int which : {SB_HORZ, SB_VERT})
        if (both || which == static_cast<int>(bar))
            EditWindowScrollValues(window, which,
                                   [&](RScrollValues& values)
                                   {
                                       // Compared before the assignment and kept once true: with
                                       // SB_BOTH, one bar that differs is enough for TRUE.
                                       changed = changed || values.disabledArrows != flags;
                                       values.disabledArrows = flags;
                                   });
    return changed ? TRUE : FALSE;
}
