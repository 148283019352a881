/*
 * Gives each thread a message queue and carries messages from it to window procedures. Posts,
 * input, paint requests and quit land in the target thread's queue under its lock, and WakeLocked
 * then rouses whoever waits on it. Loops pull with GetMessage or PeekMessage through Take; on the
 * Qt thread a wake event also makes RQtPump run DrainQtQueue when no such loop is active. A send
 * to another thread goes into that queue's incoming list and blocks until Complete hands back the
 * result. Queue locks are released before a handler runs, since handlers post and send themselves.
 */
#include "platform/window/MessageQueue.h"

#include "platform/window/ExceptionReporter.h"
#include "platform/window/KeyState.h"
#include "platform/window/Timers.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInternals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <sys/eventfd.h>
#include <unistd.h>
#include <unordered_map>

using namespace window_detail;

namespace
{
std::atomic<DWORD> gNextThreadId{1};
thread_local DWORD tThreadId = 0;
std::atomic<RMessageFilter> gFilter{nullptr};

// Finds a queue by thread id for posts and sends from other threads; lock guards the map only,
// each queue has its own.
struct RRegistry
{
    std::mutex lock;
    std::unordered_map<DWORD, std::shared_ptr<RThreadQueue>> queues;
};

RRegistry& Registry()
{
    static RRegistry* registry = new RRegistry; // threads may outlive static destruction
    return *registry;
}

void DrainQtQueue(RThreadQueue& queue);

// Lives on the Qt thread: a wake event makes it drain the Qt thread's queue,
// and its timer wakes it when the next timer is due.
class RQtPump : public QObject
{
public:
    static constexpr QEvent::Type kWake = static_cast<QEvent::Type>(QEvent::User + 0x57);

    RQtPump()
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this,
                         []
                         {
                             // Only wakes the queue instead of draining here, so the timer takes
                             // the same path as a post and customEvent can hold it back while a
                             // nested loop runs.
                             if (auto queue = CurrentQueue())
                                 Wake(*queue);
                         });
        if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(application, &QGuiApplication::fontDatabaseChanged, this,
                             []
                             {
                                 // The handles are collected before the first send, because a
                                 // handler may create, destroy or reorder windows and upset the
                                 // walk.
                                 std::vector<HWND> topLevels;
                                 for (HWND window = GetTopWindow(HWND()); window;
                                      window = GetWindow(window, GW_HWNDNEXT))
                                     topLevels.push_back(window);
                                 for (HWND window : topLevels)
                                     CallFromLoop([window] { SendMessage(window, WM_FONTCHANGE, 0, 0); });
                             });
    }

    void ScheduleTimer(DWORD threadId)
    {
        // A negative wait means there is no timer to wait for. The cap of 1 << 30 ms, about 12
        // days, keeps the value within int; if it fires early, the drain simply schedules again.
        const std::int64_t wait = RealMsUntilNextTimer(threadId);
        if (wait < 0)
            m_timer.stop();
        else
            m_timer.start(static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != kWake)
            return;
        const auto queue = CurrentQueue();
        // Cleared before the drain, so a message posted while handlers run can post a new wake
        // event.
        queue->qtWakePosted = false;
        if (queue->pumpDepth > 0)
        {
            // A Get or Peek further up the stack is in charge of the queue; its RPumpScope wakes
            // the pump again when the outermost one ends.
            queue->drainWanted = true;
            return;
        }
        DrainQtQueue(*queue);
    }

private:
    QTimer m_timer;
};

std::atomic<RQtPump*> gPump{nullptr};

// Plain, so it can still be read once the thread's holder below is gone
// (static destructors of the main thread run after its thread-locals).
thread_local bool tQueueHolderGone = false;

struct RQueueHolder
{
    std::shared_ptr<RThreadQueue> queue;
    ~RQueueHolder()
    {
        // The shutdown must come before the flag is set: ShutdownCurrentQueue returns at once when
        // the holder is marked gone, and the windows it destroys still need the live queue.
        if (queue && !queue->qtThread)
            ShutdownCurrentQueue();
        tQueueHolderGone = true;
    }
};
thread_local RQueueHolder tQueue;

// The queue of a thread whose holder is gone: the one still registered (the
// Qt thread's stays), else a closed queue that takes nothing.
std::shared_ptr<RThreadQueue> QueueAfterHolder()
{
    {
        std::lock_guard lock(Registry().lock);
        const auto found = Registry().queues.find(GetCurrentThreadId());
        if (found != Registry().queues.end())
            return found->second;
    }
    auto closed = std::make_shared<RThreadQueue>();
    closed->threadId = GetCurrentThreadId();
    closed->alive = false;
    return closed;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    // Two zeros mean no filter; otherwise both ends are included.
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax)
{
    if (!InRange(message.message, filterMin, filterMax))
        return false;
    return !window || message.hwnd == window || IsChild(window, message.hwnd);
}

LRESULT CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return 0;
    // The table lock covers only the read of the pointer. The procedure runs without it, so a long
    // handler does not hold up window lookups on other threads.
    WNDPROC procedure;
    {
        std::lock_guard lock(TableLock());
        procedure = record->procedure;
    }
    // The record stays held while its procedure runs, so a window that dies
    // inside its own handler is freed only after the handler returns.
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// The result is stored before done, under the sender's queue lock, which is the lock the waiting
// SendMessage holds when it tests done.
void Complete(RSentMessage& sent, LRESULT result)
{
    std::lock_guard lock(sent.sender->lock);
    sent.result = result;
    sent.done = true;
    WakeLocked(*sent.sender);
}

// Takes one message at a time and drops the lock for the call, so a handler may send, post or
// serve this same queue again.
void ServeIncoming(RThreadQueue& queue)
{
    while (true)
    {
        std::shared_ptr<RSentMessage> sent;
        {
            std::lock_guard lock(queue.lock);
            if (queue.incoming.empty())
                return;
            sent = queue.incoming.front();
            queue.incoming.pop_front();
        }
        // Stays 0 when the handler throws; Complete must run even then, or the sender would wait
        // forever.
        LRESULT result = 0;
        const MSG& message = sent->message;
        CallFromLoop(
            [&] { result = CallProcedure(message.hwnd, message.message, message.wParam, message.lParam); });
        Complete(*sent, result);
    }
}

// Quit stands for a WM_QUIT made from the queue's quit flag, Found for a posted message or a
// paint.
enum class RTake
{
    None,
    Found,
    Quit
};

// Looks in a fixed order: sent messages are served first and due timers queued, then a posted
// message wins over quit, and quit over paint. With quitAnyFilter the quit flag is answered
// whatever the window and range, so a filtered GetMessage loop can still end; PeekMessage passes
// false.
RTake Take(RThreadQueue& queue, MSG* out, HWND window, UINT filterMin, UINT filterMax, bool remove,
           bool quitAnyFilter)
{
    ServeIncoming(queue);
    QueueDueTimers(queue.threadId);
    MSG found;
    RTake answer = RTake::None;
    {
        std::lock_guard lock(queue.lock);
        const auto match =
            std::find_if(queue.posted.begin(), queue.posted.end(),
                         [&](const MSG& message) { return Matches(message, window, filterMin, filterMax); });
        if (match != queue.posted.end())
        {
            found = *match;
            if (remove)
                queue.posted.erase(match);
            answer = RTake::Found;
        }
        else if (queue.quit && (quitAnyFilter || (!window && InRange(WM_QUIT, filterMin, filterMax))))
        {
            found.message = WM_QUIT;
            found.wParam = static_cast<WPARAM>(queue.quitCode);
            // One PostQuitMessage gives one WM_QUIT; a peek that does not remove leaves the flag
            // for the next call.
            if (remove)
                queue.quit = false;
            answer = RTake::Quit;
        }
        else if (InRange(WM_PAINT, filterMin, filterMax))
        {
            // Paint messages are made up from this list and the window stays on it even when
            // remove is set. Until SetPaintPending takes it off, the next call answers the same
            // window again.
            for (HWND pending : queue.paintPending)
                if ((!window || pending == window || IsChild(window, pending)) && IsWindowVisible(pending))
                {
                    found.hwnd = pending;
                    found.message = WM_PAINT;
                    answer = RTake::Found;
                    break;
                }
        }
        // The descriptor has to stay readable while anything is left, so it is emptied only when
        // nothing was found and the lists are empty. One read resets an eventfd's whole count, and
        // as it is non-blocking it returns at once when the count is already 0.
        if (answer == RTake::None && queue.posted.empty() && queue.incoming.empty() && !queue.quit)
        {
            // Under the lock, so a post that follows writes the descriptor again.
            std::uint64_t count;
            [[maybe_unused]] const auto got = ::read(queue.wakeFd, &count, sizeof count);
        }
    }
    if (answer == RTake::None)
        return answer;
    // A timer message that was only peeked is still queued, so it counts as taken only on removal.
    if (found.message == WM_TIMER && remove)
        TimerMessageTaken(found);
    // A zero time marks a message nobody stamped, such as the quit and paint built above; it gets
    // the present time and cursor position.
    if (found.time == 0)
    {
        found.time = GetTickCount();
        GetCursorPos(&found.pt);
    }
    queue.last = found;
    *out = found;
    return answer;
}

// Get/Peek nest inside Qt's loop: while one runs, the loop's own draining
// waits, and resumes once the outermost returns.
class RPumpScope
{
public:
    explicit RPumpScope(RThreadQueue& queue) : m_queue(queue) { ++m_queue.pumpDepth; }
    ~RPumpScope()
    {
        // Only the outermost scope on the Qt thread has to hand work back; other threads have no
        // Qt loop that drains for them.
        if (--m_queue.pumpDepth > 0 || !m_queue.qtThread)
            return;
        bool wanted = std::exchange(m_queue.drainWanted, false);
        {
            // Messages a filter passed over must reach the loop too, even if no drain was put off
            // meanwhile.
            std::lock_guard lock(m_queue.lock);
            wanted = wanted || !m_queue.posted.empty() || !m_queue.incoming.empty();
        }
        if (wanted)
            Wake(m_queue);
    }

private:
    RThreadQueue& m_queue;
};

// One turn of the Qt thread's own loop: sent messages, due timers, a batch of posted messages,
// paints, then quit. It runs from a wake event and ends by arranging the next one.
void DrainQtQueue(RThreadQueue& queue)
{
    ServeIncoming(queue);
    QueueDueTimers(queue.threadId);
    std::size_t batch;
    {
        std::lock_guard lock(queue.lock);
        batch = queue.posted.size();
    }
    // Only what was queued when the drain began, so Qt's own events keep
    // flowing while handlers post more.
    for (std::size_t i = 0; i < batch && queue.pumpDepth == 0; ++i)
    {
        MSG message;
        {
            std::lock_guard lock(queue.lock);
            // A handler may have run a loop of its own: with a batch of 3, the first can use up
            // the other two, and front() on an empty queue is undefined.
            if (queue.posted.empty())
                break;
            message = queue.posted.front();
            queue.posted.pop_front();
        }
        if (message.message == WM_TIMER)
            TimerMessageTaken(message);
        queue.last = message;
        CallFromLoop(
            [&]
            {
                const RMessageFilter filter = gFilter.load();
                // A filter that answers true has used the message up, so it is neither translated
                // nor dispatched.
                if (filter && filter(message))
                    return;
                TranslateMessage(&message);
                DispatchMessage(&message);
            });
        // Served between posted messages, so a thread blocked in SendMessage does not wait for the
        // whole batch.
        ServeIncoming(queue);
    }
    std::vector<HWND> paint;
    {
        std::lock_guard lock(queue.lock);
        // A copy, because painting changes the list through SetPaintPending while the loop walks
        // it.
        paint = queue.paintPending;
    }
    for (HWND window : paint)
        if (IsWindowVisible(window) && !CallFromLoop([window] { UpdateWindow(window); }))
            ValidateRect(window, nullptr); // a paint that failed is not retried on every wake

    bool quit = false;
    int quitCode = 0;
    bool more = false;
    {
        std::lock_guard lock(queue.lock);
        // Taken last, so the batch and the paints are done before the Qt loop is told to exit.
        quit = std::exchange(queue.quit, false);
        quitCode = queue.quitCode;
        more = !queue.posted.empty() || !queue.incoming.empty();
    }
    if (quit)
        QCoreApplication::exit(quitCode);
    // Leftovers wait for a new wake event rather than another pass here, which lets Qt deliver its
    // other events first.
    if (more)
        Wake(queue);
    // Handlers may have set or stopped timers, so the next due time is worked out afresh after
    // they ran.
    if (RQtPump* pump = gPump.load())
        pump->ScheduleTimer(queue.threadId);
}

// Blocks a thread that is not Qt's until its queue changes or, when a timer
// runs on real time, until it is due.
void WaitForChange(RThreadQueue& queue, std::uint64_t seen)
{
    const std::int64_t timer = RealMsUntilNextTimer(queue.threadId);
    std::unique_lock lock(queue.lock);
    // Comparing counts also catches a change made before the wait began, and it sends spurious
    // wake-ups back to sleep.
    const auto changed = [&] { return queue.generation != seen; };
    if (timer < 0)
        queue.changed.wait(lock, changed);
    else
        queue.changed.wait_for(lock, std::chrono::milliseconds(timer), changed);
}

std::uint64_t Generation(RThreadQueue& queue)
{
    std::lock_guard lock(queue.lock);
    return queue.generation;
}

DWORD CharacterOf(const MSG& message)
{
    // Input that arrived with its character keeps it; the key table below serves messages posted
    // without one.
    if (message.lPrivate)
        return message.lPrivate;
    const int key = static_cast<int>(message.wParam);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (key >= 'A' && key <= 'Z')
    {
        // Control with a letter gives the control codes 1 to 26, so Ctrl+C is 67 - 65 + 1 = 3.
        if (control)
            return static_cast<DWORD>(key - 'A' + 1);
        // Shift and caps lock cancel out: either alone gives 'A', both or neither give 'a'.
        const bool upper = shift != ((GetKeyState(VK_CAPITAL) & 1) != 0);
        return static_cast<DWORD>(upper ? key : key - 'A' + 'a');
    }
    // A shifted digit falls through to 0, so TranslateMessage makes no character for it.
    if (key >= '0' && key <= '9' && !shift)
        return static_cast<DWORD>(key);
    switch (key)
    {
    case VK_SPACE:
    case VK_RETURN:
    case VK_BACK:
    case VK_TAB:
    case VK_ESCAPE:
        return static_cast<DWORD>(key);
    default:
        return 0;
    }
}
} // namespace

namespace window_detail
{
RThreadQueue::RThreadQueue() : wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

RThreadQueue::~RThreadQueue()
{
    if (wakeFd >= 0)
        ::close(wakeFd);
}

// Creates and registers the calling thread's queue on first use, so a thread can be posted to by
// others only after it has called something that gets here.
std::shared_ptr<RThreadQueue> CurrentQueue()
{
    if (tQueueHolderGone)
        return QueueAfterHolder();
    if (!tQueue.queue)
    {
        auto queue = std::make_shared<RThreadQueue>();
        queue->threadId = GetCurrentThreadId();
        queue->qtThread = IsQtThread();
        // The pump is made on the Qt thread, where its events must run, and before the queue is
        // registered, so a first post from another thread finds it.
        if (queue->qtThread && !gPump.load())
            gPump.store(new RQtPump); // lives as long as the process
        std::lock_guard lock(Registry().lock);
        Registry().queues[queue->threadId] = queue;
        tQueue.queue = queue;
    }
    return tQueue.queue;
}

std::shared_ptr<RThreadQueue> QueueOf(DWORD threadId)
{
    // The caller's own queue is created if need be; another thread without a queue gives null.
    if (threadId == tThreadId)
        return CurrentQueue();
    std::lock_guard lock(Registry().lock);
    const auto found = Registry().queues.find(threadId);
    return found == Registry().queues.end() ? nullptr : found->second;
}

// The caller holds queue.lock. The three signals serve different waiters: the count and condition
// for blocked threads, the descriptor for a poll from outside, and the event for Qt's loop.
void WakeLocked(RThreadQueue& queue)
{
    ++queue.generation;
    queue.changed.notify_all();
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(queue.wakeFd, &one, sizeof one);
    // The exchange merges a burst of wakes into a single event until customEvent clears the flag.
    if (queue.qtThread && !queue.qtWakePosted.exchange(true))
    {
        RQtPump* pump = gPump.load();
        if (pump && QCoreApplication::instance())
            QCoreApplication::postEvent(pump, new QEvent(RQtPump::kWake));
    }
}

void Wake(RThreadQueue& queue)
{
    std::lock_guard lock(queue.lock);
    WakeLocked(queue);
}

bool Post(HWND window, DWORD threadId, const MSG& message)
{
    const auto queue = QueueOf(threadId);
    if (!queue)
        return false;
    std::lock_guard lock(queue->lock);
    // Read under the lock ShutdownCurrentQueue clears it under, so nothing is queued after the
    // close.
    if (!queue->alive)
        return false;
    queue->posted.push_back(message);
    queue->posted.back().hwnd = window;
    WakeLocked(*queue);
    return true;
}

void PostInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPoint,
                      DWORD character)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return;
    const auto queue = QueueOf(record->threadId);
    if (!queue)
        return;
    MSG input;
    input.hwnd = window;
    input.message = message;
    input.wParam = wParam;
    input.lParam = lParam;
    input.time = GetTickCount();
    input.pt = screenPoint;
    input.lPrivate = character;
    std::lock_guard lock(queue->lock);
    // A move replaces the previous one only when that is the last entry and for the same window.
    // Move, move, click leaves one move and the click; a move after the click is added, so clicks
    // keep their position.
    if (message == WM_MOUSEMOVE && !queue->posted.empty() && queue->posted.back().message == WM_MOUSEMOVE &&
        queue->posted.back().hwnd == window)
        queue->posted.back() = input;
    else
        queue->posted.push_back(input);
    WakeLocked(*queue);
}

void SetPaintPending(const RWindowRecord& record, bool pending)
{
    const auto queue = QueueOf(record.threadId);
    if (!queue)
        return;
    std::lock_guard lock(queue->lock);
    auto& list = queue->paintPending;
    const auto found = std::find(list.begin(), list.end(), record.handle);
    if (pending && found == list.end())
    {
        // Wakes only when the window is new to the list, so repeated requests cost nothing and a
        // window is listed once.
        list.push_back(record.handle);
        WakeLocked(*queue);
    }
    else if (!pending && found != list.end())
        list.erase(found);
}

void ForgetWindowMessages(HWND window, DWORD threadId)
{
    const auto queue = QueueOf(threadId);
    if (!queue)
        return;
    std::lock_guard lock(queue->lock);
    // Sent messages need no removal: CallProcedure answers 0 once the window has no record.
    std::erase_if(queue->posted, [window](const MSG& message) { return message.hwnd == window; });
}

void ShutdownCurrentQueue()
{
    if (tQueueHolderGone)
        return;
    const auto queue = tQueue.queue;
    if (!queue || !queue->alive)
        return;
    // Windows go while the queue is still open, so their last handlers can use it; a handler that
    // throws does not keep the rest from being destroyed.
    for (HWND window : RootWindowsOfThread(queue->threadId))
        CallFromLoop([window] { DestroyWindow(window); });
    std::deque<std::shared_ptr<RSentMessage>> waiting;
    {
        std::lock_guard lock(queue->lock);
        // Closing and emptying happen under one lock, so a send either lands in waiting or sees
        // the queue closed.
        queue->alive = false;
        waiting.swap(queue->incoming);
    }
    // Each sender is released with 0, or it would block for good. This runs after the queue's lock
    // is dropped, since Complete locks the sender's queue.
    for (const auto& sent : waiting)
        Complete(*sent, 0);
    std::lock_guard lock(Registry().lock);
    Registry().queues.erase(queue->threadId);
}
} // namespace window_detail

// For polling alongside other descriptors: readable after a wake. The queue owns it and closes it,
// so callers must not.
int GetQueueWakeDescriptor()
{
    return CurrentQueue()->wakeFd;
}

DWORD GetCurrentThreadId()
{
    // Ids count up from 1, which leaves 0 free for "none yet" and for the answer about a missing
    // window.
    if (tThreadId == 0)
        tThreadId = gNextThreadId++;
    return tThreadId;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId)
{
    const RRecordPtr record = FindRecord(window);
    if (processId)
        *processId = record ? 1 : 0;
    return record ? record->threadId : 0;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return 0;
    // On the same thread the procedure is called directly, ahead of posted messages, and an
    // exception reaches the caller. Across threads ServeIncoming catches it and the answer is 0.
    if (record->threadId == GetCurrentThreadId())
        return CallProcedure(window, message, wParam, lParam);

    const auto target = QueueOf(record->threadId);
    const auto own = CurrentQueue();
    if (!target)
        return 0;
    auto sent = std::make_shared<RSentMessage>();
    sent->message.hwnd = window;
    sent->message.message = message;
    sent->message.wParam = wParam;
    sent->message.lParam = lParam;
    sent->sender = own.get();
    // sender is a bare pointer, so this reference keeps the queue alive until the other thread has
    // completed the message.
    sent->senderHold = own;
    {
        std::lock_guard lock(target->lock);
        if (!target->alive)
            return 0;
        target->incoming.push_back(sent);
        WakeLocked(*target);
    }
    // While waiting, serve what other threads send here, so two threads that
    // send to each other never lock up.
    while (true)
    {
        ServeIncoming(*own);
        std::unique_lock lock(own->lock);
        // Posts signal this condition too but do not end the wait, so posted messages are not
        // handled in the middle of a send.
        own->changed.wait(lock, [&] { return sent->done || !own->incoming.empty(); });
        if (sent->done)
            return sent->result;
    }
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG posted;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    posted.time = GetTickCount();
    GetCursorPos(&posted.pt);
    // Without a window the message goes to the caller's own queue. DispatchMessage passes it to no
    // procedure, so the loop has to pick it up itself.
    if (!window)
        return Post(HWND(), GetCurrentThreadId(), posted) ? TRUE : FALSE;
    const RRecordPtr record = FindRecord(window);
    if (!record)
        return FALSE;
    return Post(window, record->threadId, posted) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG posted;
    posted.message = message;
    posted.wParam = wParam;
    posted.lParam = lParam;
    posted.time = GetTickCount();
    GetCursorPos(&posted.pt);
    return Post(HWND(), threadId, posted) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode)
{
    const auto queue = CurrentQueue();
    std::lock_guard lock(queue->lock);
    // A flag rather than a queued message, so messages already posted are handed out first; a
    // second call replaces the exit code.
    queue->quit = true;
    queue->quitCode = exitCode;
    WakeLocked(*queue);
}

BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax)
{
    // The error answer is -1, which counts as true, so a loop has to test for more than 0.
    if (!message || (window && !IsWindow(window)))
        return -1;
    const auto queue = CurrentQueue();
    RPumpScope scope(*queue);
    while (true)
    {
        // Read before Take: if it is 7 and a post makes it 8 just after Take found nothing,
        // WaitForChange returns at once instead of sleeping through it.
        const std::uint64_t seen = Generation(*queue);
        switch (Take(*queue, message, window, filterMin, filterMax, true, true))
        {
        case RTake::Found:
            // A WM_QUIT posted like an ordinary message ends the loop as well.
            return message->message == WM_QUIT ? FALSE : TRUE;
        case RTake::Quit:
            return FALSE;
        case RTake::None:
            break;
        }
        if (queue->qtThread)
        {
            // Set before waiting, as the pump's timer is what ends processEvents when a timer
            // falls due. The wake event does not drain here, because the scope keeps pumpDepth
            // above 0.
            if (RQtPump* pump = gPump.load())
                pump->ScheduleTimer(queue->threadId);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        else
            WaitForChange(*queue, seen);
    }
}

BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!message)
        return FALSE;
    const auto queue = CurrentQueue();
    RPumpScope scope(*queue);
    // Lets Qt deliver pending events first, so input they turn into messages can be seen by this
    // peek.
    if (queue->qtThread)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return Take(*queue, message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false) !=
                   RTake::None
               ? TRUE
               : FALSE;
}

BOOL WaitMessage()
{
    const auto queue = CurrentQueue();
    RPumpScope scope(*queue);
    const std::uint64_t seen = Generation(*queue);
    {
        std::lock_guard lock(queue->lock);
        // Nothing is removed; the caller fetches it. TRUE after a wait does not promise a message,
        // since another kind of change may have ended it.
        if (!queue->posted.empty() || queue->quit || !queue->paintPending.empty())
            return TRUE;
    }
    if (queue->qtThread)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    else
        WaitForChange(*queue, seen);
    ServeIncoming(*queue);
    return TRUE;
}

BOOL TranslateMessage(const MSG* message)
{
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    const DWORD character = CharacterOf(*message);
    if (!character)
        return FALSE;
    const RRecordPtr record = FindRecord(message->hwnd);
    const auto queue = record ? QueueOf(record->threadId) : nullptr;
    if (!queue)
        return FALSE;
    MSG translated = *message;
    translated.message = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    translated.wParam = character;
    // The character now sits in wParam: the A key without shift or caps lock becomes WM_CHAR with
    // 97.
    translated.lPrivate = 0;
    // The character comes next, before input that was queued after the key.
    std::lock_guard lock(queue->lock);
    queue->posted.push_front(translated);
    WakeLocked(*queue);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* message)
{
    if (!message)
        return 0;
    // lParam carries the timer's callback, which is called instead of the window procedure and so
    // works without a window.
    if (message->message == WM_TIMER && message->lParam)
    {
        reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam,
                                                     GetTickCount());
        return 0;
    }
    if (!message->hwnd)
        return 0;
    const RRecordPtr record = FindRecord(message->hwnd);
    // A procedure runs only on the thread that owns its window; a message for another thread's
    // window is dropped.
    if (!record || record->threadId != GetCurrentThreadId())
        return 0;
    return CallProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}

DWORD GetMessageTime()
{
    return CurrentQueue()->last.time;
}

DWORD GetMessagePos()
{
    const POINT point = CurrentQueue()->last.pt;
    // Packs x low and y high as 16-bit words. Left of the main screen x is negative, -5 becoming
    // 0xFFFB, so readers must take each half as signed.
    return MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

RMessageFilter SetMainLoopMessageFilter(RMessageFilter filter)
{
    // Answers the previous filter so a caller can put it back. Only DrainQtQueue asks it; loops
    // built on GetMessage do not.
    return gFilter.exchange(filter);
}
