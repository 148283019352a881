#include "platform/window/ModalLoops.h"

#include <vector>

namespace
{
// Loops run on the user-interface thread only; scopes nest.
std::vector<const RModalLoopScope*>& Running()
{
    static std::vector<const RModalLoopScope*> loops;
    return loops;
}
} // namespace

RModalLoopScope::RModalLoopScope(std::function<void()> cancel) : m_cancel(std::move(cancel))
{
    Running().push_back(this);
}

RModalLoopScope::~RModalLoopScope()
{
    std::erase(Running(), this);
}

std::size_t RunningModalLoops()
{
    return Running().size();
}

void CancelModalLoops()
{
    // A loop only returns once the event loop turns, so none leaves meanwhile.
    const std::vector<const RModalLoopScope*> loops = Running();
    for (auto loop = loops.rbegin(); loop != loops.rend(); ++loop)
        (*loop)->Cancel();
}
