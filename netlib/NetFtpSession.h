// The library's FTP client (protocol type 9): a control connection to an
// FTP server, directly or through an FTP proxy, the login that the first
// request brings, and one request at a time over passive or active data
// connections. Everything moves on the connections' events: each reply
// sends the next command, and the blocking calls wait for those events.
// Replies and data go to the session's callback as events.
#pragma once

#include "netlib/NetFtpReply.h"
#include "netlib/NetFtpRequest.h"
#include "netlib/NetProtocolSession.h"

#include <atomic>
#include <mutex>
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

    // Opens the control connection and waits for the server's greeting.
    NetStatus connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                      std::uintptr_t userData, DWORD timeoutMs) override;
    // Opens the control connection; event 4 when it is connected.
    NetStatus connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                           std::uintptr_t userData) override;
    // Graceful: QUIT, its answer awaited at most 5 s.
    NetStatus close(std::uint16_t graceful, std::uint32_t notify) override;
    // Ends the request under way: the data connection is reset and ABOR sent.
    NetStatus abort() override;
    // The event-driven request: buffer the NetFtpRequest, length the same
    // record; the replies, the data and the end (3011) come as events.
    NetStatus send(const char* buffer, std::size_t* length, std::uint32_t ignored, DWORD timeoutMs) override;
    NetStatus receive(char* buffer, std::size_t* length, std::size_t minimum) override;
    // The blocking request: a1 the NetFtpRequest, a2 the same record. 0,
    // 12301 after an error reply, 12004, 12018, 12023 or 12024.
    NetStatus request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t a3, std::uint32_t a4) override;
    NetStatus requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t extra, std::uint32_t a3,
                              std::uint32_t a4) override;
    NetStatus readBlocking(char* buffer, std::size_t* length) override;
    void onConnectionEvent(NetSessionHandle connection, std::uint16_t event, std::uint32_t p1,
                           std::uint32_t p2) override;

private:
    using RReply = NetFtpReplyReader::RReply;

    // What the session waits for.
    enum class EStep
    {
        kIdle,
        kGreeting,
        kLogin,
        kType,
        kPassive,
        kDataConnecting,
        kPort,
        kCommand,
        kTransfer,
        kAbort,
        kQuit
    };

    // The binding, the proxy and the control connection, not yet connected.
    NetStatus startControl(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                           std::uintptr_t userData);
    NetStatus execute(std::uintptr_t record, std::uintptr_t data);
    // Pumps the caller's thread while the step is under way and something
    // comes within the time-out; else ends the request with 12018.
    NetStatus waitWhileBusy(DWORD timeoutMs);
    NetStatus proceed();
    NetStatus sendLine(const std::string& line, EStep next);
    void onControlEvent(std::uint16_t event, std::uint32_t p1);
    void onDataEvent(std::uint16_t event, std::uint32_t p1);
    void onAccepted(NetSessionHandle accepted);
    NetStatus onReply(const RReply& reply);
    NetStatus onLoginReply(const RReply& reply);
    NetStatus onCommandReply(const RReply& reply);
    NetStatus openPassive(const RReply& reply);
    NetStatus openActive();
    NetStatus startUpload();
    NetStatus sendPiece();
    void receiveData();
    NetStatus endTransferIfWhole();
    // A transfer cut short: its data connection is reset, ABOR sent, and
    // the request ends with the status once ABOR is answered.
    void abortTransfer(NetStatus status);
    // An error reply is reported with its code and ends the request.
    NetStatus refused(const RReply& reply);
    // The request ends with the status: 3011 for 0 and error replies, any
    // other failure reported.
    void finish(NetStatus status);
    // The request is over: its waiting caller is woken.
    void setIdle();
    void closeData();

    NetFtpSettings fSettings;
    // Connection events come on the library's worker; the caller starts,
    // times out and aborts requests on its own thread.
    std::recursive_mutex fLock;
    NetSessionHandle fControl = kNetNoSession;
    NetSessionHandle fData = kNetNoSession;
    NetSessionHandle fListener = kNetNoSession;
    bool fControlConnected = false;
    std::string fServerHost;
    std::string fProxyTarget;
    NetFtpReplyReader fReader;
    char fArea[1024] = {};
    EStep fStep = EStep::kIdle;
    bool fGreeted = false;
    bool fLoggedIn = false;
    bool fQuitting = false;
    int fType = -1;
    // The login the first request brings.
    std::string fUser;
    std::string fPassword;
    std::string fAccount;
    bool fHasAccount = false;
    // The request under way.
    std::uint32_t fCode = 0;
    std::string fCommand;
    bool fPassive = true;
    char* fBuffer = nullptr;
    std::size_t fBufferSize = 0;
    std::uint32_t fReceived = 0;
    bool fDataConnected = false;
    bool fDataEnded = false;
    bool fFinalReply = false;
    bool fUploading = false;
    bool fSending = false;
    bool fPieceSent = false;
    bool fRequestPending = false;
    std::vector<char> fPiece;
    NetStatus fAbortStatus = 0;
    std::atomic<bool> fBusy{false};
    std::atomic<NetStatus> fOutcome{0};
    std::atomic<DWORD> fLastActivity{0};
};
