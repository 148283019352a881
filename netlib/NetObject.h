// The root of the library's objects: every failure an object finds goes
// through its reportError, which hands it to the running engine.
#pragma once

#include "netlib/NetStatus.h"

#include <cstddef>
#include <cstdint>

class NetObject
{
public:
    NetObject();
    NetObject(const NetObject&);
    NetObject& operator=(const NetObject&) = default;
    virtual ~NetObject();

    // 12000 while no engine has put its hook in place.
    virtual NetStatus reportError(NetStatus code, std::uint32_t p1, std::uint32_t p2);

    static std::size_t liveCount();

    // The library's trace points: formatted into 1,024 bytes at the most and
    // handed to the trace sink, which discards them unless one is set.
    static void tracef(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

// A debug channel for the trace texts; null discards them.
using NetTraceSink = void (*)(const char* text);
void SetNetTraceSink(NetTraceSink sink);

using NetReportHook = NetStatus (*)(NetStatus code, std::uint32_t p1, std::uint32_t p2);
void SetNetReportHook(NetReportHook hook);

// Session handles are table ids; these two are never valid.
using NetSessionHandle = std::uint32_t;
inline constexpr NetSessionHandle kNetNoSession = 0xFFFFFFFFu;

using NetSessionCallback = void (*)(NetSessionHandle session, std::uint16_t event, std::uint32_t p1,
                                    std::uint32_t p2, std::uintptr_t userData);
using NetErrorCallback = void (*)(NetStatus code, std::uint32_t p1, std::uint32_t p2);
