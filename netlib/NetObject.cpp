/*
 * Keeps the process-wide count of live objects and two replaceable function pointers, one taking
 * failure reports and one taking trace text, all atomics that can be used without a lock.
 */
#include "netlib/NetObject.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace
{
std::atomic<std::size_t> gLive{0};
std::atomic<NetReportHook> gHook{nullptr};
std::atomic<NetTraceSink> gTraceSink{nullptr};
} // namespace

NetObject::NetObject()
{
    ++gLive;
}

NetObject::NetObject(const NetObject&)
{
    ++gLive;
}

NetObject::~NetObject()
{
    --gLive;
}

NetStatus NetObject::reportError(NetStatus code, std::uint32_t p1, std::uint32_t p2)
{
    // Read once into a local, so a hook cleared between the test and the call can't lead to a call
    // through null.
    const NetReportHook hook = gHook.load();
    return hook != nullptr ? hook(code, p1, p2) : NETERR_NO_ENGINE;
}

std::size_t NetObject::liveCount()
{
    return gLive.load();
}

void SetNetReportHook(NetReportHook hook)
{
    gHook.store(hook);
}

void NetObject::tracef(const char* format, ...)
{
    const NetTraceSink sink = gTraceSink.load();
    if (sink == nullptr)
        return;
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 1,023 characters is cut off, and the sink still gets a terminated string.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    sink(text);
}

void SetNetTraceSink(NetTraceSink sink)
{
    gTraceSink.store(sink);
}
