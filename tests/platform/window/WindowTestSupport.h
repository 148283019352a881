// Windows for tests: a registered class whose procedure records every
// message it gets and answers from handlers the test sets per window.
#pragma once

#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInternals.h"
#include "platform/window/WindowWidget.h"

#include <QCoreApplication>

#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace window_test
{
inline constexpr const char* kRecorderClass = "TestRecorder";
// Same procedure as the plain class, with CS_DBLCLKS added, the style a window class needs to
// receive double-click messages.
inline constexpr const char* kDoubleClickClass = "TestRecorderDoubleClicks";

using RHandler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

// Shared by all recorder windows in the process. The lock guards both the log and the handlers,
// which are keyed by window id and message, so a window has at most one handler per message.
struct RRecorderState
{
    std::mutex lock;
    std::vector<MSG> log;
    std::map<std::pair<std::uint32_t, UINT>, RHandler> handlers;
};

inline RRecorderState& State()
{
    static RRecorderState state;
    return state;
}

inline LRESULT RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied under the lock and called after it is released. A handler may destroy windows or send
    // messages, which enters this procedure again, and std::mutex can't be locked twice by one
    // thread.
    RHandler handler;
    {
        std::lock_guard lock(State().lock);
        MSG entry;
        entry.hwnd = window;
        entry.message = message;
        entry.wParam = wParam;
        entry.lParam = lParam;
        State().log.push_back(entry);
        const auto found = State().handlers.find({window.id, message});
        if (found != State().handlers.end())
            handler = found->second;
    }
    // A handler replaces the default processing entirely; DefWindowProc runs only for messages
    // without one.
    if (handler)
        return handler(window, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

inline void RegisterRecorderClasses()
{
    // A class name can be registered only once, so the static makes the first fixture do it and
    // later ones skip it.
    static const bool registered = []
    {
        WNDCLASS plain;
        plain.lpfnWndProc = &RecorderProc;
        plain.lpszClassName = kRecorderClass;
        RegisterClass(&plain);
        WNDCLASS doubleClicks = plain;
        doubleClicks.style = CS_DBLCLKS;
        doubleClicks.lpszClassName = kDoubleClickClass;
        RegisterClass(&doubleClicks);
        return true;
    }();
    (void)registered;
}

// Takes every message waiting for this thread, dispatching it.
inline void PumpAll()
{
    MSG message;
    // A null window and a range of 0 to 0 mean no filter. Messages posted by handlers during the
    // loop are taken too.
    while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

// Lets Qt's loop run, which drains the Qt thread's queue.
inline void RunQtLoop()
{
    // Handling one event may queue another, hence several passes; the fixed number ends the loop
    // even if events keep coming.
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

class RWindowFixture
{
public:
    RWindowFixture()
    {
        RegisterRecorderClasses();
        ClearLog();
    }
    ~RWindowFixture()
    {
        // Handlers are still set here, but the test's local variables are gone. A handler for a
        // message sent during destruction must not refer to them unless the test destroys the
        // window itself.
        for (HWND window : m_created)
            DestroyWindow(window);
        SetFocus(HWND());
        ReleaseCapture();
        PumpAll();
        // Locked only after PumpAll, because the messages dispatched there make RecorderProc take
        // the same lock.
        std::lock_guard lock(State().lock);
        State().handlers.clear();
        State().log.clear();
    }

    // Takes edges and passes on position and size: {100, 50, 400, 350} becomes 300 by 300 at 100,
    // 50. The id travels in the menu argument, as is usual for child windows.
    HWND Create(DWORD style, HWND parent = HWND(), int id = 0, RECT rect = RECT{0, 0, 100, 80},
                const char* className = kRecorderClass)
    {
        const HWND window = CreateWindowEx(0, className, "", style, rect.left, rect.top,
                                           rect.right - rect.left, rect.bottom - rect.top, parent,
                                           HMENU(static_cast<std::uint32_t>(id)), HINSTANCE(), nullptr);
        // Children go with their parent, so only the other windows are kept for the destructor.
        if (!parent || !(style & WS_CHILD))
            m_created.push_back(window);
        return window;
    }

    // Setting a handler again for the same window and message replaces the earlier one.
    static void On(HWND window, UINT message, RHandler handler)
    {
        std::lock_guard lock(State().lock);
        State().handlers[{window.id, message}] = std::move(handler);
    }

    static void ClearLog()
    {
        std::lock_guard lock(State().lock);
        State().log.clear();
    }

    // The messages a window got, in order, optionally only those in a set.
    static std::vector<UINT> Messages(HWND window, std::vector<UINT> only = {})
    {
        std::lock_guard lock(State().lock);
        std::vector<UINT> messages;
        for (const MSG& entry : State().log)
            if (entry.hwnd == window &&
                (only.empty() || std::find(only.begin(), only.end(), entry.message) != only.end()))
                messages.push_back(entry.message);
        return messages;
    }

    static std::vector<MSG> Log(HWND window, UINT message)
    {
        std::lock_guard lock(State().lock);
        std::vector<MSG> entries;
        for (const MSG& entry : State().log)
            if (entry.hwnd == window && entry.message == message)
                entries.push_back(entry);
        return entries;
    }

    // Null if the handle has no record, as for a window that was destroyed.
    static RWindowWidget* WidgetOf(HWND window)
    {
        const auto record = window_detail::FindRecord(window);
        return record ? record->widget.data() : nullptr;
    }

private:
    std::vector<HWND> m_created;
};
} // namespace window_test
