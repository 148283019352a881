// The window shown while the program starts: made by the first render,
// closed by whoever finishes start-up (the start-up dialog flow, the picker)
// or by the framework at the first idle pass.
#pragma once

class RStartupWnd
{
public:
    // Shows the window, making it when needed; later calls repaint it.
    static void RenderStartupWindow();
    static void CloseStartupWindow();
    static bool IsStartupWindowOpen();
};
