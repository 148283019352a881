/*
 * Serves as the base of the request-and-reply clients: it opens TCP connections for a derived
 * session and brings their events back to it. Each connection carries a relay number as its user
 * data; ForwardConnectionEvent looks the number up in a process-wide table, and the relay found
 * there calls onConnectionEvent. Detaching the relay has to come before the session's parts are
 * destroyed. The read and write helpers work on a connection's own binding, found through the
 * engine. The bypass list is loaded first, then resolved once, then compared with a host's
 * address.
 */
#include "netlib/NetProtocolSession.h"

#include "netlib/NetAddress.h"
#include "netlib/NetEngine.h"
#include "netlib/NetInterface.h"
#include "netlib/NetProvider.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

// Stands between a session and its connections. The connections carry its
// number, never a pointer, so an event that comes after the relay is gone
// finds nothing. No lock is held while an event is delivered: the session
// takes its own, in either order with the library's.
class NetConnectionRelay
{
public:
    explicit NetConnectionRelay(NetProtocolSession* session) : fSession(session) {}

    void forward(NetSessionHandle connection, std::uint16_t event, std::uint32_t p1, std::uint32_t p2)
    {
        NetProtocolSession* session;
        {
            std::lock_guard guard(fLock);
            // The pointer is read and the delivery noted under one lock. So detach either clears
            // the pointer before this and the event ends here, or finds the thread's entry and
            // waits for it.
            session = fSession;
            if (session == nullptr)
                return;
            fDelivering.push_back(std::this_thread::get_id());
        }
        // A guard object, so the entry goes even when the handler leaves by an exception; a
        // leftover entry would keep detach waiting forever.
        const RDelivered delivered{*this};
        session->onConnectionEvent(connection, event, p1, p2);
    }
    // Waits for deliveries on other threads; one on this thread is the
    // caller's own and ends after it.
    void detach()
    {
        std::unique_lock guard(fLock);
        fSession = nullptr;
        const auto self = std::this_thread::get_id();
        // Entries of the calling thread don't count. A session destroyed from inside its own event
        // handler would otherwise wait for itself.
        fDone.wait(guard, [&] { return std::ranges::all_of(fDelivering, [&](auto id) { return id == self; }); });
    }

private:
    struct RDelivered
    {
        NetConnectionRelay& relay;
        ~RDelivered()
        {
            {
                std::lock_guard guard(relay.fLock);
                auto& delivering = relay.fDelivering;
                // Takes out one entry only. A delivery nested in another on the same thread has
                // put in two, and the outer one must stay noted until it ends.
                delivering.erase(std::ranges::find(delivering, std::this_thread::get_id()));
            }
            relay.fDone.notify_all();
        }
    };

    std::mutex fLock;
    std::condition_variable fDone;
    NetProtocolSession* fSession;
    std::vector<std::thread::id> fDelivering;
};

namespace
{
constexpr int kProxyBypass = 3;
constexpr int kResolveSeconds = 10;

// Never destroyed: a session may close in static teardown, after the
// library's other statics.
struct RRelays
{
    std::mutex lock;
    std::map<std::uintptr_t, std::shared_ptr<NetConnectionRelay>> relays;
    // Numbers only count up and aren't handed out again after a removal, so a late event can't
    // reach a newer session's relay. Zero is not given to the first relay.
    std::uintptr_t next = 1;
};

RRelays& Relays()
{
    static auto* relays = new RRelays;
    return *relays;
}

std::uintptr_t AddRelay(std::shared_ptr<NetConnectionRelay> relay)
{
    RRelays& all = Relays();
    std::lock_guard guard(all.lock);
    const std::uintptr_t number = all.next++;
    all.relays.emplace(number, std::move(relay));
    return number;
}

std::shared_ptr<NetConnectionRelay> FindRelay(std::uintptr_t number)
{
    RRelays& all = Relays();
    std::lock_guard guard(all.lock);
    const auto found = all.relays.find(number);
    // The caller gets a share of its own, which keeps the relay alive through a delivery even if
    // RemoveRelay runs meanwhile.
    return found != all.relays.end() ? found->second : nullptr;
}

void RemoveRelay(std::uintptr_t number)
{
    RRelays& all = Relays();
    std::lock_guard guard(all.lock);
    all.relays.erase(number);
}

void ForwardConnectionEvent(NetSessionHandle connection, std::uint16_t event, std::uint32_t p1,
                            std::uint32_t p2, std::uintptr_t userData)
{
    if (const auto relay = FindRelay(userData))
        relay->forward(connection, event, p1, p2);
}
} // namespace

namespace
{
std::mutex gProxyLock;
NetProxyAnswer gProxyAnswer;
} // namespace

std::uint16_t QueryProxy(int kind, std::string& host, std::uint16_t& port)
{
    std::lock_guard guard(gProxyLock);
    // The answer runs with the lock held, so it must not call QueryProxy or SetProxyAnswerForTests
    // itself.
    return gProxyAnswer ? gProxyAnswer(kind, host, port) : 0;
}

void SetProxyAnswerForTests(NetProxyAnswer answer)
{
    std::lock_guard guard(gProxyLock);
    gProxyAnswer = std::move(answer);
}

std::size_t NetStringList::parse(const char* text, const char* delimiters)
{
    fEntries.clear();
    if (text == nullptr)
        return 0;
    const std::string_view all(text);
    const std::string_view cut(delimiters != nullptr ? delimiters : "");
    // Leading delimiters are skipped here and runs of them below, so no entry is empty: "a; b,,c"
    // cut at ";, " gives a, b and c. Without delimiters a non-empty text becomes a single entry.
    std::size_t at = all.find_first_not_of(cut);
    while (at != std::string_view::npos)
    {
        const std::size_t end = all.find_first_of(cut, at);
        fEntries.emplace_back(all.substr(at, end == std::string_view::npos ? end : end - at));
        at = end == std::string_view::npos ? end : all.find_first_not_of(cut, end);
    }
    return fEntries.size();
}

NetProtocolSession::NetProtocolSession(const NetProviderHandle& handle)
    : NetSocketSession(handle), fRelay(std::make_shared<NetConnectionRelay>(this))
{
    // Named with its class because a derived override can't run yet: that part of the object
    // doesn't exist during this constructor.
    NetProtocolSession::reset();
    fRelayNumber = AddRelay(fRelay);
}

NetProtocolSession::~NetProtocolSession()
{
    // Events are cut off before anything is closed, so those raised by the netClose below find no
    // session. By now the derived part is gone and onConnectionEvent has no implementation left to
    // run.
    detachConnections();
    RemoveRelay(fRelayNumber);
    closeLocalFile();
    if (fConnection != kNetNoSession)
        netClose(fConnection, 0, 1);
    if (fTcpHandle.state->isOpen)
        netReleaseProvider(&fTcpHandle);
}

void NetProtocolSession::detachConnections()
{
    fRelay->detach();
}

NetStatus NetProtocolSession::open(std::uint32_t mode, NetSessionCallback callback, std::uintptr_t userData)
{
    const auto engine = NetEngine::current();
    if (!engine)
        return NETERR_NOT_INITIALISED;
    const auto held = binding();
    if (!held)
        return NETERR_SESSION_CLOSED;
    {
        // The binding's fields change together under the sessions lock, and the binding is
        // registered with the engine only after they are filled and the lock is released.
        std::lock_guard guard(NetSessionsLock());
        held->callback = std::make_shared<NetCallback>(callback, userData, handle());
        held->errorCallback = engine->errorCallback();
        held->mode = mode;
        // A weak reference: the binding doesn't keep its session alive.
        held->owner = weak_from_this();
    }
    engine->registerBinding(held);
    return 0;
}

NetStatus NetProtocolSession::close(std::uint16_t graceful, std::uint32_t notify)
{
    if (const auto held = binding(); held && held->callback)
    {
        // The closing event comes before the closed one, whose p1 is 1 for any non-zero notify.
        // The engine is told afterwards, even when no callback was attached.
        held->callback->call(NETEVT_CLOSING, graceful, notify);
        held->callback->call(NETEVT_CLOSED, notify != 0 ? 1 : 0, 0);
    }
    if (const auto engine = NetEngine::current())
        engine->notify(handle(), NETEVT_SESSION_CLOSED, 0, 0);
    return 0;
}

NetStatus NetProtocolSession::listen(NetString&, std::uint32_t, NetSessionCallback, std::uintptr_t)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetProtocolSession::send(const char*, std::size_t*, std::uint32_t, DWORD)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetProtocolSession::receive(char*, std::size_t*, std::size_t)
{
    return fail(NETERR_NOT_SUPPORTED);
}

NetStatus NetProtocolSession::reset()
{
    // Sets the fields only and closes nothing, so a connection or file still in use has to be
    // closed by its own method first.
    fConnection = kNetNoSession;
    fPendingSend = 0;
    // Minus one means no connection was tried yet; openConnection sets 0.
    fState = -1;
    fReceiveBuffer = nullptr;
    fReceiveSize = 0;
    std::memset(fProtocolData, 0, sizeof fProtocolData);
    fContinuation = false;
    fLocalFile = nullptr;
    fNotConnected = true;
    fBypassResolved = false;
    return 0;
}

NetStatus NetProtocolSession::closeConnection()
{
    closeLocalFile();
    NetStatus status = 0;
    if (fConnection != kNetNoSession)
        status = netClose(fConnection, 0, 1);
    // Forgotten even when netClose fails, so the destructor doesn't close the same handle again.
    fConnection = kNetNoSession;
    return status;
}

int NetProtocolSession::parseReplyCode(const char* line)
{
    if (line == nullptr)
        return 0;
    int code = 0;
    std::size_t i = 0;
    while (line[i] >= '0' && line[i] <= '9')
        code = code * 10 + (line[i++] - '0');
    // The dash counts only at the fourth character: "220-Hello" gives 220 with continuation, "220
    // Hello" gives 220 without. A line of three characters or fewer is not a continuation.
    fContinuation = std::strlen(line) > 3 && line[3] == '-';
    return code;
}

void NetProtocolSession::deliverReply(char* text, std::size_t length, int code)
{
    if (text == nullptr)
        return;
    if (code == 0)
        code = parseReplyCode(text);
    // For "220 ok\r\n250 next" the end is 8, line feed included. Text without a line feed is
    // delivered whole, and anything after the first line is left to the caller.
    const void* feed = std::memchr(text, '\n', length);
    const std::size_t end = feed != nullptr ? static_cast<const char*>(feed) - text + 1 : length;
    // An event carries no pointer: the line waits in replyLine for the call.
    fReplyLine.assign(text, end);
    if (const auto held = binding(); held && held->callback)
        held->callback->call(fReplyEvent, static_cast<std::uint32_t>(end), static_cast<std::uint32_t>(code));
}

NetSessionHandle NetProtocolSession::openConnection(const NetString& address)
{
    // The TCP provider is opened at the first need and stays open until the destructor releases
    // it.
    if (!fTcpHandle.state->isOpen && netOpenProvider(&fTcpHandle) != 0)
        return kNetNoSession;
    fState = 0;
    // A failed connect keeps the handle: releasing it would lose its type,
    // and every later connection of the session would fail.
    return netConnectAsync(&fTcpHandle, kNetModeBoth, address, &ForwardConnectionEvent,
                           fRelayNumber);
}

NetSessionHandle NetProtocolSession::listenConnection(NetString& localAddress)
{
    if (!fTcpHandle.state->isOpen && netOpenProvider(&fTcpHandle) != 0)
        return kNetNoSession;
    return netListen(&fTcpHandle, kNetModeBoth, localAddress, &ForwardConnectionEvent,
                     fRelayNumber);
}

std::shared_ptr<NetBinding> NetProtocolSession::connectionBinding(NetSessionHandle connection)
{
    const auto engine = NetEngine::current();
    const auto session = engine ? engine->findSession(connection) : nullptr;
    return session ? session->binding() : nullptr;
}

NetStatus NetProtocolSession::readConnection(NetSessionHandle connection, char* buffer, std::size_t& length,
                                             DWORD timeoutMs)
{
    const auto binding = connectionBinding(connection);
    // The length goes in as the room and comes out as the bytes read. It is zeroed at once, so an
    // early return can't leave the room standing as a count.
    const std::size_t room = length;
    length = 0;
    if (!binding || !binding->endpoint)
        return NETERR_CONNECTION_LOST;
    const NetStatus status = binding->waitForData(1, timeoutMs);
    if (status == NETERR_TIMEOUT)
        return NETERR_TIMEOUT;
    // Tested before the general status, because an orderly end must be answered as 0 with length 0
    // and not as a lost connection.
    if (binding->lastResult == kNetResultNoConnection)
        return 0;
    if (status != 0)
        return NETERR_CONNECTION_LOST;
    length = room;
    if (binding->readBlocking(buffer, &length) != 0)
    {
        length = 0;
        return NETERR_CONNECTION_LOST;
    }
    return 0;
}

NetStatus NetProtocolSession::receiveWhatCame(NetSessionHandle connection, char* buffer, std::size_t length)
{
    // Asked for with nothing there, the receive would report 12011 to the
    // application's error callback for what is no failure.
    const auto binding = connectionBinding(connection);
    if (!binding || !binding->endpoint || !binding->endpoint->readable())
        return 0;
    return netReceive(connection, buffer, &length, 1, 0);
}

NetStatus NetProtocolSession::writeConnection(NetSessionHandle connection, const char* data, std::size_t length,
                                              DWORD timeoutMs)
{
    const auto binding = connectionBinding(connection);
    if (!binding || !binding->endpoint)
        return NETERR_CONNECTION_LOST;
    std::size_t sent = length;
    const NetStatus status = binding->blockingSend(data, &sent, timeoutMs);
    if (status != 0)
        return status;
    // A send that reports success but took fewer bytes counts as a lost connection, since callers
    // rely on all or nothing.
    return sent == length ? 0 : NETERR_CONNECTION_LOST;
}

bool NetProtocolSession::openLocalFile(const char* path)
{
    // The file open before is closed first, and stays closed even if the new one can't be opened.
    closeLocalFile();
    fLocalFile = path != nullptr ? std::fopen(path, "rb") : nullptr;
    return fLocalFile != nullptr;
}

bool NetProtocolSession::closeLocalFile()
{
    if (fLocalFile == nullptr)
        return false;
    // The stream is unusable after fclose whatever it answers, so the pointer is dropped in both
    // cases.
    const bool closed = std::fclose(fLocalFile) == 0;
    fLocalFile = nullptr;
    return closed;
}

std::size_t NetProtocolSession::readLocalFile(void* buffer, std::size_t size)
{
    // Zero stands for no open file, the end of the file and a read error alike.
    return fLocalFile != nullptr ? std::fread(buffer, 1, size, fLocalFile) : 0;
}

bool NetProtocolSession::loadBypassList()
{
    std::string hosts;
    std::uint16_t port = 0;
    if (QueryProxy(kProxyBypass, hosts, port) == 0)
        return false;
    fBypassList.parse(hosts.c_str(), ";, ");
    // The new entries are names again, so the next useProxyFor has to resolve them.
    fBypassResolved = false;
    return true;
}

std::string NetProtocolSession::resolve(const char* host)
{
    NetIpAddress address(host);
    // The result is not needed: when the look-up fails or the provider is gone, the address keeps
    // the name and that is answered. Each call may take about 10 seconds.
    if (const auto provider = providerHandle().state->provider.lock())
        provider->resolveAddress(address, kResolveSeconds);
    return address.text() != nullptr ? address.text() : std::string();
}

bool NetProtocolSession::resolveBypassList()
{
    if (fBypassResolved)
        return true;
    if (fBypassList.count() == 0)
        return false;
    std::string joined;
    for (const std::string& entry : fBypassList.entries())
    {
        if (!joined.empty())
            joined += ';';
        joined += resolve(entry.c_str());
    }
    // Joined and cut again, so an entry that resolved to nothing drops out. The flag then spares
    // later calls the look-ups, until loadBypassList clears it.
    fBypassList.parse(joined.c_str(), ";");
    fBypassResolved = true;
    return true;
}

bool NetProtocolSession::useProxyFor(const char* host)
{
    // Without a bypass list each host goes through the proxy, and the host itself is not looked
    // up.
    if (!resolveBypassList())
        return true;
    const std::string address = resolve(host);
    // Both sides are compared as exact text after resolving. Two names of one machine match
    // through their address; a name that couldn't be resolved matches only an entry spelled the
    // same.
    for (const std::string& entry : fBypassList.entries())
        if (entry == address)
            return false;
    return true;
}
