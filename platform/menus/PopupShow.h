// Showing one popup on screen until it closes, for tracking and for the
// submenus of our own popup window. Answers the chosen command id or 0; the
// caller checks that the command may run.
#pragma once

#include "platform/WinTypes.h"

UINT ShowPopup(HMENU menu, HWND owner, POINT screenPoint, UINT flags);
