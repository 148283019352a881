// One step of a library wait on the calling thread: dispatch one message of
// the thread's queue, or else block on the queue for at most a few
// milliseconds. On the Qt thread the step also runs Qt's events.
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
