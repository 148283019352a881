/*
 * Carries out the endpoint operations through the provider's sockets table, answering 0, a Winsock
 * code or one of the library's own numbers. createSocket comes first, since the other operations
 * work on the handle in fSocket; accept then swaps in a new one. The address objects follow the
 * socket: connect leaves the local address in fAddress and the server's in fPeer, while accept
 * puts the caller's in fAddress. Datagram sockets reuse this but keep a destination of their own,
 * which connect or the send extra sets and rawSend reads.
 */
#include "netlib/NetSockets.h"

#include "netlib/NetProvider.h"
#include "netlib/NetSession.h"

namespace
{
// The most one send call is handed: the sockets table takes an int length.
constexpr std::size_t kSendChunk = 64 * 1024;
constexpr long kAllEvents = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;
} // namespace

NetStreamSocket::NetStreamSocket(std::shared_ptr<NetProvider> provider, std::shared_ptr<NetCallback> callback)
    : NetEndpoint(std::move(provider), std::move(callback))
{
    fChunk = kSendChunk;
}

NetStreamSocket::~NetStreamSocket()
{
    UnregisterSocketEndpoint(this);
    // A session released without a close still gives its socket back.
    if (const SOCKET socket = fSocket.exchange(INVALID_SOCKET); socket != INVALID_SOCKET)
        ws().closesocket(socket);
}

const RSocketsTable& NetStreamSocket::ws() const
{
    return fProvider->table();
}

// Codes from 1 to 9999 are answered as 0 and the rest pass unchanged: 10035 (would block) stays
// 10035, while 6 becomes 0.
std::uint32_t NetStreamSocket::lastError()
{
    const int error = ws().WSAGetLastError();
    return error >= 1 && error <= 9999 ? 0 : static_cast<std::uint32_t>(error);
}

std::uint32_t NetStreamSocket::createSocket()
{
    fAddress = makeAddress();
    const SOCKET socket = ws().socket(family(), socketType(), protocol());
    if (socket == INVALID_SOCKET)
        return lastError();
    // Stored before notifications are asked for, so that when WSAAsyncSelect fails, close or the
    // destructor still finds the handle and frees it.
    fSocket = socket;
    // This call also puts the socket in non-blocking mode, which is why connect has to expect
    // WSAEWOULDBLOCK.
    if (ws().WSAAsyncSelect(socket, SocketsLayerWindow(), NETMSG_SOCKET_EVENT, kAllEvents) != 0)
        return lastError();
    return 0;
}

// Works on a fresh object of this socket's own address kind, so the caller's address is left as it
// was even when the name is resolved.
void NetStreamSocket::setAddress(const NetAddress& address, bool resolve)
{
    fAddress = makeAddress();
    fAddress->set(address.text(), address.number());
    fAddress->rebuild();
    if (resolve)
        fProvider->resolveAddress(*fAddress, 0);
}

bool NetStreamSocket::localName(NetAddress& address)
{
    int length = address.socketAddressLength();
    if (ws().getsockname(fSocket, address.socketAddress(), &length) != 0)
        return false;
    address.takeFromSocketAddress();
    return true;
}

std::uint32_t NetStreamSocket::connect(const NetAddress& address)
{
    if (!hasSocket())
        return lastError();
    if (fProvider->ensureConnectivity(ProcessConnectionConfig()) == 0)
        return kNetResultNoIpConnectivity;
    setAddress(address, true);
    if (fAddress->addressNumber() == INADDR_NONE_WS)
    {
        // Never a connect to the unset (all ones) address.
        const std::uint32_t error = lastError();
        return error != 0 ? error : static_cast<std::uint32_t>(WSAHOST_NOT_FOUND);
    }
    // On a non-blocking socket WSAEWOULDBLOCK means the handshake has begun, so the 0 returned
    // below says the connect is under way, not that it is complete.
    if (ws().connect(fSocket, fAddress->socketAddress(), fAddress->socketAddressLength()) != 0)
    {
        const std::uint32_t error = lastError();
        if (error != WSAEWOULDBLOCK)
            return error;
    }
    auto local = makeAddress();
    if (localName(*local))
    {
        // The server's address has to move to fPeer before fAddress is overwritten. When the local
        // name cannot be read neither changes, and without an fPeer peerAddress() falls back to
        // fAddress, which still holds the server.
        fPeer = std::move(fAddress);
        fAddress = std::move(local);
    }
    return 0;
}

std::uint32_t NetStreamSocket::bind(NetAddress& address)
{
    if (!hasSocket())
        return NETERR_NO_SOCKET;
    setAddress(address, true);
    if (ws().bind(fSocket, fAddress->socketAddress(), fAddress->socketAddressLength()) != 0)
        return lastError();
    // Reads back what the system really bound: after a request for port 0, fAddress holds the port
    // that was picked.
    localName(*fAddress);
    return 0;
}

std::uint32_t NetStreamSocket::listen(int backlog)
{
    if (!hasSocket())
        return NETERR_NO_SOCKET;
    return ws().listen(fSocket, backlog) != 0 ? lastError() : 0;
}

// The new connection is taken from the listener's socket but belongs to this endpoint. Under
// Winsock an accepted socket inherits the listener's event selection, so WSAAsyncSelect is not
// repeated here.
std::uint32_t NetStreamSocket::accept(NetEndpoint& listening)
{
    auto* listener = dynamic_cast<NetStreamSocket*>(&listening);
    if (listener == nullptr)
        return NETERR_NO_SOCKET;
    // The socket made at open is not needed: the accepted one takes its place.
    if (const SOCKET made = fSocket.exchange(INVALID_SOCKET); made != INVALID_SOCKET)
        ws().closesocket(made);
    fAddress = makeAddress();
    int length = fAddress->socketAddressLength();
    const SOCKET accepted = ws().accept(listener->fSocket, fAddress->socketAddress(), &length);
    if (accepted == INVALID_SOCKET)
        return lastError();
    fSocket = accepted;
    fAddress->takeFromSocketAddress();
    fConnected = true;
    return 0;
}

// Only graceful == 1 closes in an orderly way; any other value drops the connection with a reset.
std::uint32_t NetStreamSocket::close(std::uint16_t graceful, std::uint32_t)
{
    // The exchange gives the handle to one caller only: a second close gets NETERR_NO_SOCKET, and
    // the destructor finds nothing left to close.
    const SOCKET socket = fSocket.exchange(INVALID_SOCKET);
    if (socket == INVALID_SOCKET)
        return NETERR_NO_SOCKET;
    LINGER_WS linger;
    if (graceful == 1)
    {
        // Shut the sending side: the peer reads to the end of the stream.
        ws().setsockopt(socket, SOL_SOCKET_WS, SO_LINGER_WS, reinterpret_cast<const char*>(&linger),
                        sizeof linger);
        ws().shutdown(socket, SD_SEND);
    }
    else
    {
        linger.l_onoff = 1; // a zero linger resets the connection
        ws().setsockopt(socket, SOL_SOCKET_WS, SO_LINGER_WS, reinterpret_cast<const char*>(&linger),
                        sizeof linger);
        ws().shutdown(socket, SD_BOTH);
    }
    fConnected = false;
    return ws().closesocket(socket) != 0 ? lastError() : 0;
}

// No data, no socket and a failed query all answer 0, so a 0 is no sign that the stream has ended.
std::uint32_t NetStreamSocket::bytesReadable()
{
    std::uint32_t count = 0;
    if (!hasSocket() || ws().ioctlsocket(fSocket, FIONREAD_WS, &count) != 0)
        return 0;
    return count;
}

int NetStreamSocket::rawSend(const char* data, std::size_t length)
{
    return ws().send(fSocket, data, static_cast<int>(length), 0);
}

int NetStreamSocket::rawReceive(char* buffer, std::size_t length)
{
    return ws().recv(fSocket, buffer, static_cast<int>(length), 0);
}

// The socket itself is not connected; the address is only remembered as the destination. No
// connect event will follow, so onConnect is called directly.
std::uint32_t NetDatagramSocket::connect(const NetAddress& address)
{
    if (!hasSocket())
        return lastError();
    if (fProvider->ensureConnectivity(ProcessConnectionConfig()) == 0)
        return kNetResultNoIpConnectivity;
    if (const std::uint32_t refused = setDestination(address); refused != 0)
        return refused;
    setAddress(address, true);
    onConnect();
    return 0;
}

std::uint32_t NetDatagramSocket::listen(int)
{
    if (!hasSocket())
        return NETERR_NO_SOCKET;
    fConnected = true;
    return 0;
}

std::uint32_t NetDatagramSocket::setDestination(const NetAddress& address)
{
    // Repeated sends to the same address stop here and cost no further name lookup.
    if (fDestination && fDestination->equals(address))
        return 0;
    auto destination = makeAddress();
    destination->set(address.text(), address.number());
    destination->rebuild();
    fProvider->resolveAddress(*destination, 0);
    if (destination->addressNumber() == INADDR_NONE_WS)
    {
        // All ones is broadcast only when asked for; a name that did not
        // resolve must not turn into one.
        if (destination->text() == nullptr || std::string(destination->text()) != "255.255.255.255")
            return NETERR_NOT_CONNECTED;
        const int on = 1;
        ws().setsockopt(fSocket, SOL_SOCKET_WS, SO_BROADCAST_WS, reinterpret_cast<const char*>(&on),
                        sizeof on);
    }
    // Replaced only once the new destination is usable; on the failing return above the former one
    // stays in place.
    fDestination = std::move(destination);
    return 0;
}

// A non-zero extra must point to a live NetAddress. Zero keeps the current destination.
std::uint32_t NetDatagramSocket::setSendExtra(std::uintptr_t extra)
{
    NetEndpoint::setSendExtra(extra);
    // A destination that does not resolve fails the send; it must not go to the previous one.
    return extra != 0 ? setDestination(*reinterpret_cast<const NetAddress*>(extra)) : 0;
}

int NetDatagramSocket::rawSend(const char* data, std::size_t length)
{
    if (!fDestination)
        return ws().send(fSocket, data, static_cast<int>(length), 0);
    return ws().sendto(fSocket, data, static_cast<int>(length), 0, fDestination->socketAddress(),
                       fDestination->socketAddressLength());
}

int NetDatagramSocket::rawReceive(char* buffer, std::size_t length)
{
    if (fReceiveExtra == 0)
        return ws().recv(fSocket, buffer, static_cast<int>(length), 0);
    auto* sender = reinterpret_cast<NetAddress*>(fReceiveExtra);
    int senderLength = sender->socketAddressLength();
    const int got =
        ws().recvfrom(fSocket, buffer, static_cast<int>(length), 0, sender->socketAddress(), &senderLength);
    // A result of 0 is an empty datagram, which has a sender too; only a failure leaves the
    // address alone.
    if (got >= 0)
        sender->takeFromSocketAddress();
    return got;
}
