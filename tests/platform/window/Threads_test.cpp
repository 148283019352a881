/*
 * Events, mutexes, critical sections and threads are checked through the Win32-style calls that
 * create, wait for and close them. Tests with a second thread pass it a struct from their own
 * stack, so they wait for the thread to end before the struct goes away. Waits of 0 or 10 ms probe
 * a state that must not change, while INFINITE is used where the other side is bound to act. The
 * last test covers an exception that leaves a thread.
 */
#include "platform/window/Threads.h"

#include "platform/window/ExceptionReporter.h"
#include "platform/window/MessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace
{
TEST(Threads, EventsResetAsTheyWereMade)
{
    struct Case
    {
        BOOL manualReset;
        // What a second wait answers after one SetEvent. A manual-reset event stays signalled,
        // while an auto-reset one is used up by the first wait.
        DWORD secondWait;
    };
    for (const Case c : {Case{TRUE, WAIT_OBJECT_0}, Case{FALSE, WAIT_TIMEOUT}})
    {
        const HANDLE event = CreateEvent(nullptr, c.manualReset, FALSE, nullptr);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
        SetEvent(event);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(event, 0), c.secondWait);
        ResetEvent(event);
        EXPECT_EQ(WaitForSingleObject(event, 10), WAIT_TIMEOUT);
        CloseHandle(event);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    }
    EXPECT_FALSE(CreateEvent(nullptr, TRUE, FALSE, "shared")) << "named objects are not supported";
}

TEST(Threads, WaitForMultipleObjectsAnyOrAll)
{
    // Both events are manual-reset, so the successful wait for either one below does not use up
    // the signal that the later wait for both needs.
    const HANDLE first = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    const HANDLE second = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    const HANDLE both[] = {first, second};
    SetEvent(second);
    // A wait for one of several answers WAIT_OBJECT_0 plus the index of the signalled handle, here
    // 1 for the second.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 10), WAIT_TIMEOUT);
    SetEvent(first);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
    // An empty list is refused, not treated as already satisfied.
    EXPECT_EQ(WaitForMultipleObjects(0, both, TRUE, 0), WAIT_FAILED);
    CloseHandle(first);
    CloseHandle(second);
}

struct RPingPong
{
    HANDLE ping;
    HANDLE pong;
    std::atomic<DWORD> threadId{0};
};

TEST(Threads, AThreadWakesAWaiterAndEndsWithItsCode)
{
    RPingPong shared;
    shared.ping = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    shared.pong = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    DWORD id = 0;
    const HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD
        {
            auto& s = *static_cast<RPingPong*>(parameter);
            s.threadId = GetCurrentThreadId();
            if (WaitForSingleObject(s.ping, INFINITE) != WAIT_OBJECT_0)
                return 1;
            SetEvent(s.pong);
            return 77;
        },
        &shared, 0, &id);
    ASSERT_TRUE(thread);
    EXPECT_NE(id, GetCurrentThreadId());
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    // The thread cannot have ended yet, because it is blocked until ping is set on the next line.
    EXPECT_EQ(WaitForSingleObject(thread, 10), WAIT_TIMEOUT) << "a bounded join reports the time-out";
    SetEvent(shared.ping);
    EXPECT_EQ(WaitForSingleObject(shared.pong, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 77u);
    EXPECT_EQ(shared.threadId.load(), id);
    for (HANDLE handle : {thread, shared.ping, shared.pong})
        CloseHandle(handle);
}

TEST(Threads, MutexesAndCriticalSectionsAreRecursiveForTheirOwner)
{
    struct Shared
    {
        HANDLE mutex;
        CRITICAL_SECTION section;
        DWORD mutexWait = 0;
        BOOL entered = TRUE;
    } shared;
    // The mutex is created already owned, which counts as one hold. The wait below adds a second,
    // so two releases succeed and the third fails.
    shared.mutex = CreateMutex(nullptr, TRUE, nullptr);
    InitializeCriticalSection(&shared.section);
    EXPECT_EQ(WaitForSingleObject(shared.mutex, 0), WAIT_OBJECT_0) << "the owner takes it again";
    EnterCriticalSection(&shared.section);
    EnterCriticalSection(&shared.section);

    // Runs on another thread, since the owner would be let in again. It gives back whatever it
    // obtained, so the same probe serves while the locks are held and after they are free.
    const auto probe = [](void* parameter) -> DWORD
    {
        auto& s = *static_cast<Shared*>(parameter);
        s.mutexWait = WaitForSingleObject(s.mutex, 10);
        s.entered = TryEnterCriticalSection(&s.section);
        if (s.entered)
            LeaveCriticalSection(&s.section);
        if (s.mutexWait == WAIT_OBJECT_0)
            ReleaseMutex(s.mutex);
        return 0;
    };
    HANDLE thread = CreateThread(nullptr, 0, probe, &shared, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(shared.mutexWait, WAIT_TIMEOUT);
    EXPECT_FALSE(shared.entered);

    EXPECT_TRUE(ReleaseMutex(shared.mutex));
    EXPECT_TRUE(ReleaseMutex(shared.mutex));
    EXPECT_FALSE(ReleaseMutex(shared.mutex)) << "released as often as taken, then no longer owned";
    LeaveCriticalSection(&shared.section);
    LeaveCriticalSection(&shared.section);
    // Both holds on each lock are gone now, so the same probe must get in. One hold left over
    // would make it fail again.
    thread = CreateThread(nullptr, 0, probe, &shared, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(shared.mutexWait, WAIT_OBJECT_0);
    EXPECT_TRUE(shared.entered);
    DeleteCriticalSection(&shared.section);
    CloseHandle(shared.mutex);
}

// Atomic because the reporter raises it on the worker thread. It is global because the reporter
// lambda captures nothing.
std::atomic<int> gThreadReports{0};

TEST(Threads, AnExceptionLeavingAThreadIsReported)
{
    gThreadReports = 0;
    const RExceptionReporter previous = SetExceptionReporter([](std::exception_ptr) { ++gThreadReports; });
    const HANDLE thread = CreateThread(
        nullptr, 0, [](void*) -> DWORD { throw std::runtime_error("worker"); }, nullptr, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    // A thread ended by an exception has no return value of its own and shows 0xFFFFFFFF as its
    // exit code.
    EXPECT_EQ(code, 0xFFFFFFFFu);
    EXPECT_EQ(gThreadReports.load(), 1);
    CloseHandle(thread);
    SetExceptionReporter(previous);
}
} // namespace
