#include "netlib/NetConnectivity.h"

#include "netlib/NetObject.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Process.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr std::size_t kHostLength = 80;

bool Expired(NetWaitContext& wait, DWORD start, DWORD duration)
{
    return wait.now() - start >= duration;
}

// Waits for duration, pumping; false when the user aborts.
bool Pause(NetWaitContext& wait, DWORD duration)
{
    const DWORD start = wait.now();
    while (!Expired(wait, start, duration))
    {
        if (wait.aborted())
            return false;
        wait.pump(std::min<DWORD>(10, duration - (wait.now() - start)));
    }
    return !wait.aborted();
}
} // namespace

WORD startDialer(const NetConnectionConfig& config)
{
    if (config.startDialer == 0)
        return 1;
    // Type 2 is Dial-Up Networking, which Linux lacks: nothing dials.
    if (config.IPConnectionType == 0 || config.IPConnectionType == 2 || config.IPConnectionString[0] == '\0')
        return 0;
    const std::string line(config.IPConnectionString, strnlen(config.IPConnectionString, 512));
    const std::vector<std::string> arguments = CommandLineToArgv(line);
    if (arguments.empty())
        return 0;
    // The dialer keeps running on its own; only the look-up tells that the line is up.
    return RProcess::Start(arguments).IsStarted() ? 1 : 0;
}

// Asks for the host until it resolves, the time is up or the wait is aborted.
static WORD LookUpUntilUp(const std::string& host, DWORD duration, NetHostLookup& lookup, NetWaitContext& wait)
{
    const DWORD start = wait.now();
    if (!lookup.start(host))
        return 0;
    for (;;)
    {
        const ELookupState state = lookup.state();
        if (state == ELookupState::kDone)
            return 1;
        if (wait.aborted() || Expired(wait, start, duration))
        {
            lookup.cancel();
            return 0;
        }
        if (state == ELookupState::kFailed)
        {
            // A failing name server or a line not up yet: ask again shortly.
            const DWORD left = duration - (wait.now() - start);
            if (!Pause(wait, std::min(kLookupRetryMs, left)) || Expired(wait, start, duration))
                return 0;
            if (!lookup.start(host))
                return 0;
            continue;
        }
        wait.pump(10);
    }
}

WORD waitForTCPIP(const NetConnectionConfig& config, NetHostLookup& lookup, NetWaitContext& wait)
{
    if (!lookup.ready())
        return 0;
    if (config.IPConnectionTimeout == 0)
        return 1;
    if (config.ISDNDelay != 0 && !Pause(wait, config.ISDNDelay * 1000))
        return 0;
    std::string host(config.knownHostName, strnlen(config.knownHostName, sizeof config.knownHostName));
    if (host.empty())
        host = BuiltInKnownHost();
    host.resize(std::min(host.size(), kHostLength));

    NetObject::tracef("-- waitForTCPIP() ==>\n");
    const WORD up = LookUpUntilUp(host, config.IPConnectionTimeout * 1000, lookup, wait);
    NetObject::tracef("-- waitForTCPIP() <==\n");
    return up;
}

WORD ensureConnectivity(const NetConnectionConfig& config, NetHostLookup& lookup, NetWaitContext& wait)
{
    if (config.IPConnectionType == 0)
        return 0;
    if (config.IPConnectionType != 1 && startDialer(config) == 0)
        return 0;
    return waitForTCPIP(config, lookup, wait);
}
