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

// A blocked step's wake descriptor, and the flag it waits on (none: it is
// woken by every worker batch).
struct RWaiter
{
    int fd;
    const void* on;
};

std::mutex gWaitersLock;
std::vector<RWaiter>& Waiters()
{
    static auto* waiters = new std::vector<RWaiter>; // threads may outlive static teardown
    return *waiters;
}

void WakeWaitersOn(const void* on)
{
    const std::uint64_t one = 1;
    std::lock_guard guard(gWaitersLock);
    for (const RWaiter& waiter : Waiters())
        if (waiter.on == on)
            [[maybe_unused]] const auto written = ::write(waiter.fd, &one, sizeof one);
}

// The calling thread's wake descriptor, made at its first blocked step and
// closed when the thread ends: one made and closed at every step cost a
// waiting caller a quarter of its time. -1 until made; -2 once closed, so a
// step in the thread's own teardown (a library stopped from a static
// destructor) waits by its bound alone.
thread_local int tWakeFd = -1;

struct RThreadWakeCloser
{
    ~RThreadWakeCloser()
    {
        if (tWakeFd >= 0)
            ::close(tWakeFd);
        tWakeFd = -2;
    }
};

int ThreadWakeFd()
{
    if (tWakeFd == -1)
    {
        static thread_local const RThreadWakeCloser closer;
        tWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    return tWakeFd;
}

// Lists the thread's descriptor among the waiters for one blocked step.
class RListedWait
{
public:
    RListedWait(int fd, const void* on) : fFd(fd)
    {
        if (fFd < 0)
            return;
        std::lock_guard guard(gWaitersLock);
        Waiters().push_back({fFd, on});
    }
    ~RListedWait()
    {
        if (fFd < 0)
            return;
        std::lock_guard guard(gWaitersLock);
        std::erase_if(Waiters(), [this](const RWaiter& waiter) { return waiter.fd == fFd; });
    }
    RListedWait(const RListedWait&) = delete;
    RListedWait& operator=(const RListedWait&) = delete;

private:
    int fFd;
};

// Blocks until the thread's queue has a message, the descriptor is woken
// or the bound passes; a wake is taken back, so the next step blocks again.
void Block(int wake, DWORD waitMs)
{
    // A wake that could not be made is skipped by poll: the bound still holds.
    pollfd items[2] = {{GetQueueWakeDescriptor(), POLLIN, 0}, {wake, POLLIN, 0}};
    if (::poll(items, 2, static_cast<int>(waitMs)) > 0 && (items[1].revents & POLLIN) != 0)
    {
        std::uint64_t count;
        [[maybe_unused]] const auto taken = ::read(wake, &count, sizeof count);
    }
}

// The generation the calling thread's last step ended at.
thread_local std::uint64_t tSeen = 0;
} // namespace

void NetWakeWaiters()
{
    gGeneration.fetch_add(1);
    WakeWaitersOn(nullptr);
}

void NetWakeWaitersOn(const std::atomic<bool>& busy)
{
    WakeWaitersOn(&busy);
}

bool NetMessagePump::dispatchOne()
{
    netPoll();
    MSG message;
    if (!PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
        return false;
    TranslateMessage(&message);
    DispatchMessage(&message);
    fLast = message.message;
    return true;
}

int NetMessagePump::pumpOne(DWORD waitMs)
{
    if (dispatchOne())
        return 1;
    if (waitMs == 0)
        return 0;
    const int wake = ThreadWakeFd();
    {
        const RListedWait listed(wake, nullptr);
        if (gGeneration.load() == tSeen)
            Block(wake, waitMs);
    }
    // The caller tests its flags after this: a change before the load is seen then.
    tSeen = gGeneration.load();
    return 0;
}

int NetMessagePump::pumpWhile(const std::atomic<bool>& busy, DWORD waitMs)
{
    if (dispatchOne())
        return 1;
    if (waitMs == 0)
        return 0;
    const int wake = ThreadWakeFd();
    // Listed before busy is tested: a clearing after the test finds the listing.
    const RListedWait listed(wake, &busy);
    if (busy)
        Block(wake, waitMs);
    return 0;
}
