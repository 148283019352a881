// Providers: one per transport kind. They make the endpoints and sessions of
// their kind, map transport results to statuses, make the IP connection and
// resolve host names. The first one loads and starts the sockets table named
// by the connection record and takes over the engine's socket window, whose
// procedure turns socket notifications into endpoint actions; the last one
// gives both back.
#pragma once

#include "netlib/NetConnectionConfig.h"
#include "netlib/NetObject.h"
#include "netlib/NetProviderHandle.h"
#include "platform/sockets/Winsock.h"

#include <memory>

class NetAddress;
class NetCallback;
class NetEndpoint;
class NetSession;
class NetStreamSocket;

inline constexpr UINT NETMSG_SOCKET_EVENT = 0x7E9;
inline constexpr UINT NETMSG_HOST_LOOKUP = 0x7EA;
// Makes the provider in the second parameter the one the socket window reports through.
inline constexpr UINT NETMSG_REGISTER = 0x7EB;

class NetProvider : public NetObject, public std::enable_shared_from_this<NetProvider>
{
public:
    explicit NetProvider(std::int32_t type);
    ~NetProvider() override;
    NetProvider(const NetProvider&) = delete;
    NetProvider& operator=(const NetProvider&) = delete;

    bool ready() const { return fReady; }
    std::int32_t type() const { return fType; }
    virtual bool canListen() const { return true; }
    // Null when the socket cannot be made (the mapped cause is reported).
    std::shared_ptr<NetEndpoint> createEndpoint(std::shared_ptr<NetCallback> callback);
    virtual std::shared_ptr<NetSession> createSession(const NetProviderHandle& handle);
    NetStatus mapError(std::uint32_t result);
    WORD ensureConnectivity(const NetConnectionConfig& config);
    // 1 when the address is numeric or became the dotted address of its host.
    virtual WORD resolveAddress(NetAddress& address, int timeoutSeconds);
    WORD getLocalHostAddress(NetAddress& address);
    void pumpMessages();

    const RSocketsTable& table() const { return *fTable; }

    static std::uint32_t useCount();
    static void addUse();
    static void dropUse();
    static std::size_t aliveCount();

protected:
    virtual std::shared_ptr<NetEndpoint> makeEndpoint(std::shared_ptr<NetCallback> callback) = 0;

private:
    std::int32_t fType;
    bool fReady = false;
    const RSocketsTable* fTable = nullptr;
};

class NetTcpProvider : public NetProvider
{
public:
    using NetProvider::NetProvider;

protected:
    std::shared_ptr<NetEndpoint> makeEndpoint(std::shared_ptr<NetCallback> callback) override;
};

class NetUdpProvider : public NetProvider
{
public:
    using NetProvider::NetProvider;

protected:
    std::shared_ptr<NetEndpoint> makeEndpoint(std::shared_ptr<NetCallback> callback) override;
};

class NetIpxProvider : public NetProvider
{
public:
    using NetProvider::NetProvider;
    WORD resolveAddress(NetAddress&, int) override { return 1; }

protected:
    std::shared_ptr<NetEndpoint> makeEndpoint(std::shared_ptr<NetCallback> callback) override;
};

class NetSpxProvider : public NetProvider
{
public:
    using NetProvider::NetProvider;
    WORD resolveAddress(NetAddress&, int) override { return 1; }

protected:
    std::shared_ptr<NetEndpoint> makeEndpoint(std::shared_ptr<NetCallback> callback) override;
};

// The provider of the protocol sessions (FTP 9, SMTP 10, HTTP 11): TCP
// endpoints, and the session the handle's type registered.
class NetProtocolProvider : public NetTcpProvider
{
public:
    using NetTcpProvider::NetTcpProvider;
    bool canListen() const override { return false; }
    std::shared_ptr<NetSession> createSession(const NetProviderHandle& handle) override;
};

// Socket endpoints the socket window finds by socket; weakly held.
void RegisterSocketEndpoint(const std::shared_ptr<NetStreamSocket>& endpoint);
void UnregisterSocketEndpoint(const NetStreamSocket* endpoint);
// The window the sockets layer selects sockets for; none while no provider lives.
HWND SocketsLayerWindow();

// Loads the table the record names: 1 on success.
WORD initWinsockLayer(const NetConnectionConfig& config, const RSocketsTable** table);
