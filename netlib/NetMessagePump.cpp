#include "netlib/NetMessagePump.h"

#include "platform/window/MessageQueue.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

void netPoll();

namespace
{
// Bumped on every wake: a thread that saw another value since its last step
// re-tests its flags before it blocks, so a change made between its test and
// its wait is not slept through.
std::atomic<std::uint64_t> gGeneration{0};

std::mutex gWaitersLock;
std::vector<int>& Waiters()
{
    static auto* waiters = new std::vector<int>; // threads may outlive static teardown
    return *waiters;
}

// A blocked step's wake descriptor, listed among the waiters while it
// blocks. Made per wait, so no thread keeps a descriptor between waits.
class RWaitWake
{
public:
    RWaitWake() : fFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        if (fFd < 0)
            return;
        std::lock_guard guard(gWaitersLock);
        Waiters().push_back(fFd);
    }
    ~RWaitWake()
    {
        if (fFd < 0)
            return;
        {
            std::lock_guard guard(gWaitersLock);
            auto& waiters = Waiters();
            waiters.erase(std::find(waiters.begin(), waiters.end(), fFd));
        }
        ::close(fFd);
    }
    RWaitWake(const RWaitWake&) = delete;
    RWaitWake& operator=(const RWaitWake&) = delete;

    int fd() const { return fFd; }

private:
    int fFd;
};

// The generation the calling thread's last step ended at.
thread_local std::uint64_t tSeen = 0;
} // namespace

void NetWakeWaiters()
{
    gGeneration.fetch_add(1);
    const std::uint64_t one = 1;
    std::lock_guard guard(gWaitersLock);
    for (const int fd : Waiters())
        [[maybe_unused]] const auto written = ::write(fd, &one, sizeof one);
}

int NetMessagePump::pumpOne(DWORD waitMs)
{
    netPoll();
    MSG message;
    if (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessage(&message);
        fLast = message.message;
        return 1;
    }
    if (waitMs == 0)
        return 0;
    {
        const RWaitWake wake;
        if (gGeneration.load() == tSeen)
        {
            // A wake that could not be made is skipped by poll: the bound still holds.
            pollfd items[2] = {{GetQueueWakeDescriptor(), POLLIN, 0}, {wake.fd(), POLLIN, 0}};
            ::poll(items, 2, static_cast<int>(waitMs));
        }
    }
    // The caller tests its flags after this: a change before the load is seen then.
    tSeen = gGeneration.load();
    return 0;
}
