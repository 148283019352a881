// The thread's tooltip window: bars tell it which tool the mouse is over and
// it shows that tool's tip once the mouse has rested there for the delay
// (a window timer, so a fake clock drives it in tests). Qt's tooltip
// presents the text; the window keeps what is shown.
#pragma once

#include "platform/window/Window.h"

#include <string>

inline constexpr UINT kToolTipDelayMs = 500;

class RToolTip
{
public:
    // Made on first use; lives as long as the thread's windows.
    static RToolTip& ForThread();

    // The mouse is over tool id of owner: a new tool restarts the delay
    // (and hides a tip on show); the same tool changes nothing.
    void Hover(HWND owner, UINT_PTR id, std::string text);
    // The mouse left every tool of owner.
    void Leave(HWND owner);

    HWND Window() const { return m_window; }
    bool IsShown() const { return m_shown; }
    const std::string& ShownText() const { return m_shown ? m_text : kNone; }

private:
    RToolTip();
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Show();
    void Hide();

    static inline const std::string kNone;
    HWND m_window;
    HWND m_owner;
    UINT_PTR m_id = 0;
    bool m_hovering = false;
    bool m_shown = false;
    std::string m_text;
};
