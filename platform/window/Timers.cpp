/*
 * Keeps the timers of all threads in one table and turns passed deadlines into WM_TIMER messages
 * in the owning thread's queue. SetTimer stores a deadline and wakes the thread; QueueDueTimers
 * posts what is due, and the pending flag holds further messages back until TimerMessageTaken
 * reports the last one taken. The clock is either the real steady clock or a fake one that moves
 * only through RFakeClock. Table and clock share one lock, and queued messages are purged only
 * after it is released.
 */
#include "platform/window/Timers.h"

#include "platform/window/MessageQueue.h"
#include "platform/window/WindowInternals.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <vector>

using namespace window_detail;

namespace
{
struct RTimer
{
    // Null for a timer that belongs to a thread alone; such a timer is known by its id.
    HWND window;
    std::uintptr_t id = 0;
    DWORD threadId = 0;
    UINT interval = 0;
    // Absolute time in milliseconds on whichever clock is in force, hence the rebasing when the
    // clock is switched.
    std::uint64_t due = 0;
    TIMERPROC procedure = nullptr;
    // True while a WM_TIMER of this timer waits to be taken.
    bool pending = false;
};

struct RClockState
{
    std::mutex lock;
    std::vector<RTimer> timers; // in the order they were set
    std::uintptr_t nextThreadTimerId = 0x7FFF0001;
    bool fake = false;
    std::uint64_t fakeNow = 0;
    std::uint64_t fakeStart = 0;
    // Local wall time, in milliseconds since the epoch, at the moment fakeNow equalled fakeStart.
    std::int64_t fakeLocalStart = 0;
};

RClockState& Clock()
{
    static RClockState* state = new RClockState;
    return *state;
}

std::uint64_t RealNowMs()
{
    // The steady clock does not jump when the system time is set, so deadlines keep their
    // distance.
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

std::uint64_t NowLocked(const RClockState& clock)
{
    return clock.fake ? clock.fakeNow : RealNowMs();
}

// Moves every deadline onto a new clock, keeping the time left.
void RebaseLocked(RClockState& clock, std::uint64_t oldNow, std::uint64_t newNow)
{
    // With old time 1000 and new time 50, a deadline at 1300 becomes 350. One already past, say
    // 900, becomes 50, due at once; the test also keeps the unsigned subtraction from wrapping.
    for (RTimer& timer : clock.timers)
        timer.due = newNow + (timer.due > oldNow ? timer.due - oldNow : 0);
}

// Queues the timer's WM_TIMER unless one is still waiting.
void FireLocked(RTimer& timer, std::uint64_t now)
{
    if (timer.pending)
        return;
    MSG message;
    message.message = WM_TIMER;
    message.wParam = timer.id;
    message.lParam = reinterpret_cast<LPARAM>(timer.procedure);
    message.time = static_cast<DWORD>(now);
    // A false answer leaves the flag clear, so the next deadline tries again. Post runs under the
    // clock lock and must not call anything here that takes it, such as NowMs.
    timer.pending = Post(timer.window, timer.threadId, message);
}

void WakeThread(DWORD threadId)
{
    if (const auto queue = QueueOf(threadId))
        Wake(*queue);
}

// Takes back a tick that was queued before its timer was killed, so that the window does not get
// it afterwards.
void RemoveQueuedTimer(DWORD threadId, HWND window, std::uintptr_t id)
{
    const auto queue = QueueOf(threadId);
    if (!queue)
        return;
    std::lock_guard lock(queue->lock);
    std::erase_if(queue->posted, [&](const MSG& message)
                  { return message.message == WM_TIMER && message.hwnd == window && message.wParam == id; });
}
} // namespace

namespace window_detail
{
std::uint64_t NowMs()
{
    RClockState& clock = Clock();
    std::lock_guard lock(clock.lock);
    return NowLocked(clock);
}

void QueueDueTimers(DWORD threadId)
{
    RClockState& clock = Clock();
    std::lock_guard lock(clock.lock);
    const std::uint64_t now = NowLocked(clock);
    for (RTimer& timer : clock.timers)
        if (timer.threadId == threadId && timer.due <= now)
        {
            FireLocked(timer, now);
            // Counted from now, not from the missed deadline, so late ticks are not made up: due
            // at 1000 with interval 100 and seen at 1350, a timer fires once and is next due at
            // 1450.
            timer.due = now + timer.interval;
        }
}

void TimerMessageTaken(const MSG& message)
{
    RClockState& clock = Clock();
    std::lock_guard lock(clock.lock);
    for (RTimer& timer : clock.timers)
        if (timer.window == message.hwnd && timer.id == message.wParam)
            timer.pending = false;
}

void KillWindowTimers(HWND window)
{
    RClockState& clock = Clock();
    std::lock_guard lock(clock.lock);
    std::erase_if(clock.timers, [window](const RTimer& timer) { return timer.window == window; });
}

// Answers 0 when a timer is overdue and -1 when no deadline limits the wait. Fake time gives -1
// too, because real waiting does not move it; Advance queues the messages itself.
std::int64_t RealMsUntilNextTimer(DWORD threadId)
{
    RClockState& clock = Clock();
    std::lock_guard lock(clock.lock);
    if (clock.fake)
        return -1;
    const std::uint64_t now = RealNowMs();
    std::int64_t wait = -1;
    for (const RTimer& timer : clock.timers)
        if (timer.threadId == threadId)
        {
            const std::int64_t left = timer.due > now ? static_cast<std::int64_t>(timer.due - now) : 0;
            wait = wait < 0 ? left : std::min(wait, left);
        }
    return wait;
}
} // namespace window_detail

std::uintptr_t SetTimer(HWND window, std::uintptr_t id, UINT elapseMs, TIMERPROC procedure)
{
    const DWORD threadId = GetCurrentThreadId();
    if (window)
    {
        const RRecordPtr record = FindRecord(window);
        // A window's timer can be set only from the window's own thread, whose queue gets the
        // messages.
        if (!record || record->threadId != threadId)
            return 0;
    }
    RClockState& clock = Clock();
    {
        std::lock_guard lock(clock.lock);
        const std::uint64_t now = NowLocked(clock);
        // At least 1: with an interval of 0, Advance would find the same timer due for ever and
        // not return.
        const UINT interval = std::max<UINT>(1, elapseMs);
        const auto existing = std::find_if(clock.timers.begin(), clock.timers.end(),
                                           [&](const RTimer& timer) {
                                               // A windowless id matches only a timer of the
                                               // calling thread; a window already implies its
                                               // thread.
                                               return timer.window == window && timer.id == id &&
                                                      (window || timer.threadId == threadId);
                                           });
        if (existing != clock.timers.end())
        {
            // Setting an existing timer restarts its time but leaves pending alone, so a tick
            // already queued still counts as the one outstanding.
            existing->interval = interval;
            existing->due = now + interval;
            existing->procedure = procedure;
        }
        else
        {
            // The caller's id is ignored for a new windowless timer; the answer carries the one to
            // pass to KillTimer.
            if (!window)
                id = clock.nextThreadTimerId++;
            clock.timers.push_back(RTimer{window, id, threadId, interval, now + interval, procedure, false});
        }
    }
    // Lets the thread's wait be worked out again with the new deadline in it.
    WakeThread(threadId);
    // 0 would mean failure, so a window timer with id 0 answers 1. It is still stored under 0, the
    // id KillTimer needs.
    return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, std::uintptr_t id)
{
    RClockState& clock = Clock();
    DWORD threadId = 0;
    {
        std::lock_guard lock(clock.lock);
        const auto found =
            std::find_if(clock.timers.begin(), clock.timers.end(),
                         [&](const RTimer& timer) { return timer.window == window && timer.id == id; });
        if (found == clock.timers.end())
            return FALSE;
        // Copied first, because erasing the entry invalidates the iterator.
        threadId = found->threadId;
        clock.timers.erase(found);
    }
    RemoveQueuedTimer(threadId, window, id);
    return TRUE;
}

DWORD GetTickCount()
{
    // Keeps the low 32 bits, so it wraps after about 49.7 days; GetTickCount64 does not.
    return static_cast<DWORD>(NowMs());
}

std::uint64_t GetTickCount64()
{
    return NowMs();
}

void GetLocalTime(SYSTEMTIME* time)
{
    if (!time)
        return;
    std::int64_t epochMs;
    bool local;
    {
        RClockState& clock = Clock();
        std::lock_guard lock(clock.lock);
        local = !clock.fake;
        // Fake wall time is the start plus the ticks passed: start 5000 at tick 100, read at tick
        // 350, gives 5250, later split into 5 seconds and 250 milliseconds.
        epochMs = clock.fake
                      ? clock.fakeLocalStart + static_cast<std::int64_t>(clock.fakeNow - clock.fakeStart)
                      : std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    }
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm fields{};
    // Fake time is already local wall time; real time is read in the local zone.
    if (local)
        localtime_r(&seconds, &fields);
    else
        gmtime_r(&seconds, &fields);
    // The C library counts years from 1900 and months from 0.
    time->wYear = static_cast<WORD>(fields.tm_year + 1900);
    time->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    time->wDay = static_cast<WORD>(fields.tm_mday);
    time->wHour = static_cast<WORD>(fields.tm_hour);
    time->wMinute = static_cast<WORD>(fields.tm_min);
    time->wSecond = static_cast<WORD>(fields.tm_sec);
    time->wMilliseconds = static_cast<WORD>(epochMs % 1000);
}

RFakeClock::RFakeClock(std::uint64_t tickMs, std::int64_t localEpochMs)
{
    RClockState& clock = Clock();
    std::lock_guard lock(clock.lock);
    // Must come before the switch to fake, while NowLocked still reads the clock the deadlines
    // were set on.
    RebaseLocked(clock, NowLocked(clock), tickMs);
    clock.fake = true;
    clock.fakeNow = tickMs;
    clock.fakeStart = tickMs;
    clock.fakeLocalStart = localEpochMs;
}

RFakeClock::~RFakeClock()
{
    RClockState& clock = Clock();
    std::lock_guard lock(clock.lock);
    // Timers keep their remaining fake time as real time: one with 200 ms left is due 200 ms from
    // now.
    RebaseLocked(clock, clock.fakeNow, RealNowMs());
    clock.fake = false;
}

// Steps through the deadlines in time order instead of jumping to the target. An interval of 30
// advanced by 100 comes due at 30, 60 and 90, but the lock is held throughout, so pending cannot
// clear in between and one message at most is queued for each timer.
void RFakeClock::Advance(std::uint64_t ms)
{
    RClockState& clock = Clock();
    std::lock_guard lock(clock.lock);
    const std::uint64_t target = clock.fakeNow + ms;
    while (true)
    {
        // The earliest deadline not past the target; among equal deadlines,
        // the timer set first.
        RTimer* next = nullptr;
        for (RTimer& timer : clock.timers)
            if (timer.due <= target && (!next || timer.due < next->due))
                next = &timer;
        if (!next)
            break;
        // An overdue deadline must not turn the clock back.
        clock.fakeNow = std::max(clock.fakeNow, next->due);
        FireLocked(*next, clock.fakeNow);
        next->due = clock.fakeNow + next->interval;
    }
    // Covers the rest after the last deadline, in the example from 90 to 100.
    clock.fakeNow = target;
}
