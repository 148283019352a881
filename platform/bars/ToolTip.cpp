/*
 * Runs a thread's tip from a timer on a window of its own. Hover records the tool and starts the
 * timer, Procedure receives the tick, and Show presents the text if the mouse is still hovering;
 * Leave or another tool calls this off.
 */
#include "platform/bars/ToolTip.h"

#include "platform/window/Timers.h"
#include "platform/window/Window.h"

#include <QApplication>
#include <QToolTip>

#include <memory>

namespace
{
constexpr const char* kToolTipClass = "tooltips_class32";
constexpr UINT_PTR kDelayTimer = 1;

void RegisterToolTipClass(WNDPROC procedure)
{
    // The static initializer registers the class once per process, whichever thread comes first.
    static const bool registered = [procedure]
    {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.lpszClassName = kToolTipClass;
        RegisterClass(&windowClass);
        return true;
    }();
    (void)registered;
}
} // namespace

RToolTip& RToolTip::ForThread()
{
    thread_local std::unique_ptr<RToolTip> tip(new RToolTip);
    // A tip whose window has been destroyed is replaced by a fresh one.
    if (!IsWindow(tip->m_window))
        tip.reset(new RToolTip);
    return *tip;
}

RToolTip::RToolTip()
{
    RegisterToolTipClass(&Procedure);
    m_window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kToolTipClass, "", WS_POPUP, 0, 0, 0, 0, HWND(),
                              HMENU(), HINSTANCE(), nullptr);
}

LRESULT RToolTip::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kDelayTimer)
    {
        // Window timers repeat, so the first tick stops it.
        KillTimer(window, kDelayTimer);
        RToolTip& tip = ForThread();
        if (tip.m_window == window && tip.m_hovering)
            tip.Show();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void RToolTip::Hover(HWND owner, UINT_PTR id, std::string text)
{
    // Mouse moves within one tool must not restart the delay.
    if (m_hovering && owner == m_owner && id == m_id)
        return;
    Hide();
    m_owner = owner;
    m_id = id;
    m_text = std::move(text);
    // Empty text starts no timer; a tick still due finds m_hovering false.
    m_hovering = !m_text.empty();
    if (m_hovering)
        SetTimer(m_window, kDelayTimer, kToolTipDelayMs, nullptr);
}

void RToolTip::Leave(HWND owner)
{
    // A late leave from a former owner must not hide the current tip.
    if (owner != m_owner)
        return;
    m_hovering = false;
    KillTimer(m_window, kDelayTimer);
    Hide();
}

void RToolTip::Show()
{
    m_shown = true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    {
        POINT cursor{};
        GetCursorPos(&cursor);
        QToolTip::showText(QPoint(cursor.x, cursor.y + 20), QString::fromStdString(m_text));
    }
}

void RToolTip::Hide()
{
    if (!m_shown)
        return;
    m_shown = false;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QToolTip::hideText();
}
