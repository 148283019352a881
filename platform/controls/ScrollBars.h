// Scroll bar values (range, page, position, track position) and the calls
// that set and read them, both for scroll bar controls (SB_CTL) and for a
// window's own horizontal and vertical bars. Shown means the WS_HSCROLL or
// WS_VSCROLL style bit; the window layer draws a window's own bars
// (platform/window/WindowBars.h).
#pragma once

#include "platform/controls/ControlDefs.h"

// One bar's values. The position stays within min .. max - page + 1 (max
// when the page is 0 or 1), and the page within the range.
struct RScrollValues
{
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    UINT disabledArrows = ESB_ENABLE_BOTH;

    int MaxPos() const;
    // Whether there is anything to scroll.
    bool CanScroll() const { return MaxPos() > min; }
    void Apply(const SCROLLINFO& info);
    // Fills the fields info.fMask asks for; false when it asks for none.
    bool Fill(SCROLLINFO& info) const;
};

// Answers the new position. For a window's own bar, a new range or page
// shows the bar when there is something to scroll and hides it when not,
// unless SIF_DISABLENOSCROLL keeps it (disabled).
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
// Answers the previous position.
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* min, int* max);
// bar SB_HORZ, SB_VERT or SB_BOTH sets or clears the style bits; SB_CTL shows
// or hides the control.
BOOL ShowScrollBar(HWND window, int bar, BOOL show);
// flags: ESB_ codes. FALSE when the arrows were already in that state.
BOOL EnableScrollBar(HWND window, UINT bar, UINT flags);
