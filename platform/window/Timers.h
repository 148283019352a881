// Timers and the one clock they run on: steady milliseconds, the tick count
// as a wrapping 32-bit value, and local time. A due timer queues one WM_TIMER;
// it queues no other until that one has been taken from the queue. Tests put
// a fake clock in place and move it by hand. Waits and Sleep keep real time.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

using TIMERPROC = void (*)(HWND window, UINT message, std::uintptr_t id, DWORD time);

// With a window, id names the timer and is answered; without one a fresh id
// is made. Setting an existing timer again restarts it with the new period.
std::uintptr_t SetTimer(HWND window, std::uintptr_t id, UINT elapseMs, TIMERPROC procedure);
BOOL KillTimer(HWND window, std::uintptr_t id);

DWORD GetTickCount();
std::uint64_t GetTickCount64();

struct SYSTEMTIME
{
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};
void GetLocalTime(SYSTEMTIME* time);

// While one exists, the clock reads fake time, which moves only by Advance.
// Advance steps through the timer deadlines it passes, in order, and queues
// each due timer's WM_TIMER at its deadline.
class RFakeClock
{
public:
    // tickMs is the starting tick count; localEpochMs the starting local
    // time, in milliseconds since 1970 as read in the local zone.
    explicit RFakeClock(std::uint64_t tickMs = 0, std::int64_t localEpochMs = 946684800000);
    ~RFakeClock();
    RFakeClock(const RFakeClock&) = delete;
    RFakeClock& operator=(const RFakeClock&) = delete;

    void Advance(std::uint64_t ms);
};
