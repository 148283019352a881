/*
 * Answers the 1.1 sockets calls with non-blocking Linux sockets and turns their readiness into
 * window messages. Callers hold numbers that the registry maps to descriptors, and its one lock
 * also guards the selections and the host look-ups. Calls that change what a selected socket waits
 * for update its RAsyncSelectState and wake the eventfd, so that a poll under way is rebuilt.
 * WaitSocketEvents polls without the lock, then takes it again to feed the results to each state
 * and to collect the answers left by look-up threads. Errors are kept per thread for
 * WsGetLastError.
 */
#include "platform/sockets/SocketsModules.h"

#include "platform/sockets/AsyncSelect.h"
#include "platform/sockets/SocketErrors.h"
#include "platform/sockets/SocketEvents.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
// Set by Fail alone and not cleared by success, so it means something only right after a call that
// reported failure.
thread_local int tLastError = 0;

// Functions whose failure value is not SOCKET_ERROR use the comma operator: Fail records the code,
// then the right-hand side gives their own result, such as INVALID_SOCKET or nullptr.
int Fail(int error)
{
    tLastError = error;
    return SOCKET_ERROR;
}

// Call this directly after the failing system call. Where other work comes between, as in
// WsAccept, Sent and Received, errno is copied first.
int FailErrno()
{
    return Fail(SocketErrorFromErrno(errno));
}

struct RSelection
{
    HWND window;
    UINT message = 0;
    RAsyncSelectState state;
};

struct RSocketEntry
{
    int fd = -1;
    // Read when a selection is made or changed: a connected socket is owed an FD_WRITE at once.
    // Datagram and accepted sockets start with true.
    bool connected = false;
    std::optional<RSelection> selection;
};

struct RLookup
{
    HWND window;
    UINT message = 0;
    // Belongs to the caller and must stay valid until the answer is posted or the request is
    // cancelled.
    char* buffer = nullptr;
    int length = 0;
    // Set by WsCancelAsyncRequest. The entry itself stays until the look-up thread ends and erases
    // it.
    bool cancelled = false;
};

// Every socket, the selections and the pending look-ups, under one lock.
class RSocketRegistry
{
public:
    // Non-blocking, so that Drain returns at once when the counter is already zero instead of
    // stopping the waiting thread.
    RSocketRegistry() : fWakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

    // Guards all the data members below it. The members do not lock for themselves, so callers
    // take it before touching a map, a counter or a pointer from Find. It is not recursive.
    std::mutex lock;
    std::map<SOCKET, RSocketEntry> sockets;
    std::map<std::uint32_t, RLookup> lookups;
    // Finished look-ups waiting for the next WaitSocketEvents, which takes them all in one swap.
    std::vector<RSocketMessage> pending;
    // Counts upwards and numbers are not handed out again on close, so a stale SOCKET is not
    // found, even when the kernel has reused its descriptor.
    SOCKET nextSocket = 1;
    std::uint32_t nextLookup = 1;

    // Adds one to the eventfd counter, which makes it readable. It needs no lock, and a wake with
    // nobody waiting is kept: the next poll returns at once.
    void Wake()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(fWakeFd, &one, sizeof one);
    }
    // One read takes the whole counter and resets it to zero, so three wakes before a wait cost
    // one return from poll, not three.
    void Drain()
    {
        std::uint64_t count;
        [[maybe_unused]] const auto got = ::read(fWakeFd, &count, sizeof count);
    }
    int WakeFd() const { return fWakeFd; }

    // The pointer holds only while the lock is held, since WsClosesocket may erase the entry
    // afterwards. Adding other sockets does not move it, because std::map nodes stay in place.
    RSocketEntry* Find(SOCKET socket)
    {
        const auto found = sockets.find(socket);
        return found == sockets.end() ? nullptr : &found->second;
    }

private:
    int fWakeFd;
};

RSocketRegistry& Registry()
{
    // Look-up threads may outlive every caller, so the registry never goes.
    static RSocketRegistry* registry = new RSocketRegistry;
    return *registry;
}

// Runs fn on the socket's descriptor, or fails with WSAENOTSOCK.
template <class Fn>
int WithSocket(SOCKET socket, Fn fn)
{
    // The descriptor is copied out and the lock released before fn runs. Sent and Received, called
    // from inside fn, take the same lock through WithSelection and would otherwise lock the mutex
    // twice in one thread.
    int fd;
    {
        std::lock_guard guard(Registry().lock);
        const RSocketEntry* entry = Registry().Find(socket);
        if (entry == nullptr)
            return Fail(WSAENOTSOCK);
        fd = entry->fd;
    }
    return fn(fd);
}

// Changes the notification state of a selected socket; one that is closed or not selected is
// passed over silently. The wake matters because a poll under way still uses the old event bits:
// after an FD_READ, POLLIN is left out until Received arms it and the poll starts anew.
template <class Fn>
void WithSelection(SOCKET socket, Fn fn)
{
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    RSocketEntry* entry = registry.Find(socket);
    if (entry != nullptr && entry->selection)
    {
        fn(entry->selection->state);
        registry.Wake();
    }
}

// False for a null or short address and for another family alike; WsBind, WsConnect and WsSendto
// report each of these as WSAEFAULT. Port and address are copied without swapping, as both sides
// keep them in network order.
bool ToPosix(const SOCKADDR* address, int length, sockaddr_in& out)
{
    if (address == nullptr || length < static_cast<int>(sizeof(SOCKADDR_IN)))
        return false;
    SOCKADDR_IN in;
    std::memcpy(static_cast<void*>(&in), address, sizeof in);
    if (in.sin_family != AF_INET_WS)
        return false;
    out = {};
    out.sin_family = AF_INET;
    out.sin_port = in.sin_port;
    out.sin_addr.s_addr = in.sin_addr.s_addr;
    return true;
}

// A null address or length means the caller does not want the peer, and counts as success.
// Otherwise *length must hold the room available on entry, and receives the size written.
int FromPosix(const sockaddr_in& in, SOCKADDR* address, int* length)
{
    if (address == nullptr || length == nullptr)
        return 0;
    if (*length < static_cast<int>(sizeof(SOCKADDR_IN)))
        return Fail(WSAEFAULT);
    SOCKADDR_IN out;
    out.sin_family = AF_INET_WS;
    out.sin_port = in.sin_port;
    out.sin_addr.s_addr = in.sin_addr.s_addr;
    std::memcpy(static_cast<void*>(address), &out, sizeof out);
    *length = sizeof out;
    return 0;
}

SOCKET AddSocket(int fd, bool connected)
{
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    const SOCKET id = registry.nextSocket++;
    registry.sockets[id] = RSocketEntry{fd, connected, std::nullopt};
    return id;
}

// The lock is held across accept4, which cannot stall the other threads because the listening
// descriptor is non-blocking.
SOCKET WsAccept(SOCKET socket, SOCKADDR* address, int* length)
{
    auto& registry = Registry();
    std::unique_lock guard(registry.lock);
    RSocketEntry* listener = registry.Find(socket);
    if (listener == nullptr)
        return Fail(WSAENOTSOCK), INVALID_SOCKET;
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    const int fd = ::accept4(listener->fd, reinterpret_cast<sockaddr*>(&peer), &peerLength,
                             SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Saved here because the wake below writes to the eventfd and may change errno.
    const int error = errno;
    if (listener->selection)
    {
        // Re-arms FD_ACCEPT even when accept4 failed. With two connections queued, the first
        // FD_ACCEPT disarms the state, this call re-arms it, and the next poll reports the second.
        listener->selection->state.Accepted();
        registry.Wake();
    }
    if (fd < 0)
        return Fail(SocketErrorFromErrno(error)), INVALID_SOCKET;
    const SOCKET id = registry.nextSocket++;
    RSocketEntry entry{fd, true, std::nullopt};
    // The accepted socket carries the listener's selection, owed one FD_WRITE.
    if (listener->selection)
        entry.selection = RSelection{listener->selection->window, listener->selection->message,
                                     RAsyncSelectState(listener->selection->state.Mask(), true)};
    // The listener pointer stays good across this insertion, but it must not be used once the lock
    // is released below.
    registry.sockets[id] = std::move(entry);
    registry.Wake();
    guard.unlock();
    if (FromPosix(peer, address, length) != 0)
        return INVALID_SOCKET;
    return id;
}

int WsIoctl(SOCKET socket, long command, std::uint32_t* argument)
{
    return WithSocket(socket,
                      [&](int fd)
                      {
                          if (argument == nullptr)
                              return Fail(WSAEFAULT);
                          if (command == FIONREAD_WS)
                          {
                              int count = 0;
                              if (::ioctl(fd, FIONREAD, &count) != 0)
                                  return FailErrno();
                              *argument = static_cast<std::uint32_t>(count);
                              return 0;
                          }
                          if (command == FIONBIO_WS)
                              return 0; // every socket here is non-blocking
                          return Fail(WSAEINVAL);
                      });
}

// Accepts what inet_aton accepts, including short forms: "127.1" gives 127.0.0.1. The result is in
// network order.
std::uint32_t WsInetAddr(const char* text)
{
    if (text == nullptr)
        return INADDR_NONE_WS;
    in_addr address{};
    if (::inet_aton(text, &address) == 0)
        return INADDR_NONE_WS;
    return address.s_addr;
}

int WsSetsockopt(SOCKET socket, int level, int option, const char* value, int length)
{
    return WithSocket(
        socket,
        [&](int fd)
        {
            if (level != SOL_SOCKET_WS || value == nullptr)
                return Fail(WSAEINVAL);
            int result;
            if (option == SO_LINGER_WS && length >= static_cast<int>(sizeof(LINGER_WS)))
            {
                LINGER_WS in;
                std::memcpy(&in, value, sizeof in);
                const linger out{in.l_onoff != 0 ? 1 : 0, in.l_linger};
                result = ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &out, sizeof out);
            }
            else if ((option == SO_BROADCAST_WS || option == SO_REUSEADDR_WS) && length >= 1)
            {
                // Takes up to four bytes from the caller over a zeroed int, so a one-byte option
                // works too. The value is then reduced to 0 or 1: a BOOL of 5 is passed on as 1.
                int flag = 0;
                std::memcpy(&flag, value,
                            std::min<std::size_t>(sizeof flag, static_cast<std::size_t>(length)));
                flag = flag != 0 ? 1 : 0;
                result = ::setsockopt(fd, SOL_SOCKET, option == SO_BROADCAST_WS ? SO_BROADCAST : SO_REUSEADDR,
                                      &flag, sizeof flag);
            }
            else
                return Fail(WSAEINVAL);
            return result == 0 ? 0 : FailErrno();
        });
}

// The state is told only after listen succeeded. From then on it polls for POLLIN alone and reads
// it as a waiting connection, not as data.
int WsListen(SOCKET socket, int backlog)
{
    const int result =
        WithSocket(socket, [&](int fd) { return ::listen(fd, backlog) == 0 ? 0 : FailErrno(); });
    if (result == 0)
        WithSelection(socket, [](RAsyncSelectState& state) { state.ListenStarted(); });
    return result;
}

int WsStartup(WORD version, WSADATA* data)
{
    if (data == nullptr)
        return WSAEFAULT;
    // The low byte is the major version and the high byte the minor: 0x0101 is 1.1 and passes,
    // 0x0002 is 2.0 and passes, 0x0001 is 1.0 and is refused. The code is returned directly,
    // without going through Fail.
    if (LOBYTE(version) < 1 || (LOBYTE(version) == 1 && HIBYTE(version) < 1))
        return 10092; // WSAVERNOTSUPPORTED
    *data = {};
    data->wVersion = 0x0101;
    data->wHighVersion = 0x0101;
    std::strcpy(data->szDescription, "POSIX sockets");
    std::strcpy(data->szSystemStatus, "Running");
    data->iMaxSockets = 1024;
    data->iMaxUdpDg = 65467;
    return 0;
}

int WsCleanup()
{
    return 0;
}

// The host entry laid out in the caller's buffer: the entry, the name, the
// list pointers and the addresses. 0 when it does not fit.
bool LayOutHost(const std::string& name, const std::vector<std::uint32_t>& addresses, char* buffer,
                int length)
{
    const std::size_t count = addresses.size();
    // Two more pointers than addresses: one null ends the address list and one is the empty alias
    // list. With two addresses and the name "abc", the need is the entry, 4 pointers, 8 address
    // bytes and 4 name bytes.
    const std::size_t pointers = sizeof(HOSTENT) + sizeof(char*) * (count + 2);
    const std::size_t needed = pointers + 4 * count + name.size() + 1;
    if (buffer == nullptr || length < 0 || needed > static_cast<std::size_t>(length))
        return false;
    // The pointers written below lead into this same buffer, so the result cannot be copied
    // elsewhere as plain bytes and still be used without the original.
    auto* entry = reinterpret_cast<HOSTENT*>(buffer);
    auto** list = reinterpret_cast<char**>(buffer + sizeof(HOSTENT));
    char* data = buffer + pointers;
    *entry = {};
    entry->h_addrtype = AF_INET_WS;
    entry->h_length = 4;
    entry->h_aliases = list + count; // an empty list: one null
    entry->h_addr_list = list;
    for (std::size_t index = 0; index < count; ++index)
    {
        std::memcpy(data, &addresses[index], 4);
        list[index] = data;
        data += 4;
    }
    list[count] = nullptr;
    list[count + 1] = nullptr;
    entry->h_addr_list = list;
    entry->h_aliases = list + count + 1;
    std::memcpy(data, name.c_str(), name.size() + 1);
    entry->h_name = data;
    return true;
}

// Appends the IPv4 addresses in network order and returns 0 or a sockets error code, leaving
// tLastError to the caller. It blocks for as long as the look-up takes, so it is called without
// the registry's lock.
int Resolve(const std::string& name, std::vector<std::uint32_t>& addresses)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int result = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (result != 0)
        return SocketErrorFromLookup(result);
    for (const addrinfo* item = found; item != nullptr; item = item->ai_next)
        if (item->ai_family == AF_INET)
            addresses.push_back(reinterpret_cast<const sockaddr_in*>(item->ai_addr)->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return addresses.empty() ? WSANO_DATA : 0;
}

// Returns as soon as the request is recorded; a failed look-up is told in the posted message, not
// by this call. The request is entered before the thread starts, because the thread gives up when
// it does not find its id.
HANDLE WsAsyncGetHostByName(HWND window, UINT message, const char* name, char* buffer, int length)
{
    if (name == nullptr || buffer == nullptr)
        return Fail(WSAEFAULT), HANDLE{};
    auto& registry = Registry();
    std::uint32_t id;
    {
        std::lock_guard guard(registry.lock);
        id = registry.nextLookup++;
        registry.lookups[id] = RLookup{window, message, buffer, length, false};
    }
    // The result is made in the request's own storage and copied to the
    // caller's buffer only while the request still stands.
    std::thread(
        [id, host = std::string(name)]
        {
            std::vector<std::uint32_t> addresses;
            int error = Resolve(host, addresses);
            auto& registry = Registry();
            // Held from the cancel check through the copy and the posting. Once
            // WsCancelAsyncRequest has returned 0, the thread therefore cannot write to the
            // caller's buffer any more.
            std::lock_guard guard(registry.lock);
            const auto found = registry.lookups.find(id);
            if (found == registry.lookups.end())
                return;
            RLookup lookup = found->second;
            registry.lookups.erase(found);
            if (lookup.cancelled)
                return;
            if (error == 0 && !LayOutHost(host, addresses, lookup.buffer, lookup.length))
                error = WSAENOBUFS;
            const WORD size = error == 0 ? static_cast<WORD>(lookup.length) : 0;
            registry.pending.push_back(
                {lookup.window, lookup.message, id, WSAMAKESELECTREPLY(size, static_cast<WORD>(error))});
            registry.Wake();
        })
        .detach();
    return HANDLE{id};
}

// Succeeds only while the look-up is unfinished. A second cancel, or one after the thread has
// erased the request, gives WSAEINVAL, and in the latter case the answer may already be pending or
// delivered.
int WsCancelAsyncRequest(HANDLE request)
{
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    const auto found = registry.lookups.find(request.id);
    if (found == registry.lookups.end() || found->second.cancelled)
        return Fail(WSAEINVAL);
    found->second.cancelled = true;
    return 0;
}

// An empty mask or window ends the selection. Selecting again changes the window, message and mask
// but keeps the rest of the state, so an FD_READ already posted stays disarmed until a receive.
int WsAsyncSelect(SOCKET socket, HWND window, UINT message, long events)
{
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    RSocketEntry* entry = registry.Find(socket);
    if (entry == nullptr)
        return Fail(WSAENOTSOCK);
    if (events == 0 || !window)
        entry->selection.reset();
    else if (entry->selection)
    {
        entry->selection->window = window;
        entry->selection->message = message;
        entry->selection->state.Select(events, entry->connected);
    }
    else
        entry->selection = RSelection{window, message, RAsyncSelectState(events, entry->connected)};
    registry.Wake();
    return 0;
}

int WsBind(SOCKET socket, const SOCKADDR* address, int length)
{
    return WithSocket(socket,
                      [&](int fd)
                      {
                          sockaddr_in in;
                          if (!ToPosix(address, length, in))
                              return Fail(WSAEFAULT);
                          return ::bind(fd, reinterpret_cast<const sockaddr*>(&in), sizeof in) == 0
                                     ? 0
                                     : FailErrno();
                      });
}

// The entry goes first, under the lock, so no later call or event can reach the number. Only then
// is the descriptor closed, after which the kernel may give it to a new socket.
int WsClosesocket(SOCKET socket)
{
    auto& registry = Registry();
    int fd;
    {
        std::lock_guard guard(registry.lock);
        const auto found = registry.sockets.find(socket);
        if (found == registry.sockets.end())
            return Fail(WSAENOTSOCK);
        fd = found->second.fd;
        registry.sockets.erase(found);
        registry.Wake();
    }
    return ::close(fd) == 0 ? 0 : FailErrno();
}

int WsConnect(SOCKET socket, const SOCKADDR* address, int length)
{
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    RSocketEntry* entry = registry.Find(socket);
    if (entry == nullptr)
        return Fail(WSAENOTSOCK);
    sockaddr_in in;
    if (!ToPosix(address, length, in))
        return Fail(WSAEFAULT);
    const int result = ::connect(entry->fd, reinterpret_cast<const sockaddr*>(&in), sizeof in);
    const int error = result == 0 ? 0 : errno;
    // On a non-blocking socket EINPROGRESS is the normal start of a connect, not a failure. The
    // caller then sees WSAEWOULDBLOCK, and a selected socket learns the outcome from the
    // FD_CONNECT event.
    if (error != 0 && error != EINPROGRESS)
        return Fail(SocketErrorFromErrno(error));
    entry->connected = true;
    if (entry->selection)
    {
        // Done under the same lock as connect itself, so the waiting thread does not see the
        // socket between the two steps. It also happens when connect succeeded at once.
        entry->selection->state.ConnectStarted();
        registry.Wake();
    }
    return error == 0 ? 0 : Fail(WSAEWOULDBLOCK);
}

std::uint32_t WsHtonl(std::uint32_t value)
{
    return htonl(value);
}
std::uint16_t WsHtons(std::uint16_t value)
{
    return htons(value);
}
std::uint32_t WsNtohl(std::uint32_t value)
{
    return ntohl(value);
}
std::uint16_t WsNtohs(std::uint16_t value)
{
    return ntohs(value);
}

SOCKET WsSocket(int family, int type, int protocol)
{
    // There is no IPX on Linux.
    if (family != AF_INET_WS)
        return Fail(WSAEAFNOSUPPORT), INVALID_SOCKET;
    int posixType;
    if (type == SOCK_STREAM_WS && (protocol == 0 || protocol == IPPROTO_TCP))
        posixType = SOCK_STREAM;
    else if (type == SOCK_DGRAM_WS && (protocol == 0 || protocol == IPPROTO_UDP))
        posixType = SOCK_DGRAM;
    else
        return Fail(WSAEPROTONOSUPPORT), INVALID_SOCKET;
    const int fd = ::socket(AF_INET, posixType | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return FailErrno(), INVALID_SOCKET;
    // A datagram socket has no connection to wait for: it can send, and be
    // told of arriving datagrams, as soon as it is selected.
    return AddSocket(fd, posixType == SOCK_DGRAM);
}

int WsGetLastError()
{
    return tLastError;
}

int WsShutdown(SOCKET socket, int how)
{
    return WithSocket(
        socket,
        [&](int fd)
        {
            const int posixHow = how == SD_RECEIVE ? SHUT_RD : how == SD_SEND ? SHUT_WR : SHUT_RDWR;
            return ::shutdown(fd, posixHow) == 0 ? 0 : FailErrno();
        });
}

// Shared end of WsSend and WsSendto. A full send buffer makes the state wait for POLLOUT, which
// brings an FD_WRITE when room returns. The count may be smaller than the length asked for.
int Sent(SOCKET socket, ssize_t result)
{
    if (result >= 0)
        return static_cast<int>(result);
    // Copied before WithSelection, whose wake may overwrite errno.
    const int error = errno;
    if (error == EAGAIN || error == EWOULDBLOCK)
        WithSelection(socket, [](RAsyncSelectState& state) { state.SendWouldBlock(); });
    return Fail(SocketErrorFromErrno(error));
}

int WsSend(SOCKET socket, const char* data, int length, int flags)
{
    return WithSocket(
        socket,
        [&](int fd)
        {
            if (length < 0)
                return Fail(WSAEINVAL);
            // A vanished peer gives an error, never a signal.
            return Sent(socket, ::send(fd, data, static_cast<std::size_t>(length), flags | MSG_NOSIGNAL));
        });
}

int WsSendto(SOCKET socket, const char* data, int length, int flags, const SOCKADDR* to, int toLength)
{
    return WithSocket(socket,
                      [&](int fd)
                      {
                          sockaddr_in in;
                          if (length < 0 || !ToPosix(to, toLength, in))
                              return Fail(WSAEFAULT);
                          return Sent(socket, ::sendto(fd, data, static_cast<std::size_t>(length),
                                                       flags | MSG_NOSIGNAL,
                                                       reinterpret_cast<const sockaddr*>(&in), sizeof in));
                      });
}

// Re-arms reading whatever the result was. If the peer sends 10 bytes and closes, FD_READ is
// posted and disarmed; the receive that empties the socket re-arms it, and the next poll finds 0
// bytes and gives FD_CLOSE.
int Received(SOCKET socket, ssize_t result)
{
    const int error = errno;
    WithSelection(socket, [](RAsyncSelectState& state) { state.Received(); });
    return result >= 0 ? static_cast<int>(result) : Fail(SocketErrorFromErrno(error));
}

int WsRecv(SOCKET socket, char* buffer, int length, int flags)
{
    return WithSocket(socket,
                      [&](int fd)
                      {
                          if (length < 0)
                              return Fail(WSAEINVAL);
                          return Received(socket,
                                          ::recv(fd, buffer, static_cast<std::size_t>(length), flags));
                      });
}

int WsRecvfrom(SOCKET socket, char* buffer, int length, int flags, SOCKADDR* from, int* fromLength)
{
    return WithSocket(socket,
                      [&](int fd)
                      {
                          if (length < 0)
                              return Fail(WSAEINVAL);
                          sockaddr_in peer{};
                          socklen_t peerLength = sizeof peer;
                          const int result =
                              Received(socket, ::recvfrom(fd, buffer, static_cast<std::size_t>(length), flags,
                                                          reinterpret_cast<sockaddr*>(&peer), &peerLength));
                          if (result >= 0 && FromPosix(peer, from, fromLength) != 0)
                              return SOCKET_ERROR;
                          return result;
                      });
}

HOSTENT* WsGethostbyname(const char* name)
{
    // One buffer for each thread: the returned entry lasts until the same thread calls this again,
    // and must not be freed.
    thread_local char storage[MAXGETHOSTSTRUCT];
    if (name == nullptr)
        return Fail(WSAEFAULT), nullptr;
    std::vector<std::uint32_t> addresses;
    const int error = Resolve(name, addresses);
    if (error != 0)
        return Fail(error), nullptr;
    if (!LayOutHost(name, addresses, storage, sizeof storage))
        return Fail(WSAENOBUFS), nullptr;
    return reinterpret_cast<HOSTENT*>(storage);
}

char* WsInetNtoa(IN_ADDR address)
{
    thread_local char text[16];
    in_addr in{};
    in.s_addr = address.s_addr;
    return const_cast<char*>(::inet_ntop(AF_INET, &in, text, sizeof text));
}

int WsGetsockname(SOCKET socket, SOCKADDR* address, int* length)
{
    return WithSocket(socket,
                      [&](int fd)
                      {
                          sockaddr_in local{};
                          socklen_t localLength = sizeof local;
                          if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0)
                              return FailErrno();
                          // Checked here because FromPosix takes null pointers as "not wanted" and
                          // would answer success.
                          if (address == nullptr || length == nullptr)
                              return Fail(WSAEFAULT);
                          return FromPosix(local, address, length);
                      });
}

int WsGethostname(char* name, int length)
{
    if (name == nullptr || length <= 0)
        return Fail(WSAEFAULT);
    return ::gethostname(name, static_cast<std::size_t>(length)) == 0 ? 0 : Fail(WSAEFAULT);
}

// Filled by position, so the order must follow the fields of RSocketsTable. Entries of the same
// signature, such as WsHtonl and WsNtohl, could be swapped without the compiler noticing.
const RSocketsTable kPosixTable{WsAccept,
                                WsIoctl,
                                WsInetAddr,
                                WsSetsockopt,
                                WsListen,
                                WsStartup,
                                WsAsyncGetHostByName,
                                WsCancelAsyncRequest,
                                WsCleanup,
                                WsAsyncSelect,
                                WsBind,
                                WsClosesocket,
                                WsConnect,
                                WsHtonl,
                                WsHtons,
                                WsNtohl,
                                WsNtohs,
                                WsSocket,
                                WsGetLastError,
                                WsShutdown,
                                WsSend,
                                WsSendto,
                                WsRecv,
                                WsRecvfrom,
                                WsGethostbyname,
                                WsInetNtoa,
                                WsGetsockname,
                                WsGethostname,
                                nullptr};

// Reading SO_ERROR also clears it in the kernel, so the value must be passed on to Ready: a second
// read would find no error.
int PendingError(int fd)
{
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return 0;
    return SocketErrorFromErrno(error);
}
} // namespace

const RSocketsTable& PosixSocketsTable()
{
    return kPosixTable;
}

// Waits for one round of readiness, a wake or the timeout, and returns the messages to post. The
// result may be empty, and a negative timeout waits without limit.
std::vector<RSocketMessage> WaitSocketEvents(int wakeFd, int timeoutMs)
{
    auto& registry = Registry();
    std::vector<pollfd> polled;
    std::vector<SOCKET> ids;
    bool due;
    {
        std::lock_guard guard(registry.lock);
        polled.push_back({registry.WakeFd(), POLLIN, 0});
        if (wakeFd >= 0)
            polled.push_back({wakeFd, POLLIN, 0});
        // With finished look-ups to deliver, the sockets are left out and poll does not wait.
        // Their readiness is not lost, since poll reports it again on the next call.
        due = !registry.pending.empty();
        if (!due)
            for (auto& [id, entry] : registry.sockets)
                if (entry.selection && entry.selection->state.Polled())
                {
                    polled.push_back({entry.fd, entry.selection->state.PollEvents(), 0});
                    ids.push_back(id);
                }
    }
    // Where the sockets begin after one or two wake descriptors. With wakeFd given and two
    // sockets, 4 - 2 = 2, so ids[0] belongs to polled[2].
    const std::size_t first = polled.size() - ids.size();
    // Run without the lock, so that other threads can use sockets and wake this wait.
    const int ready = ::poll(polled.data(), polled.size(), due ? 0 : timeoutMs);
    std::vector<RSocketMessage> messages;
    std::lock_guard guard(registry.lock);
    if (ready > 0 && (polled[0].revents & POLLIN) != 0)
        registry.Drain();
    // Taken before the test of ready, so look-ups that finished during the wait are delivered even
    // after a timeout.
    messages.swap(registry.pending);
    if (ready <= 0)
        return messages;
    std::vector<RSelectEvent> events;
    for (std::size_t index = 0; index < ids.size(); ++index)
    {
        const pollfd& item = polled[first + index];
        if (item.revents == 0)
            continue;
        RSocketEntry* entry = registry.Find(ids[index]);
        // The socket may have been closed or deselected while the lock was free, so the entry is
        // looked up again and its descriptor compared with the one polled.
        if (entry == nullptr || !entry->selection || entry->fd != item.fd)
            continue;
        int readable = 0;
        // A listening socket refuses this query; 0 does no harm there, as Ready handles listeners
        // without looking at the count.
        if (::ioctl(entry->fd, FIONREAD, &readable) != 0)
            readable = 0;
        // POLLOUT is included because it ends a connect in progress, and Ready tells success from
        // failure by this error alone.
        const int error = (item.revents & (POLLERR | POLLHUP | POLLOUT)) != 0 ? PendingError(entry->fd) : 0;
        events.clear();
        entry->selection->state.Ready(item.revents, readable, error, events);
        // One result can give several messages: a finished connect yields FD_CONNECT and then
        // FD_WRITE when both are selected, and this order must be kept.
        for (const RSelectEvent& event : events)
            messages.push_back(
                {entry->selection->window, entry->selection->message, ids[index],
                 WSAMAKESELECTREPLY(static_cast<WORD>(event.event), static_cast<WORD>(event.error))});
    }
    return messages;
}

// Makes a wait under way return early, perhaps with no messages. Without one, the next wait
// returns at once.
void WakeSocketEvents()
{
    Registry().Wake();
}

std::size_t OpenSocketCount()
{
    std::lock_guard guard(Registry().lock);
    return Registry().sockets.size();
}
