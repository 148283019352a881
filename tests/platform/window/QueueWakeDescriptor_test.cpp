/*
 * A thread's message queue offers a file descriptor that poll can wait on, and these tests check
 * when it becomes readable and quiet again. A worker fetches its descriptor, polls it, drains the
 * queue and notes what it saw in atomics. Meanwhile the test thread posts messages and keeps step
 * with it through events. GetQueueWakeDescriptor answers for the calling thread, so the worker has
 * to fetch its own and hand it over.
 */
#include "platform/window/MessageQueue.h"

#include "platform/window/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>

namespace
{
// With the default time-out of 0 this samples the descriptor without waiting. A time-out (0) and a
// failed poll (-1) both count as not readable, and so does a wake that carries only an error or
// hang-up flag.
bool Readable(int fd, int timeoutMs = 0)
{
    pollfd item{fd, POLLIN, 0};
    return ::poll(&item, 1, timeoutMs) == 1 && (item.revents & POLLIN) != 0;
}

struct RWakeThread
{
    // Auto-reset, because it is signalled twice: first when the quiet start has been noted, then
    // after the queue is drained. Each wait in the test uses up one signal.
    HANDLE ready = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    // Set once both posts are in, so the peek below sees them both.
    HANDLE posted = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> fd{-1};
    // What the thread saw at each step, in order.
    std::atomic<bool> quietAtStart{false}, wokeByPost{false}, quietAfterPeek{false}, wokeByQuit{false};
    // Keeps the last message taken, so WM_USER + 6 at the end shows that the later post came out
    // last.
    std::atomic<UINT> taken{0};

    static DWORD Main(void* parameter)
    {
        auto& self = *static_cast<RWakeThread*>(parameter);
        self.fd = GetQueueWakeDescriptor();
        self.quietAtStart = !Readable(self.fd);
        SetEvent(self.ready);
        // The poster posts while this thread blocks in poll.
        self.wokeByPost = Readable(self.fd, 10000);
        WaitForSingleObject(self.posted, 10000);
        MSG message;
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
            self.taken = message.message;
        self.quietAfterPeek = !Readable(self.fd);
        SetEvent(self.ready);
        self.wokeByQuit = Readable(self.fd, 10000);
        // The exit code is 0 only if GetMessage takes WM_QUIT, so the wake before it is tied to
        // the quit message.
        return GetMessage(&message, HWND(), 0, 0) == FALSE ? 0 : 1;
    }
};

TEST(QueueWakeDescriptor, PostWakesAPollAndTakingEverythingQuietsIt)
{
    RWakeThread state;
    DWORD threadId = 0;
    const HANDLE thread = CreateThread(nullptr, 0, RWakeThread::Main, &state, 0, &threadId);
    ASSERT_EQ(WaitForSingleObject(state.ready, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(state.quietAtStart);
    ASSERT_TRUE(PostThreadMessage(threadId, WM_USER + 5, 0, 0));
    ASSERT_TRUE(PostThreadMessage(threadId, WM_USER + 6, 0, 0));
    SetEvent(state.posted);
    ASSERT_EQ(WaitForSingleObject(state.ready, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(state.wokeByPost);
    EXPECT_EQ(state.taken.load(), WM_USER + 6u);
    EXPECT_TRUE(state.quietAfterPeek);
    PostThreadMessage(threadId, WM_QUIT, 0, 0);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(state.wokeByQuit);
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(thread);
    CloseHandle(state.ready);
    CloseHandle(state.posted);
}

struct ROtherThread
{
    std::atomic<int> fd{-1};
    HANDLE stored = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    HANDLE release = CreateEvent(nullptr, FALSE, FALSE, nullptr);
};

TEST(QueueWakeDescriptor, EachThreadHasItsOwn)
{
    ROtherThread other;
    // The other thread stays alive while the two are compared: its
    // descriptor closes with its queue.
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD
        {
            auto& self = *static_cast<ROtherThread*>(parameter);
            self.fd = GetQueueWakeDescriptor();
            SetEvent(self.stored);
            WaitForSingleObject(self.release, 10000);
            return 0;
        },
        &other, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(other.stored, 10000), WAIT_OBJECT_0);
    EXPECT_GE(GetQueueWakeDescriptor(), 0);
    EXPECT_GE(other.fd.load(), 0);
    // The system may reuse the number of a closed descriptor, so the two numbers are sure to
    // differ only while both are open.
    EXPECT_NE(other.fd.load(), GetQueueWakeDescriptor());
    SetEvent(other.release);
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    CloseHandle(thread);
    CloseHandle(other.stored);
    CloseHandle(other.release);
}
} // namespace
