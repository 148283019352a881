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

// The calling thread's wake descriptor, listed among the waiters while it blocks.
class RThreadWake
{
public:
    RThreadWake() : fFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~RThreadWake()
    {
        if (fFd >= 0)
            ::close(fFd);
    }
    RThreadWake(const RThreadWake&) = delete;
    RThreadWake& operator=(const RThreadWake&) = delete;

    int fd() const { return fFd; }
    std::uint64_t seen = 0;

    void list()
    {
        std::lock_guard guard(gWaitersLock);
        Waiters().push_back(fFd);
    }
    void unlist()
    {
        {
            std::lock_guard guard(gWaitersLock);
            auto& waiters = Waiters();
            waiters.erase(std::find(waiters.begin(), waiters.end(), fFd));
        }
        std::uint64_t count;
        [[maybe_unused]] const auto got = ::read(fFd, &count, sizeof count);
    }

private:
    int fFd;
};

RThreadWake& ThreadWake()
{
    thread_local RThreadWake wake;
    return wake;
}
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
    RThreadWake& wake = ThreadWake();
    if (wake.fd() < 0)
    {
        pollfd item{GetQueueWakeDescriptor(), POLLIN, 0};
        ::poll(&item, 1, static_cast<int>(waitMs));
        return 0;
    }
    wake.list();
    if (gGeneration.load() == wake.seen)
    {
        pollfd items[2] = {{GetQueueWakeDescriptor(), POLLIN, 0}, {wake.fd(), POLLIN, 0}};
        ::poll(items, 2, static_cast<int>(waitMs));
    }
    wake.unlist();
    // The caller tests its flags after this: a change before the load is seen then.
    wake.seen = gGeneration.load();
    return 0;
}
