// A time-out on the tick count; the counter's wrap is harmless because the
// elapsed time is taken in unsigned 32-bit arithmetic.
#pragma once

#include "platform/window/Timers.h"

class NetTimeout
{
public:
    explicit NetTimeout(DWORD durationMs = 0) : fDuration(durationMs) {}

    void start()
    {
        fStart = GetTickCount();
        fRunning = true;
    }
    // A duration of 0 keeps the one in place.
    void restart(DWORD durationMs)
    {
        if (durationMs != 0)
            fDuration = durationMs;
        start();
    }
    bool expired() const { return fRunning && GetTickCount() - fStart >= fDuration; }
    DWORD duration() const { return fDuration; }

private:
    DWORD fDuration;
    DWORD fStart = 0;
    bool fRunning = false;
};
