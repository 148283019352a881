// The library's FTP client (protocol type 9): a control connection to an
// FTP server, directly or through an FTP proxy, the login that the first
// request brings, and one request at a time over passive or active data
// connections. Replies and data go to the session's callback as events.
#pragma once

#include "netlib/NetFtpReply.h"
#include "netlib/NetFtpRequest.h"
#include "netlib/NetProtocolSession.h"

#include <atomic>
#include <string>
#include <vector>

struct NetFtpSettings
{
    std::string anonymousPassword = "visit@";
    DWORD timeoutMs = 60'000; // every reply and every wait for data
};

class NetFtpSession : public NetProtocolSession
{
public:
    static constexpr std::uint16_t kFtpPort = 21;
    static constexpr std::int32_t kStateFinished = 5;
    static constexpr std::int32_t kStateClosed = 6;

    explicit NetFtpSession(const NetProviderHandle& handle);
    ~NetFtpSession() override;

    static void SetDefaultSettings(const NetFtpSettings& settings);
    static NetFtpSettings DefaultSettings();

    // Opens the control connection and reads the server's greeting.
    NetStatus connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                      std::uintptr_t userData, DWORD timeoutMs) override;
    NetStatus connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                           std::uintptr_t userData) override;
    // Graceful: QUIT, its answer awaited at most 5 s.
    NetStatus close(std::uint16_t graceful, std::uint32_t notify) override;
    NetStatus abort() override;
    // The blocking request: a1 the NetFtpRequest, a2 the same record. 0,
    // 12301 after an error reply, 12004, 12018, 12023 or 12024.
    NetStatus request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t a3, std::uint32_t a4) override;
    NetStatus requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t extra, std::uint32_t a3,
                              std::uint32_t a4) override;
    void onConnectionEvent(NetSessionHandle, std::uint16_t, std::uint32_t, std::uint32_t) override {}

    // The listener of an active transfer took a caller.
    void onAccepted(NetSessionHandle accepted) { fAccepted = accepted; }

private:
    using RReply = NetFtpReplyReader::RReply;

    NetStatus run(const NetFtpRequest& request);
    NetStatus login(const NetFtpRequest& request);
    NetStatus transfer(const NetFtpRequest& request, const std::string& command);
    NetStatus setType(int type);
    NetStatus openPassive(NetSessionHandle& data);
    NetStatus openActive(NetSessionHandle& listener);
    NetStatus acceptCaller(NetSessionHandle listener, NetSessionHandle& data);
    NetStatus download(NetSessionHandle data);
    NetStatus upload(NetSessionHandle data);
    // Sends the line and reads the reply to it.
    NetStatus command(const std::string& line, RReply& reply);
    NetStatus sendLine(const std::string& line);
    NetStatus readReply(RReply& reply, DWORD timeoutMs);
    // An error reply is reported with its code and ends the operation.
    NetStatus refused(const RReply& reply);
    void finish();

    NetFtpSettings fSettings;
    NetProviderHandle fTransport{0};
    NetSessionHandle fControl = kNetNoSession;
    std::string fServerHost;
    std::string fProxyTarget;
    NetFtpReplyReader fReader;
    std::vector<RReply> fReplies;
    bool fLoggedIn = false;
    int fType = -1;
    std::uint32_t fReceived = 0;
    char* fBuffer = nullptr;
    std::size_t fBufferSize = 0;
    std::atomic<NetSessionHandle> fAccepted{kNetNoSession};
    std::atomic<bool> fAborted{false};
};
