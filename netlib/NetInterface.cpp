/*
 * The flat functions through which a program uses the library: each finds the current engine or a
 * session by its handle and passes the call on. netInit has to come first, as it creates the
 * engine the others look up; without one they return an error or an empty result. Opening calls
 * share one path that checks the provider, creates a session, connects or listens, and hands it to
 * the engine, whose handle lookup the later session calls use.
 */
#include "netlib/NetInterface.h"

#include "netlib/NetEngine.h"
#include "netlib/NetProvider.h"
#include "netlib/NetSession.h"

#include <atomic>

namespace
{
// Set while this thread is inside netPoll. Being per thread, it does not hold back polling on
// other threads.
thread_local bool tPolling = false;

// The registered session behind a handle; 12006 (unreported) when none.
std::shared_ptr<NetSession> Session(NetSessionHandle handle)
{
    const auto engine = NetEngine::current();
    return engine ? engine->findSession(handle) : nullptr;
}

// A session found but closed or unbound reports 12016.
template <class Fn>
std::uint16_t WithSession(NetSessionHandle handle, Fn fn)
{
    // The shared pointer keeps the session alive until fn has returned, even if the engine lets go
    // of it during the call.
    const auto session = Session(handle);
    if (!session)
        return NETERR_BAD_HANDLE;
    if (session->closed() || !session->binding())
        return session->reportError(NETERR_SESSION_CLOSED, 0, 0);
    return fn(*session);
}

enum class EOpen
{
    kAsync,
    kWait,
    kListen
};

// Returns the new session's handle, or kNetNoSession for every failure; the reason is not in the
// return value, so callers have to ask for the last error. The address is a non-const reference
// because listening works on the caller's own object.
NetSessionHandle Open(EOpen kind, NetProviderHandle* handle, std::uint32_t mode, NetString& address,
                      NetSessionCallback callback, std::uintptr_t userData, DWORD timeoutMs)
{
    const auto engine = NetEngine::current();
    if (!engine)
        return kNetNoSession;
    if (!engine->checkReady(0, handle, 0))
        return kNetNoSession;
    // The null test has to stand before the second check and before the dereference below.
    if (handle == nullptr || !engine->checkReady(1, handle, 0))
        return kNetNoSession;
    // The handle holds its provider only weakly. Locking it fails once the provider is gone, and
    // otherwise keeps it alive to the end of this function.
    const auto provider = handle->state->provider.lock();
    if (!provider)
        return kNetNoSession;
    // Asked before a session is created, so a refused listen leaves nothing to clean up.
    if (kind == EOpen::kListen && !provider->canListen())
    {
        engine->reportError(NETERR_CANNOT_LISTEN, 0, 0);
        return kNetNoSession;
    }
    const std::shared_ptr<NetSession> session = provider->createSession(*handle);
    if (!session)
    {
        engine->reportError(NETERR_NOT_SUPPORTED, 0, 0);
        return kNetNoSession;
    }
    NetStatus status;
    if (kind == EOpen::kListen)
    {
        status = session->listen(address, mode, callback, userData);
        // The listen status is stored even when it is 0. The connecting branch stores nothing
        // here.
        engine->setLastError(status);
    }
    else
    {
        // Must come before the connect, which may block; a listen leaves the abort state
        // untouched.
        engine->clearAbort();
        status = kind == EOpen::kAsync ? session->connectAsync(address, mode, callback, userData)
                                       : session->connect(address, mode, callback, userData, timeoutMs);
    }
    // A session that failed is never adopted: this function's reference to it ends with the
    // return.
    if (status != 0)
        return kNetNoSession;
    // Only a session that connected or listens is handed over, and from here on the engine shares
    // its ownership.
    engine->adopt(session);
    return session->handle();
}

// What the URL opening needs of the engine.
class REngineUrlHost : public NetUrlHost
{
public:
    // The engine may be null. running() then answers false, while the two calls below dereference
    // it, so they need running() to have been true first.
    explicit REngineUrlHost(std::shared_ptr<NetEngine> engine) : fEngine(std::move(engine)) {}
    bool running() override { return fEngine && fEngine->running(); }
    NetStatus report(NetStatus code, std::uint32_t p1, std::uint32_t p2) override
    {
        return fEngine->reportError(code, p1, p2);
    }
    NetStatus connectNetwork(const NetConnectionConfig& config) override
    {
        return fEngine->connectNetwork(0, config);
    }

private:
    std::shared_ptr<NetEngine> fEngine;
};
} // namespace

std::uint16_t netInit(NetErrorCallback errorCallback, HINSTANCE instance)
{
    auto engine = NetEngine::current();
    if (!engine)
    {
        engine = std::make_shared<NetEngine>();
        // Made current before it starts, and left so whatever start returns; a further netInit
        // then starts this same engine instead of making another.
        NetEngine::setCurrent(engine);
    }
    return engine->start(errorCallback, instance);
}

std::uint16_t netTerm()
{
    const auto engine = NetEngine::current();
    if (!engine)
        return NETERR_NOT_INITIALISED;
    const NetStatus status = engine->stop();
    // The engine is given up only if it really stopped. While it still runs it stays current, and
    // later calls keep finding it.
    if (!engine->running())
        NetEngine::setCurrent(nullptr);
    return status;
}

std::uint16_t netIsValidHandle(NetSessionHandle session)
{
    const auto engine = NetEngine::current();
    return engine && engine->isLiveSession(session) ? 1 : 0;
}

std::uint16_t netOpenProvider(NetProviderHandle* handle)
{
    const auto engine = NetEngine::current();
    return engine ? engine->openProvider(handle) : NETERR_NOT_INITIALISED;
}

std::uint16_t netReleaseProvider(NetProviderHandle* handle)
{
    const auto engine = NetEngine::current();
    return engine ? engine->releaseProvider(handle) : NETERR_NOT_INITIALISED;
}

NetSessionHandle netConnectAsync(NetProviderHandle* handle, std::uint32_t mode, const NetString& address,
                                 NetSessionCallback callback, std::uintptr_t userData)
{
    // Open wants an address it may change, and the caller's is const, so it works on a copy. The 0
    // is a timeout the asynchronous path never reads.
    NetString copy(address);
    return Open(EOpen::kAsync, handle, mode, copy, callback, userData, 0);
}

NetSessionHandle netConnect(NetProviderHandle* handle, std::uint32_t mode, const NetString& address,
                            NetSessionCallback callback, std::uintptr_t userData, DWORD timeoutMs)
{
    NetString copy(address);
    return Open(EOpen::kWait, handle, mode, copy, callback, userData, timeoutMs);
}

NetSessionHandle netListen(NetProviderHandle* handle, std::uint32_t mode, NetString& localAddress,
                           NetSessionCallback callback, std::uintptr_t userData)
{
    return Open(EOpen::kListen, handle, mode, localAddress, callback, userData, 0);
}

std::uint16_t netClose(NetSessionHandle session, std::uint16_t graceful, std::uint32_t p2)
{
    // Without an engine this returns 0, not an error: closing after netTerm counts as done. The
    // handle goes to the engine unchecked, so a closed session is not reported here as in
    // WithSession.
    const auto engine = NetEngine::current();
    return engine ? engine->closeSession(session, graceful, p2) : 0;
}

std::uint16_t netShutdown(NetSessionHandle session)
{
    // Goes round WithSession on purpose of reach: a session still registered but already closed or
    // unbound is shut down too.
    const auto found = Session(session);
    return found ? found->shutdownNow() : NETERR_BAD_HANDLE;
}

std::uint16_t netSend(NetSessionHandle session, const char* buffer, std::size_t* length,
                      std::uint32_t ignored, DWORD timeoutMs, std::uintptr_t peer)
{
    return WithSession(session,
                       [&](NetSession& found)
                       {
                           // A peer of 0 means none was given and selects the plain send;
                           // netReceive and netRequest choose their form in the same way.
                           return peer != 0 ? found.sendWithData(buffer, length, peer, ignored, timeoutMs)
                                            : found.send(buffer, length, ignored, timeoutMs);
                       });
}

std::uint16_t netReceive(NetSessionHandle session, char* buffer, std::size_t* length, std::size_t minimum,
                         std::uintptr_t peer)
{
    return WithSession(session,
                       [&](NetSession& found)
                       {
                           return peer != 0 ? found.receiveWithData(buffer, length, minimum, peer)
                                            : found.receive(buffer, length, minimum);
                       });
}

std::uint16_t netSetBlocking(NetSessionHandle session, std::uint16_t allow)
{
    return WithSession(session, [&](NetSession& found) { return found.setBlocking(allow != 0); });
}

std::uint16_t netAbort(NetSessionHandle session)
{
    return WithSession(session, [](NetSession& found) { return found.abort(); });
}

std::uint16_t netAbortAll()
{
    const auto engine = NetEngine::current();
    return engine ? engine->abortAll() : NETERR_NOT_INITIALISED;
}

std::uint16_t netRequest(NetSessionHandle session, std::uintptr_t a1, std::uintptr_t a2, std::uint32_t a3,
                         std::uint32_t a4, std::uintptr_t extra)
{
    return WithSession(session,
                       [&](NetSession& found) {
                           return extra != 0 ? found.requestWithData(a1, a2, extra, a3, a4)
                                             : found.request(a1, a2, a3, a4);
                       });
}

NetSessionCallback netSetCallback(NetSessionHandle session, NetSessionCallback callback,
                                  std::uintptr_t userData)
{
    // WithSession returns a status and so cannot serve here; its tests are repeated. Null covers
    // both failures, but only the closed or unbound session is reported, not the unknown handle.
    const auto found = Session(session);
    if (!found)
        return nullptr;
    if (found->closed() || !found->binding())
    {
        found->reportError(NETERR_SESSION_CLOSED, 0, 0);
        return nullptr;
    }
    return found->replaceCallback(callback, userData);
}

void netPoll()
{
    // A callback run by the polling may call netPoll again; that inner call returns at once
    // instead of recursing into the providers.
    if (tPolling)
        return;
    tPolling = true;
    if (const auto engine = NetEngine::current())
        engine->pollProviders();
    tPolling = false;
}

std::uint16_t netGetLastError()
{
    const auto engine = NetEngine::current();
    // Without an engine the answer is the not-initialised code itself, since there is no stored
    // error to read.
    return engine ? engine->lastError() : NETERR_NOT_INITIALISED;
}

std::uint16_t netGetLastReportedError()
{
    const auto engine = NetEngine::current();
    return engine ? engine->lastReportedError() : NETERR_NOT_INITIALISED;
}

std::uint16_t netOpenURL(const char* url, const char* browser, NetPromptCallback prompt,
                         std::uintptr_t promptArgument)
{
    // Lives on the stack for the length of the call. A missing engine does not end the call here:
    // OpenURL still runs and learns of it through running().
    REngineUrlHost host(NetEngine::current());
    return OpenURL(url, browser, prompt, promptArgument, ProcessConnectionConfig(), host);
}
