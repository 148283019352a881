// Making sure the internet can be reached: the configured dialer started
// when asked to, then a known host looked up until it answers, the time-out
// passes or the user aborts. Dial-Up Networking does not exist here.
#pragma once

#include "netlib/NetConnectionConfig.h"

#include <string>

// What the waits run on: the tick count, one pumping step of the caller's
// queue (blocking at most maxMs), and the engine's abort flag.
class NetWaitContext
{
public:
    virtual ~NetWaitContext() = default;
    virtual DWORD now() = 0;
    virtual void pump(DWORD maxMs) = 0;
    virtual bool aborted() = 0;
};

enum class ELookupState
{
    kPending,
    kDone,
    kFailed
};

// An asynchronous host look-up through the sockets layer.
class NetHostLookup
{
public:
    virtual ~NetHostLookup() = default;
    virtual bool ready() = 0; // the sockets layer is started
    virtual bool start(const std::string& host) = 0;
    virtual ELookupState state() = 0;
    virtual void cancel() = 0;
};

// A failed look-up is asked again after this pause, not at once.
inline constexpr DWORD kLookupRetryMs = 1000;

// 1 when nothing had to be done or the dialer was started.
WORD startDialer(const NetConnectionConfig& config);
// 1 when the known host was found or no wait was asked for.
WORD waitForTCPIP(const NetConnectionConfig& config, NetHostLookup& lookup, NetWaitContext& wait);
// 1 when the internet can be reached.
WORD ensureConnectivity(const NetConnectionConfig& config, NetHostLookup& lookup, NetWaitContext& wait);
