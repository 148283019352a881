/*
 * Runs one HTTP request at a time over connections that the session opens itself, follows
 * redirects and keeps finished connections for reuse. The public calls check the caller's record
 * and meet in start, which copies the request into fHop and lets beginHop pick a connection. From
 * there the connection's events send the text and feed the response parser, whose findings come
 * back through the listener methods and go to the caller's buffer. At the end of a response the
 * session either begins the next hop or finishes. Blocking calls differ only in that they then
 * wait for fBusy to clear; fLock guards the state shared between callers and events.
 */
#include "netlib/NetHttpSession.h"

#include "netlib/NetAddress.h"
#include "netlib/NetEngine.h"
#include "netlib/NetInterface.h"
#include "netlib/NetMessagePump.h"
#include "platform/window/Timers.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace
{
constexpr int kHttpProxy = 2;
constexpr std::uint16_t kDefaultPort = 80;
constexpr std::size_t kHostLimit = 256;

// Guards the defaults below. Each session copies them when it is constructed, so a later change
// reaches only sessions made after it.
std::mutex gSettingsLock;
NetHttpSettings gSettings;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool HasHeader(const std::string& headers, const char* name)
{
    const std::string lower = Lower(headers);
    // The colon is part of the search and matches are tried at line starts only, so "User-Agent"
    // finds neither "User-Agent-X:" nor the same words inside another header's value.
    const std::string wanted = Lower(name) + ":";
    for (std::size_t at = 0; at < lower.size();)
    {
        if (lower.compare(at, wanted.size(), wanted) == 0)
            return true;
        const std::size_t end = lower.find('\n', at);
        at = end == std::string::npos ? lower.size() : end + 1;
    }
    return false;
}

// The header lines without those that carry credentials, for another origin.
std::string WithoutCredentials(const std::string& headers)
{
    std::string kept;
    for (std::size_t at = 0; at < headers.size();)
    {
        const std::size_t end = headers.find('\n', at);
        // The piece includes its line feed, so the kept lines can be joined again unchanged.
        const std::string line = headers.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        const std::string name = Lower(line.substr(0, line.find(':')));
        if (name != "authorization" && name != "proxy-authorization" && name != "cookie")
            kept += line;
        at = end == std::string::npos ? headers.size() : end + 1;
    }
    return kept;
}

const char* MethodName(std::uint32_t method)
{
    switch (method)
    {
    case kNetHttpHead:
        return "HEAD";
    case kNetHttpPost:
        return "POST";
    default:
        return "GET";
    }
}

bool IsRedirect(int code)
{
    // Other 3xx codes, such as 300 and 304, go to the caller as final responses.
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}
} // namespace

NetHttpSession::NetHttpSession(const NetProviderHandle& handle) : NetProtocolSession(handle)
{
    fReplyEvent = NETEVT_HTTP_STATUS;
    fSettings = DefaultSettings();
}

NetHttpSession::~NetHttpSession()
{
    detachConnections();
    // The session owns both the connection in use and the idle ones in the pool, so both have to
    // be closed here.
    std::lock_guard guard(fLock);
    if (fConnection != kNetNoSession)
        netClose(fConnection, 0, 1);
    fConnection = kNetNoSession;
    closePool();
}

void NetHttpSession::SetDefaultSettings(const NetHttpSettings& settings)
{
    std::lock_guard guard(gSettingsLock);
    gSettings = settings;
}

NetHttpSettings NetHttpSession::DefaultSettings()
{
    std::lock_guard guard(gSettingsLock);
    return gSettings;
}

// Opens no network connection: it sets up the binding, looks up the proxy and remembers the host.
// Connections are opened per request, so an unreachable server shows only then, and the time-out
// has no use here.
NetStatus NetHttpSession::connect(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                  std::uintptr_t userData, DWORD)
{
    if (const NetStatus status = open(mode, callback, userData); status != 0)
    {
        releaseBinding();
        return status;
    }
    std::string host;
    std::uint16_t port = 0;
    if (QueryProxy(kHttpProxy, host, port) != 0 && !host.empty())
    {
        fProxyHost = host;
        fProxyPort = port;
        loadBypassList();
    }
    // Raw requests go here; the others to their url's host.
    const std::string text = address.text() != nullptr ? address.text() : "";
    // Keeps the text before the first slash, at most 256 characters. If there is no slash, find
    // gives npos and the minimum picks the limit.
    fConnectHost = text.substr(0, std::min(text.find('/'), kHostLimit));
    return 0;
}

NetStatus NetHttpSession::connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                       std::uintptr_t userData)
{
    const NetStatus status = connect(address, mode, callback, userData, 0xFFFFFFFF);
    // No connection exists yet that could report this event, so it is delivered here.
    if (status == 0)
        deliver(NETEVT_CONNECTED, 0, 0);
    return status;
}

NetStatus NetHttpSession::close(std::uint16_t graceful, std::uint32_t notify)
{
    if (!binding() || closed())
        return fail(NETERR_SESSION_CLOSED);
    {
        // The lock covers only the teardown and is released before the base class closes. Going
        // idle also wakes a caller blocked in waitForEnd.
        std::lock_guard guard(fLock);
        if (fConnection != kNetNoSession)
            netClose(fConnection, 0, 1);
        fConnection = kNetNoSession;
        setIdle();
        fCookies.clear();
        closePool();
    }
    return NetProtocolSession::close(graceful, notify);
}

// Ends the request without an error event or a final event; a blocked caller gets NETERR_FAILED.
// Pooled connections and cookies stay, so the session can take another request.
NetStatus NetHttpSession::abort()
{
    std::lock_guard guard(fLock);
    if (fBusy)
    {
        if (fConnection != kNetNoSession)
            netClose(fConnection, 0, 1);
        fConnection = kNetNoSession;
        // The outcome is stored before the waiter is woken, since that is what its call returns.
        fOutcome = NETERR_FAILED;
        setIdle();
    }
    fState = 5;
    return 0;
}

std::uint16_t NetHttpSession::getState()
{
    std::lock_guard guard(fLock);
    // Having no connection is normal between requests and gives 1. 0 means that the connection's
    // handle no longer leads to a session.
    if (fConnection == kNetNoSession)
        return 1;
    const auto engine = NetEngine::current();
    const auto session = engine ? engine->findSession(fConnection) : nullptr;
    return session ? session->getState() : 0;
}

std::vector<std::string> NetHttpSession::cookies() const
{
    std::lock_guard guard(fLock);
    return fCookies;
}

// Both arguments carry a pointer to the same NetHttpRequest, not bytes and a length. Only raw and
// POST requests are accepted here; the call returns once the request is under way, and the rest
// comes as events.
NetStatus NetHttpSession::send(const char* buffer, std::size_t* length, std::uint32_t, DWORD)
{
    return start(reinterpret_cast<std::uintptr_t>(buffer), reinterpret_cast<std::uintptr_t>(length), true, false);
}

// The counterpart of send for GET and HEAD, with the record passed in the same way.
NetStatus NetHttpSession::receive(char* buffer, std::size_t* length, std::size_t)
{
    return start(reinterpret_cast<std::uintptr_t>(buffer), reinterpret_cast<std::uintptr_t>(length), false, true);
}

NetStatus NetHttpSession::requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t, std::uint32_t a3,
                                          std::uint32_t a4)
{
    return request(a1, a2, a3, a4);
}

NetStatus NetHttpSession::request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t, std::uint32_t)
{
    // A missing or closed binding is let through here, so that start reports it as a closed
    // session.
    const auto held = binding();
    if (held && !closed() && !held->blockingAllowed)
        return fail(NETERR_NOT_BLOCKING);
    if (const NetStatus status = start(a1, a2, true, true); status != 0)
        return status;
    return waitForEnd();
}

NetStatus NetHttpSession::readBlocking(char* buffer, std::size_t* length)
{
    const auto held = binding();
    if (held && !closed() && !held->blockingAllowed)
        return fail(NETERR_NOT_BLOCKING);
    // Only GET and HEAD pass, as in receive, but the call waits for the end.
    if (const NetStatus status =
            start(reinterpret_cast<std::uintptr_t>(buffer), reinterpret_cast<std::uintptr_t>(length), false, true);
        status != 0)
        return status;
    return waitForEnd();
}

NetStatus NetHttpSession::start(std::uintptr_t record, std::uintptr_t data, bool sending, bool receiving)
{
    const auto held = binding();
    if (!held || closed())
        return fail(NETERR_SESSION_CLOSED);
    auto* request = reinterpret_cast<NetHttpRequest*>(record);
    const auto* same = reinterpret_cast<const NetHttpRequest*>(data);
    // The two pointers must agree in the low 16 bits of the size, and the first must have exactly
    // the size of the record.
    if (request == nullptr || same == nullptr || (request->size & 0xFFFF) != (same->size & 0xFFFF) ||
        request->size != kNetHttpRequestSize)
        return fail(NETERR_BAD_ARGUMENT);
    if (request->method > kNetHttpPost)
        return fail(NETERR_BAD_REQUEST_CODE);
    // Raw requests count as sending, whatever method their text names. send passes only sending
    // set, receive only receiving, and request both.
    const bool sent = request->method == kNetHttpRaw || request->method == kNetHttpPost;
    if ((sent && !sending) || (!sent && !receiving))
        return fail(NETERR_BAD_REQUEST_CODE);
    // Each event's data is terminated in the buffer: one byte at the least.
    if (request->receiveBuffer == nullptr || request->receiveSize < 2 || request->url == nullptr)
        return fail(NETERR_BAD_ARGUMENT);
    // The url, headers and body are copied because a redirect rewrites them. The record itself and
    // its receive buffer are used in place until the request ends.
    RHop hop;
    hop.method = request->method;
    hop.url = request->url;
    hop.headers = request->headers != nullptr ? request->headers : "";
    if (request->body != nullptr)
        hop.body.assign(request->body, request->bodyLength);
    // beginHop dereferences the parsed url without a check and relies on this one. A raw request's
    // url is plain text and is not parsed.
    if (hop.method != kNetHttpRaw && !ParseHttpUrl(hop.url))
        return fail(NETERR_BAD_ARGUMENT);

    std::lock_guard guard(fLock);
    // One request at a time: the fields set below belong to the request under way.
    if (fBusy)
        return fail(NETERR_FAILED);
    // The major number sits in the high half: 1.1 becomes 0x10001, and 0.0 becomes 0x10000, the
    // same as 1.0.
    fVersion = request->majorVersion == 0 && request->minorVersion == 0
                   ? 0x10000
                   : (static_cast<std::uint32_t>(request->majorVersion) << 16) | request->minorVersion;
    fRequest = request;
    fBuffer = request->receiveBuffer;
    fBufferSize = request->receiveSize;
    fPiece.resize(fBufferSize);
    fHop = std::move(hop);
    fRedirects = 0;
    fOutcome = 0;
    fBusy = true;
    // A failure this early is returned directly to the caller, so finish and its error event are
    // not used.
    if (const NetStatus status = beginHop(); status != 0)
    {
        setIdle();
        return fail(status);
    }
    return 0;
}

NetStatus NetHttpSession::waitForEnd()
{
    NetMessagePump pump;
    for (;;)
    {
        {
            std::lock_guard guard(fLock);
            if (!fBusy)
                break;
            // Silence for the whole time-out ends the request.
            const DWORD last = fLastActivity;
            // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
            // 0x100 it gives 0x200, or 512 ms. Each arrival of data moves fLastActivity, so a long
            // response that keeps coming does not time out.
            if (GetTickCount() - last >= fSettings.timeoutMs)
            {
                finish(NETERR_TIMEOUT);
                break;
            }
        }
        // Waits outside the lock, because the connection events that end the request need it.
        pump.pumpWhile(fBusy);
    }
    return fOutcome;
}

// Starts one request and response exchange, either the caller's first or one after a redirect. A
// non-zero status means that the hop did not start, and the caller of this method ends the
// request.
NetStatus NetHttpSession::beginHop()
{
    NetHttpUrl url;
    if (fHop.method == kNetHttpRaw)
        url.host = fConnectHost;
    else
        url = *ParseHttpUrl(fHop.url);
    if (url.port != 0)
        fRequest->port = url.port;
    // A raw request goes directly to its host, since its text is sent unchanged and could not be
    // given the proxy's form.
    const bool viaProxy = !fProxyHost.empty() && fHop.method != kNetHttpRaw && useProxyFor(url.host.c_str());
    // fHost and fPort name the peer actually connected to, which is also the pool's key.
    // Connections to a proxy are therefore reused for different target hosts.
    fHost = viaProxy ? fProxyHost : url.host;
    fPort = viaProxy ? (fProxyPort != 0 ? fProxyPort : kDefaultPort)
                     : (fRequest->port != 0 ? fRequest->port : kDefaultPort);
    if (fHost.empty() || fHost.size() > kHostLimit)
        return NETERR_BAD_ARGUMENT;
    fText = buildRequest(fHop, url, viaProxy);
    NetHttpResponseListener& listener = *this;
    // A new parser is made for each hop. Its line limit is one less than the buffer, which leaves
    // room for the terminator that onHeaderLine writes.
    fResponse = std::make_unique<NetHttpResponse>(listener, fHop.method == kNetHttpHead, fBufferSize - 1);
    fLastActivity = GetTickCount();
    // Requests of version 1.0 do not take connections from the pool, nor do they put any there.
    fConnection = fVersion > 0x10000 ? takePooled(fHost, fPort) : kNetNoSession;
    fReused = fConnection != kNetNoSession;
    if (fReused)
    {
        // A pooled connection is already up, so the text is sent at once instead of on a writable
        // event.
        fConnected = true;
        fTextQueued = false;
        fBytesCame = false;
        return sendRequestText();
    }
    return openHopConnection();
}

// Only starts the connection; its events continue the hop. fText is left alone, so a retry after a
// dead pooled connection sends the same request again.
NetStatus NetHttpSession::openHopConnection()
{
    fConnected = false;
    fTextQueued = false;
    fBytesCame = false;
    fConnection = openConnection(NetString(fHost.c_str(), fPort));
    return fConnection == kNetNoSession ? NETERR_NO_CONNECTION : 0;
}

NetStatus NetHttpSession::sendRequestText()
{
    // The writable event can come more than once for a connection, but the request must go out
    // only once.
    if (fTextQueued)
        return 0;
    fTextQueued = true;
    std::size_t length = fText.size();
    const NetStatus status = netSend(fConnection, fText.data(), &length, 1, 0xFFFFFFFF, 0);
    // A not-writable status does not count as a failure; other errors are reported as a lost
    // connection.
    return status == 0 || status == NETERR_NOT_WRITABLE ? 0 : NETERR_CONNECTION_LOST;
}

void NetHttpSession::onConnectionEvent(NetSessionHandle connection, std::uint16_t event, std::uint32_t p1,
                                       std::uint32_t)
{
    std::lock_guard guard(fLock);
    // Late events from an earlier hop or an ended request must not touch the current one.
    if (connection != fConnection || !fBusy)
    {
        // A kept connection the server closes leaves the pool.
        if (event == NETEVT_CLOSED && dropPooled(connection))
            netClose(connection, 0, 1);
        return;
    }
    NetStatus status = 0;
    switch (event)
    {
    case NETEVT_CONNECTED:
        // The request goes out when the socket says it is writable, which
        // follows the connect at once.
        fLastActivity = GetTickCount();
        fConnected = true;
        break;
    case NETEVT_READY_TO_SEND:
        fConnected = true;
        status = sendRequestText();
        break;
    case NETEVT_DATA_AVAILABLE:
        // The bytes are read into fPiece, not the caller's buffer, because they still contain the
        // framing. The receive-complete event then gives their count.
        status = receiveWhatCame(fConnection, fPiece.data(), fPiece.size());
        break;
    case NETEVT_RECEIVE_COMPLETE:
        status = onReceived(p1);
        break;
    case NETEVT_CLOSED:
        status = onClosed();
        break;
    default:
        break;
    }
    // A handler's non-zero status ends the request. Handlers that have already finished it, or
    // have started another hop, return 0.
    if (status != 0)
        finish(status);
}

NetStatus NetHttpSession::onReceived(std::uint32_t length)
{
    if (length == 0)
        return 0;
    fLastActivity = GetTickCount();
    // Once a byte has come, the request is no longer repeated on a fresh connection.
    fBytesCame = true;
    if (const NetStatus status = fResponse->feed(fPiece.data(), length); status != 0)
        return status;
    // endOfResponse may replace fResponse through beginHop, so it must run after feed has
    // returned, not from a listener method.
    return fResponse->complete() ? endOfResponse() : 0;
}

NetStatus NetHttpSession::onClosed()
{
    if (!fConnected)
        return NETERR_NO_CONNECTION;
    // A kept connection the server had closed meanwhile gets one fresh try.
    if (fReused && !fBytesCame)
    {
        netClose(fConnection, 0, 1);
        // Clearing this limits the retry to one: a second close is judged as the end of the
        // response.
        fReused = false;
        return openHopConnection();
    }
    if (const NetStatus status = fResponse->closed(); status != 0)
        return status;
    netClose(fConnection, 0, 1);
    // With the handle cleared, endOfResponse does not try to pool a closed connection.
    fConnection = kNetNoSession;
    return endOfResponse();
}

NetStatus NetHttpSession::endOfResponse()
{
    // Bytes past the end of the response would be taken for the start of the next one, so such a
    // connection is not kept.
    const bool keep = fVersion > 0x10000 && fResponse->reusable() && !fResponse->overrun();
    // The connection goes back before a redirect is followed, so that a next hop to the same host
    // and port can take it again.
    if (fConnection != kNetNoSession)
        keepOrClose(fConnection, fHost, fPort, keep);
    fConnection = kNetNoSession;
    if (!followsRedirect())
    {
        // The final event comes first, while the request still counts as busy. An error code of
        // 400 or more becomes the outcome, though the response itself arrived whole.
        deliver(NETEVT_HTTP_DONE, fResponse->bodyBytes(), fResponse->headerBytes());
        finish(fResponse->code() >= 400 ? NETERR_HTTP_STATUS : 0);
        return 0;
    }
    const std::string next = ResolveHttpReference(fHop.url, fResponse->location());
    // The dereferences rely on earlier checks: fHop.url was parsed in start or before the last
    // redirect, and followsRedirect has just parsed the new one.
    const NetHttpUrl from = *ParseHttpUrl(fHop.url);
    const NetHttpUrl to = *ParseHttpUrl(next);
    ++fRedirects;
    fHop.url = next;
    if (!from.sameOrigin(to))
        fHop.headers = WithoutCredentials(fHop.headers);
    // 301 to 303 ask again with GET; 307 and 308 keep the method and its body.
    if (fResponse->code() <= 303 && fHop.method == kNetHttpPost)
    {
        fHop.method = kNetHttpGet;
        fHop.body.clear();
    }
    return beginHop();
}

void NetHttpSession::finish(NetStatus status)
{
    // Makes a second call harmless, for instance a time-out after the response has ended.
    if (!fBusy)
        return;
    if (fConnection != kNetNoSession)
        netClose(fConnection, 0, 1);
    fConnection = kNetNoSession;
    fState = 5;
    // An error status was reported with its status line.
    if (status != 0 && status != NETERR_HTTP_STATUS)
        reportError(status, 0, 0);
    // Set before setIdle, because a woken caller returns this value.
    fOutcome = status;
    setIdle();
}

void NetHttpSession::setIdle()
{
    // The flag changes before the wake-up, so that a waiter that looks at it again finds the
    // request over.
    fBusy = false;
    NetWakeWaitersOn(fBusy);
}

bool NetHttpSession::followsRedirect() const
{
    // At the limit the redirect response is handed over like any other: with a limit of 5, five
    // are followed and the sixth response ends the request, even if it is another redirect.
    if (!fResponse || fHop.method == kNetHttpRaw || !IsRedirect(fResponse->code()) ||
        fResponse->location().empty() || fRedirects >= fSettings.redirectLimit)
        return false;
    // A Location the client would refuse as a url ends the request here.
    return ParseHttpUrl(ResolveHttpReference(fHop.url, fResponse->location())).has_value();
}

std::string NetHttpSession::buildRequest(const RHop& hop, const NetHttpUrl& url, bool viaProxy) const
{
    if (hop.method == kNetHttpRaw)
        return hop.url;
    const bool newer = fVersion > 0x10000;
    std::string text = std::string(MethodName(hop.method)) + " " +
                       (viaProxy ? "http://" + url.authority() + url.path : url.path) + " " +
                       (newer ? "HTTP/" + std::to_string(fVersion >> 16) + "." + std::to_string(fVersion & 0xFFFF)
                              : std::string("HTTP/1.0")) +
                       "\r\n";
    if (newer)
        text += "Host: " + url.authority() + "\r\n";
    // The caller's lines go in as they stand, so each must bring its own line end or it would run
    // into the next header.
    text += hop.headers;
    if (!HasHeader(hop.headers, "User-Agent"))
        text += "User-Agent: Mozilla/2.0\r\n";
    // A Content-Length given by the caller wins, even if it differs from the body's size.
    if (hop.method == kNetHttpPost && !HasHeader(text, "Content-Length"))
        text += "Content-Length: " + std::to_string(hop.body.size()) + "\r\n";
    text += "\r\n";
    if (hop.method == kNetHttpPost)
        text += hop.body;
    return text;
}

NetSessionHandle NetHttpSession::takePooled(const std::string& host, std::uint16_t port)
{
    const auto found = std::find_if(fPool.begin(), fPool.end(),
                                    [&](const RPooled& entry) { return entry.host == host && entry.port == port; });
    if (found == fPool.end())
        return kNetNoSession;
    const NetSessionHandle connection = found->connection;
    // Leaves the pool as soon as it is taken, so a connection is never both idle and in use.
    fPool.erase(found);
    if (netIsValidHandle(connection) != 0)
        return connection;
    // A handle that is no longer valid is disposed of, and the caller opens a new connection
    // instead.
    netClose(connection, 0, 1);
    return kNetNoSession;
}

// Only forgets the entry; closing the connection is left to the caller.
bool NetHttpSession::dropPooled(NetSessionHandle connection)
{
    const auto found = std::find_if(fPool.begin(), fPool.end(),
                                    [&](const RPooled& entry) { return entry.connection == connection; });
    if (found == fPool.end())
        return false;
    fPool.erase(found);
    return true;
}

void NetHttpSession::keepOrClose(NetSessionHandle connection, const std::string& host, std::uint16_t port, bool keep)
{
    // The pool holds at most one connection per host and port. A second one, or one beyond the
    // pool's limit, is closed.
    const bool taken = std::any_of(fPool.begin(), fPool.end(),
                                   [&](const RPooled& entry) { return entry.host == host && entry.port == port; });
    if (keep && !taken && fPool.size() < kPoolLimit)
    {
        fPool.push_back({host, port, connection});
        return;
    }
    netClose(connection, 0, 1);
}

// Takes no lock itself; the destructor and close call it with fLock held.
void NetHttpSession::closePool()
{
    for (const RPooled& entry : fPool)
        netClose(entry.connection, 0, 1);
    fPool.clear();
}

void NetHttpSession::onStatusLine(const std::string& line, int code)
{
    // The parser removed the line end, so it is put back for the caller. This runs for interim and
    // redirect responses too, not just for the last one.
    std::string text = line + "\r\n";
    deliverReply(text.data(), text.size(), code);
    // The error is reported as soon as the status line is in, with 1 for server errors (500 and
    // up) and 0 for the rest; the body still follows.
    if (code >= 400)
        reportError(NETERR_HTTP_STATUS, code >= 500 ? 1 : 0, 0);
}

void NetHttpSession::onHeaderLine(const std::string& line)
{
    // The response machine keeps lines shorter than the buffer.
    const std::size_t length = std::min(line.size(), fBufferSize - 1);
    // Header and body events share the caller's buffer, so each one overwrites what the last one
    // left there.
    std::memcpy(fBuffer, line.data(), length);
    fBuffer[length] = '\0';
    deliver(NETEVT_HTTP_DATA, static_cast<std::uint32_t>(length), 1);
    static constexpr char kSetCookie[] = "set-cookie:";
    // sizeof counts the terminating null, so 1 is taken off to compare just the 11 characters, in
    // any case.
    if (strncasecmp(line.c_str(), kSetCookie, sizeof kSetCookie - 1) == 0)
    {
        const std::size_t value = line.find_first_not_of(" \t", sizeof kSetCookie - 1);
        // Stores the value with its attributes. An empty value is skipped, and repeated cookies
        // are added again rather than replaced.
        if (value != std::string::npos)
            fCookies.push_back(line.substr(value));
    }
}

void NetHttpSession::onBody(const char* data, std::size_t length)
{
    // A redirect's own body is nobody's to read.
    if (followsRedirect())
        return;
    while (length > 0)
    {
        const std::size_t piece = std::min(length, fBufferSize);
        std::memcpy(fBuffer, data, piece);
        deliver(NETEVT_HTTP_DATA, static_cast<std::uint32_t>(piece), 0);
        data += piece;
        length -= piece;
    }
}
