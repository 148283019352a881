#include "netlib/NetFtpSession.h"

#include "netlib/NetAddress.h"
#include "netlib/NetEndpoint.h"
#include "netlib/NetInterface.h"
#include "netlib/NetMessagePump.h"
#include "platform/window/Timers.h"

#include <cstring>
#include <strings.h>
#include <mutex>

namespace
{
constexpr int kFtpProxy = 1;
constexpr int kTypeAscii = 0;
constexpr int kTypeImage = 1;
constexpr DWORD kQuitWaitMs = 5'000;
constexpr DWORD kAbortWaitMs = 900;
constexpr std::size_t kTransferPiece = 8'096;

std::mutex gSettingsLock;
NetFtpSettings gSettings;

const char* const kCommands[] = {"",    "RETR", "STOR", "STOU", "APPE", "DELE", "ABOR",
                                 "MKD", "CWD",  "CDUP", "RMD",  "PWD",  "LIST", "NLST"};

bool IsUpload(std::uint32_t code)
{
    return code == kNetFtpStore || code == kNetFtpStoreUnique || code == kNetFtpAppend;
}

bool IsTransfer(std::uint32_t code)
{
    return code == kNetFtpRetrieve || IsUpload(code) || code == kNetFtpList || code == kNetFtpNameList;
}

bool TakesArgument(std::uint32_t code)
{
    return code != kNetFtpAbort && code != kNetFtpParentDirectory && code != kNetFtpPrintDirectory;
}

// CR or LF would end the command early and start another.
bool Injects(const char* text)
{
    return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

void IgnoreEvent(NetSessionHandle, std::uint16_t, std::uint32_t, std::uint32_t, std::uintptr_t) {}

// The listener of an active transfer: only the accepted caller matters.
void OnListenerEvent(NetSessionHandle, std::uint16_t event, std::uint32_t p1, std::uint32_t, std::uintptr_t data)
{
    if (event == NETEVT_ACCEPTED && data != 0)
        reinterpret_cast<NetFtpSession*>(data)->onAccepted(p1);
}

std::string PeerText(NetSessionHandle connection, bool local)
{
    const auto binding = NetProtocolSession::connectionBinding(connection);
    if (!binding || !binding->endpoint)
        return {};
    const NetAddress* address = local ? binding->endpoint->address() : binding->endpoint->peerAddress();
    return address != nullptr && address->text() != nullptr ? address->text() : "";
}
} // namespace

NetFtpSession::NetFtpSession(const NetProviderHandle& handle) : NetProtocolSession(handle)
{
    fReplyEvent = NETEVT_FTP_REPLY;
    fSettings = DefaultSettings();
}

NetFtpSession::~NetFtpSession()
{
    if (fControl != kNetNoSession)
        netClose(fControl, 0, 1);
    if (fTransport.state->isOpen)
        netReleaseProvider(&fTransport);
}

void NetFtpSession::SetDefaultSettings(const NetFtpSettings& settings)
{
    std::lock_guard guard(gSettingsLock);
    gSettings = settings;
}

NetFtpSettings NetFtpSession::DefaultSettings()
{
    std::lock_guard guard(gSettingsLock);
    return gSettings;
}

NetStatus NetFtpSession::connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                 std::uintptr_t userData, DWORD timeoutMs)
{
    if (const NetStatus status = open(mode, callback, userData); status != 0)
    {
        releaseBinding();
        return status;
    }
    std::string host = address.text() != nullptr ? address.text() : "";
    std::uint16_t port = address.number() != 0 ? address.number() : kFtpPort;
    std::string proxyHost;
    std::uint16_t proxyPort = 0;
    if (QueryProxy(kFtpProxy, proxyHost, proxyPort) != 0 && !proxyHost.empty())
    {
        loadBypassList();
        if (useProxyFor(host.c_str()))
        {
            fProxyTarget = host;
            host = proxyHost;
            port = proxyPort != 0 ? proxyPort : kFtpPort;
        }
    }
    if (!fTransport.state->isOpen && netOpenProvider(&fTransport) != 0)
        return fail(NETERR_NO_CONNECTION);
    const DWORD start = GetTickCount();
    fControl = netConnect(&fTransport, kNetModeBoth, NetString(host.c_str(), port), &IgnoreEvent, 0, timeoutMs);
    if (fControl == kNetNoSession)
    {
        if (timeoutMs != 0xFFFFFFFF && GetTickCount() - start >= timeoutMs)
        {
            deliver(NETEVT_TIMEOUT, 2, 0);
            return fail(NETERR_TIMEOUT);
        }
        return fail(NETERR_NO_CONNECTION);
    }
    netSetBlocking(fControl, 1);
    fNotConnected = false;
    fServerHost = PeerText(fControl, false);
    if (fServerHost.empty())
        fServerHost = host;
    RReply greeting;
    if (const NetStatus status = readReply(greeting, fSettings.timeoutMs); status != 0)
        return fail(status);
    if (greeting.code != 220)
        return fail(refused(greeting));
    fState = 0;
    return 0;
}

NetStatus NetFtpSession::connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                      std::uintptr_t userData)
{
    const NetStatus status = connect(address, mode, callback, userData, fSettings.timeoutMs);
    if (status == 0)
        deliver(NETEVT_CONNECTED, 0, 0);
    return status;
}

NetStatus NetFtpSession::close(std::uint16_t graceful, std::uint32_t notify)
{
    if (!binding() || closed())
        return fail(NETERR_SESSION_CLOSED);
    if (fControl != kNetNoSession)
    {
        if (graceful != 0 && fState != kStateClosed && sendLine("QUIT") == 0)
        {
            RReply reply;
            if (readReply(reply, kQuitWaitMs) == 0 && reply.code == 221)
                fState = kStateClosed;
        }
        netClose(fControl, graceful != 0 ? 1 : 0, 1);
        fControl = kNetNoSession;
    }
    return NetProtocolSession::close(graceful, notify);
}

NetStatus NetFtpSession::abort()
{
    fAborted = true;
    if (fControl != kNetNoSession)
        netAbort(fControl);
    return 0;
}

NetStatus NetFtpSession::requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t, std::uint32_t a3,
                                         std::uint32_t a4)
{
    return request(a1, a2, a3, a4);
}

NetStatus NetFtpSession::request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t, std::uint32_t)
{
    const auto held = binding();
    if (!held || closed())
        return fail(NETERR_SESSION_CLOSED);
    if (!held->blockingAllowed)
        return fail(NETERR_NOT_BLOCKING);
    const auto* request = reinterpret_cast<const NetFtpRequest*>(a1);
    const auto* data = reinterpret_cast<const NetFtpRequest*>(a2);
    if (request == nullptr || data == nullptr || (request->size & 0xFFFF) != (data->size & 0xFFFF) ||
        request->size != kNetFtpRequestSize)
        return fail(NETERR_BAD_ARGUMENT);
    if (request->code > kNetFtpNameList)
        return fail(NETERR_BAD_REQUEST_CODE);
    if (Injects(request->argument) || Injects(request->user) || Injects(request->password) ||
        Injects(request->account) || request->receiveBuffer == nullptr || request->receiveSize == 0)
        return fail(NETERR_BAD_ARGUMENT);
    if (fControl == kNetNoSession || fState == kStateClosed)
        return fail(NETERR_CONNECTION_LOST);
    fAborted = false;
    fReceived = 0;
    fBuffer = request->receiveBuffer;
    fBufferSize = request->receiveSize;
    NetStatus status = run(*request);
    closeLocalFile();
    if (fAborted)
        status = NETERR_FAILED;
    if (fState != kStateClosed)
        fState = kStateFinished;
    return status == NETERR_FTP_REPLY ? status : fail(status);
}

NetStatus NetFtpSession::run(const NetFtpRequest& request)
{
    std::string argument = request.argument != nullptr ? request.argument : "";
    if (IsUpload(request.code))
    {
        if (!openLocalFile(argument.c_str()))
            return NETERR_LOCAL_FILE;
        argument = argument.substr(argument.find_last_of('/') + 1);
    }
    if (const NetStatus status = login(request); status != 0)
        return status;
    std::string line = request.code == kNetFtpRaw ? argument : kCommands[request.code];
    if (request.code != kNetFtpRaw && TakesArgument(request.code) && !argument.empty())
        line += " " + argument;
    if (IsTransfer(request.code))
        return transfer(request, line);
    RReply reply;
    if (const NetStatus status = command(line, reply); status != 0)
        return status;
    if (reply.code >= 400)
        return refused(reply);
    finish();
    return 0;
}

NetStatus NetFtpSession::login(const NetFtpRequest& request)
{
    if (fLoggedIn)
        return 0;
    const std::string user = request.user != nullptr ? request.user : "anonymous";
    std::string password = request.password != nullptr ? request.password : "";
    if (request.password == nullptr && strcasecmp(user.c_str(), "anonymous") == 0)
        password = fSettings.anonymousPassword;
    RReply reply;
    NetStatus status = command("USER " + (fProxyTarget.empty() ? user : user + "@" + fProxyTarget), reply);
    if (status == 0 && reply.code == 331)
        status = command("PASS " + password, reply);
    if (status == 0 && reply.code == 332)
    {
        if (request.account == nullptr)
            return refused(reply);
        status = command(std::string("ACCT ") + request.account, reply);
    }
    if (status != 0)
        return status;
    if (reply.code != 230 && reply.code != 202)
        return refused(reply);
    fLoggedIn = true;
    return 0;
}

NetStatus NetFtpSession::setType(int type)
{
    if (fType == type)
        return 0;
    RReply reply;
    if (const NetStatus status = command(type == kTypeImage ? "TYPE I" : "TYPE A", reply); status != 0)
        return status;
    if (reply.code != 200)
        return refused(reply);
    fType = type;
    return 0;
}

NetStatus NetFtpSession::transfer(const NetFtpRequest& request, const std::string& line)
{
    const bool listing = request.code == kNetFtpList || request.code == kNetFtpNameList;
    if (const NetStatus status = setType(listing ? kTypeAscii : kTypeImage); status != 0)
        return status;
    NetSessionHandle data = kNetNoSession;
    NetSessionHandle listener = kNetNoSession;
    NetStatus status = request.passive != 0 ? openPassive(data) : openActive(listener);
    RReply reply;
    if (status == 0)
        status = command(line, reply);
    if (status == 0 && reply.code >= 400)
        status = refused(reply);
    else if (status == 0 && reply.code != 125 && reply.code != 150)
        status = NETERR_FTP_REPLY;
    if (status == 0 && listener != kNetNoSession)
        status = acceptCaller(listener, data);
    if (listener != kNetNoSession)
        netClose(listener, 0, 1);
    if (status != 0)
    {
        if (data != kNetNoSession)
            netClose(data, 0, 1);
        return status;
    }
    status = IsUpload(request.code) ? upload(data) : download(data);
    if (status != 0)
    {
        // The server must not take a cut file for a whole one.
        netClose(data, 0, 1);
        sendLine("ABOR");
        RReply answer;
        for (int i = 0; i < 2 && readReply(answer, kAbortWaitMs) == 0;)
            ++i;
        return status;
    }
    // The transfer ends when its final reply has come, after all of its data.
    if (const NetStatus failed = readReply(reply, fSettings.timeoutMs); failed != 0)
        return failed;
    if (reply.code >= 400)
        return refused(reply);
    finish();
    return 0;
}

NetStatus NetFtpSession::openPassive(NetSessionHandle& data)
{
    RReply reply;
    if (const NetStatus status = command("PASV", reply); status != 0)
        return status;
    if (reply.code != 227)
        return reply.code >= 400 ? refused(reply) : NETERR_NO_CONNECTION;
    const std::optional<std::uint16_t> port = ParsePassivePort(reply.lines.back());
    if (!port || *port == 0)
        return NETERR_NO_CONNECTION;
    // The address the reply names is the server's word only: data goes to its peer.
    data = netConnect(&fTransport, kNetModeBoth, NetString(fServerHost.c_str(), *port), &IgnoreEvent, 0,
                      fSettings.timeoutMs);
    if (data == kNetNoSession)
        return NETERR_NO_CONNECTION;
    netSetBlocking(data, 1);
    return 0;
}

NetStatus NetFtpSession::openActive(NetSessionHandle& listener)
{
    NetString local(PeerText(fControl, true).c_str(), 0);
    fAccepted = kNetNoSession;
    listener = netListen(&fTransport, kNetModeBoth, local, &OnListenerEvent, reinterpret_cast<std::uintptr_t>(this));
    if (listener == kNetNoSession || local.text() == nullptr)
        return NETERR_NO_CONNECTION;
    std::string address = local.text();
    for (char& c : address)
        if (c == '.')
            c = ',';
    const std::uint16_t port = local.number();
    RReply reply;
    if (const NetStatus status =
            command("PORT " + address + "," + std::to_string(port >> 8) + "," + std::to_string(port & 0xFF), reply);
        status != 0)
        return status;
    if (reply.code != 200)
        return reply.code >= 400 ? refused(reply) : NETERR_NO_CONNECTION;
    return 0;
}

NetStatus NetFtpSession::acceptCaller(NetSessionHandle, NetSessionHandle& data)
{
    const std::string server = PeerText(fControl, false);
    const DWORD start = GetTickCount();
    NetMessagePump pump;
    while (GetTickCount() - start < fSettings.timeoutMs)
    {
        if (fAborted)
            return NETERR_FAILED;
        const NetSessionHandle accepted = fAccepted.exchange(kNetNoSession);
        if (accepted == kNetNoSession)
        {
            pump.pumpOne(10);
            continue;
        }
        // Only the server may bring the data.
        if (PeerText(accepted, false) != server)
        {
            netClose(accepted, 0, 1);
            continue;
        }
        data = accepted;
        netSetBlocking(data, 1);
        return 0;
    }
    return NETERR_TIMEOUT;
}

NetStatus NetFtpSession::download(NetSessionHandle data)
{
    for (;;)
    {
        std::size_t length = fBufferSize;
        const NetStatus status = readConnection(data, fBuffer, length, fSettings.timeoutMs);
        if (fAborted)
            return NETERR_FAILED;
        if (status != 0)
            return status;
        if (length == 0)
            break;
        fReceived += static_cast<std::uint32_t>(length);
        deliver(NETEVT_FTP_DATA, static_cast<std::uint32_t>(length), 0);
    }
    netClose(data, 0, 1);
    return 0;
}

NetStatus NetFtpSession::upload(NetSessionHandle data)
{
    std::vector<char> piece(kTransferPiece);
    for (;;)
    {
        const std::size_t got = readLocalFile(piece.data(), piece.size());
        if (got == 0)
        {
            if (fLocalFile != nullptr && std::ferror(fLocalFile))
                return NETERR_LOCAL_FILE;
            break;
        }
        if (const NetStatus status = writeConnection(data, piece.data(), got, fSettings.timeoutMs); status != 0)
            return status == NETERR_TIMEOUT ? status : NETERR_CONNECTION_LOST;
        if (fAborted)
            return NETERR_FAILED;
    }
    // The orderly end of the data is the end of the file.
    netClose(data, 1, 1);
    return 0;
}

NetStatus NetFtpSession::command(const std::string& line, RReply& reply)
{
    if (const NetStatus status = sendLine(line); status != 0)
        return status;
    return readReply(reply, fSettings.timeoutMs);
}

NetStatus NetFtpSession::sendLine(const std::string& line)
{
    fState = 0;
    const std::string text = line + "\r\n";
    const NetStatus status = writeConnection(fControl, text.data(), text.size(), fSettings.timeoutMs);
    return status == 0 || status == NETERR_TIMEOUT ? status : NETERR_CONNECTION_LOST;
}

NetStatus NetFtpSession::readReply(RReply& reply, DWORD timeoutMs)
{
    while (fReplies.empty())
    {
        char area[1024];
        std::size_t length = sizeof area;
        const NetStatus status = readConnection(fControl, area, length, timeoutMs);
        if (fAborted)
            return NETERR_FAILED;
        if (status == NETERR_TIMEOUT)
            return status;
        if (status != 0 || length == 0)
        {
            fState = kStateClosed;
            deliver(NETEVT_CLOSED, 1, 0);
            return NETERR_CONNECTION_LOST;
        }
        fReader.feed(area, length, fReplies);
    }
    reply = std::move(fReplies.front());
    fReplies.erase(fReplies.begin());
    // Every line of the reply is the caller's to read; only the last one counts.
    for (const std::string& line : reply.lines)
    {
        std::string text = line + "\r\n";
        deliverReply(text.data(), text.size(), reply.code);
    }
    if (reply.code == 200)
        fState = 9;
    return 0;
}

NetStatus NetFtpSession::refused(const RReply& reply)
{
    reportError(NETERR_FTP_REPLY, static_cast<std::uint32_t>(reply.code), 0);
    finish();
    return NETERR_FTP_REPLY;
}

void NetFtpSession::finish()
{
    fState = kStateFinished;
    deliver(NETEVT_FTP_DONE, fReceived, 0);
}
