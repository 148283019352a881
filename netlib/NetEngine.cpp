/*
 * Runs the library's engine: a counted start and stop around one worker thread, plus the
 * registries of providers and sessions. The worker owns the notify and socket windows, waits on
 * its queue and the sockets together, and passes the engine's own records to dispatchEvent.
 * Callers reach it through notify, and drain waits until the worker has handled a marker record.
 * Providers are guarded by fProvidersLock, the session lists by NetSessionsLock, and the current
 * engine by gCurrentLock. A successful start must come before the other work, as stop and
 * reportError both test fRunning.
 */
#include "netlib/NetEngine.h"

#include <algorithm>

#include "netlib/NetMessagePump.h"
#include "netlib/NetProvider.h"
#include "netlib/NetSession.h"
#include "netlib/NetTimeout.h"
#include "platform/sockets/SocketEvents.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Threads.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace
{
// Types 0, 1, 3, 4, 9, 10 and 11.
constexpr bool kEnabled[kNetProviderTypes] = {true,  true,  false, true, true, false,
                                              false, false, false, true, true, true};

// One bound for three waits: for the worker to become ready, for a drain, and for the worker to
// end.
std::atomic<DWORD> gWorkerWaitMs{10000};
std::mutex gCurrentLock;
std::shared_ptr<NetEngine> gCurrent;

// The local shared pointer keeps the engine alive during the report, even if setCurrent replaces
// it meanwhile. With no current engine the answer is NETERR_NO_ENGINE, not the given code.
NetStatus ReportThroughEngine(NetStatus code, std::uint32_t p1, std::uint32_t p2)
{
    const auto engine = NetEngine::current();
    return engine ? engine->reportError(code, p1, p2) : NETERR_NO_ENGINE;
}
} // namespace

NetEngine::NetEngine()
{
    // The hook reports to whichever engine is current at that time, which need not be the one
    // constructed here.
    SetNetReportHook(&ReportThroughEngine);
}

NetEngine::~NetEngine() = default;

std::shared_ptr<NetEngine> NetEngine::current()
{
    std::lock_guard guard(gCurrentLock);
    return gCurrent;
}

void NetEngine::setCurrent(std::shared_ptr<NetEngine> engine)
{
    // Declared before the guard, so the old engine is let go after gCurrentLock is released; its
    // destructor may run then, and must not run under a lock that current() takes.
    std::shared_ptr<NetEngine> previous;
    std::lock_guard guard(gCurrentLock);
    previous = std::exchange(gCurrent, std::move(engine));
}

void NetEngine::setWorkerWaitMs(DWORD ms)
{
    gWorkerWaitMs = ms;
}

NetStatus NetEngine::start(NetErrorCallback errorCallback, HINSTANCE instance)
{
    // Starts are counted: after two starts the first stop brings the count from 2 to 1 and
    // returns, and the second one does the work. A failed start puts the count back to 0, so the
    // next call tries afresh.
    if (fInitCount++ > 0)
        return 0;
    if (errorCallback == nullptr)
    {
        fInitCount = 0;
        return NETERR_NO_ENGINE;
    }
    fErrorCallback = errorCallback;
    fLastError = 0;
    fLastReportedError = 0;
    fAbortAll = false;
    fAbortCurrent = false;
    fInstance = instance;
    // Set before the thread exists, because the worker's loop quits at the first queued message it
    // finds while this is false.
    fRunning = true;
    fReady = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    // The worker holds the engine: one that never ends keeps it alive.
    auto* holder = new std::shared_ptr<NetEngine>(shared_from_this());
    DWORD threadId = 0;
    fWorkerThread = CreateThread(nullptr, 0, &NetEngine::WorkerMain, holder, 0, &threadId);
    // The worker frees the holder itself; without a thread nobody else would.
    if (!fWorkerThread)
        delete holder;
    // A worker that fails to make its windows ends without setting the event, so the caller then
    // waits the full time, 10000 ms by default, before it gets NETERR_RESOURCE.
    const bool ready = fWorkerThread && WaitForSingleObject(fReady, gWorkerWaitMs) == WAIT_OBJECT_0;
    CloseHandle(fReady);
    fReady = HANDLE();
    if (!ready)
    {
        fRunning = false;
        fInitCount = 0;
        return NETERR_RESOURCE;
    }
    return 0;
}

DWORD NetEngine::WorkerMain(void* parameter)
{
    // Takes over the heap copy from start, so the worker's hold on the engine ends when runWorker
    // returns.
    std::unique_ptr<std::shared_ptr<NetEngine>> holder(static_cast<std::shared_ptr<NetEngine>*>(parameter));
    return (*holder)->runWorker();
}

DWORD NetEngine::runWorker()
{
    // The windows are made on this thread because a window's messages go to the queue of the
    // thread that created it.
    fNotifyWindow = NetNotifyWindow::Create(fInstance);
    if (!fNotifyWindow)
        return NETERR_RESOURCE;
    NetEngine* self = this;
    fNotifier = std::make_unique<NetNotifier>(
        fNotifyWindow, [self](NetSessionHandle session, std::uint16_t event, std::uint32_t p1,
                              std::uint32_t p2) { self->dispatchEvent(session, event, p1, p2); });
    char name[64];
    // The tick count sets class names apart: 255000 gives asyncSocketClass0x3E418. The name is
    // kept in fSocketClass because the class is unregistered by it at the end.
    std::snprintf(name, sizeof name, "%s0x%X", "asyncSocketClass", static_cast<unsigned>(GetTickCount()));
    fSocketClass = name;
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.hInstance = fInstance;
    windowClass.lpszClassName = fSocketClass.c_str();
    RegisterClass(&windowClass);
    fSocketWindow = CreateWindowEx(0, name, "", 0, 0, 0, 0, 0, HWND_MESSAGE, HMENU(), fInstance, nullptr);
    if (!fSocketWindow)
    {
        fNotifier.reset();
        fNotifyWindow.reset();
        return NETERR_RESOURCE;
    }
    // Stored before the event is set, since stop posts the quit message to this id once start has
    // returned.
    fWorkerThreadId = GetCurrentThreadId();
    SetEvent(fReady);

    // One wait over the queue and the selected sockets. Transfers run as
    // fast as their sockets allow: after each message the callers blocked on
    // the library are woken to test what it changed.
    const int queueFd = GetQueueWakeDescriptor();
    bool quit = false;
    while (!quit)
    {
        const std::vector<RSocketMessage> notifications = WaitSocketEvents(queueFd, -1);
        for (const RSocketMessage& notification : notifications)
        {
            // Socket notifications are dispatched straight to their window and do not pass through
            // the message queue.
            MSG message;
            message.hwnd = notification.window;
            message.message = notification.message;
            message.wParam = notification.wParam;
            message.lParam = notification.lParam;
            DispatchMessage(&message);
        }
        bool dispatched = !notifications.empty();
        MSG message;
        // The queue is emptied before the next wait. The quit message is not dispatched, and once
        // fRunning is false whatever message comes first ends the loop.
        while (!quit && PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
        {
            if (message.message == WM_QUIT || message.message == NETMSG_QUIT || !fRunning)
            {
                quit = true;
                break;
            }
            TranslateMessage(&message);
            DispatchMessage(&message);
            dispatched = true;
        }
        if (dispatched)
            NetWakeWaiters();
    }
    // The notifier was built on the notify window, so it goes first. The socket window is
    // destroyed before its class, as a class with a live window cannot be unregistered.
    fNotifier.reset();
    DestroyWindow(fSocketWindow);
    UnregisterClass(fSocketClass.c_str(), fInstance);
    fNotifyWindow->close();
    fNotifyWindow.reset();
    return 0;
}

NetStatus NetEngine::stop()
{
    if (!fRunning)
        return NETERR_NOT_INITIALISED;
    if (--fInitCount > 0)
        return 0;
    // The abort flags go up before the drain, so that waits which test them can end.
    fAbortCurrent = true;
    fAbortAll = true;
    drain();
    NetStatus status = 0;
    if (fLiveSessions != 0)
    {
        status = reportError(NETERR_SESSIONS_OPEN, static_cast<std::uint32_t>(fLiveSessions.load()), 0);
        // Taken first: the worker unregisters sessions as their close records arrive.
        std::vector<std::shared_ptr<NetSession>> open;
        {
            std::lock_guard guard(NetSessionsLock());
            // findSession takes the same lock again, so NetSessionsLock has to allow re-entry by
            // its holder. The shared pointers keep the sessions alive once the lock is let go.
            for (const auto& binding : fSessions)
                if (auto session = findSession(binding->session))
                    open.push_back(std::move(session));
        }
        for (const auto& session : open)
            session->close(1, 1);
        // A second drain lets the close records of these sessions reach dispatchEvent while the
        // worker still runs.
        drain();
    }
    std::array<std::shared_ptr<NetProvider>, kNetProviderTypes> providers;
    {
        std::lock_guard guard(fProvidersLock);
        // Swapped out under the lock and released after it, so no provider is destroyed while
        // fProvidersLock is held.
        providers.swap(fProviders);
        fOpenHandles = {};
    }
    providers = {};
    // Lowered before the quit message is posted; from here on reportError hands codes back without
    // recording them.
    fRunning = false;
    PostThreadMessage(fWorkerThreadId, NETMSG_QUIT, 0, 0);
    if (WaitForSingleObject(fWorkerThread, gWorkerWaitMs) != WAIT_OBJECT_0)
    {
        // Never killed: a worker stuck in a callback keeps running, and keeps the engine.
        status = NETERR_RESOURCE;
        // Recorded and passed to the callback by hand, because reportError does neither once
        // fRunning is false. This status replaces an earlier NETERR_SESSIONS_OPEN.
        fLastError = status;
        fLastReportedError = status;
        if (const NetErrorCallback callback = fErrorCallback.load())
            callback(status, 0, 0);
    }
    CloseHandle(fWorkerThread);
    fWorkerThread = HANDLE();
    {
        std::lock_guard guard(NetSessionsLock());
        fOwned.clear();
        fSessions.clear();
        fLiveSessions = 0;
    }
    return status;
}

// Returns the code it was given, so callers can report and return in one step. fLastError is also
// written by closeSession and by an accepted connection, while fLastReportedError keeps to
// reported failures.
NetStatus NetEngine::reportError(NetStatus code, std::uint32_t p1, std::uint32_t p2)
{
    if (code == 0)
        return 0;
    if (!fRunning)
        return code;
    // With this code, p2 decides: a value other than 0xFFFFFFFF is handed back without being
    // recorded or passed to the callback.
    if (code == NETERR_WINSOCK && p2 != 0xFFFFFFFFu)
        return code;
    fLastError = code;
    fLastReportedError = code;
    if (const NetErrorCallback callback = fErrorCallback.load())
        callback(code, p1, p2);
    return code;
}

void NetEngine::drain()
{
    // Lowered before the record is sent; the other way round, a quick worker's answer would be
    // wiped out and the wait would run to its time-out.
    fDrained = false;
    notify(0, NETEVT_DRAIN, 0, 0);
    // Bounded: a worker stuck in a callback must not hold the caller forever.
    NetTimeout timeout(gWorkerWaitMs);
    timeout.start();
    NetMessagePump pump;
    while (!fDrained && !timeout.expired())
        pump.pumpOne();
}

// Does the engine's share of an event on the worker thread. A handle whose session has gone is
// passed over without error. The result is true for a close and for events the engine does not
// handle itself; the lambdas that call this here drop it.
bool NetEngine::dispatchEvent(NetSessionHandle session, std::uint16_t event, std::uint32_t, std::uint32_t)
{
    switch (event)
    {
    case NETEVT_CLOSED:
        // A close by the peer marks the session and no more; its binding is released when
        // NETEVT_SESSION_CLOSED arrives.
        if (auto found = findSession(session))
            found->setClosing();
        return true;
    case NETEVT_INCOMING:
        if (auto found = findSession(session))
            if (auto binding = found->binding(); binding && binding->endpoint)
                fLastError = found->acceptWaiting(*binding->endpoint);
        return false;
    case NETEVT_SESSION_CLOSED:
        if (auto found = findSession(session))
        {
            found->releaseBinding();
            if (found->deleteOnClose())
            {
                std::lock_guard guard(NetSessionsLock());
                // The local pointer still holds the session, so erasing the entry does not destroy
                // it under the lock.
                fOwned.erase(session);
            }
        }
        return false;
    case NETEVT_SET_CALLBACK:
        return false;
    case NETEVT_DRAIN:
        fDrained = true;
        return false;
    default:
        return true;
    }
}

void NetEngine::notify(NetSessionHandle session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2)
{
    if (fNotifyWindow)
    {
        // The engine's own records go to dispatchEvent on the worker.
        NetNotifyRecord record;
        // The record holds a plain pointer; the worker's own shared pointer keeps the engine alive
        // while the worker handles records.
        NetEngine* self = this;
        record.function = [self](NetSessionHandle s, std::uint16_t e, std::uint32_t a, std::uint32_t b)
        { self->dispatchEvent(s, e, a, b); };
        record.event = event;
        record.session = session;
        record.p1 = p1;
        record.p2 = p2;
        fNotifyWindow->post(std::move(record));
    }
}

// Looks for a registered binding and does not ask whether its owner still exists; findSession
// does.
bool NetEngine::isLiveSession(NetSessionHandle session)
{
    if (session == 0 || session == kNetNoSession)
        return false;
    std::lock_guard guard(NetSessionsLock());
    for (const auto& binding : fSessions)
        if (binding->session == session)
            return true;
    return false;
}

bool NetEngine::isSessionConnected(NetSessionHandle session)
{
    const auto found = findSession(session);
    // A closing session counts as not connected, even while its endpoint still says it is.
    if (!found || found->closing())
        return false;
    const auto binding = found->binding();
    return binding && binding->endpoint && binding->endpoint->connected();
}

std::shared_ptr<NetSession> NetEngine::findSession(NetSessionHandle session)
{
    if (session == 0 || session == kNetNoSession)
        return nullptr;
    std::lock_guard guard(NetSessionsLock());
    for (const auto& binding : fSessions)
        if (binding->session == session)
            if (auto owner = binding->owner.lock())
                return owner;
    return nullptr;
}

void NetEngine::adopt(const std::shared_ptr<NetSession>& session)
{
    std::lock_guard guard(NetSessionsLock());
    // This entry keeps the session alive until its close record arrives, if it is marked
    // deleteOnClose, or until stop clears the map.
    fOwned[session->handle()] = session;
}

// Must cover the types enabled in kEnabled: one enabled there but missing here would make
// openProvider report NETERR_RESOURCE.
std::shared_ptr<NetProvider> NetEngine::createProvider(std::int32_t type)
{
    switch (type)
    {
    case 0:
        return std::make_shared<NetTcpProvider>(type);
    case 1:
        return std::make_shared<NetUdpProvider>(type);
    case 3:
        return std::make_shared<NetIpxProvider>(type);
    case 4:
        return std::make_shared<NetSpxProvider>(type);
    case 9:
    case 10:
    case 11:
        return std::make_shared<NetProtocolProvider>(type);
    default:
        return nullptr;
    }
}

NetStatus NetEngine::openProvider(NetProviderHandle* handle)
{
    if (handle == nullptr)
        return reportError(NETERR_BAD_ARGUMENT, 0, 0);
    // The range test has to come before kEnabled and the arrays are indexed by the type.
    if (handle->type < 0 || handle->type >= kNetProviderTypes)
        return reportError(NETERR_BAD_TYPE, 0, 0);
    if (!kEnabled[handle->type])
        return reportError(NETERR_TYPE_DISABLED, 0, 0);
    // A handle that is already open is not counted again, so one release matches it.
    if (handle->state->isOpen)
        return 0;
    const auto index = static_cast<std::size_t>(handle->type);
    std::shared_ptr<NetProvider> provider;
    {
        std::lock_guard guard(fProvidersLock);
        provider = fProviders[index];
        if (provider)
            ++fOpenHandles[index];
    }
    if (!provider)
    {
        // Made outside the lock: making one registers it with the sockets layer's window.
        provider = createProvider(handle->type);
        if (!provider || !provider->ready())
            return reportError(NETERR_RESOURCE, 0, 0);
        std::lock_guard guard(fProvidersLock);
        // Looked up again because another thread may have stored a provider while the lock was
        // free; the first one stored is shared and this one is dropped.
        if (fProviders[index])
            provider = fProviders[index];
        else
            fProviders[index] = provider;
        ++fOpenHandles[index];
    }
    handle->state->isOpen = true;
    // The handle keeps a weak reference; fProviders is what owns the provider.
    handle->state->provider = provider;
    return 0;
}

NetStatus NetEngine::releaseProvider(NetProviderHandle* handle)
{
    if (handle == nullptr)
        return reportError(NETERR_BAD_ARGUMENT, 0, 0);
    const std::int32_t type = handle->type;
    // Declared outside the locked block, so a provider dropped here is destroyed after the lock is
    // let go.
    std::shared_ptr<NetProvider> released;
    if (type >= 0 && type < kNetProviderTypes && handle->state->isOpen)
    {
        std::lock_guard guard(fProvidersLock);
        const auto index = static_cast<std::size_t>(type);
        fOpenHandles[index] = std::max(fOpenHandles[index] - 1, 0);
        // Types 9 and 11 stay loaded without open handles until stop. The others go when their
        // handle count is 0 and NetProvider::useCount is 0 as well.
        if (type != 9 && type != 11 && fOpenHandles[index] == 0 && NetProvider::useCount() == 0)
            released.swap(fProviders[index]);
    }
    handle->state->isOpen = false;
    handle->state->provider.reset();
    // A released handle cannot be reopened: openProvider answers type -1 with NETERR_BAD_TYPE.
    handle->type = -1;
    return 0;
}

void NetEngine::registerBinding(const std::shared_ptr<NetBinding>& binding)
{
    std::lock_guard guard(NetSessionsLock());
    fSessions.push_back(binding);
    // Mirrors the list's size, so stop can test for open sessions without the lock.
    fLiveSessions = static_cast<int>(fSessions.size());
}

void NetEngine::unregisterBinding(const NetBinding* binding)
{
    std::lock_guard guard(NetSessionsLock());
    std::erase_if(fSessions, [binding](const auto& held) { return held.get() == binding; });
    fLiveSessions = static_cast<int>(fSessions.size());
}

NetStatus NetEngine::closeSession(NetSessionHandle session, std::uint16_t graceful, std::uint32_t p2)
{
    // Closed, not closing: a peer's close sets closing, and the caller's
    // close must still release the session and its socket.
    const auto found = findSession(session);
    // An unknown handle and a second close both give 0, so closing twice is no error.
    if (!found || found->closed())
        return 0;
    found->setClosing();
    const NetStatus status = found->close(graceful, p2);
    fLastError = status;
    return status;
}

NetStatus NetEngine::connectNetwork(std::int32_t type, const NetConnectionConfig& config)
{
    NetProviderHandle handle(type);
    if (const NetStatus status = openProvider(&handle); status != 0)
        return status;
    // Cleared first, so an earlier abortAll does not carry over into this attempt.
    fAbortAll = false;
    const auto provider = handle.state->provider.lock();
    // The provider answers non-zero for success, while this method returns 0 for it. A provider
    // that has gone counts as not connected.
    const WORD made = provider ? provider->ensureConnectivity(config) : 0;
    releaseProvider(&handle);
    return made != 0 ? 0 : NETERR_NOT_CONNECTED;
}

WORD NetEngine::resolveWithAnyProvider(NetAddress& address)
{
    // The first open provider in this order decides; if it fails to resolve the address, the
    // others are not asked.
    for (const int type : {0, 1, 10, 11, 9})
        if (const auto provider = openedProvider(type))
            return provider->resolveAddress(address, 30);
    // Not stored in fProviders, so this provider lives for this one look-up.
    const auto temporary = createProvider(0);
    return temporary && temporary->ready() ? temporary->resolveAddress(address, 30) : 0;
}

// Raises the flags and returns without waiting. They stay up until clearAbort or a new start
// lowers both, or connectNetwork lowers fAbortAll.
NetStatus NetEngine::abortAll()
{
    fAbortCurrent = true;
    fAbortAll = true;
    return 0;
}

void NetEngine::clearAbort()
{
    fAbortCurrent = false;
    fAbortAll = false;
}

std::shared_ptr<NetProvider> NetEngine::openedProvider(int type)
{
    std::lock_guard guard(fProvidersLock);
    // Null when no provider is loaded. The type is not range-checked here, so callers must pass 0
    // to kNetProviderTypes - 1.
    return fProviders[static_cast<std::size_t>(type)];
}

void NetEngine::pollProviders()
{
    std::array<std::shared_ptr<NetProvider>, kNetProviderTypes> providers;
    {
        std::lock_guard guard(fProvidersLock);
        // The copy keeps the providers alive and lets them pump without the lock, so a handler
        // they run may open or release providers.
        providers = fProviders;
    }
    for (const auto& provider : providers)
        if (provider)
            provider->pumpMessages();
    // A thread can fetch messages for its own windows alone, so this step is for the worker. It
    // handles at most one message per call.
    if (fNotifyWindow && GetCurrentThreadId() == fWorkerThreadId)
    {
        MSG message;
        if (PeekMessage(&message, fNotifyWindow->window(), 0, 0, PM_REMOVE))
            DispatchMessage(&message);
    }
}

// Mode 0 asks for a running engine and mode 1 for an open provider handle; another mode passes
// untested.
bool NetEngine::checkReady(int mode, const NetProviderHandle* handle, std::uint32_t p2)
{
    NetStatus failure = 0;
    if (mode == 0 && !fRunning)
        failure = NETERR_NOT_INITIALISED;
    else if (mode == 1 && (handle == nullptr || !handle->state->isOpen))
        failure = NETERR_PROVIDER_NOT_OPEN;
    if (failure == 0)
        return true;
    // The flat functions' handle travels only as a detail value here.
    reportError(failure, 0, p2);
    return false;
}
