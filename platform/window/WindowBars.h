// A window's own scroll bars as drawn: Qt scroll bars along the right and
// bottom edges of the window's widget, outside its client area, which loses
// their thickness while WS_VSCROLL / WS_HSCROLL is set. The user's clicks,
// pages and drags reach the window as WM_VSCROLL / WM_HSCROLL with the
// customary SB_ codes and no bar handle; a bar moves when the window sets
// its position, except that the thumb follows a drag. The wheel over a bar
// goes to the window as over its client area.
#pragma once

#include "platform/controls/ScrollBars.h"

#include <functional>

inline constexpr int kWindowScrollBarThickness = 16;

// Runs edit on the values of the window's bar (SB_HORZ or SB_VERT) and shows
// the result on the drawn bar. False for a dead window or another bar.
bool EditWindowScrollValues(HWND window, int bar, const std::function<void(RScrollValues&)>& edit);
// Copies the values out; false as above.
bool ReadWindowScrollValues(HWND window, int bar, RScrollValues& values);

// Windows of this class scroll themselves (their Qt mirrors carry bars): the
// scroll styles take no room from them and draw nothing. Holds for windows
// created afterwards.
void SetClassScrollsItself(const char* className);
