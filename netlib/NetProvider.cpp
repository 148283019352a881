/*
 * Keeps one sockets layer for the whole process and shares it among all providers. The first
 * provider made loads the sockets module, starts it and puts SocketWindowProc on the engine's
 * window; destroying the last one undoes this. Socket events and look-up answers arrive there as
 * window messages, and the procedure finds the endpoint or request they belong to in the lists of
 * RSocketsLayer. The layer's lock guards those lists but is released before an endpoint's event
 * handlers run. Host names are resolved either by a blocking call or through RLayerLookup, whose
 * caller pumps messages until the answer is in.
 */
#include "netlib/NetProvider.h"

#include "netlib/NetConnectivity.h"
#include "netlib/NetEngine.h"
#include "netlib/NetErrorMap.h"
#include "netlib/NetMessagePump.h"
#include "netlib/NetProtocolFactory.h"
#include "netlib/NetSession.h"
#include "netlib/NetSockets.h"
#include "netlib/NetTimeout.h"
#include "platform/sockets/SocketsModules.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace
{
// The buffer is written by the sockets library while the look-up runs, so it must outlive the
// asker. It is shared between the RLayerLookup and the layer's map, and freed when both have let
// go.
struct RLookupRequest
{
    char buffer[MAXGETHOSTSTRUCT] = {};
    std::atomic<bool> done{false};
    std::atomic<int> error{0};
};

// The process's use of the sockets table, under its own lock.
struct RSocketsLayer
{
    std::recursive_mutex lock;
    std::size_t alive = 0;
    bool ready = false;
    bool started = false;
    const RSocketsTable* table = nullptr;
    HWND window;
    std::vector<NetProvider*> providers; // alive, oldest first
    NetProvider* registered = nullptr;   // set by NETMSG_REGISTER on the worker
    // Weak, so being listed for notifications doesn't keep an endpoint alive.
    std::vector<std::weak_ptr<NetStreamSocket>> endpoints;
    std::atomic<std::uint32_t> uses{0};
    std::map<std::uint32_t, std::shared_ptr<RLookupRequest>> lookups;
};

RSocketsLayer& Layer()
{
    static auto* layer = new RSocketsLayer; // the library may be stopped from a static destructor
    return *layer;
}

std::shared_ptr<NetStreamSocket> FindEndpoint(SOCKET socket)
{
    auto& layer = Layer();
    std::lock_guard guard(layer.lock);
    // Owning pointers are handed out, because the endpoint may be released on another thread as
    // soon as the lock is free.
    for (const auto& weak : layer.endpoints)
        if (auto endpoint = weak.lock(); endpoint && endpoint->socketHandle() == socket)
            return endpoint;
    return nullptr;
}

bool ProviderRegistered()
{
    std::lock_guard guard(Layer().lock);
    return Layer().registered != nullptr;
}

// Takes three messages of its own and leaves the rest to DefWindowProc. Socket events and look-up
// answers are dropped while no provider is registered.
LRESULT SocketWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == NETMSG_REGISTER)
    {
        std::lock_guard guard(Layer().lock);
        Layer().registered = reinterpret_cast<NetProvider*>(lParam);
        return 0;
    }
    if (message == NETMSG_HOST_LOOKUP)
    {
        auto& layer = Layer();
        std::lock_guard guard(layer.lock);
        if (layer.registered == nullptr)
            return 0;
        const auto found = layer.lookups.find(static_cast<std::uint32_t>(wParam));
        if (found != layer.lookups.end())
        {
            const int error = WSAGETASYNCERROR(lParam);
            // The error is stored before done, because state() reads both without the lock. Done
            // becomes true only for an error of 0, so a failed look-up shows as not done with an
            // error set.
            found->second->error = error;
            found->second->done = error == 0;
            // Gives up the layer's share. If the asker has already cancelled, this frees the
            // buffer, which is no longer written to once the answer has come.
            layer.lookups.erase(found);
        }
        return 0;
    }
    if (message != NETMSG_SOCKET_EVENT)
        return DefWindowProc(window, message, wParam, lParam);
    if (!ProviderRegistered())
        return 0;
    // Held for the whole notification, so a caller releasing the session
    // meanwhile cannot free the endpoint under it.
    const std::shared_ptr<NetStreamSocket> endpoint = FindEndpoint(static_cast<SOCKET>(wParam));
    if (!endpoint)
        return 0;
    const int error = WSAGETSELECTERROR(lParam);
    // The error is reported first and the event still handled after it. A failed connect therefore
    // gives onSocketError without onConnect, while a close passes its error on to onClose as well.
    if (error != 0)
        endpoint->onSocketError(error);
    switch (WSAGETSELECTEVENT(lParam))
    {
    case FD_WRITE:
        endpoint->onWrite();
        break;
    case FD_READ:
        endpoint->onRead();
        break;
    case FD_CONNECT:
        if (error == 0)
            endpoint->onConnect();
        break;
    case FD_ACCEPT:
        if (endpoint->callback())
            endpoint->callback()->deliver(NETEVT_INCOMING, 0, 0);
        break;
    case FD_CLOSE:
        // True asks for the close to be put off. It goes to the back of the queue with error 0, so
        // a failure already reported above isn't reported a second time.
        if (endpoint->onClose(error))
            PostMessage(window, message, wParam, WSAMAKESELECTREPLY(FD_CLOSE, 0)); // after the data
        break;
    default:
        break;
    }
    return 0;
}

// Look-ups through the socket window, for the connectivity check.
class RLayerLookup : public NetHostLookup
{
public:
    explicit RLayerLookup(NetProvider& provider) : fProvider(provider) {}
    ~RLayerLookup() override { cancel(); }

    bool ready() override
    {
        std::lock_guard guard(Layer().lock);
        return Layer().ready;
    }
    bool start(const std::string& host) override
    {
        // One object holds one request at a time, so an earlier one is given up before the next is
        // asked.
        cancel();
        auto& layer = Layer();
        // Held from before the request until it is in the map. The answer is handled under the
        // same lock, so it can't be looked up, missed and dropped before the entry exists.
        std::lock_guard guard(layer.lock);
        fRequest = std::make_shared<RLookupRequest>();
        fHandle = fProvider.table().WSAAsyncGetHostByName(layer.window, NETMSG_HOST_LOOKUP, host.c_str(),
                                                          fRequest->buffer, MAXGETHOSTSTRUCT);
        if (fHandle.id == 0)
        {
            fRequest.reset();
            return false;
        }
        layer.lookups[fHandle.id] = fRequest;
        return true;
    }
    ELookupState state() override
    {
        // Reads the atomics without the lock. No request at all, be it refused or cancelled,
        // counts as failed, so a waiting loop doesn't wait for an answer that can't come.
        if (!fRequest)
            return ELookupState::kFailed;
        if (fRequest->done)
            return ELookupState::kDone;
        return fRequest->error != 0 ? ELookupState::kFailed : ELookupState::kPending;
    }
    void cancel() override
    {
        if (!fRequest)
            return;
        // WSACancelAsyncRequest answers 0 when it succeeded, and only then is the map's share
        // dropped here. Otherwise the window procedure drops it when the answer arrives, and until
        // then the buffer stays valid.
        auto& layer = Layer();
        std::lock_guard guard(layer.lock);
        // A request that can no longer be cancelled keeps its storage until its answer comes.
        if (!fRequest->done && fRequest->error == 0 && fProvider.table().WSACancelAsyncRequest(fHandle) == 0)
            layer.lookups.erase(fHandle.id);
        fRequest.reset();
    }
    const char* firstAddress()
    {
        if (!fRequest || !fRequest->done)
            return nullptr;
        const auto* entry = reinterpret_cast<const HOSTENT*>(fRequest->buffer);
        if (entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr)
            return nullptr;
        IN_ADDR address;
        // Four bytes are copied, one IPv4 address, and only the first of the list is used. The
        // text inet_ntoa returns lies in storage of the library that a later call reuses, so
        // callers copy it at once.
        std::memcpy(&address.s_addr, entry->h_addr_list[0], 4);
        return fProvider.table().inet_ntoa(address);
    }

private:
    NetProvider& fProvider;
    std::shared_ptr<RLookupRequest> fRequest;
    HANDLE fHandle;
};

class REngineWait : public NetWaitContext
{
public:
    DWORD now() override { return GetTickCount(); }
    void pump(DWORD maxMs) override { fPump.pumpOne(maxMs); }
    bool aborted() override
    {
        const auto engine = NetEngine::current();
        // Without a running engine nothing can be aborted, and the wait goes on.
        return engine && engine->abortAllSet();
    }

private:
    NetMessagePump fPump;
};
} // namespace

// Loads the sockets module and answers 1 only when all needed functions are there. The loaded
// pointer is written on success alone, so a caller's null stays null after a failure.
WORD initWinsockLayer(const NetConnectionConfig& config, const RSocketsTable** loaded)
{
    const std::string thunk(config.winsockThunkLayer, strnlen(config.winsockThunkLayer, 256));
    const std::string name(config.winsockName, strnlen(config.winsockName, 256));
    // The thunk module wins over the plain name. With both set, the thunk is loaded and the name
    // is passed to its initWinsock below; with only the name set, that module is loaded directly;
    // with neither, WSOCK32.DLL.
    const std::string module = !thunk.empty() ? thunk : !name.empty() ? name : "WSOCK32.DLL";
    const RSocketsTable* table = LoadSocketsModule(module);
    if (table == nullptr)
        return 0;
    // The table's entries, in the order they are looked up.
    const void* const entries[] = {
        reinterpret_cast<const void*>(table->accept),
        reinterpret_cast<const void*>(table->ioctlsocket),
        reinterpret_cast<const void*>(table->inet_addr),
        reinterpret_cast<const void*>(table->setsockopt),
        reinterpret_cast<const void*>(table->listen),
        reinterpret_cast<const void*>(table->WSAStartup),
        reinterpret_cast<const void*>(table->WSAAsyncGetHostByName),
        reinterpret_cast<const void*>(table->WSACancelAsyncRequest),
        reinterpret_cast<const void*>(table->WSACleanup),
        reinterpret_cast<const void*>(table->WSAAsyncSelect),
        reinterpret_cast<const void*>(table->bind),
        reinterpret_cast<const void*>(table->closesocket),
        reinterpret_cast<const void*>(table->connect),
        reinterpret_cast<const void*>(table->htonl),
        reinterpret_cast<const void*>(table->htons),
        reinterpret_cast<const void*>(table->ntohl),
        reinterpret_cast<const void*>(table->ntohs),
        reinterpret_cast<const void*>(table->socket),
        reinterpret_cast<const void*>(table->WSAGetLastError),
        reinterpret_cast<const void*>(table->shutdown),
        reinterpret_cast<const void*>(table->send),
        reinterpret_cast<const void*>(table->sendto),
        reinterpret_cast<const void*>(table->recv),
        reinterpret_cast<const void*>(table->recvfrom),
        reinterpret_cast<const void*>(table->gethostbyname),
        reinterpret_cast<const void*>(table->inet_ntoa),
        reinterpret_cast<const void*>(table->getsockname),
        reinterpret_cast<const void*>(table->gethostname),
    };
    // Must follow the order of the entries above, index by index. The assertion below compares
    // only the lengths, so two names exchanged would go unnoticed and the message would blame the
    // wrong function.
    static const char* const kNames[] = {"accept",
                                         "ioctlsocket",
                                         "inet_addr",
                                         "setsockopt",
                                         "listen",
                                         "WSAStartup",
                                         "WSAAsyncGetHostByName",
                                         "WSACancelAsyncRequest",
                                         "WSACleanup",
                                         "WSAAsyncSelect",
                                         "bind",
                                         "closesocket",
                                         "connect",
                                         "htonl",
                                         "htons",
                                         "ntohl",
                                         "ntohs",
                                         "socket",
                                         "WSAGetLastError",
                                         "shutdown",
                                         "send",
                                         "sendto",
                                         "recv",
                                         "recvfrom",
                                         "gethostbyname",
                                         "inet_ntoa",
                                         "getsockname",
                                         "gethostname"};
    static_assert(std::size(kNames) == std::size(entries));
    // One missing function refuses the whole module here, so later calls through the table need no
    // null tests of their own.
    for (std::size_t index = 0; index < std::size(entries); ++index)
        if (entries[index] == nullptr)
        {
            std::fprintf(stderr, "netlib: GetProcAddress of [%s] failed\n", kNames[index]);
            return 0;
        }
    if (!thunk.empty())
    {
        // Only a thunk module has to offer this function, which is why it isn't among the entries
        // checked above.
        if (table->initWinsock == nullptr)
            return 0;
        const int made = table->initWinsock(name.c_str());
        NetObject::tracef("initWinsockLayer: pinitWinsock(%s) => %d\n", name.c_str(), made);
        NetObject::tracef("--- back from initWSThunkingLayer\n");
        if (made == 0)
            return 0;
    }
    *loaded = table;
    return 1;
}

void RegisterSocketEndpoint(const std::shared_ptr<NetStreamSocket>& endpoint)
{
    auto& layer = Layer();
    std::lock_guard guard(layer.lock);
    // Entries whose endpoint is gone are cleared at each registration, so the list doesn't grow
    // with endpoints that were freed without being unregistered.
    std::erase_if(layer.endpoints, [](const auto& weak) { return weak.expired(); });
    layer.endpoints.push_back(endpoint);
}

void UnregisterSocketEndpoint(const NetStreamSocket* endpoint)
{
    auto& layer = Layer();
    std::lock_guard guard(layer.lock);
    std::erase_if(layer.endpoints,
                  [endpoint](const auto& weak)
                  {
                      const auto held = weak.lock();
                      // An endpoint already in its destructor can't be locked any more, so it is
                      // matched as expired and not by its address.
                      return !held || held.get() == endpoint;
                  });
}

HWND SocketsLayerWindow()
{
    std::lock_guard guard(Layer().lock);
    return Layer().window;
}

// Starts the shared layer if this is the first provider, or moves it to a new window if the engine
// was restarted. A failed start is not an error here: the object is still made, with fReady false.
NetProvider::NetProvider(std::int32_t type) : fType(type)
{
    auto& layer = Layer();
    HWND registerWith;
    {
        std::lock_guard guard(layer.lock);
        // Only a provider made while no other is alive tries to start the layer. After a failed
        // start, later ones stay unready too until the last has gone.
        if (layer.alive == 0 && !layer.ready)
        {
            const auto engine = NetEngine::current();
            const HWND window = engine ? engine->socketWindow() : HWND();
            const RSocketsTable* table = nullptr;
            WSADATA data;
            // Tested from left to right: without an engine window no module is loaded, and without
            // a complete module WSAStartup isn't called. The value 0x0101 asks for Winsock version
            // 1.1.
            if (window && initWinsockLayer(ProcessConnectionConfig(), &table) != 0 &&
                table->WSAStartup(0x0101, &data) == 0)
            {
                layer.table = table;
                layer.started = true;
                layer.window = window;
                // The procedure is in place before NETMSG_REGISTER is sent; the one before it
                // would not set the registration.
                SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SocketWindowProc));
                layer.ready = true;
                registerWith = window;
            }
        }
        else if (layer.ready)
        {
            // A provider kept past its engine's stop: sockets now go to the new worker's window.
            const auto engine = NetEngine::current();
            const HWND window = engine ? engine->socketWindow() : HWND();
            if (window && window != layer.window)
            {
                layer.window = window;
                SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SocketWindowProc));
                registerWith = window;
            }
        }
        // Counted even when the layer didn't start, because the destructor takes one off in either
        // case.
        ++layer.alive;
        layer.providers.push_back(this);
        // Copies taken under the lock; this provider's own values don't follow later changes of
        // the layer.
        fReady = layer.ready;
        fTable = layer.table;
    }
    // Sent, not posted, and outside the lock the window's procedure takes:
    // no notification of this provider's sockets can come before it.
    if (registerWith)
        SendMessage(registerWith, NETMSG_REGISTER, 0, reinterpret_cast<LPARAM>(this));
}

NetProvider::~NetProvider()
{
    auto& layer = Layer();
    std::lock_guard guard(layer.lock);
    // Removed before front() is read below, or the registration could pass to the provider being
    // destroyed. The list can't be empty there, as it and the count change together.
    std::erase(layer.providers, this);
    if (--layer.alive > 0)
    {
        // The registration passes on, or the survivors' sockets would go unheard.
        if (layer.registered == this)
            layer.registered = layer.providers.front();
        return;
    }
    // Called only after a successful WSAStartup, to which it is the counterpart.
    if (layer.started && layer.table != nullptr)
        layer.table->WSACleanup();
    // The engine may have destroyed its window by now. One still there goes back to DefWindowProc,
    // so later messages don't reach the socket procedure.
    if (layer.window && IsWindow(layer.window))
        SetWindowLongPtr(layer.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProc));
    layer.window = HWND();
    layer.table = nullptr;
    layer.started = false;
    layer.ready = false;
    // From here until the next registration the procedure ignores socket events and look-up
    // answers.
    layer.registered = nullptr;
    layer.lookups.clear();
}

// Makes the provider's kind of endpoint and its socket. On failure the mapped error is reported
// and null returned; the endpoint is then released, and its weak entry in the list simply expires.
std::shared_ptr<NetEndpoint> NetProvider::createEndpoint(std::shared_ptr<NetCallback> callback)
{
    std::shared_ptr<NetEndpoint> endpoint = makeEndpoint(std::move(callback));
    // Found before its socket is selected: a datagram socket's first write
    // notification comes at once.
    if (auto socket = std::dynamic_pointer_cast<NetStreamSocket>(endpoint))
        RegisterSocketEndpoint(socket);
    const std::uint32_t result = endpoint->createSocket();
    if (const NetStatus status = mapError(result); status != 0)
    {
        reportError(status, 0, 0);
        return nullptr;
    }
    return endpoint;
}

std::shared_ptr<NetSession> NetProvider::createSession(const NetProviderHandle& handle)
{
    return std::make_shared<NetSocketSession>(handle);
}

NetStatus NetProvider::mapError(std::uint32_t result)
{
    // The free function decides which status a result stands for, and reports through this
    // object's virtual reportError.
    return ::mapError(result, [this](NetStatus code, std::uint32_t p1, std::uint32_t p2)
                      { return reportError(code, p1, p2); });
}

WORD NetProvider::ensureConnectivity(const NetConnectionConfig& config)
{
    // The look-up's destructor cancels whatever is still pending, so no request is left with this
    // object when the check returns.
    RLayerLookup lookup(*this);
    REngineWait wait;
    return ::ensureConnectivity(config, lookup, wait);
}

// Replaces the name in the address by its dotted form and answers 1, or answers 0 and leaves the
// address as it was. A text that is already numeric needs no look-up and isn't changed.
WORD NetProvider::resolveAddress(NetAddress& address, int timeoutSeconds)
{
    if (address.text() == nullptr)
        return 0;
    if (address.isNumeric(address.text()))
        return 1;
    tracef("-- getHostByName()\n");
    std::string dotted;
    // Zero seconds means the blocking call, with no messages pumped and no abort possible. Other
    // values take the asynchronous way.
    if (timeoutSeconds == 0)
    {
        const HOSTENT* entry = table().gethostbyname(address.text());
        if (entry == nullptr || entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr)
            return 0;
        IN_ADDR in;
        std::memcpy(&in.s_addr, entry->h_addr_list[0], 4);
        dotted = table().inet_ntoa(in);
    }
    else
    {
        const auto engine = NetEngine::current();
        // An abort left over from an earlier operation would otherwise end this look-up at its
        // first test.
        if (engine)
            engine->clearAbort();
        RLayerLookup lookup(*this);
        REngineWait wait;
        // One limit for the whole look-up, repeats and pauses included: 10 seconds give 10,000 ms,
        // however often the name is asked again.
        NetTimeout timeout(static_cast<DWORD>(timeoutSeconds) * 1000);
        timeout.start();
        if (!lookup.start(address.text()))
            return 0;
        while (lookup.state() != ELookupState::kDone)
        {
            // Leaving here is enough to stop, as the look-up's destructor cancels the request.
            if (timeout.expired() || (engine && engine->abortCurrentSet()))
                return 0;
            if (lookup.state() == ELookupState::kFailed)
            {
                // Asked again after a pause, not at once.
                NetTimeout pause(kLookupRetryMs);
                pause.start();
                // Messages are pumped during the pause as well, and the pause ends early when the
                // overall time is up.
                while (!pause.expired() && !timeout.expired())
                    wait.pump(kNetPumpWaitMs);
                if (timeout.expired() || !lookup.start(address.text()))
                    return 0;
                continue;
            }
            wait.pump(kNetPumpWaitMs);
        }
        const char* first = lookup.firstAddress();
        if (first == nullptr)
            return 0;
        dotted = first;
    }
    // The number the address had is passed back in, so only its text changes.
    address.set(dotted.c_str(), address.number());
    address.rebuild();
    return 1;
}

WORD NetProvider::getLocalHostAddress(NetAddress& address)
{
    char name[80] = {};
    if (table().gethostname(name, sizeof name) != 0)
        return 0;
    // The machine's own name goes in as text and is resolved like any other host, by the blocking
    // call because the timeout is 0.
    address.set(name, 0);
    if (resolveAddress(address, 0) == 0)
        return 0;
    address.setNumber(0);
    address.rebuild();
    return 1;
}

// Handles at most one waiting message of the socket window and doesn't wait for one.
void NetProvider::pumpMessages()
{
    const HWND window = SocketsLayerWindow();
    // A thread can take messages only for windows it created, so a call on any other thread does
    // nothing.
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return;
    MSG message;
    if (PeekMessage(&message, window, 0, 0, PM_REMOVE))
        DispatchMessage(&message);
}

std::uint32_t NetProvider::useCount()
{
    // Separate from the count of living providers: it changes only through addUse and dropUse, and
    // being atomic needs no layer lock.
    return Layer().uses.load();
}

void NetProvider::addUse()
{
    ++Layer().uses;
}

void NetProvider::dropUse()
{
    // Each call needs an addUse before it; the count is unsigned, and one too many would turn 0
    // into 4,294,967,295.
    --Layer().uses;
}

std::size_t NetProvider::aliveCount()
{
    std::lock_guard guard(Layer().lock);
    return Layer().alive;
}

std::shared_ptr<NetEndpoint> NetTcpProvider::makeEndpoint(std::shared_ptr<NetCallback> callback)
{
    // The endpoint is given a shared pointer to its provider, so the provider must itself be held
    // by a shared_ptr before an endpoint is made; shared_from_this throws otherwise. The same
    // holds for the three kinds below.
    return std::make_shared<NetTcpSocket>(shared_from_this(), std::move(callback));
}

std::shared_ptr<NetEndpoint> NetUdpProvider::makeEndpoint(std::shared_ptr<NetCallback> callback)
{
    return std::make_shared<NetUdpSocket>(shared_from_this(), std::move(callback));
}

std::shared_ptr<NetEndpoint> NetIpxProvider::makeEndpoint(std::shared_ptr<NetCallback> callback)
{
    return std::make_shared<NetIpxSocket>(shared_from_this(), std::move(callback));
}

std::shared_ptr<NetEndpoint> NetSpxProvider::makeEndpoint(std::shared_ptr<NetCallback> callback)
{
    return std::make_shared<NetSpxSocket>(shared_from_this(), std::move(callback));
}

std::shared_ptr<NetSession> NetProtocolProvider::createSession(const NetProviderHandle& handle)
{
    // Chosen by the handle's type, in place of the plain socket session of the base. The answer is
    // null when no maker is registered for it, so callers have to test it.
    return MakeProtocolSession(handle);
}
