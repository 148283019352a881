// The library's HTTP client (protocol type 11): one request at a time to a
// web server, directly or through a proxy, its response reported to the
// session's callback as a status line, header lines, body data and its end.
// It speaks HTTP/1.0 unless the request asks for more; then it sends Host
// and keeps framed connections for the next request. Redirects are followed
// up to the limit.
#pragma once

#include "netlib/NetHttpRequest.h"
#include "netlib/NetHttpResponse.h"
#include "netlib/NetHttpUrl.h"
#include "netlib/NetProtocolSession.h"

#include <atomic>
#include <string>
#include <vector>

struct NetHttpSettings
{
    DWORD timeoutMs = 60'000; // connecting and every wait for bytes
    int redirectLimit = 5;
};

class NetHttpSession : public NetProtocolSession, private NetHttpResponseListener
{
public:
    // Pooled connections at the most.
    static constexpr std::size_t kPoolLimit = 8;

    explicit NetHttpSession(const NetProviderHandle& handle);
    ~NetHttpSession() override;

    static void SetDefaultSettings(const NetHttpSettings& settings);
    static NetHttpSettings DefaultSettings();

    // Connects nothing yet: each request opens or reuses its own connection.
    NetStatus connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                      std::uintptr_t userData, DWORD timeoutMs) override;
    NetStatus connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                           std::uintptr_t userData) override;
    NetStatus close(std::uint16_t graceful, std::uint32_t notify) override;
    NetStatus abort() override;
    // The blocking request: a1 the NetHttpRequest, a2 the same record. 0, or
    // the status that ended it (12201 after a whole 4xx or 5xx response).
    NetStatus request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t a3, std::uint32_t a4) override;
    NetStatus requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t extra, std::uint32_t a3,
                              std::uint32_t a4) override;
    void onConnectionEvent(NetSessionHandle, std::uint16_t, std::uint32_t, std::uint32_t) override {}

    std::size_t pooledConnections() const { return fPool.size(); }

private:
    struct RPooled
    {
        std::string host;
        std::uint16_t port = 0;
        NetSessionHandle connection = kNetNoSession;
    };
    // One request as it goes out: rebuilt for every redirect.
    struct RHop
    {
        std::uint32_t method = kNetHttpGet;
        std::string url;
        std::string headers;
        std::string body;
    };

    NetStatus run(NetHttpRequest& request);
    NetStatus exchange(const RHop& hop, NetHttpRequest& request, NetHttpResponse& response);
    NetStatus readResponse(NetSessionHandle connection, NetHttpResponse& response, bool& nothingCame);
    std::string buildRequest(const RHop& hop, const NetHttpUrl& url, bool viaProxy) const;
    NetSessionHandle takeConnection(const std::string& host, std::uint16_t port, bool& reused);
    void keepOrClose(NetSessionHandle connection, const std::string& host, std::uint16_t port, bool keep);
    void closePool();
    bool followsRedirect() const;

    void onStatusLine(const std::string& line, int code) override;
    void onHeaderLine(const std::string& line) override;
    void onBody(const char* data, std::size_t length) override;

    NetHttpSettings fSettings;
    NetProviderHandle fTransport{0};
    std::vector<RPooled> fPool;
    std::string fConnectHost;
    std::string fProxyHost;
    std::uint16_t fProxyPort = 0;
    std::uint32_t fVersion = 0x10000;
    // The hop under way.
    char* fBuffer = nullptr;
    std::size_t fBufferSize = 0;
    std::string fCurrentUrl;
    int fRedirects = 0;
    const NetHttpResponse* fResponse = nullptr;
    std::atomic<bool> fAborted{false};
    NetSessionHandle fActive = kNetNoSession;
};
