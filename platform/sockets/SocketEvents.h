// The wait of the thread that owns the socket window: it blocks on a wake-up
// descriptor of its own queue and on every socket selected for messages,
// and answers the notifications that readiness and finished host look-ups
// produced, for that thread to dispatch.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

struct RSocketMessage
{
    HWND window;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Waits at most timeoutMs (negative: no limit) until wakeFd is readable or a
// notification is due; wakeFd may be -1. The answer may be empty.
std::vector<RSocketMessage> WaitSocketEvents(int wakeFd, int timeoutMs);

// Ends a WaitSocketEvents in progress.
void WakeSocketEvents();

// Open sockets of the POSIX table (tests check that none leaks).
std::size_t OpenSocketCount();
