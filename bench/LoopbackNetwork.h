// The network library started once for a benchmark program against servers
// on loopback: a direct connection with no timeout of its own, errors
// printed to stderr, and the library stopped when the program ends.
#pragma once

#include "netlib/NetConnectionConfig.h"
#include "netlib/NetEngine.h"
#include "netlib/NetInterface.h"

#include <cstdio>

namespace bench_support
{
class RLoopbackNetwork
{
public:
    RLoopbackNetwork() = default;
    RLoopbackNetwork(const RLoopbackNetwork&) = delete;
    RLoopbackNetwork& operator=(const RLoopbackNetwork&) = delete;
    ~RLoopbackNetwork()
    {
        while (NetEngine::current())
            netTerm();
    }

    bool Start()
    {
        NetConnectionConfig& config = ProcessConnectionConfig();
        config = NetConnectionConfig{};
        config.IPConnectionType = 1;
        config.IPConnectionTimeout = 0;
        return netInit(&PrintError, HINSTANCE()) == 0;
    }

private:
    static void PrintError(NetStatus code, std::uint32_t p1, std::uint32_t p2)
    {
        std::fprintf(stderr, "network error %u (%u, %u)\n", code, p1, p2);
    }
};
} // namespace bench_support
