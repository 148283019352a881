// Shared inner state of the window layer: the window records, the thread
// queues and the timer hooks the queue uses. Only platform/window includes it.
#pragma once

#include "platform/controls/ScrollBars.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "platform/window/WindowBars.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class RWindowWidget;

namespace window_detail
{
struct RWindowClass
{
    std::string name;
    WNDCLASS info;
    std::string menuName;
};

struct RWindowRecord
{
    HWND handle;
    DWORD threadId = 0;
    std::shared_ptr<const RWindowClass> windowClass;
    WNDPROC procedure = nullptr;
    HWND parent;                // a child's parent, HWND_MESSAGE, or none
    HWND owner;                 // a top-level window's owner
    std::vector<HWND> children; // sibling order, topmost first
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<LONG_PTR> extra;
    RECT rect; // in the parent's client coordinates, or the screen's
    std::optional<QRegion> shape; // window coordinates; none = the whole rectangle
    std::string text;
    HWND lastActivePopup;
    bool alive = true;
    bool destroying = false;
    bool presented = false;  // has a widget and a backing image
    bool ownBars = true;     // the scroll styles give it drawn bars outside the client area
    RScrollValues scroll[2]; // its own bars, SB_HORZ and SB_VERT

    // Presentation, touched on the Qt thread only.
    QPointer<RWindowWidget> widget;
    QPointer<QScrollBar> bars[2];
    QImage backing; // the client area

    // Pending update, in client coordinates (guarded by the table lock).
    QRegion update;
    bool erase = false;

    bool IsChild() const { return (style & WS_CHILD) != 0 && parent && parent != HWND_MESSAGE; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    bool BarShown(int bar) const { return ownBars && (style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)); }
    // The client area starts at the window's corner; the bars take the right
    // and bottom edges.
    int ClientWidth() const
    {
        return std::max(0, Width() - (BarShown(SB_VERT) ? kWindowScrollBarThickness : 0));
    }
    int ClientHeight() const
    {
        return std::max(0, Height() - (BarShown(SB_HORZ) ? kWindowScrollBarThickness : 0));
    }
};

using RRecordPtr = std::shared_ptr<RWindowRecord>;

// The table lock guards every record's fields and the table itself. It is
// never held while a window procedure runs.
std::recursive_mutex& TableLock();
RRecordPtr FindRecord(HWND window); // live windows only
// The live window's parent when it is a child window, else none.
HWND ParentOf(HWND window);

bool IsQtThread();

// The window's widget is being deleted by Qt: the record drops it before Qt
// tears it down, so no record reaches a half-destroyed widget.
void WidgetGone(HWND window, const RWindowWidget* widget);

struct RSentMessage
{
    MSG message;
    LRESULT result = 0;
    bool done = false;
    struct RThreadQueue* sender = nullptr;
    std::shared_ptr<RThreadQueue> senderHold;
};

struct RThreadQueue
{
    RThreadQueue();
    ~RThreadQueue();
    RThreadQueue(const RThreadQueue&) = delete;
    RThreadQueue& operator=(const RThreadQueue&) = delete;

    DWORD threadId = 0;
    bool qtThread = false;

    std::mutex lock;
    std::condition_variable changed;
    std::uint64_t generation = 0;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<RSentMessage>> incoming;
    std::vector<HWND> paintPending;
    bool quit = false;
    int quitCode = 0;
    bool alive = true;
    // Readable from a wake until the owner finds the queue empty, so the
    // owner can wait on it together with other descriptors.
    int wakeFd = -1;

    // Owner thread only.
    int pumpDepth = 0;
    bool drainWanted = false;
    MSG last;
    std::atomic<bool> qtWakePosted{false};
};

std::shared_ptr<RThreadQueue> CurrentQueue();
std::shared_ptr<RThreadQueue> QueueOf(DWORD threadId);
// Bumps the generation and wakes the owner, on the Qt thread through Qt.
void WakeLocked(RThreadQueue& queue);
void Wake(RThreadQueue& queue);
bool Post(HWND window, DWORD threadId, const MSG& message);
// A window gained or lost a pending update (table lock held by caller is fine).
void SetPaintPending(const RWindowRecord& record, bool pending);
// Drops queued messages of a dead window.
void ForgetWindowMessages(HWND window, DWORD threadId);

// Timer hooks for the queue.
void QueueDueTimers(DWORD threadId);
void TimerMessageTaken(const MSG& message);
void KillWindowTimers(HWND window);
// Milliseconds of real steady time until the thread's next timer, or -1.
std::int64_t RealMsUntilNextTimer(DWORD threadId);
std::uint64_t NowMs();

// Where the pointer is, in screen coordinates, as mouse events report it.
void SetCursorPosition(POINT screenPoint);
// Queues an input message from a Qt event (a mouse move replaces a move to
// the same window that is still waiting, as input moves are coalesced).
void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPoint,
                      DWORD character);
// WM_PARENTNOTIFY for a button press on a child, to each ancestor in turn.
void NotifyParentsOfClick(HWND child, UINT message, POINT screenPoint);
// The windows of a thread that are no other window's children.
std::vector<HWND> RootWindowsOfThread(DWORD threadId);
// The window's thread ends: its windows die and waiting senders are released.
void ShutdownCurrentQueue();

// Puts the window's drawn bars where its style and size say, with their
// values; on the Qt thread, for a window with a widget.
void LayOutScrollBars(HWND window);

// Creation with a hook run once the handle exists, before WM_NCCREATE, so
// the class library can attach its object and subclass the window.
using RCreationHook = void (*)(HWND window, void* context);
HWND CreateWindowWithHook(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x,
                          int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                          void* param, RCreationHook hook, void* context);
} // namespace window_detail
