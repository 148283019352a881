#include "netlib/NetProtocolFactory.h"

#include <map>
#include <mutex>

namespace
{
std::mutex gLock;
std::map<std::int32_t, NetProtocolSessionMaker>& Makers()
{
    static std::map<std::int32_t, NetProtocolSessionMaker> makers;
    return makers;
}
} // namespace

NetProtocolSessionMaker RegisterProtocolSession(std::int32_t type, NetProtocolSessionMaker maker)
{
    std::lock_guard guard(gLock);
    NetProtocolSessionMaker previous = std::move(Makers()[type]);
    if (maker)
        Makers()[type] = std::move(maker);
    else
        Makers().erase(type);
    return previous;
}

std::shared_ptr<NetSession> MakeProtocolSession(const NetProviderHandle& handle)
{
    NetProtocolSessionMaker maker;
    {
        std::lock_guard guard(gLock);
        const auto found = Makers().find(handle.type);
        if (found == Makers().end())
            return nullptr;
        maker = found->second;
    }
    return maker(handle);
}
