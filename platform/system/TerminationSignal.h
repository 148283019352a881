// SIGTERM is how a desktop session or a service manager asks a program to
// end. While a watch exists, the signal no longer kills the process: the
// loop's thread runs the watch's callback once the event loop turns.
#pragma once

#include <functional>

class RTerminationWatch
{
public:
    explicit RTerminationWatch(std::function<void()> onTerminate);
    ~RTerminationWatch();
    RTerminationWatch(const RTerminationWatch&) = delete;
    RTerminationWatch& operator=(const RTerminationWatch&) = delete;

private:
    struct RState;
    RState* fState;
};
