// Shared pieces of the engine tests: a recorder of session events and
// reported errors, a bounded wait for a condition, the connection record
// for loopback tests, and a started engine.
#pragma once

#include "netlib/NetConnectionConfig.h"
#include "netlib/NetEngine.h"
#include "netlib/NetInterface.h"
#include "netlib/NetMessagePump.h"
#include "netlib/NetProvider.h"
#include "platform/window/Threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <mutex>
#include <thread>
#include <vector>

namespace net_test
{
struct RRecorded
{
    NetSessionHandle session;
    std::uint16_t event;
    std::uint32_t p1, p2;
};

struct RError
{
    NetStatus code;
    std::uint32_t p1, p2;
    friend bool operator==(const RError&, const RError&) = default;
    friend void PrintTo(const RError& error, std::ostream* out)
    {
        *out << error.code << " (" << error.p1 << ", " << error.p2 << ")";
    }
};

// Everything the callbacks saw, from any thread.
struct RRecorder
{
    std::mutex lock;
    std::vector<RRecorded> events;
    std::vector<RError> errors;

    std::vector<RRecorded> Events()
    {
        std::lock_guard guard(lock);
        return events;
    }
    std::vector<RError> Errors()
    {
        std::lock_guard guard(lock);
        return errors;
    }
    int Count(std::uint16_t event)
    {
        std::lock_guard guard(lock);
        int count = 0;
        for (const auto& item : events)
            count += item.event == event ? 1 : 0;
        return count;
    }
    bool HasError(NetStatus code)
    {
        std::lock_guard guard(lock);
        for (const auto& item : errors)
            if (item.code == code)
                return true;
        return false;
    }
};

inline RRecorder& Recorder()
{
    static RRecorder recorder;
    return recorder;
}

inline void OnError(NetStatus code, std::uint32_t p1, std::uint32_t p2)
{
    std::lock_guard guard(Recorder().lock);
    Recorder().errors.push_back({code, p1, p2});
}

inline void OnEvent(NetSessionHandle session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2,
                    std::uintptr_t)
{
    std::lock_guard guard(Recorder().lock);
    Recorder().events.push_back({session, event, p1, p2});
}

// Waits (pumping the test thread's queue) until done() holds or 10 s pass.
inline bool WaitUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    NetMessagePump pump;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        pump.pumpOne(1);
    }
    return true;
}

// The record for tests: connection type 1 and no look-up wait, so nothing
// waits on name resolution; the sockets table by name.
inline void UseConfig(const char* winsockName, const char* thunk = "")
{
    NetConnectionConfig& config = ProcessConnectionConfig();
    config = NetConnectionConfig{};
    config.IPConnectionType = 1;
    config.IPConnectionTimeout = 0;
    std::strcpy(config.winsockName, winsockName);
    std::strcpy(config.winsockThunkLayer, thunk);
}

// A started engine, stopped at the end of the test.
class REngineFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        {
            std::lock_guard guard(Recorder().lock);
            Recorder().events.clear();
            Recorder().errors.clear();
        }
        ASSERT_EQ(netInit(&OnError, HINSTANCE()), 0);
        ASSERT_EQ(NetProvider::aliveCount(), 0u) << "a provider outlived the last engine";
    }
    void TearDown() override
    {
        while (NetEngine::current())
            netTerm();
        ProcessConnectionConfig() = NetConnectionConfig{};
    }
};
} // namespace net_test
