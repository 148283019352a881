/*
 * Runs a network session from opening to release and carries its events to the caller's callback.
 * open() fills a binding that ties endpoint, callback object and provider to the session's handle;
 * the transfer calls fetch it through live() or liveBlocking(), and releaseBinding() takes it
 * apart. Endpoint results pass through NetBinding::map() to become statuses. Events pass through
 * NetCallback, which consults the engine, then calls the function directly or posts the event. One
 * lock shared by the sessions guards the binding pointer, and fClosed marks a session that is
 * closed but may still hold its binding.
 */
#include "netlib/NetSession.h"

#include "netlib/NetAddress.h"
#include "netlib/NetEngine.h"
#include "netlib/NetProvider.h"

namespace
{
// Ten seconds: the longest open() waits for an earlier close to finish before it gives up.
constexpr DWORD kReopenWaitMs = 10000;

std::atomic<NetSessionHandle> gNextHandle{1};

// Draws from one atomic counter, so two threads cannot get the same value from it. The first
// handle is 1; when the counter wraps round, the loop steps over 0 and kNetNoSession, which must
// not name a session.
NetSessionHandle NewHandle()
{
    for (;;)
    {
        const NetSessionHandle handle = gNextHandle++;
        if (handle != 0 && handle != kNetNoSession)
            return handle;
    }
}

// The address as the provider's kind wants it: text and number.
NetIpAddress AsAddress(const NetString& address)
{
    return NetIpAddress(address.text(), address.number());
}
} // namespace

// Recursive, so a thread that already holds it may call binding() or getState() without blocking
// itself. The local static is built on first use, which avoids depending on the start-up order of
// other globals.
std::recursive_mutex& NetSessionsLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// Without a current engine there is no notifier, and post() then drops its events; direct calls do
// not need one.
NetCallback::NetCallback(NetSessionCallback function, std::uintptr_t userData, NetSessionHandle session)
    : fFunction(function), fUserData(userData), fSession(session)
{
    if (const auto engine = NetEngine::current())
        fNotifier = std::make_unique<NetNotifier>(engine->notifyWindow(), nullptr);
}

// Runs the checks in order: the session must still be live, the gate must be open, and the
// engine's dispatch must let the event through. A false from dispatchEvent() ends the delivery
// before the user's function sees it.
void NetCallback::deliver(std::uint16_t event, std::uint32_t p1, std::uint32_t p2)
{
    const auto engine = NetEngine::current();
    if (!engine || !engine->isLiveSession(fSession))
        return;
    // The gate set by enable() holds back just the events up to NETEVT_CONNECTED; later ones, such
    // as closing, pass even while connect() waits.
    if (event <= NETEVT_CONNECTED && !fEnabled)
        return;
    if (!engine->dispatchEvent(fSession, event, p1, p2))
        return;
    // Accepted and closed go through the notifier, so the user's function does not run for them
    // inside acceptWaiting() or close(). The others run on the calling thread before deliver()
    // returns.
    if (event == NETEVT_ACCEPTED || event == NETEVT_CLOSED)
        post(event, p1, p2);
    else
        call(event, p1, p2);
}

// Posts whatever the event is and ignores the enable() gate. Only a close is shown to the engine
// here, and the answer is not used, so the engine cannot hold that close back.
void NetCallback::deliverDeferred(std::uint16_t event, std::uint32_t p1, std::uint32_t p2)
{
    const auto engine = NetEngine::current();
    if (!engine || !engine->isLiveSession(fSession))
        return;
    if (event == NETEVT_CLOSED)
        engine->dispatchEvent(fSession, event, p1, p2);
    post(event, p1, p2);
}

void NetCallback::post(std::uint16_t event, std::uint32_t p1, std::uint32_t p2)
{
    // The exchange lets one closed event through per callback object, even if the endpoint and
    // close() both raise it. open() makes a new object, so a reopened session can report its next
    // close.
    if (event == NETEVT_CLOSED && fClosedSent.exchange(true))
        return;
    if (fNotifier)
        fNotifier->post(fSession, event, p1, p2, shared_from_this());
}

void NetCallback::call(std::uint16_t event, std::uint32_t p1, std::uint32_t p2)
{
    NetSessionCallback function;
    std::uintptr_t userData;
    {
        // Function and user data are copied as a pair, so a concurrent replace() cannot mix old
        // with new. The call is made after the lock is released, which lets the user's function
        // call replace() itself. A call already past this block still uses the old pair.
        std::lock_guard guard(fLock);
        function = fFunction;
        userData = fUserData;
    }
    if (function != nullptr)
        function(fSession, event, p1, p2, userData);
}

NetSessionCallback NetCallback::replace(NetSessionCallback function, std::uintptr_t userData)
{
    std::lock_guard guard(fLock);
    const NetSessionCallback previous = fFunction;
    fFunction = function;
    fUserData = userData;
    return previous;
}

NetBinding::NetBinding(NetSessionHandle session, std::shared_ptr<NetProvider> provider)
    : session(session), provider(std::move(provider))
{
}

NetBinding::~NetBinding() = default;

// Keeps the raw transport result in lastResult, success included, before turning it into a status.
// Without a provider the raw number is returned as the status.
NetStatus NetBinding::map(std::uint32_t result)
{
    lastResult = result;
    return provider ? provider->mapError(result) : static_cast<NetStatus>(result);
}

// This and the forwarders below use endpoint without a test, so callers must come through a
// successful open() or live().
NetStatus NetBinding::connect(const NetAddress& address)
{
    return map(endpoint->connect(address));
}

NetStatus NetBinding::bind(NetAddress& address)
{
    return map(endpoint->bind(address));
}

NetStatus NetBinding::listen(int backlog)
{
    return map(endpoint->listen(backlog));
}

NetStatus NetBinding::accept(NetEndpoint& listening)
{
    return map(endpoint->accept(listening));
}

NetStatus NetBinding::close(std::uint16_t graceful, std::uint32_t p2)
{
    return map(endpoint->close(graceful, p2));
}

NetStatus NetBinding::beginReceive(char* buffer, std::size_t length, std::size_t minimum)
{
    return map(endpoint->beginReceive(buffer, length, minimum));
}

NetStatus NetBinding::waitForData(std::size_t minimum, DWORD timeoutMs)
{
    return map(endpoint->waitForData(minimum, timeoutMs));
}

NetStatus NetBinding::readBlocking(char* buffer, std::size_t* length)
{
    return map(endpoint->readBlocking(buffer, length));
}

NetStatus NetBinding::queueSend(const char* data, std::size_t length, DWORD timeoutMs)
{
    return map(endpoint->queueSend(data, length, timeoutMs));
}

NetStatus NetBinding::blockingSend(const char* data, std::size_t* length, DWORD timeoutMs)
{
    return map(endpoint->blockingSend(data, length, timeoutMs));
}

// The handle holds its provider weakly; lock() gives the binding a strong reference, which keeps
// the provider alive as long as the binding. If the provider is already gone the binding has none,
// and open() fails for lack of an endpoint.
NetSession::NetSession(const NetProviderHandle& handle) : fProviderHandle(handle), fHandle(NewHandle())
{
    fBinding = std::make_shared<NetBinding>(fHandle, fProviderHandle.state->provider.lock());
}

NetSession::~NetSession()
{
    releaseBinding();
}

// Returns a copy taken under the lock, so the caller's binding object survives even if
// releaseBinding() empties fBinding meanwhile.
std::shared_ptr<NetBinding> NetSession::binding() const
{
    std::lock_guard guard(NetSessionsLock());
    return fBinding;
}

// Gate for the calls that need an open session. It refuses a released binding, a closed session
// and a binding that has no endpoint yet, all with NETERR_SESSION_CLOSED; status is written on
// both paths.
std::shared_ptr<NetBinding> NetSession::live(NetStatus& status)
{
    auto held = binding();
    if (!held || fClosed || !held->endpoint)
    {
        status = reportError(NETERR_SESSION_CLOSED, 0, 0);
        return nullptr;
    }
    status = 0;
    return held;
}

// Adds the mode and blocking tests to live(). The mode comes first: a receive-only session that
// calls request() gets NETERR_WRONG_SESSION_KIND even if blocking is also off.
std::shared_ptr<NetBinding> NetSession::liveBlocking(NetStatus& status, std::uint32_t refusedMode)
{
    auto held = live(status);
    if (!held)
        return nullptr;
    if (held->mode == refusedMode)
        status = fail(NETERR_WRONG_SESSION_KIND);
    else if (!held->blockingAllowed)
        status = fail(NETERR_NOT_BLOCKING);
    else
        return held;
    return nullptr;
}

NetStatus NetSession::open(std::uint32_t mode, NetSessionCallback callback, std::uintptr_t userData)
{
    // A close still being delivered: wait for it, but not forever.
    NetTimeout timeout(kReopenWaitMs);
    timeout.start();
    NetMessagePump pump;
    while (fClosing)
    {
        if (timeout.expired())
            return NETERR_SESSION_CLOSED;
        // Pumping keeps this thread's messages moving while it waits; a close whose delivery
        // depends on them could not finish under a plain sleep.
        pump.pumpOne();
    }
    const auto engine = NetEngine::current();
    if (!engine)
        return NETERR_NOT_INITIALISED;
    std::shared_ptr<NetBinding> held;
    {
        std::lock_guard guard(NetSessionsLock());
        // A released session gets a fresh binding under its old handle, and fClosed is cleared
        // with it. Reopening therefore relies on releaseBinding() having emptied fBinding first.
        if (!fBinding)
        {
            fBinding = std::make_shared<NetBinding>(fHandle, fProviderHandle.state->provider.lock());
            fClosed = false;
        }
        held = fBinding;
    }
    // Made before the endpoint, because createEndpoint() takes it as the target for events.
    auto callbackObject = std::make_shared<NetCallback>(callback, userData, fHandle);
    const auto provider = held->provider;
    std::shared_ptr<NetEndpoint> endpoint = provider ? provider->createEndpoint(callbackObject) : nullptr;
    if (!endpoint)
    {
        // The provider reports why a socket could not be made, so that status is preferred;
        // NETERR_NOT_CONNECTED stands in when nothing was reported.
        const NetStatus reported = engine->lastReportedError();
        return reported != 0 ? reported : NETERR_NOT_CONNECTED;
    }
    {
        std::lock_guard guard(NetSessionsLock());
        held->endpoint = std::move(endpoint);
        held->callback = std::move(callbackObject);
        // The engine's error callback is taken as it stands at opening; owner is weak because the
        // session already owns the binding, and a strong pointer back would keep both alive for
        // good.
        held->errorCallback = engine->errorCallback();
        held->mode = mode;
        held->owner = weak_from_this();
    }
    // Registered last, once endpoint, callback and mode are in place, so a lookup does not find a
    // half-filled binding.
    engine->registerBinding(held);
    return 0;
}

NetStatus NetSession::openChecks()
{
    const auto engine = NetEngine::current();
    if (!engine || !engine->checkReady(0, &fProviderHandle, 0))
        return NETERR_NOT_INITIALISED;
    if (!engine->checkReady(1, &fProviderHandle, 0))
        return NETERR_PROVIDER_NOT_OPEN;
    return 0;
}

// The exchange makes this give back at most one use per addUse(), however often it runs. A connect
// that fails before addUse() finds false here and leaves the count alone.
void NetSession::dropProviderUse()
{
    if (fProviderInUse.exchange(false))
        NetProvider::dropUse();
}

// Returns once the endpoint has taken the connect request, without the waitConnected() step of
// connect(). The provider use is counted only on success, and releaseBinding() gives it back.
NetStatus NetSession::connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                   std::uintptr_t userData)
{
    if (const NetStatus refused = openChecks(); refused != 0)
        return refused;
    if (const NetStatus status = open(mode, callback, userData); status != 0)
    {
        releaseBinding();
        return fail(status);
    }
    const NetStatus status = binding()->connect(AsAddress(address));
    if (status != 0)
    {
        releaseBinding();
        return fail(status);
    }
    NetProvider::addUse();
    fProviderInUse = true;
    return 0;
}

NetStatus NetSession::connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                              std::uintptr_t userData, DWORD timeoutMs)
{
    if (const NetStatus refused = openChecks(); refused != 0)
        return refused;
    if (const NetStatus status = open(mode, callback, userData); status != 0)
    {
        releaseBinding();
        return fail(status);
    }
    const auto held = binding();
    // Events 0 to 4 are not delivered while the call waits.
    held->callback->enable(false);
    NetStatus status = held->connect(AsAddress(address));
    // The wait's result also goes through map(), so lastResult describes the wait and not just the
    // start of the connect.
    if (status == 0)
        status = held->map(held->endpoint->waitConnected(timeoutMs));
    // Must come before the failure branch: releaseBinding() resets held->callback, which would
    // leave a null pointer here.
    held->callback->enable(true);
    if (status != 0)
    {
        releaseBinding();
        return fail(status);
    }
    NetProvider::addUse();
    fProviderInUse = true;
    return 0;
}

NetStatus NetSession::listen(NetString& localAddress, std::uint32_t mode, NetSessionCallback callback,
                             std::uintptr_t userData)
{
    if (const NetStatus refused = openChecks(); refused != 0)
        return refused;
    const auto provider = fProviderHandle.state->provider.lock();
    // Tested before open(), so a refusal leaves nothing to release. Protocol providers answer
    // false from canListen(), which refuses listening for FTP, SMTP and HTTP sessions.
    if (!provider || !provider->canListen())
        return reportError(NETERR_CANNOT_LISTEN, 0, 0);
    NetStatus status = open(mode, callback, userData);
    if (status == 0)
    {
        const auto held = binding();
        NetIpAddress local = AsAddress(localAddress);
        status = held->bind(local);
        if (status == 0)
        {
            // localAddress is also an output: it receives the text and number the endpoint holds
            // after the bind.
            if (const NetAddress* bound = held->endpoint->address())
                localAddress.set(bound->text(), bound->number());
            // 5 is the backlog, the queue of connections not yet accepted; it does not limit the
            // number of accepted sessions.
            status = held->listen(5);
        }
    }
    if (status != 0)
    {
        releaseBinding();
        return status;
    }
    NetProvider::addUse();
    fProviderInUse = true;
    return 0;
}

// Called on the listening session. The new session opens with the listener's mode, function and
// user data, so one user function serves both and tells them apart by handle.
NetStatus NetSession::acceptWaiting(NetEndpoint& listening)
{
    const auto engine = NetEngine::current();
    const auto held = binding();
    const auto provider = fProviderHandle.state->provider.lock();
    if (!engine || !held || !provider)
        return NETERR_SESSION_CLOSED;
    std::shared_ptr<NetSession> accepted = provider->createSession(fProviderHandle);
    if (!accepted)
        return NETERR_NOT_SUPPORTED;
    NetSessionCallback function = nullptr;
    std::uintptr_t userData = 0;
    if (held->callback)
    {
        function = held->callback->function();
        userData = held->callback->userData();
    }
    if (const NetStatus status = accepted->open(held->mode, function, userData); status != 0)
        return status;
    const NetStatus status = reportError(accepted->binding()->accept(listening), 0, 0);
    NetProvider::addUse();
    accepted->fProviderInUse = true;
    // The engine takes the session over before the event goes out, since the event carries just
    // its handle and the local pointer ends with this call.
    engine->adopt(accepted);
    deliver(NETEVT_ACCEPTED, accepted->handle(), 0);
    return status;
}

NetStatus NetSession::close(std::uint16_t graceful, std::uint32_t p2)
{
    const auto held = binding();
    // The order matters: a session that was never opened returns before the exchange and is not
    // marked closed. Of several callers, the first one past the exchange does the work and the
    // rest get 0.
    if (!held || !held->endpoint || fClosed.exchange(true))
        return 0;
    // Goes to the callback object directly, because NetSession::deliver() drops events once
    // fClosed is set.
    if (held->callback)
        held->callback->deliver(NETEVT_CLOSING, graceful, p2);
    NetStatus status = held->close(graceful, p2);
    // Having no socket left counts as closed, not as a failure.
    if (status == NETERR_NO_SOCKET)
        status = 0;
    if (held->callback)
        held->callback->deliver(NETEVT_CLOSED, 0, 0);
    if (const auto engine = NetEngine::current())
        engine->notify(fHandle, NETEVT_SESSION_CLOSED, 0, 0);
    return fail(status);
}

// Unlike close(), reports an error when there is no endpoint; a session that is already closed
// still gives 0.
NetStatus NetSession::shutdownNow()
{
    const auto held = binding();
    if (!held || !held->endpoint)
        return reportError(NETERR_SESSION_CLOSED, 0, 0);
    if (fClosed)
        return 0;
    return close(0, 1);
}

void NetSession::releaseBinding()
{
    std::shared_ptr<NetBinding> released;
    {
        std::lock_guard guard(NetSessionsLock());
        // Moved out under the lock but torn down after it, so the endpoint's destructor does not
        // run while other sessions wait for the lock.
        released = std::move(fBinding);
        fBinding.reset();
    }
    if (released)
    {
        // The endpoint and the callback object go with the binding, or with
        // the last delivery that still holds them.
        released->endpoint.reset();
        released->callback.reset();
    }
    dropProviderUse();
    // The handle stops being valid last: a caller that sees the session gone
    // may release its provider at once, and nothing here may still hold it.
    if (released)
        if (const auto engine = NetEngine::current())
            engine->unregisterBinding(released.get());
    // Cleared at the very end, since open() waits on this flag and must not start a new binding
    // while the old one is being dismantled.
    fClosing = false;
}

// Gives 1 only for an aborted endpoint; a session without a binding or endpoint gives 0, the same
// as a healthy one.
std::uint16_t NetSession::getState()
{
    std::lock_guard guard(NetSessionsLock());
    return fBinding && fBinding->endpoint && fBinding->endpoint->aborted() ? 1 : 0;
}

// A null length counts as 0 bytes. The length is only read here and not updated, whereas request()
// passes its pointer on to the endpoint.
NetStatus NetSession::send(const char* buffer, std::size_t* length, std::uint32_t, DWORD timeoutMs)
{
    NetStatus status;
    const auto held = live(status);
    if (!held)
        return status;
    if (held->mode == kNetModeReceive)
        return fail(NETERR_WRONG_SESSION_KIND);
    return fail(held->queueSend(buffer, length != nullptr ? *length : 0, timeoutMs));
}

NetStatus NetSession::sendWithData(const char* buffer, std::size_t* length, std::uintptr_t extra,
                                   std::uint32_t ignored, DWORD timeoutMs)
{
    NetStatus status;
    const auto held = live(status);
    if (!held)
        return status;
    // The extra value is stored in the endpoint before the send is queued, and a refusal stops the
    // send. send() then repeats the live check and adds the mode check.
    if (const std::uint32_t refused = held->endpoint->setSendExtra(extra); refused != 0)
        return fail(refused);
    return send(buffer, length, ignored, timeoutMs);
}

NetStatus NetSession::receive(char* buffer, std::size_t* length, std::size_t minimum)
{
    NetStatus status;
    const auto held = live(status);
    if (!held)
        return status;
    if (held->mode == kNetModeSend)
        return fail(NETERR_WRONG_SESSION_KIND);
    // The caller's buffer is passed on without a copy, so it must stay valid for as long as the
    // endpoint uses it.
    return fail(held->beginReceive(buffer, length != nullptr ? *length : 0, minimum));
}

NetStatus NetSession::receiveWithData(char* buffer, std::size_t* length, std::size_t minimum,
                                      std::uintptr_t extra)
{
    NetStatus status;
    const auto held = live(status);
    if (!held)
        return status;
    held->endpoint->setReceiveExtra(extra);
    return receive(buffer, length, minimum);
}

// Works only while blocking calls are allowed. It leaves fClosed and the binding alone, so the
// session still has to be closed or released.
NetStatus NetSession::abort()
{
    NetStatus status;
    const auto held = live(status);
    if (!held)
        return status;
    if (!held->blockingAllowed)
        return fail(NETERR_NOT_BLOCKING);
    held->endpoint->abort();
    return 0;
}

// The integers carry pointers: a1 is the data, a2 the address of a std::size_t length, a4 the
// timeout in milliseconds. On a 64-bit build a2 must point to eight bytes, not to a 32-bit count.
NetStatus NetSession::request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t, std::uint32_t a4)
{
    NetStatus status;
    const auto held = liveBlocking(status, kNetModeReceive);
    if (!held)
        return status;
    return fail(
        held->blockingSend(reinterpret_cast<const char*>(a1), reinterpret_cast<std::size_t*>(a2), a4));
}

NetStatus NetSession::requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t extra,
                                      std::uint32_t a3, std::uint32_t a4)
{
    NetStatus status;
    const auto held = live(status);
    if (!held)
        return status;
    if (const std::uint32_t refused = held->endpoint->setSendExtra(extra); refused != 0)
        return fail(refused);
    return request(a1, a2, a3, a4);
}

// Refused for send-only sessions, the mirror of request(), which refuses receive-only ones.
NetStatus NetSession::waitForData(std::size_t minimum, DWORD timeoutMs)
{
    NetStatus status;
    const auto held = liveBlocking(status, kNetModeSend);
    if (!held)
        return status;
    return fail(held->waitForData(minimum, timeoutMs));
}

NetStatus NetSession::readBlocking(char* buffer, std::size_t* length)
{
    NetStatus status;
    const auto held = liveBlocking(status, kNetModeSend);
    if (!held)
        return status;
    return fail(held->readBlocking(buffer, length));
}

NetStatus NetSession::readBlockingWithData(char* buffer, std::size_t* length, std::uintptr_t extra)
{
    NetStatus status;
    const auto held = live(status);
    if (!held)
        return status;
    // Set before the read starts; unlike setSendExtra(), no result is checked here.
    held->endpoint->setReceiveExtra(extra);
    return readBlocking(buffer, length);
}

// Copies the callback under the lock and calls it afterwards, so user code does not run with the
// sessions' lock taken here. After close() has set fClosed, events sent this way are dropped.
void NetSession::deliver(std::uint16_t event, std::uint32_t p1, std::uint32_t p2)
{
    std::shared_ptr<NetCallback> callback;
    {
        std::lock_guard guard(NetSessionsLock());
        if (!fClosed && fBinding)
            callback = fBinding->callback;
    }
    if (callback)
        callback->deliver(event, p1, p2);
}

NetStatus NetSession::setBlocking(bool allowed)
{
    // A protocol session has no endpoint of its own; its binding holds the flag.
    const auto held = binding();
    if (!held || fClosed)
        return reportError(NETERR_SESSION_CLOSED, 0, 0);
    // Read by liveBlocking() and abort() when they start, so a change does not stop a call already
    // running. The flag goes with the binding: a session reopened after release starts from the
    // default again.
    held->blockingAllowed = allowed;
    return 0;
}

// Null can mean a closed session, no callback object, or that the previous function was itself
// null.
NetSessionCallback NetSession::replaceCallback(NetSessionCallback callback, std::uintptr_t userData)
{
    NetStatus status;
    const auto held = live(status);
    if (!held || !held->callback)
        return nullptr;
    return held->callback->replace(callback, userData);
}

// 0 means either nothing to read or no live session; in the second case live() also reports the
// error.
std::uint32_t NetSession::bytesReadable()
{
    NetStatus status;
    const auto held = live(status);
    return held ? held->endpoint->bytesReadable() : 0;
}
