/*
 * Timers are driven by a fake clock, so the tests decide exactly when a deadline passes and need
 * no real waiting. A due timer puts WM_TIMER in the queue, from which TakeTimers collects the ids
 * and PumpAll dispatches them. The clock object has to exist before SetTimer is called, since
 * deadlines count from its current time.
 */
#include "platform/window/Timers.h"

#include "tests/platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace window_test;

namespace
{
class Timers : public testing::Test, public RWindowFixture
{
protected:
    // The WM_TIMER ids waiting, in queue order, taking them.
    static std::vector<std::uintptr_t> TakeTimers()
    {
        std::vector<std::uintptr_t> ids;
        MSG message;
        while (PeekMessage(&message, HWND(), WM_TIMER, WM_TIMER, PM_REMOVE))
            ids.push_back(message.wParam);
        return ids;
    }
};

TEST_F(Timers, ATimerIsDueAfterItsWholePeriod)
{
    struct Case
    {
        std::uint64_t start;
        std::uint64_t advance;
        std::size_t expected;
    };
    // The last two cases start 256 ms before the 32-bit tick count wraps. 0xFFFFFF00 + 400 is 0x90
    // in 32 bits, so comparing plain tick values would misjudge the deadline.
    const Case cases[] = {
        {0, 399, 0},    {0, 400, 1},           {1000, 399, 0},
        {1000, 400, 1}, {0xFFFFFF00u, 399, 0}, {0xFFFFFF00u, 400, 1} /* across the tick wrap */,
    };
    const HWND window = Create(WS_POPUP);
    for (const Case& c : cases)
    {
        RFakeClock clock(c.start);
        SetTimer(window, 9, 400, nullptr);
        clock.Advance(c.advance);
        EXPECT_EQ(TakeTimers().size(), c.expected) << c.start << " + " << c.advance;
        KillTimer(window, 9);
    }
}

TEST_F(Timers, OneMessageWaitsPerTimerAndDueTimersQueueInOrder)
{
    RFakeClock clock;
    const HWND window = Create(WS_POPUP);
    SetTimer(window, 1, 300, nullptr);
    SetTimer(window, 2, 200, nullptr);
    // By 1000 the timers have passed several deadlines, the first at 200 for timer 2 and at 300
    // for timer 1. Missed periods collapse into one message, and both schedules meet next at 1200.
    clock.Advance(1000);
    EXPECT_EQ(TakeTimers(), (std::vector<std::uintptr_t>{2, 1})) << "one each, earliest deadline first";
    clock.Advance(199);
    EXPECT_TRUE(TakeTimers().empty()) << "both are next due at 1200";
    clock.Advance(1);
    EXPECT_EQ(TakeTimers(), (std::vector<std::uintptr_t>{1, 2})) << "on equal deadlines, the timer set first";
    // Set at 1200, so timer 1 is due at 1250, while timer 2 is not due until 1400.
    SetTimer(window, 1, 50, nullptr);
    clock.Advance(50);
    EXPECT_EQ(TakeTimers(), (std::vector<std::uintptr_t>{1})) << "setting again restarts with the new period";

    clock.Advance(1000);
    EXPECT_TRUE(KillTimer(window, 2));
    EXPECT_EQ(TakeTimers(), (std::vector<std::uintptr_t>{1})) << "killing drops the waiting message";
    EXPECT_FALSE(KillTimer(window, 2));
}

TEST_F(Timers, TimersDispatchToTheWindowOrToTheirProcedure)
{
    RFakeClock clock(5000);
    const HWND window = Create(WS_POPUP);
    // Static so that the timer procedure, a lambda without captures, can reach it. It is cleared
    // because it keeps its contents if the test is repeated.
    static std::vector<std::uintptr_t> procedureCalls;
    procedureCalls.clear();
    SetTimer(window, 3, 100, nullptr);
    const std::uintptr_t threadTimer =
        SetTimer(HWND(), 0, 100, [](HWND, UINT, std::uintptr_t id, DWORD) { procedureCalls.push_back(id); });
    EXPECT_NE(threadTimer, 0u);
    clock.Advance(100);
    PumpAll();
    ASSERT_EQ(Log(window, WM_TIMER).size(), 1u);
    EXPECT_EQ(Log(window, WM_TIMER)[0].wParam, 3u);
    EXPECT_EQ(procedureCalls, (std::vector<std::uintptr_t>{threadTimer}));
    KillTimer(HWND(), threadTimer);
    DestroyWindow(window);
    clock.Advance(1000);
    EXPECT_TRUE(TakeTimers().empty()) << "a window's timers die with it";
}

TEST_F(Timers, TickCountWrapsAndLocalTimeFollowsTheClock)
{
    // 2001-02-03 04:05:06.007 local wall time.
    RFakeClock clock(0xFFFFFFF0u, 981173106007);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 is 0x100000010. The 32-bit count keeps 0x10, and the 64-bit count keeps
    // the carry.
    clock.Advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(GetTickCount64(), 0x100000010u);
    SYSTEMTIME time;
    GetLocalTime(&time);
    EXPECT_EQ(time.wYear, 2001);
    EXPECT_EQ(time.wMonth, 2);
    EXPECT_EQ(time.wDay, 3);
    // Days of the week count from Sunday as 0, so 6 is Saturday.
    EXPECT_EQ(time.wDayOfWeek, 6);
    EXPECT_EQ(time.wHour, 4);
    EXPECT_EQ(time.wMinute, 5);
    EXPECT_EQ(time.wSecond, 6);
    EXPECT_EQ(time.wMilliseconds, 7 + 0x20);
}
} // namespace
