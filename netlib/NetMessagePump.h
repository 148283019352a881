// One step of a library wait on the calling thread: dispatch one message of
// the thread's queue, or else block until the queue or the library's worker
// has news, for at most a few milliseconds (the bound time-outs are checked
// by). On the Qt thread the step also runs Qt's events.
#pragma once

#include "platform/WinTypes.h"

#include <atomic>

inline constexpr DWORD kNetPumpWaitMs = 10;

class NetMessagePump
{
public:
    // 1 when a message was dispatched.
    int pumpOne(DWORD waitMs = kNetPumpWaitMs);
    // A step of a wait that lasts while busy holds, and whose busy is cleared
    // through NetWakeWaitersOn: it blocks until the thread's queue has a
    // message, that wake comes or the bound passes, not at every worker
    // message, each of which would cost the waiting caller a turn.
    int pumpWhile(const std::atomic<bool>& busy, DWORD waitMs = kNetPumpWaitMs);
    UINT lastMessage() const { return fLast; }

private:
    bool dispatchOne();

    UINT fLast = 0;
};

// Wakes every thread blocked in a pump step: the flags its wait tests may
// have changed. The worker calls it after each batch of messages it dispatches.
void NetWakeWaiters();
// Wakes the threads whose pumpWhile waits on busy; the caller has cleared it.
void NetWakeWaitersOn(const std::atomic<bool>& busy);
