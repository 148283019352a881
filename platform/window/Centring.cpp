/*
 * Moves the window by half the size difference on each axis, in screen coordinates.
 */
#include "platform/window/Centring.h"

#include "platform/system/SystemFacts.h"
#include "platform/window/Window.h"

void CentreWindow(HWND window, HWND over)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return;
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (over)
        GetWindowRect(over, &area);
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    // A 200 wide window over 100 to 500 starts at 100 + (400 - 200) / 2 = 200.
    SetWindowPos(window, HWND(), area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
