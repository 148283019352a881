/*
 * Keeps a single window for the whole program behind gWindow: rendering makes it on demand,
 * closing destroys it, and a render after that makes a new one.
 */
#include "framework/application/RStartupWnd.h"

#include "platform/shell/CFrameWnd.h"

#include <memory>
#include <utility>

namespace
{
CWnd* gWindow = nullptr;
}

void RStartupWnd::RenderStartupWindow()
{
    if (!gWindow)
    {
        auto window = std::make_unique<CWnd>();
        if (!window->CreateEx(0, FrameWindowClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 360, 200, HWND(),
                              HMENU(), nullptr))
            return;
        gWindow = window.release();
    }
    gWindow->UpdateWindow();
}

void RStartupWnd::CloseStartupWindow()
{
    if (!gWindow)
        return;
    // Cleared before the window is destroyed, so code running during the destruction already finds
    // none open.
    CWnd* window = std::exchange(gWindow, nullptr);
    window->DestroyWindow();
    delete window;
}

bool RStartupWnd::IsStartupWindowOpen()
{
    return gWindow != nullptr;
}
