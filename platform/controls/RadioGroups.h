// Radio groups as dialogs define them: a run of siblings in child order that
// starts at a window with WS_GROUP and ends before the next one.
#pragma once

#include "platform/window/Window.h"

#include <vector>

// The siblings of control's run, control included, in child order.
std::vector<HWND> GetGroupRun(HWND control);
// Where Tab enters control's run: its checked radio button, else control.
HWND GetRunEntry(HWND control);
