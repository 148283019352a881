/*
 * Runs FTP requests over one control connection and, for a transfer, one data connection that is
 * either opened to the server or accepted from it. A session is connected first; execute then
 * checks a request and copies its fields, and proceed picks the next command from what is still
 * undone: login, type, data connection, command. Events arrive at onConnectionEvent, and onReply
 * moves fStep on, often through proceed, until finish ends the request. Callers and events share
 * this state under fLock, and blocking callers wait for fBusy to fall. One request runs at a time.
 */
#include "netlib/NetFtpSession.h"

#include "netlib/NetAddress.h"
#include "netlib/NetEndpoint.h"
#include "netlib/NetInterface.h"
#include "netlib/NetMessagePump.h"
#include "platform/window/Timers.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <utility>

namespace
{
constexpr int kFtpProxy = 1;
constexpr int kTypeAscii = 0;
constexpr int kTypeImage = 1;
constexpr DWORD kQuitWaitMs = 5'000;
// How long waitWhileBusy lets the server stay silent after ABOR before it ends the request without
// an answer.
constexpr DWORD kAbortWaitMs = 900;
constexpr std::size_t kTransferPiece = 8'096;

std::mutex gSettingsLock;
NetFtpSettings gSettings;

// Indexed by ENetFtpRequest, so the order must follow the enum. The first entry stays empty
// because a raw request sends its argument as the command.
const char* const kCommands[] = {"",    "RETR", "STOR", "STOU", "APPE", "DELE", "ABOR",
                                 "MKD", "CWD",  "CDUP", "RMD",  "PWD",  "LIST", "NLST"};

bool IsUpload(std::uint32_t code)
{
    return code == kNetFtpStore || code == kNetFtpStoreUnique || code == kNetFtpAppend;
}

bool IsListing(std::uint32_t code)
{
    return code == kNetFtpList || code == kNetFtpNameList;
}

// The requests that need a data connection. A raw command is never one of them, whatever its text
// says, and ends with its own reply.
bool IsTransfer(std::uint32_t code)
{
    return code == kNetFtpRetrieve || IsUpload(code) || IsListing(code);
}

bool TakesArgument(std::uint32_t code)
{
    // An argument given with ABOR, CDUP or PWD is dropped, not sent.
    return code != kNetFtpAbort && code != kNetFtpParentDirectory && code != kNetFtpPrintDirectory;
}

// CR or LF would end the command early and start another.
bool Injects(const char* text)
{
    return text != nullptr && std::strpbrk(text, "\r\n") != nullptr;
}

std::string PeerText(NetSessionHandle connection, bool local)
{
    const auto binding = NetProtocolSession::connectionBinding(connection);
    // A connection that is gone or has no address text gives an empty string, which callers have
    // to expect.
    if (!binding || !binding->endpoint)
        return {};
    const NetAddress* address = local ? binding->endpoint->address() : binding->endpoint->peerAddress();
    return address != nullptr && address->text() != nullptr ? address->text() : "";
}

// The handle, now no longer the session's, closed at once.
void CloseNow(NetSessionHandle& connection)
{
    // The member is cleared before netClose runs, so an event that still comes for the old handle
    // matches nothing in onConnectionEvent.
    if (connection != kNetNoSession)
        netClose(std::exchange(connection, kNetNoSession), 0, 1);
}
} // namespace

NetFtpSession::NetFtpSession(const NetProviderHandle& handle) : NetProtocolSession(handle)
{
    fReplyEvent = NETEVT_FTP_REPLY;
    fSettings = DefaultSettings();
}

NetFtpSession::~NetFtpSession()
{
    detachConnections();
    std::lock_guard guard(fLock);
    closeData();
    CloseNow(fControl);
}

// Each session copies the defaults when it is constructed, so a change reaches only sessions made
// afterwards.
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

// Opens the session and starts the control connection without waiting for it. When either step
// fails the binding is released again; the callers pass the status on through fail.
NetStatus NetFtpSession::startControl(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                      std::uintptr_t userData)
{
    if (const NetStatus status = NetProtocolSession::open(mode, callback, userData); status != 0)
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
            // Behind a proxy the control connection goes to the proxy and the real host travels in
            // the login: user "joe" for host "files" is sent as "USER joe@files".
            fProxyTarget = host;
            host = proxyHost;
            port = proxyPort != 0 ? proxyPort : kFtpPort;
        }
    }
    // Held until fControl has its handle: an event of the new connection then waits, and finds
    // both the handle and the greeting step in place.
    std::lock_guard guard(fLock);
    fServerHost = host;
    fStep = EStep::kGreeting;
    fBusy = true;
    fLastActivity = GetTickCount();
    fControl = openConnection(NetString(host.c_str(), port));
    if (fControl == kNetNoSession)
    {
        setIdle();
        releaseBinding();
        return NETERR_NO_CONNECTION;
    }
    return 0;
}

NetStatus NetFtpSession::connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                      std::uintptr_t userData)
{
    return fail(startControl(address, mode, callback, userData));
}

// Waits twice: up to timeoutMs for the control connection, then for the greeting under the
// time-out of the settings.
NetStatus NetFtpSession::connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                 std::uintptr_t userData, DWORD timeoutMs)
{
    if (const NetStatus status = startControl(address, mode, callback, userData); status != 0)
        return fail(status);
    NetMessagePump pump;
    const DWORD start = GetTickCount();
    for (;;)
    {
        {
            std::lock_guard guard(fLock);
            // Not busy without being connected means the attempt has already failed; its status is
            // then returned by waitWhileBusy below.
            if (fControlConnected || !fBusy)
                break;
            // 0xFFFFFFFF waits without limit. The unsigned difference stays right when the tick
            // count wraps: 5 - 0xFFFFFFFB is 10.
            if (timeoutMs != 0xFFFFFFFF && GetTickCount() - start >= timeoutMs)
            {
                CloseNow(fControl);
                setIdle();
                deliver(NETEVT_TIMEOUT, 2, 0);
                return fail(NETERR_TIMEOUT);
            }
        }
        // Pumped with the lock released, or the event that ends this wait could not be taken in.
        pump.pumpOne();
    }
    // Failures were reported as they ended the wait.
    if (const NetStatus status = waitWhileBusy(fSettings.timeoutMs); status != 0)
        return status;
    fState = 0;
    return 0;
}

// Ends a running request as failed, says QUIT if the close is graceful and the server has greeted
// us, then closes the control connection and the session itself.
NetStatus NetFtpSession::close(std::uint16_t graceful, std::uint32_t notify)
{
    if (!binding() || closed())
        return fail(NETERR_SESSION_CLOSED);
    bool quit = false;
    {
        std::lock_guard guard(fLock);
        if (fBusy)
            finish(NETERR_FAILED);
        closeData();
        quit = graceful != 0 && fControl != kNetNoSession && fState != kStateClosed && fGreeted;
        if (quit)
        {
            // Busy again so that waitWhileBusy has something to wait for: the 221 reply or the
            // closing of the connection clears it.
            fBusy = true;
            quit = sendLine("QUIT", EStep::kQuit) == 0;
            if (!quit)
                setIdle();
        }
    }
    // The lock is free during this wait so that the answer can come in. After five quiet seconds
    // the close goes on without it.
    if (quit)
        waitWhileBusy(kQuitWaitMs);
    {
        std::lock_guard guard(fLock);
        setIdle();
        fStep = EStep::kIdle;
        if (fControl != kNetNoSession)
            netClose(std::exchange(fControl, kNetNoSession), graceful != 0 ? 1 : 0, 1);
    }
    return NetProtocolSession::close(graceful, notify);
}

// Does nothing when no request runs or when one is already being aborted or the session is
// quitting. It does not wait for the server's answer.
NetStatus NetFtpSession::abort()
{
    std::lock_guard guard(fLock);
    if (fBusy && fStep != EStep::kAbort && fStep != EStep::kQuit)
        abortTransfer(NETERR_FAILED);
    return 0;
}

// The parameters do not carry bytes here: buffer and length must both point to a NetFtpRequest,
// because execute reads the size field through each. The request is started, not awaited; receive
// works the same way.
NetStatus NetFtpSession::send(const char* buffer, std::size_t* length, std::uint32_t, DWORD)
{
    return execute(reinterpret_cast<std::uintptr_t>(buffer), reinterpret_cast<std::uintptr_t>(length));
}

NetStatus NetFtpSession::receive(char* buffer, std::size_t* length, std::size_t)
{
    return execute(reinterpret_cast<std::uintptr_t>(buffer), reinterpret_cast<std::uintptr_t>(length));
}

NetStatus NetFtpSession::requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t, std::uint32_t a3,
                                         std::uint32_t a4)
{
    return request(a1, a2, a3, a4);
}

NetStatus NetFtpSession::readBlocking(char* buffer, std::size_t* length)
{
    return request(reinterpret_cast<std::uintptr_t>(buffer), reinterpret_cast<std::uintptr_t>(length), 0, 0);
}

// The waiting form of execute. It is refused where the binding does not allow blocking; a closed
// session passes this test and is reported by execute.
NetStatus NetFtpSession::request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t, std::uint32_t)
{
    const auto held = binding();
    if (held && !closed() && !held->blockingAllowed)
        return fail(NETERR_NOT_BLOCKING);
    if (const NetStatus status = execute(a1, a2); status != 0)
        return status;
    return waitWhileBusy(fSettings.timeoutMs);
}

// Checks the record, copies its strings and starts the request. Only the receive buffer is kept as
// a pointer, so it must outlive the request. A failure after the request has become busy goes
// through finish, which closes the file and clears fBusy.
NetStatus NetFtpSession::execute(std::uintptr_t record, std::uintptr_t data)
{
    const auto held = binding();
    if (!held || closed())
        return fail(NETERR_SESSION_CLOSED);
    const auto* request = reinterpret_cast<const NetFtpRequest*>(record);
    const auto* same = reinterpret_cast<const NetFtpRequest*>(data);
    if (request == nullptr || same == nullptr || (request->size & 0xFFFF) != (same->size & 0xFFFF) ||
        request->size != kNetFtpRequestSize)
        return fail(NETERR_BAD_ARGUMENT);
    // Also keeps the index into kCommands within its 14 entries.
    if (request->code > kNetFtpNameList)
        return fail(NETERR_BAD_REQUEST_CODE);
    // A receive buffer is demanded for every request, even one that brings no data.
    if (Injects(request->argument) || Injects(request->user) || Injects(request->password) ||
        Injects(request->account) || request->receiveBuffer == nullptr || request->receiveSize == 0)
        return fail(NETERR_BAD_ARGUMENT);

    std::lock_guard guard(fLock);
    if (fControl == kNetNoSession || fState == kStateClosed)
        return fail(NETERR_CONNECTION_LOST);
    // A request made before the greeting waits for it.
    const bool beforeGreeting = fBusy && fStep == EStep::kGreeting;
    // The session holds the state of a single request, so a second one is refused while the first
    // runs.
    if (fBusy && !beforeGreeting)
        return fail(NETERR_FAILED);
    std::string argument = request->argument != nullptr ? request->argument : "";
    if (IsUpload(request->code))
    {
        // Opened before anything is sent, so a missing file fails without troubling the server.
        if (!openLocalFile(argument.c_str()))
            return fail(NETERR_LOCAL_FILE);
        // "dir/a.txt" becomes "a.txt". Without a slash find_last_of gives npos, and npos + 1 is 0,
        // so the whole name stays.
        argument = argument.substr(argument.find_last_of('/') + 1);
    }
    // Once the login has succeeded, the names and passwords of later requests are ignored.
    if (!fLoggedIn)
    {
        const std::string user = request->user != nullptr ? request->user : "anonymous";
        fUser = fProxyTarget.empty() ? user : user + "@" + fProxyTarget;
        fPassword = request->password != nullptr ? request->password : "";
        // Only a null password is replaced for an anonymous user; an empty one is sent as given.
        if (request->password == nullptr && strcasecmp(user.c_str(), "anonymous") == 0)
            fPassword = fSettings.anonymousPassword;
        fHasAccount = request->account != nullptr;
        fAccount = fHasAccount ? request->account : "";
    }
    fCode = request->code;
    // Code 1 with "a.txt" gives "RETR a.txt"; a listing without an argument is sent as a bare
    // "LIST".
    fCommand = fCode == kNetFtpRaw ? argument : kCommands[fCode];
    if (fCode != kNetFtpRaw && TakesArgument(fCode) && !argument.empty())
        fCommand += " " + argument;
    fPassive = request->passive != 0;
    // Each receive writes from the start of this buffer again, so data has to be taken out as
    // NETEVT_FTP_DATA announces it.
    fBuffer = request->receiveBuffer;
    fBufferSize = request->receiveSize;
    fReceived = 0;
    fDataConnected = false;
    fDataEnded = false;
    fFinalReply = false;
    fUploading = false;
    fOutcome = 0;
    fBusy = true;
    fLastActivity = GetTickCount();
    // A waiting request is started by onReply when the 220 greeting comes.
    fRequestPending = beforeGreeting;
    if (beforeGreeting)
        return 0;
    if (const NetStatus status = proceed(); status != 0)
    {
        finish(status);
        return status;
    }
    return 0;
}

// Ends on quiet time, not total time: every command and data event renews fLastActivity, so a long
// transfer that keeps moving is not cut off. Answers the request's outcome.
NetStatus NetFtpSession::waitWhileBusy(DWORD timeoutMs)
{
    // The worker holds the lock through every event: the waiting caller takes
    // it only once the shorter of its time-outs may have run out.
    const DWORD soonest = std::min(timeoutMs, kAbortWaitMs);
    NetMessagePump pump;
    while (fBusy)
    {
        // The activity is read before the clock. The other way round, a clock of 1000 and an
        // activity just moved to 1001 would give 4294967295 and a false time-out.
        if (const DWORD quiet = fLastActivity; GetTickCount() - quiet >= soonest)
        {
            std::lock_guard guard(fLock);
            const DWORD limit = fStep == EStep::kAbort ? kAbortWaitMs : timeoutMs;
            const DWORD last = fLastActivity;
            // Tested again under the lock, since an event may have ended or revived the request in
            // the meantime.
            if (fBusy && GetTickCount() - last >= limit)
            {
                // An unanswered ABOR still ends with the status that caused the abort, not with a
                // time-out.
                if (fStep == EStep::kAbort)
                    finish(fAbortStatus);
                else if (fStep == EStep::kQuit)
                    setIdle();
                else
                {
                    // A late answer must not be taken for the next request's.
                    closeData();
                    finish(NETERR_TIMEOUT);
                }
                break;
            }
        }
        // setIdle wakes this wait when it clears the flag.
        pump.pumpWhile(fBusy);
    }
    return fOutcome;
}

// Sends the one command that is due next, or nothing while an answer or connection is still
// awaited. A first passive download goes through USER, PASS, TYPE I, PASV, the data connection and
// RETR, with a call after each completed stage.
NetStatus NetFtpSession::proceed()
{
    if (!fLoggedIn)
        return fGreeted && fStep != EStep::kLogin ? sendLine("USER " + fUser, EStep::kLogin) : 0;
    if (IsTransfer(fCode))
    {
        const int type = IsListing(fCode) ? kTypeAscii : kTypeImage;
        if (fType != type)
        {
            // The type is remembered between requests and sent only when it changes. It counts as
            // unknown until the server answers 200, so a refused TYPE is asked again next time.
            fType = -1;
            return sendLine(type == kTypeImage ? "TYPE I" : "TYPE A", EStep::kType);
        }
        // Passive mode needs the data connection itself before the command goes out; active mode
        // needs only the listener and an accepted PORT.
        if (fPassive && !fDataConnected)
            return fStep == EStep::kDataConnecting ? 0 : sendLine("PASV", EStep::kPassive);
        if (!fPassive && fStep != EStep::kPort)
            return openActive();
    }
    return sendLine(fCommand, EStep::kCommand);
}

// The step is set before sending so that the reply finds it. A failed send leaves the new step
// behind, and the caller has to end the request.
NetStatus NetFtpSession::sendLine(const std::string& line, EStep next)
{
    fState = 0;
    fStep = next;
    fLastActivity = GetTickCount();
    const std::string text = line + "\r\n";
    std::size_t length = text.size();
    const NetStatus status = netSend(fControl, text.data(), &length, 1, 0xFFFFFFFF, 0);
    // NETERR_NOT_WRITABLE counts as sent; any other error is taken as a lost connection.
    return status == 0 || status == NETERR_NOT_WRITABLE ? 0 : NETERR_CONNECTION_LOST;
}

void NetFtpSession::onConnectionEvent(NetSessionHandle connection, std::uint16_t event, std::uint32_t p1,
                                      std::uint32_t)
{
    std::lock_guard guard(fLock);
    // An unused fData or fListener holds this same value and would otherwise match.
    if (connection == kNetNoSession)
        return;
    if (connection == fControl)
        onControlEvent(event, p1);
    else if (connection == fListener)
    {
        if (event == NETEVT_ACCEPTED)
            onAccepted(p1);
    }
    else if (connection == fData)
        onDataEvent(event, p1);
}

void NetFtpSession::onControlEvent(std::uint16_t event, std::uint32_t p1)
{
    switch (event)
    {
    case NETEVT_CONNECTED:
        fControlConnected = true;
        fNotConnected = false;
        fQuitting = false;
        fLastActivity = GetTickCount();
        // The server's own address: data connections go nowhere else.
        if (const std::string peer = PeerText(fControl, false); !peer.empty())
            fServerHost = peer;
        deliver(NETEVT_CONNECTED, 0, 0);
        break;
    case NETEVT_DATA_AVAILABLE:
        receiveWhatCame(fControl, fArea, sizeof fArea);
        break;
    case NETEVT_RECEIVE_COMPLETE:
    {
        fLastActivity = GetTickCount();
        std::vector<RReply> replies;
        fReader.feed(fArea, p1, replies);
        // One receive may complete several replies or none; they are handled in the order they
        // came.
        for (const RReply& reply : replies)
            if (const NetStatus status = onReply(reply); status != 0)
                finish(status);
        break;
    }
    case NETEVT_CLOSED:
    {
        // Three endings: after QUIT or a 221 the session just goes idle, a connection that never
        // came up ends as NETERR_NO_CONNECTION, and any other loss is delivered as NETEVT_CLOSED
        // and ends a running request. fState is set before finish, which leaves a closed state
        // alone.
        fNotConnected = true;
        const bool wasConnected = std::exchange(fControlConnected, false);
        fControl = kNetNoSession;
        closeData();
        if (fQuitting || fStep == EStep::kQuit)
        {
            fState = kStateClosed;
            setIdle();
            break;
        }
        fState = kStateClosed;
        if (!wasConnected)
        {
            finish(NETERR_NO_CONNECTION);
            break;
        }
        deliver(NETEVT_CLOSED, 1, 0);
        finish(NETERR_CONNECTION_LOST);
        break;
    }
    default:
        break;
    }
}

NetStatus NetFtpSession::onReply(const RReply& reply)
{
    // Every line of the reply is the caller's to read; only the last one counts.
    for (const std::string& line : reply.lines)
    {
        std::string text = line + "\r\n";
        deliverReply(text.data(), text.size(), reply.code);
    }
    if (reply.code == 200)
        fState = 9;
    // Handled ahead of the steps because a server may say goodbye at any of them.
    if (reply.code == 221)
    {
        fQuitting = true;
        fState = kStateClosed;
        if (fStep == EStep::kQuit)
            setIdle();
        return 0;
    }
    switch (fStep)
    {
    case EStep::kGreeting:
        fStep = EStep::kIdle;
        if (reply.code != 220)
            return refused(reply);
        fGreeted = true;
        // Without a waiting request the session goes idle here, which is what ends the second wait
        // of connect.
        if (std::exchange(fRequestPending, false))
            return proceed();
        setIdle();
        return 0;
    case EStep::kLogin:
        return onLoginReply(reply);
    case EStep::kType:
        if (reply.code != 200)
            return refused(reply);
        fType = IsListing(fCode) ? kTypeAscii : kTypeImage;
        return proceed();
    case EStep::kPassive:
        return openPassive(reply);
    case EStep::kPort:
        // A refusal reports the server's code; an unexpected reply below 400 ends the request as
        // NETERR_NO_CONNECTION.
        if (reply.code != 200)
            return reply.code >= 400 ? refused(reply) : NETERR_NO_CONNECTION;
        return sendLine(fCommand, EStep::kCommand);
    case EStep::kCommand:
    case EStep::kTransfer:
        return onCommandReply(reply);
    case EStep::kAbort:
        // The transfer's own answer and ABOR's: the request ends after a 2xx.
        if (reply.code >= 200 && reply.code < 300)
            finish(fAbortStatus);
        // A 426 for the cut transfer is passed over here, and the 226 after it ends the request.
        return 0;
    default:
        return 0;
    }
}

// Login may take several rounds: USER, then PASS on 331, then ACCT on 332 if the request brought
// an account. Any other refusal leaves fLoggedIn false, so the next request can bring new
// credentials.
NetStatus NetFtpSession::onLoginReply(const RReply& reply)
{
    switch (reply.code)
    {
    case 331:
        return sendLine("PASS " + fPassword, EStep::kLogin);
    case 332:
        return fHasAccount ? sendLine("ACCT " + fAccount, EStep::kLogin) : refused(reply);
    case 230:
    case 202:
        fLoggedIn = true;
        fStep = EStep::kIdle;
        // The request that brought the login now goes on with its own command.
        return proceed();
    default:
        return refused(reply);
    }
}

NetStatus NetFtpSession::onCommandReply(const RReply& reply)
{
    if (reply.code >= 400)
    {
        closeData();
        return refused(reply);
    }
    if (!IsTransfer(fCode))
    {
        // 1xx is a preliminary reply; the request ends with the next.
        if (reply.code >= 200)
            finish(0);
        return 0;
    }
    if (reply.code == 125 || reply.code == 150)
    {
        fStep = EStep::kTransfer;
        // In active mode the server may not have connected yet; startUpload then does nothing and
        // onAccepted calls it later.
        if (IsUpload(fCode))
            return startUpload();
        receiveData();
        return 0;
    }
    if (reply.code >= 200 && reply.code < 300)
    {
        // The transfer ends when its final reply has come and its data has ended.
        fFinalReply = true;
        // The reply and the end of the data come over different connections, so either may be
        // first.
        return endTransferIfWhole();
    }
    return NETERR_FTP_REPLY;
}

NetStatus NetFtpSession::openPassive(const RReply& reply)
{
    if (reply.code != 227)
        return reply.code >= 400 ? refused(reply) : NETERR_NO_CONNECTION;
    const std::optional<std::uint16_t> port = ParsePassivePort(reply.lines.back());
    // The numbers are read from the reply's last line, and port 0 cannot be connected to.
    if (!port || *port == 0)
        return NETERR_NO_CONNECTION;
    // Also clears fDataConnected, so the command waits for the new connection.
    closeData();
    // The address the reply names is the server's word only: data goes to its peer.
    fStep = EStep::kDataConnecting;
    fData = openConnection(NetString(fServerHost.c_str(), *port));
    return fData == kNetNoSession ? NETERR_NO_CONNECTION : 0;
}

// Listens on the local address of the control connection with port 0, then reads back from local
// the port to announce. Port 5001 is sent as 19,137, since 5001 is 19 * 256 + 137.
NetStatus NetFtpSession::openActive()
{
    closeData();
    NetString local(PeerText(fControl, true).c_str(), 0);
    fListener = listenConnection(local);
    if (fListener == kNetNoSession || local.text() == nullptr)
        return NETERR_NO_CONNECTION;
    std::string address = local.text();
    for (char& c : address)
        if (c == '.')
            c = ',';
    const std::uint16_t port = local.number();
    return sendLine("PORT " + address + "," + std::to_string(port >> 8) + "," + std::to_string(port & 0xFF),
                    EStep::kPort);
}

void NetFtpSession::onAccepted(NetSessionHandle accepted)
{
    // Only the server may bring the data.
    if (fData != kNetNoSession || PeerText(accepted, false) != PeerText(fControl, false))
    {
        netClose(accepted, 0, 1);
        return;
    }
    // One data connection is all a transfer uses, so the listener is finished with.
    CloseNow(fListener);
    fData = accepted;
    fDataConnected = true;
    fLastActivity = GetTickCount();
    // Accepted ahead of the 125 or 150 reply: onCommandReply starts the transfer when that
    // arrives.
    if (fStep != EStep::kTransfer)
        return;
    if (IsUpload(fCode))
    {
        if (const NetStatus status = startUpload(); status != 0)
            finish(status);
        return;
    }
    // Bytes that came before the accept was known.
    receiveData();
}

void NetFtpSession::onDataEvent(std::uint16_t event, std::uint32_t p1)
{
    fLastActivity = GetTickCount();
    NetStatus status = 0;
    switch (event)
    {
    case NETEVT_CONNECTED:
        fDataConnected = true;
        // The data connection was the last thing missing, so the command can go out now.
        if (fStep == EStep::kDataConnecting)
            status = proceed();
        break;
    case NETEVT_DATA_AVAILABLE:
        receiveData();
        break;
    case NETEVT_RECEIVE_COMPLETE:
        if (p1 != 0)
        {
            fReceived += p1;
            deliver(NETEVT_FTP_DATA, p1, 0);
        }
        break;
    case NETEVT_SEND_COMPLETE:
        // A piece that went out within its own send is taken up by that send's loop.
        if (fSending)
            fPieceSent = true;
        else if (fUploading)
            status = sendPiece();
        break;
    case NETEVT_CLOSED:
        if (fUploading)
        {
            // The server ended the data before the file was sent.
            abortTransfer(NETERR_CONNECTION_LOST);
            return;
        }
        // A nonzero p1 is treated as a broken connection and the transfer is aborted; zero is the
        // orderly end of a download.
        if (p1 != 0)
        {
            abortTransfer(NETERR_CONNECTION_LOST);
            return;
        }
        CloseNow(fData);
        fDataEnded = true;
        status = endTransferIfWhole();
        break;
    default:
        break;
    }
    if (status != 0)
        finish(status);
}

void NetFtpSession::receiveData()
{
    if (fData == kNetNoSession || IsUpload(fCode))
        return;
    receiveWhatCame(fData, fBuffer, fBufferSize);
}

NetStatus NetFtpSession::startUpload()
{
    // Both the preliminary reply and the accepted connection lead here; the one that comes second
    // starts the upload, and fUploading prevents a second start.
    if (fUploading || !fDataConnected || fData == kNetNoSession)
        return 0;
    fUploading = true;
    fPiece.resize(kTransferPiece);
    return sendPiece();
}

// Sends the file piece by piece. When a piece completes inside netSend the loop takes the next one
// instead of calling itself from the event, so the stack does not grow with the file.
NetStatus NetFtpSession::sendPiece()
{
    for (;;)
    {
        const std::size_t got = readLocalFile(fPiece.data(), fPiece.size());
        // An empty file comes here at once and is sent as a data connection closed without bytes.
        if (got == 0)
        {
            if (fLocalFile != nullptr && std::ferror(fLocalFile))
            {
                abortTransfer(NETERR_LOCAL_FILE);
                // abortTransfer has taken charge of the request. A status returned here would make
                // the caller finish it before ABOR is answered.
                return 0;
            }
            // The orderly end of the data is the end of the file.
            fUploading = false;
            // fUploading is already off, so the close below is not mistaken for the server
            // breaking off the upload.
            fDataEnded = true;
            if (fData != kNetNoSession)
                netClose(std::exchange(fData, kNetNoSession), 1, 1);
            return endTransferIfWhole();
        }
        std::size_t length = got;
        fSending = true;
        fPieceSent = false;
        const NetStatus status = netSend(fData, fPiece.data(), &length, 1, 0xFFFFFFFF, 0);
        fSending = false;
        if (status != 0 && status != NETERR_NOT_WRITABLE)
        {
            abortTransfer(NETERR_CONNECTION_LOST);
            return 0;
        }
        // Else the piece's send-complete event brings the next one.
        if (!fPieceSent || !fUploading)
            return 0;
    }
}

NetStatus NetFtpSession::endTransferIfWhole()
{
    if (fFinalReply && fDataEnded)
        finish(0);
    return 0;
}

void NetFtpSession::abortTransfer(NetStatus status)
{
    // The server must not take a cut file for a whole one.
    closeData();
    fUploading = false;
    // Kept until the answer to ABOR or the end of its wait, when finish reports it.
    fAbortStatus = status;
    // Before the login, or when ABOR cannot be sent, no answer is to be expected and the request
    // ends at once.
    if (fControl == kNetNoSession || !fLoggedIn || sendLine("ABOR", EStep::kAbort) != 0)
        finish(status);
}

NetStatus NetFtpSession::refused(const RReply& reply)
{
    reportError(NETERR_FTP_REPLY, static_cast<std::uint32_t>(reply.code), 0);
    finish(NETERR_FTP_REPLY);
    // The request has been reported and ended, so nothing is left for the caller to finish.
    return 0;
}

void NetFtpSession::finish(NetStatus status)
{
    // Several paths may try to end the same request; only the first delivers an event and sets the
    // outcome.
    if (!fBusy)
        return;
    closeData();
    closeLocalFile();
    fUploading = false;
    // A QUIT step is kept so that the closing of the connection is still seen as expected.
    if (fStep != EStep::kQuit)
        fStep = EStep::kIdle;
    if (fState != kStateClosed)
        fState = kStateFinished;
    // A refused command also ends with NETEVT_FTP_DONE, because refused has reported the error
    // with its reply code.
    if (status == 0 || status == NETERR_FTP_REPLY)
        deliver(NETEVT_FTP_DONE, fReceived, 0);
    else
        reportError(status, 0, 0);
    // Set before fBusy falls: waitWhileBusy reads it without the lock as soon as its loop ends.
    fOutcome = status;
    setIdle();
}

void NetFtpSession::setIdle()
{
    fBusy = false;
    // Woken after the change, or a waiter could look, find the flag still set and go on waiting.
    NetWakeWaitersOn(fBusy);
}

// Drops whichever of the data connection and listener exists; with neither open it only clears the
// flag, so it may be called at any time under the lock.
void NetFtpSession::closeData()
{
    CloseNow(fData);
    CloseNow(fListener);
    fDataConnected = false;
}
