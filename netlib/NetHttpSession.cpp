#include "netlib/NetHttpSession.h"

#include "netlib/NetAddress.h"
#include "netlib/NetInterface.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

namespace
{
constexpr int kHttpProxy = 2;
constexpr std::uint16_t kDefaultPort = 80;
constexpr std::size_t kHostLimit = 256;

std::mutex gSettingsLock;
NetHttpSettings gSettings;

// The connections are read by the session itself: their events need nothing.
void IgnoreConnectionEvent(NetSessionHandle, std::uint16_t, std::uint32_t, std::uint32_t, std::uintptr_t) {}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool HasHeader(const std::string& headers, const char* name)
{
    const std::string lower = Lower(headers);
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
    closePool();
    if (fTransport.state->isOpen)
        netReleaseProvider(&fTransport);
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
    fConnectHost = text.substr(0, std::min(text.find('/'), kHostLimit));
    return 0;
}

NetStatus NetHttpSession::connectAsync(const NetString& address, std::uint32_t mode, NetSessionCallback callback,
                                       std::uintptr_t userData)
{
    const NetStatus status = connect(address, mode, callback, userData, 0xFFFFFFFF);
    if (status == 0)
        deliver(NETEVT_CONNECTED, 0, 0);
    return status;
}

NetStatus NetHttpSession::close(std::uint16_t graceful, std::uint32_t notify)
{
    if (!binding() || closed())
        return fail(NETERR_SESSION_CLOSED);
    closePool();
    return NetProtocolSession::close(graceful, notify);
}

NetStatus NetHttpSession::abort()
{
    fAborted = true;
    if (fActive != kNetNoSession)
        netAbort(fActive);
    return 0;
}

NetStatus NetHttpSession::requestWithData(std::uintptr_t a1, std::uintptr_t a2, std::uintptr_t, std::uint32_t a3,
                                          std::uint32_t a4)
{
    return request(a1, a2, a3, a4);
}

NetStatus NetHttpSession::request(std::uintptr_t a1, std::uintptr_t a2, std::uint32_t, std::uint32_t)
{
    const auto held = binding();
    if (!held || closed())
        return fail(NETERR_SESSION_CLOSED);
    if (!held->blockingAllowed)
        return fail(NETERR_NOT_BLOCKING);
    auto* request = reinterpret_cast<NetHttpRequest*>(a1);
    const auto* data = reinterpret_cast<const NetHttpRequest*>(a2);
    if (request == nullptr || data == nullptr || (request->size & 0xFFFF) != (data->size & 0xFFFF) ||
        request->size != kNetHttpRequestSize)
        return fail(NETERR_BAD_ARGUMENT);
    if (request->method > kNetHttpPost)
        return fail(NETERR_BAD_REQUEST_CODE);
    // Each event's data is terminated in the buffer: one byte at the least.
    if (request->receiveBuffer == nullptr || request->receiveSize < 2 || request->url == nullptr)
        return fail(NETERR_BAD_ARGUMENT);
    fAborted = false;
    NetStatus status = run(*request);
    if (fAborted)
        status = NETERR_FAILED;
    return status != NETERR_HTTP_STATUS ? fail(status) : status;
}

NetStatus NetHttpSession::run(NetHttpRequest& request)
{
    fVersion = request.majorVersion == 0 && request.minorVersion == 0
                   ? 0x10000
                   : (static_cast<std::uint32_t>(request.majorVersion) << 16) | request.minorVersion;
    fBuffer = request.receiveBuffer;
    fBufferSize = request.receiveSize;
    fRedirects = 0;
    RHop hop;
    hop.method = request.method;
    hop.url = request.url;
    hop.headers = request.headers != nullptr ? request.headers : "";
    if (request.body != nullptr)
        hop.body.assign(request.body, request.bodyLength);
    if (hop.method != kNetHttpRaw && !ParseHttpUrl(hop.url))
        return NETERR_BAD_ARGUMENT;
    for (;;)
    {
        NetHttpResponse response(*this, hop.method == kNetHttpHead, fBufferSize - 1);
        fResponse = &response;
        fCurrentUrl = hop.url;
        const NetStatus status = exchange(hop, request, response);
        const bool follow = status == 0 && followsRedirect();
        fResponse = nullptr;
        if (status != 0)
            return status;
        if (!follow)
        {
            deliver(NETEVT_HTTP_DONE, response.bodyBytes(), response.headerBytes());
            return response.code() >= 400 ? NETERR_HTTP_STATUS : 0;
        }
        const std::string next = ResolveHttpReference(hop.url, response.location());
        const NetHttpUrl from = *ParseHttpUrl(hop.url);
        const NetHttpUrl to = *ParseHttpUrl(next);
        ++fRedirects;
        hop.url = next;
        if (!from.sameOrigin(to))
            hop.headers = WithoutCredentials(hop.headers);
        // 301 to 303 ask again with GET; 307 and 308 keep the method and its body.
        if (response.code() <= 303 && hop.method == kNetHttpPost)
        {
            hop.method = kNetHttpGet;
            hop.body.clear();
        }
    }
}

bool NetHttpSession::followsRedirect() const
{
    if (fResponse == nullptr || !IsRedirect(fResponse->code()) || fResponse->location().empty() ||
        fRedirects >= fSettings.redirectLimit)
        return false;
    // A Location the client would refuse as a url ends the request here.
    return ParseHttpUrl(ResolveHttpReference(fCurrentUrl, fResponse->location())).has_value();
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
    text += hop.headers;
    if (!HasHeader(hop.headers, "User-Agent"))
        text += "User-Agent: Mozilla/2.0\r\n";
    if (hop.method == kNetHttpPost && !HasHeader(text, "Content-Length"))
        text += "Content-Length: " + std::to_string(hop.body.size()) + "\r\n";
    text += "\r\n";
    if (hop.method == kNetHttpPost)
        text += hop.body;
    return text;
}

NetStatus NetHttpSession::exchange(const RHop& hop, NetHttpRequest& request, NetHttpResponse& response)
{
    NetHttpUrl url;
    if (hop.method == kNetHttpRaw)
        url.host = fConnectHost;
    else
        url = *ParseHttpUrl(hop.url);
    if (url.port != 0)
        request.port = url.port;
    const bool viaProxy = !fProxyHost.empty() && hop.method != kNetHttpRaw && useProxyFor(url.host.c_str());
    const std::string host = viaProxy ? fProxyHost : url.host;
    const std::uint16_t port =
        viaProxy ? (fProxyPort != 0 ? fProxyPort : kDefaultPort) : (request.port != 0 ? request.port : kDefaultPort);
    if (host.empty() || host.size() > kHostLimit)
        return NETERR_BAD_ARGUMENT;
    const std::string text = buildRequest(hop, url, viaProxy);

    // A kept connection the server has closed meanwhile gets one fresh try.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        bool reused = false;
        const NetSessionHandle connection = takeConnection(host, port, reused);
        if (connection == kNetNoSession)
            return fAborted ? NETERR_FAILED : NETERR_NO_CONNECTION;
        fActive = connection;
        NetStatus status = writeConnection(connection, text.data(), text.size(), fSettings.timeoutMs);
        bool nothingCame = false;
        if (status == 0)
            status = readResponse(connection, response, nothingCame);
        fActive = kNetNoSession;
        if (reused && nothingCame && status != NETERR_TIMEOUT && !fAborted)
        {
            netClose(connection, 0, 1);
            continue;
        }
        keepOrClose(connection, host, port,
                    status == 0 && fVersion > 0x10000 && response.reusable() && !response.overrun());
        return status;
    }
    return NETERR_CONNECTION_LOST;
}

NetStatus NetHttpSession::readResponse(NetSessionHandle connection, NetHttpResponse& response, bool& nothingCame)
{
    std::vector<char> piece(fBufferSize);
    nothingCame = true;
    while (!response.complete())
    {
        std::size_t length = piece.size();
        const NetStatus status = readConnection(connection, piece.data(), length, fSettings.timeoutMs);
        if (fAborted)
            return NETERR_FAILED;
        if (status != 0)
            return status;
        if (length == 0)
            return response.closed();
        nothingCame = false;
        if (const NetStatus failed = response.feed(piece.data(), length); failed != 0)
            return failed;
    }
    return 0;
}

NetSessionHandle NetHttpSession::takeConnection(const std::string& host, std::uint16_t port, bool& reused)
{
    reused = false;
    if (fVersion > 0x10000)
    {
        const auto found = std::find_if(fPool.begin(), fPool.end(),
                                        [&](const RPooled& entry) { return entry.host == host && entry.port == port; });
        if (found != fPool.end())
        {
            const NetSessionHandle connection = found->connection;
            fPool.erase(found);
            if (netIsValidHandle(connection) != 0)
            {
                reused = true;
                return connection;
            }
        }
    }
    if (!fTransport.state->isOpen && netOpenProvider(&fTransport) != 0)
        return kNetNoSession;
    const NetSessionHandle connection = netConnect(&fTransport, kNetModeBoth, NetString(host.c_str(), port),
                                                   &IgnoreConnectionEvent, 0, fSettings.timeoutMs);
    if (connection != kNetNoSession)
        netSetBlocking(connection, 1);
    return connection;
}

void NetHttpSession::keepOrClose(NetSessionHandle connection, const std::string& host, std::uint16_t port, bool keep)
{
    const bool taken = std::any_of(fPool.begin(), fPool.end(),
                                   [&](const RPooled& entry) { return entry.host == host && entry.port == port; });
    if (keep && !taken && fPool.size() < kPoolLimit)
    {
        fPool.push_back({host, port, connection});
        return;
    }
    netClose(connection, 0, 1);
}

void NetHttpSession::closePool()
{
    for (const RPooled& entry : fPool)
        netClose(entry.connection, 0, 1);
    fPool.clear();
}

void NetHttpSession::onStatusLine(const std::string& line, int code)
{
    std::string text = line + "\r\n";
    deliverReply(text.data(), text.size(), code);
    if (code >= 400)
        reportError(NETERR_HTTP_STATUS, code >= 500 ? 1 : 0, 0);
}

void NetHttpSession::onHeaderLine(const std::string& line)
{
    // The response machine keeps lines shorter than the buffer.
    const std::size_t length = std::min(line.size(), fBufferSize - 1);
    std::memcpy(fBuffer, line.data(), length);
    fBuffer[length] = '\0';
    deliver(NETEVT_HTTP_DATA, static_cast<std::uint32_t>(length), 1);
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
