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
#include <memory>
#include <mutex>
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
    // Ends the request under way: its connection is closed, nothing more is delivered.
    NetStatus abort() override;
    // 1 without a connection, else the connection's own state.
    std::uint16_t getState() override;
    // The event-driven request: buffer the NetHttpRequest, length the same
    // record. send takes POST and raw requests, receive GET and HEAD; the
    // response comes as events, 2011 at its end.
    NetStatus send(const char* buffer, std::size_t* length, std::uint32_t ignored, DWORD timeoutMs) override;
    NetStatus receive(char* buffer, std::size_t* length, std::size_t minimum) override;
    // The blocking request: a1 the NetHttpRequest, a2 the same record. 0, or
    // the status that ended it (12201 after a whole 4xx or 5xx response).
    NetStatus request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t a3, std::uint32_t a4) override;
    NetStatus requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t extra, std::uint32_t a3,
                              std::uint32_t a4) override;
    // The blocking form of receive: GET and HEAD.
    NetStatus readBlocking(char* buffer, std::size_t* length) override;
    void onConnectionEvent(NetSessionHandle connection, std::uint16_t event, std::uint32_t p1,
                           std::uint32_t p2) override;

    // The cookies that responses set, in the order they came.
    std::vector<std::string> cookies() const;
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

    // The checks every form of the request makes; then the first hop starts.
    NetStatus start(std::uintptr_t record, std::uintptr_t data, bool sending, bool receiving);
    // Pumps the caller's thread until the request has ended: its status.
    NetStatus waitForEnd();
    NetStatus beginHop();
    NetStatus openHopConnection();
    NetStatus sendRequestText();
    NetStatus onReceived(std::uint32_t length);
    NetStatus onClosed();
    NetStatus endOfResponse();
    // The request ends with the status; a failure is reported.
    void finish(NetStatus status);
    // The request is over: its waiting caller is woken.
    void setIdle();
    std::string buildRequest(const RHop& hop, const NetHttpUrl& url, bool viaProxy) const;
    NetSessionHandle takePooled(const std::string& host, std::uint16_t port);
    void keepOrClose(NetSessionHandle connection, const std::string& host, std::uint16_t port, bool keep);
    bool dropPooled(NetSessionHandle connection);
    void closePool();
    bool followsRedirect() const;

    void onStatusLine(const std::string& line, int code) override;
    void onHeaderLine(const std::string& line) override;
    void onBody(const char* data, std::size_t length) override;

    NetHttpSettings fSettings;
    // Connection events come on the library's worker; the caller starts,
    // aborts and times out requests on its own thread.
    mutable std::recursive_mutex fLock;
    std::vector<RPooled> fPool;
    std::vector<std::string> fCookies;
    std::string fConnectHost;
    std::string fProxyHost;
    std::uint16_t fProxyPort = 0;
    std::uint32_t fVersion = 0x10000;
    // The request under way.
    NetHttpRequest* fRequest = nullptr;
    char* fBuffer = nullptr;
    std::size_t fBufferSize = 0;
    std::vector<char> fPiece;
    RHop fHop;
    int fRedirects = 0;
    // The hop under way.
    std::unique_ptr<NetHttpResponse> fResponse;
    std::string fText;
    std::string fHost;
    std::uint16_t fPort = 0;
    bool fTextQueued = false;
    bool fReused = false;
    bool fConnected = false;
    bool fBytesCame = false;
    std::atomic<bool> fBusy{false};
    std::atomic<NetStatus> fOutcome{0};
    std::atomic<DWORD> fLastActivity{0};
};
