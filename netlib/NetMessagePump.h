// One step of a library wait on the calling thread: dispatch one message of
// the thread's queue, or else block until the queue or the library's worker
// has news, for at most a few milliseconds (the bound time-outs are checked
// by). On the Qt thread the step also runs Qt's events.
#pragma once

#include "platform/WinTypes.h"

inline constexpr DWORD kNetPumpWaitMs = 10;

class NetMessagePump
{
public:
    // 1 when a message was dispatched.
    int pumpOne(DWORD waitMs = kNetPumpWaitMs);
    UINT lastMessage() const { return fLast; }

private:
    UINT fLast = 0;
};

// Wakes every thread blocked in a pump step: the flags its wait tests may
// have changed. The worker calls it after each message it dispatches.
void NetWakeWaiters();
