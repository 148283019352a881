// The socket endpoints: non-blocking sockets of the sockets table whose
// notifications arrive at the engine's socket window. Stream sockets (TCP,
// SPX) and datagram sockets (UDP, IPX).
#pragma once

#include "netlib/NetAddress.h"
#include "netlib/NetEndpoint.h"

class NetStreamSocket : public NetEndpoint, public std::enable_shared_from_this<NetStreamSocket>
{
public:
    NetStreamSocket(std::shared_ptr<NetProvider> provider, std::shared_ptr<NetCallback> callback);
    ~NetStreamSocket() override;

    std::uint32_t createSocket() override;
    std::uint32_t connect(const NetAddress& address) override;
    std::uint32_t close(std::uint16_t graceful, std::uint32_t p2) override;
    std::uint32_t bind(NetAddress& address) override;
    std::uint32_t listen(int backlog) override;
    std::uint32_t accept(NetEndpoint& listening) override;
    std::uint32_t bytesReadable() override;
    bool hasSocket() const override { return fSocket != INVALID_SOCKET; }
    int rawSend(const char* data, std::size_t length) override;
    int rawReceive(char* buffer, std::size_t length) override;
    std::uint32_t lastError() override;
    // After a connect: the local address; after an accept: the caller's.
    const NetAddress* address() const override { return fAddress.get(); }
    const NetAddress* peerAddress() const override { return fPeer ? fPeer.get() : fAddress.get(); }

    SOCKET socketHandle() const { return fSocket; }
    bool localName(NetAddress& address);

protected:
    virtual int family() const = 0;
    virtual int socketType() const = 0;
    virtual int protocol() const = 0;
    virtual std::unique_ptr<NetAddress> makeAddress() const = 0;
    // A copy of the given address in this kind's form, resolved when asked.
    void setAddress(const NetAddress& address, bool resolve);
    const RSocketsTable& ws() const;

    std::atomic<SOCKET> fSocket{INVALID_SOCKET};
    std::unique_ptr<NetAddress> fAddress;
    std::unique_ptr<NetAddress> fPeer; // the server, once connected
};

class NetTcpSocket : public NetStreamSocket
{
public:
    using NetStreamSocket::NetStreamSocket;

protected:
    int family() const override { return AF_INET_WS; }
    int socketType() const override { return SOCK_STREAM_WS; }
    int protocol() const override { return 0; }
    std::unique_ptr<NetAddress> makeAddress() const override { return std::make_unique<NetIpAddress>(); }
};

class NetSpxSocket : public NetStreamSocket
{
public:
    using NetStreamSocket::NetStreamSocket;

protected:
    int family() const override { return AF_IPX_WS; }
    int socketType() const override { return SOCK_STREAM_WS; }
    int protocol() const override { return NSPROTO_SPX; }
    std::unique_ptr<NetAddress> makeAddress() const override { return std::make_unique<NetIpxAddress>(); }
};

// Datagrams: the destination is the send extra; the receive extra is the
// caller's address object that gets each sender.
class NetDatagramSocket : public NetStreamSocket
{
public:
    using NetStreamSocket::NetStreamSocket;

    std::uint32_t connect(const NetAddress& address) override;
    std::uint32_t listen(int backlog) override;
    int rawSend(const char* data, std::size_t length) override;
    int rawReceive(char* buffer, std::size_t length) override;
    std::uint32_t setSendExtra(std::uintptr_t extra) override;

    // 12012 for a destination that cannot be resolved.
    std::uint32_t setDestination(const NetAddress& address);

private:
    std::unique_ptr<NetAddress> fDestination;
};

class NetUdpSocket : public NetDatagramSocket
{
public:
    using NetDatagramSocket::NetDatagramSocket;

protected:
    int family() const override { return AF_INET_WS; }
    int socketType() const override { return SOCK_DGRAM_WS; }
    int protocol() const override { return 0; }
    std::unique_ptr<NetAddress> makeAddress() const override { return std::make_unique<NetIpAddress>(); }
};

class NetIpxSocket : public NetDatagramSocket
{
public:
    using NetDatagramSocket::NetDatagramSocket;

protected:
    int family() const override { return AF_IPX_WS; }
    int socketType() const override { return SOCK_DGRAM_WS; }
    int protocol() const override { return NSPROTO_IPX; }
    std::unique_ptr<NetAddress> makeAddress() const override { return std::make_unique<NetIpxAddress>(); }
};
