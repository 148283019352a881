// Placing a window in the middle of another, or of the screen, as plain
// dialogs do for themselves.
#pragma once

#include "platform/WinTypes.h"

// Centres window over over's rectangle, or over the screen when over is
// null; the window keeps its size.
void CentreWindow(HWND window, HWND over);
