/*
 * Removes queued left-button down, up and double-click messages until none remain.
 */
#include "controls/page/FlushMouseClicks.h"

#include "platform/window/MessageQueue.h"

void FlushMouseClicks()
{
    MSG message;
    while (PeekMessage(&message, HWND(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE))
    {
    }
}
