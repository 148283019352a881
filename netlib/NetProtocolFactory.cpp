/*
 * Maps a provider type to the function that makes its session, starting with entries for 9, 10 and
 * 11. Registering swaps an entry under the lock, and making a session looks one up under the same
 * lock.
 */
#include "netlib/NetProtocolFactory.h"

#include "netlib/NetFtpSession.h"
#include "netlib/NetHttpSession.h"
#include "netlib/NetSmtpSession.h"

#include <map>
#include <mutex>

namespace
{
std::mutex gLock;
std::map<std::int32_t, NetProtocolSessionMaker>& Makers()
{
    // The library's own clients are in place from the start.
    static std::map<std::int32_t, NetProtocolSessionMaker> makers{
        {9, [](const NetProviderHandle& handle) -> std::shared_ptr<NetSession> {
             return std::make_shared<NetFtpSession>(handle);
         }},
        {10, [](const NetProviderHandle& handle) -> std::shared_ptr<NetSession> {
             return std::make_shared<NetSmtpSession>(handle);
         }},
        {11, [](const NetProviderHandle& handle) -> std::shared_ptr<NetSession> {
             return std::make_shared<NetHttpSession>(handle);
         }}};
    return makers;
}
} // namespace

NetProtocolSessionMaker RegisterProtocolSession(std::int32_t type, NetProtocolSessionMaker maker)
{
    std::lock_guard guard(gLock);
    // The index operator adds an empty entry for an unknown type, so the answer is then an empty
    // maker. With an empty new maker the erase below takes that entry out again.
    NetProtocolSessionMaker previous = std::move(Makers()[type]);
    if (maker)
        Makers()[type] = std::move(maker);
    else
        Makers().erase(type);
    return previous;
}

std::shared_ptr<NetSession> MakeProtocolSession(const NetProviderHandle& handle)
{
    // Copied out and called after the lock is released: the mutex isn't recursive, so a maker that
    // registers another would otherwise deadlock.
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
