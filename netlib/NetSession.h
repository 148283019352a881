// Sessions, as callers hold them: a session has a binding that ties it to
// its transport endpoint and to a callback object, which hands events to the
// caller's callback at once or, for accepted and closed, through the
// worker's notify window. Bindings and callback objects are shared, so one
// being released while the worker delivers to it stays alive until the
// delivery ends; no lock is held while a callback runs.
#pragma once

#include "netlib/NetEndpoint.h"
#include "netlib/NetNotifier.h"
#include "netlib/NetProviderHandle.h"

#include <atomic>
#include <memory>
#include <mutex>

class NetSession;
class NetString;

// The one process-wide lock of the sessions: bindings, the registry.
std::recursive_mutex& NetSessionsLock();

class NetCallback : public std::enable_shared_from_this<NetCallback>
{
public:
    NetCallback(NetSessionCallback function, std::uintptr_t userData, NetSessionHandle session);

    // The delivery rules: registered sessions only, 0 to 4 dropped while
    // disabled, the engine's filter first, 5 and 7 deferred, 7 only once.
    void deliver(std::uint16_t event, std::uint32_t p1, std::uint32_t p2);
    // Only the registration check and the deferred step.
    void deliverDeferred(std::uint16_t event, std::uint32_t p1, std::uint32_t p2);
    // Calls the function as it stands now.
    void call(std::uint16_t event, std::uint32_t p1, std::uint32_t p2);
    NetSessionCallback replace(NetSessionCallback function, std::uintptr_t userData);
    NetSessionCallback function()
    {
        std::lock_guard guard(fLock);
        return fFunction;
    }
    std::uintptr_t userData()
    {
        std::lock_guard guard(fLock);
        return fUserData;
    }

    void enable(bool enabled) { fEnabled = enabled; }
    bool enabled() const { return fEnabled; }
    NetSessionHandle session() const { return fSession; }

private:
    void post(std::uint16_t event, std::uint32_t p1, std::uint32_t p2);

    std::mutex fLock;
    NetSessionCallback fFunction;
    std::uintptr_t fUserData;
    NetSessionHandle fSession;
    std::atomic<bool> fEnabled{true};
    std::atomic<bool> fClosedSent{false};
    std::unique_ptr<NetNotifier> fNotifier;
};

inline constexpr std::uint32_t kNetModeReceive = 0;
inline constexpr std::uint32_t kNetModeSend = 1;
inline constexpr std::uint32_t kNetModeBoth = 2;

class NetBinding : public NetObject
{
public:
    NetBinding(NetSessionHandle session, std::shared_ptr<NetProvider> provider);
    ~NetBinding() override;

    // Each maps the endpoint's raw result through the provider.
    NetStatus connect(const NetAddress& address);
    NetStatus bind(NetAddress& address);
    NetStatus listen(int backlog);
    NetStatus accept(NetEndpoint& listening);
    NetStatus close(std::uint16_t graceful, std::uint32_t p2);
    NetStatus beginReceive(char* buffer, std::size_t length, std::size_t minimum);
    NetStatus waitForData(std::size_t minimum, DWORD timeoutMs);
    NetStatus readBlocking(char* buffer, std::size_t* length);
    NetStatus queueSend(const char* data, std::size_t length, DWORD timeoutMs);
    NetStatus blockingSend(const char* data, std::size_t* length, DWORD timeoutMs);
    NetStatus map(std::uint32_t result);

    std::shared_ptr<NetEndpoint> endpoint;
    std::shared_ptr<NetCallback> callback;
    NetSessionHandle session;
    std::weak_ptr<NetSession> owner;
    std::shared_ptr<NetProvider> provider;
    NetErrorCallback errorCallback = nullptr;
    std::uint32_t mode = kNetModeBoth;
    std::atomic<std::uint32_t> lastResult{0};
    std::atomic<bool> blockingAllowed{false};
};

class NetSession : public NetObject, public std::enable_shared_from_this<NetSession>
{
public:
    explicit NetSession(const NetProviderHandle& handle);
    ~NetSession() override;

    NetSessionHandle handle() const { return fHandle; }
    const NetProviderHandle& providerHandle() const { return fProviderHandle; }

    virtual NetStatus open(std::uint32_t mode, NetSessionCallback callback, std::uintptr_t userData);
    virtual NetStatus connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                   std::uintptr_t userData);
    virtual NetStatus listen(NetString& localAddress, std::uint32_t mode, NetSessionCallback callback,
                             std::uintptr_t userData);
    virtual NetStatus connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                              std::uintptr_t userData, DWORD timeoutMs);
    virtual NetStatus close(std::uint16_t graceful, std::uint32_t p2);
    virtual std::uint16_t getState();
    virtual NetStatus send(const char* buffer, std::size_t* length, std::uint32_t ignored, DWORD timeoutMs);
    virtual NetStatus sendWithData(const char* buffer, std::size_t* length, std::uintptr_t extra,
                                   std::uint32_t ignored, DWORD timeoutMs);
    virtual NetStatus receive(char* buffer, std::size_t* length, std::size_t minimum);
    virtual NetStatus receiveWithData(char* buffer, std::size_t* length, std::size_t minimum,
                                      std::uintptr_t extra);
    virtual NetStatus abort();
    // On a socket session: a blocking send of (buffer, length address, ignored, time-out).
    virtual NetStatus request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t a3, std::uint32_t a4);
    virtual NetStatus requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t extra,
                                      std::uint32_t a3, std::uint32_t a4);
    virtual NetStatus waitForData(std::size_t minimum, DWORD timeoutMs);
    virtual NetStatus readBlocking(char* buffer, std::size_t* length);
    virtual NetStatus readBlockingWithData(char* buffer, std::size_t* length, std::uintptr_t extra);

    void deliver(std::uint16_t event, std::uint32_t p1, std::uint32_t p2);
    NetStatus shutdownNow();
    // For an incoming caller on this listening session.
    NetStatus acceptWaiting(NetEndpoint& listening);
    void releaseBinding();
    NetStatus setBlocking(bool allowed);
    NetSessionCallback replaceCallback(NetSessionCallback callback, std::uintptr_t userData);
    std::uint32_t bytesReadable();

    std::shared_ptr<NetBinding> binding() const;
    bool deleteOnClose() const { return fDeleteOnClose; }
    bool closing() const { return fClosing; }
    void setClosing() { fClosing = true; }
    bool closed() const { return fClosed; }

protected:
    // The binding of an open, unclosed session; else 12016 reported and null.
    std::shared_ptr<NetBinding> live(NetStatus& status);
    NetStatus fail(NetStatus status) { return status == 0 ? 0 : reportError(status, 0, 0); }
    NetStatus openChecks();
    void dropProviderUse();

    bool fDeleteOnClose = true;

private:
    // live(), and further a session not of refusedMode that allows blocking
    // calls; else the failure reported and null.
    std::shared_ptr<NetBinding> liveBlocking(NetStatus& status, std::uint32_t refusedMode);

    NetProviderHandle fProviderHandle;
    NetSessionHandle fHandle;
    std::shared_ptr<NetBinding> fBinding; // guarded by NetSessionsLock
    std::atomic<bool> fClosing{false};
    std::atomic<bool> fClosed{false};
    std::atomic<bool> fProviderInUse{false};
};

// The session the socket providers make.
class NetSocketSession : public NetSession
{
public:
    using NetSession::NetSession;
};
