// A top-level window's menu bar: the model is the window's menu; a QMenuBar
// across the top of the window's widget mirrors it. Choosing a command posts
// WM_COMMAND to the window, and only while the model has it enabled; each
// popup of the bar gets its update pass before it shows. The window's menu
// is destroyed with the window.
#pragma once

#include "platform/WinTypes.h"

// Fails for a child window or a menu that is not there; the previous menu
// is not destroyed. A null menu removes the bar.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
// Shows the bar as the model now stands.
BOOL DrawMenuBar(HWND window);
// The height the bar takes at the top of the window (0 without a bar), for
// the frame that lays its client area out below it.
int GetMenuBarHeight(HWND window);
