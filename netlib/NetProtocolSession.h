// The common base of the library's request-and-reply client sessions. It
// owns no transport: opening it only attaches the caller's callback, and the
// connections it needs are TCP sessions it opens through the library's own
// calls, whose events come back to onConnectionEvent. It supplies reply code
// parsing, delivery of reply lines, a local file for uploads, string lists
// and the proxy bypass list.
#pragma once

#include "netlib/NetSession.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The library keeps no proxy settings: for every kind (1 FTP, 2 HTTP, 3 the
// bypass list) the answer is 0, none, and the outputs stay as they are.
std::uint16_t QueryProxy(int kind, std::string& host, std::uint16_t& port);
// Tests only: an answer QueryProxy gives in place of none; empty restores none.
using NetProxyAnswer = std::function<std::uint16_t(int kind, std::string& host, std::uint16_t& port)>;
void SetProxyAnswerForTests(NetProxyAnswer answer);

// Tokens of a text split at runs of delimiter characters.
class NetStringList
{
public:
    std::size_t parse(const char* text, const char* delimiters);
    void free() { fEntries.clear(); }
    std::size_t count() const { return fEntries.size(); }
    const std::vector<std::string>& entries() const { return fEntries; }

private:
    std::vector<std::string> fEntries;
};

class NetConnectionRelay;

class NetProtocolSession : public NetSocketSession
{
public:
    explicit NetProtocolSession(const NetProviderHandle& handle);
    ~NetProtocolSession() override;

    // Attaches the callback to the session's binding; makes no endpoint.
    NetStatus open(std::uint32_t mode, NetSessionCallback callback, std::uintptr_t userData) override;
    // Only notifies: the derived session closes its connections.
    NetStatus close(std::uint16_t graceful, std::uint32_t notify) override;
    // A request-and-reply session neither listens nor carries raw data:
    // these fail with NETERR_NOT_SUPPORTED.
    NetStatus listen(NetString& localAddress, std::uint32_t mode, NetSessionCallback callback,
                     std::uintptr_t userData) override;
    NetStatus send(const char* buffer, std::size_t* length, std::uint32_t ignored, DWORD timeoutMs) override;
    NetStatus receive(char* buffer, std::size_t* length, std::size_t minimum) override;

    virtual NetStatus reset();
    virtual NetStatus closeConnection();
    virtual void onConnectionEvent(NetSessionHandle connection, std::uint16_t event, std::uint32_t p1,
                                   std::uint32_t p2) = 0;
    // The number at the start of the line; "-" after it marks a continuation.
    virtual int parseReplyCode(const char* line);
    // Delivers the text's first line (with its line feed) as replyEvent,
    // p1 its length and p2 the code; the line is replyLine meanwhile.
    virtual void deliverReply(char* text, std::size_t length, int code);
    // A TCP session whose events come to onConnectionEvent; kNetNoSession on failure.
    virtual NetSessionHandle openConnection(const NetString& address);
    // A TCP listener on the address (its bound port written back) whose
    // events, and those of the callers it accepts, come to onConnectionEvent.
    NetSessionHandle listenConnection(NetString& localAddress);

    // A new copy, or none for a null or empty text.
    static std::string copyText(const char* text)
    {
        return text != nullptr ? std::string(text) : std::string();
    }
    // The binding of one of the session's own connections, or null.
    static std::shared_ptr<NetBinding> connectionBinding(NetSessionHandle connection);
    // Waits for bytes of the connection and reads what came, at most length:
    // 0 with length 0 at its orderly end, 12018 when nothing came in time,
    // 12004 when it broke or is gone.
    static NetStatus readConnection(NetSessionHandle connection, char* buffer, std::size_t& length,
                                    DWORD timeoutMs);
    // Starts an event-driven receive of what the connection holds; one with
    // nothing yet answers 0 and announces its data when it comes.
    static NetStatus receiveWhatCame(NetSessionHandle connection, char* buffer, std::size_t length);
    // Sends all of the data, or answers why not.
    static NetStatus writeConnection(NetSessionHandle connection, const char* data, std::size_t length,
                                     DWORD timeoutMs);

    bool openLocalFile(const char* path);
    bool closeLocalFile();
    std::size_t readLocalFile(void* buffer, std::size_t size);
    bool loadBypassList();
    bool resolveBypassList();
    // false when the host is on the bypass list: reached directly.
    bool useProxyFor(const char* host);

    const std::string& replyLine() const { return fReplyLine; }
    bool continuation() const { return fContinuation; }
    NetSessionHandle connection() const { return fConnection; }
    std::int32_t state() const { return fState; }
    const NetStringList& bypassList() const { return fBypassList; }

protected:
    // From now on no event of the session's connections reaches it; waits
    // for one being delivered. A derived destructor calls it first, before
    // its members go.
    void detachConnections();

    NetStringList fBypassList;
    bool fNotConnected = true;
    NetSessionHandle fConnection = kNetNoSession;
    std::uint32_t fPendingSend = 0;
    std::int32_t fState = -1;
    char* fReceiveBuffer = nullptr;
    std::size_t fReceiveSize = 0;
    std::uint32_t fProtocolData[3] = {};
    bool fContinuation = false;
    std::FILE* fLocalFile = nullptr;
    std::uint16_t fReplyEvent = 0;
    bool fBypassResolved = false;

private:
    // The resolved dotted address of a host name, or the name itself.
    std::string resolve(const char* host);
    std::string fReplyLine;
    // What the session's connections call back through: a connection may
    // stay registered, closing, after the session is gone.
    std::shared_ptr<NetConnectionRelay> fRelay;
    // The connections' user data: the relay's number.
    std::uintptr_t fRelayNumber = 0;
    // Keeps the TCP provider open while connections use it.
    NetProviderHandle fTcpHandle{0};
};
