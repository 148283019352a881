/*
 * Turns SIGTERM into a callback on the Qt event loop. The signal handler only writes a byte to a
 * pipe, and a notifier on the read end drains it and runs the callback, where ordinary code is
 * allowed. The write end is a global, which also limits the process to one active watch.
 */
#include "platform/system/TerminationSignal.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace
{
// The write end of the watch's pipe; the handler may only write to it.
volatile std::sig_atomic_t gWriteEnd = -1;

extern "C" void OnTermination(int)
{
    const int descriptor = gWriteEnd;
    if (descriptor >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(descriptor, &byte, 1);
    }
}
} // namespace

struct RTerminationWatch::RState
{
    int pipe[2] = {-1, -1};
    struct sigaction previous
    {
    };
    std::unique_ptr<QSocketNotifier> notifier;
};

RTerminationWatch::RTerminationWatch(std::function<void()> onTerminate) : fState(new RState)
{
    // A second watch, or a failed pipe, stays without a notifier; its destructor then leaves the
    // signal and the first watch alone.
    if (gWriteEnd >= 0 || ::pipe2(fState->pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    fState->notifier = std::make_unique<QSocketNotifier>(fState->pipe[0], QSocketNotifier::Read);
    const int readEnd = fState->pipe[0];
    QObject::connect(fState->notifier.get(), &QSocketNotifier::activated,
                     [readEnd, onTerminate = std::move(onTerminate)]
                     {
                         char bytes[16];
                         // Drains the pipe, so several signals waiting together give one callback.
                         // The non-blocking read end is what ends the loop.
                         while (::read(readEnd, bytes, sizeof bytes) > 0)
                         {
                         }
                         if (onTerminate)
                             onTerminate();
                     });
    // Set before the handler is installed, so the first signal already finds the pipe.
    gWriteEnd = fState->pipe[1];
    struct sigaction action
    {
    };
    action.sa_handler = &OnTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &fState->previous);
}

RTerminationWatch::~RTerminationWatch()
{
    if (fState->notifier)
    {
        // The old action returns before the pipe is closed, so the handler cannot write to a
        // closed descriptor.
        sigaction(SIGTERM, &fState->previous, nullptr);
        gWriteEnd = -1;
        fState->notifier.reset();
        ::close(fState->pipe[0]);
        ::close(fState->pipe[1]);
    }
    delete fState;
}
