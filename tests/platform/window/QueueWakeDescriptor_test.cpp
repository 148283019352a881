#include "platform/window/MessageQueue.h"

#include "platform/window/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>

namespace
{
bool Readable(int fd, int timeoutMs = 0)
{
    pollfd item{fd, POLLIN, 0};
    return ::poll(&item, 1, timeoutMs) == 1 && (item.revents & POLLIN) != 0;
}

struct RWakeThread
{
    HANDLE ready = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> fd{-1};
    // What the thread saw at each step, in order.
    std::atomic<bool> quietAtStart{false}, wokeByPost{false}, quietAfterPeek{false}, wokeByQuit{false};
    std::atomic<UINT> taken{0};

    static DWORD Main(void* parameter)
    {
        auto& self = *static_cast<RWakeThread*>(parameter);
        self.fd = GetQueueWakeDescriptor();
        self.quietAtStart = !Readable(self.fd);
        SetEvent(self.ready);
        // The poster posts while this thread blocks in poll.
        self.wokeByPost = Readable(self.fd, 10000);
        MSG message;
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
            self.taken = message.message;
        self.quietAfterPeek = !Readable(self.fd);
        SetEvent(self.ready);
        self.wokeByQuit = Readable(self.fd, 10000);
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
}

TEST(QueueWakeDescriptor, EachThreadHasItsOwn)
{
    std::atomic<int> other{-1};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD
        {
            static_cast<std::atomic<int>*>(parameter)->store(GetQueueWakeDescriptor());
            return 0;
        },
        &other, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    EXPECT_GE(GetQueueWakeDescriptor(), 0);
    EXPECT_GE(other.load(), 0);
    EXPECT_NE(other.load(), GetQueueWakeDescriptor());
    CloseHandle(thread);
}
} // namespace
