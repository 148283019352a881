/*
 * Turns response bytes into a status line, header lines and body pieces with a state machine that
 * can pause after any byte. The caller's bytes enter through feed, which gathers a line in fLine
 * until its line feed comes and then passes it to the handler for the current state; the handler
 * picks the next state. The headers decide how the body is framed, and body bytes go on to the
 * listener as they come. The caller must also report the end of the connection through closed,
 * because a body with neither length nor chunks has no other end.
 */
#include "netlib/NetHttpResponse.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace
{
constexpr std::string_view kStatusPrefix = "HTTP/";

std::string Lower(std::string_view text)
{
    // The copy is changed through unsigned char, because std::tolower is undefined for the
    // negative values a plain char can hold.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A run of decimal digits as a number, or false.
bool ParseDecimal(std::string_view text, std::uint64_t& value)
{
    // At most 18 digits keep the value below 10^18, which fits in 64 bits, so the loop needs no
    // overflow check. An empty text is refused rather than read as 0.
    if (text.empty() || text.size() > 18)
        return false;
    value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

// Whether the comma-separated list holds the token, in any case.
bool HasToken(std::string_view list, std::string_view token)
{
    while (!list.empty())
    {
        const std::size_t comma = list.find(',');
        // Only the list is lowered, so the token must be given in lower case. For "keep-alive,
        // Close" the first round compares "keep-alive" and the second "close".
        if (Lower(Trim(list.substr(0, comma))) == token)
            return true;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}
} // namespace

// The listener is kept by reference and must outlive this object.
NetHttpResponse::NetHttpResponse(NetHttpResponseListener& listener, bool head, std::size_t lineLimit)
    : fListener(listener), fHead(head), fLineLimit(lineLimit)
{
}

// Moves the bytes up to and including the next line feed into fLine and advances data and length
// past them. Without a line feed it takes everything and sets whole to false, so the next call
// goes on with the same line.
NetStatus NetHttpResponse::takeLine(std::string& line, const char*& data, std::size_t& length, bool& whole)
{
    const void* feed = std::memchr(data, '\n', length);
    const std::size_t take = feed != nullptr ? static_cast<const char*>(feed) - data + 1 : length;
    // What earlier calls gathered counts too, so a line that arrives in small pieces cannot grow
    // past the limit.
    if (fLine.size() + take > fLineLimit)
        return NETERR_BAD_ARGUMENT;
    fLine.append(data, take);
    data += take;
    length -= take;
    whole = feed != nullptr;
    if (whole)
    {
        line.swap(fLine);
        fLine.clear();
        // CR LF and a bare LF both end a line. A blank line comes out as an empty string, which
        // the header, chunk and trailer states look for.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
    }
    return 0;
}

NetStatus NetHttpResponse::feed(const char* data, std::size_t length)
{
    // A round handles one line or one run of body bytes; what is left over is read in the next
    // round under the state that the last one set.
    while (length > 0)
    {
        switch (fState)
        {
        case EState::kStatus:
        {
            // Without "HTTP/" at its start the response is all body.
            const std::size_t known = std::min(fLine.size() + length, kStatusPrefix.size());
            // Joins the held bytes with the new ones, up to five. With "HT" held and "TP/1.1"
            // arriving, known is 5 and start becomes "HTTP/"; with only "HT" so far, known is 2
            // and the shorter prefix is compared.
            std::string start = fLine.substr(0, known);
            start.append(data, std::min(length, known - start.size()));
            if (start != kStatusPrefix.substr(0, known))
            {
                fState = EState::kBodyToClose;
                fCloseDelimited = true;
                if (!fLine.empty())
                    body(fLine.data(), fLine.size());
                fLine.clear();
                // Nothing was taken from data yet, so the next round passes it on as body, after
                // the held bytes.
                continue;
            }
            std::string line;
            bool whole = false;
            if (const NetStatus status = takeLine(line, data, length, whole); status != 0)
                return status;
            if (whole)
                if (const NetStatus status = onStatus(line); status != 0)
                    return status;
            break;
        }
        case EState::kHeaders:
        case EState::kChunkSize:
        case EState::kChunkEnd:
        case EState::kTrailers:
        {
            std::string line;
            bool whole = false;
            const std::size_t before = length;
            if (const NetStatus status = takeLine(line, data, length, whole); status != 0)
                return status;
            // Counts the line ends and the closing blank line as well, also for a line still
            // unfinished. The status line and trailers are not counted.
            if (fState == EState::kHeaders)
                fHeaderBytes += static_cast<std::uint32_t>(before - length);
            if (!whole)
                break;
            // A chunk's data must be followed by a blank line, else the framing is lost. Trailer
            // lines are dropped unreported until a blank line ends the response.
            NetStatus status = 0;
            if (fState == EState::kHeaders)
                status = line.empty() ? endOfHeaders() : onHeader(line);
            else if (fState == EState::kChunkSize)
                status = onChunkSize(line);
            else if (fState == EState::kChunkEnd)
                status = line.empty() ? (fState = EState::kChunkSize, 0) : NETERR_CONNECTION_LOST;
            else if (line.empty())
                fState = EState::kDone;
            if (status != 0)
                return status;
            break;
        }
        case EState::kBodyByLength:
        case EState::kChunkData:
        {
            // With 5 bytes remaining and 7 at hand, 5 go to the body and the other 2 are read
            // under the next state; after a Content-Length body that is kDone, which marks the
            // overrun.
            const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(fRemaining, length));
            body(data, take);
            data += take;
            length -= take;
            fRemaining -= take;
            if (fRemaining == 0)
                fState = fState == EState::kChunkData ? EState::kChunkEnd : EState::kDone;
            break;
        }
        case EState::kBodyToClose:
            body(data, length);
            length = 0;
            break;
        case EState::kDone:
            fOverrun = true;
            length = 0;
            break;
        }
    }
    return 0;
}

// An end inside the headers, a counted body or the chunk framing means a truncated response and
// fails. So does an end before a single byte of a response came.
NetStatus NetHttpResponse::closed()
{
    switch (fState)
    {
    case EState::kDone:
        return 0;
    case EState::kBodyToClose:
        fState = EState::kDone;
        return 0;
    case EState::kStatus:
        // A few bytes that could still have begun "HTTP/" were all there was.
        if (!fLine.empty())
        {
            fCloseDelimited = true;
            body(fLine.data(), fLine.size());
            fLine.clear();
            fState = EState::kDone;
            return 0;
        }
        return NETERR_CONNECTION_LOST;
    default:
        return NETERR_CONNECTION_LOST;
    }
}

NetStatus NetHttpResponse::onStatus(const std::string& line)
{
    // "HTTP/" major "." minor SP code
    std::string_view rest = std::string_view(line).substr(kStatusPrefix.size());
    // For "HTTP/1.1 200 OK" rest is "1.1 200 OK", so dot is 1 and space is 3. The prefix check in
    // feed ensures that the line is long enough to cut.
    const std::size_t dot = rest.find('.');
    const std::size_t space = rest.find(' ');
    std::uint64_t major = 0, minor = 0, code = 0;
    if (dot == std::string_view::npos || space == std::string_view::npos || dot > space ||
        !ParseDecimal(rest.substr(0, dot), major) || !ParseDecimal(rest.substr(dot + 1, space - dot - 1), minor))
        return NETERR_CONNECTION_LOST;
    const std::string_view digits = rest.substr(space + 1, 3);
    if (digits.size() != 3 || !ParseDecimal(digits, code) || code < 100)
        return NETERR_CONNECTION_LOST;
    // Each half is capped at 16 bits so that the minor number cannot spill into the major. 1.1
    // becomes 0x10001, the lowest version that reusable accepts.
    fVersion = static_cast<std::uint32_t>(std::min<std::uint64_t>(major, 0xFFFF) << 16 |
                                          std::min<std::uint64_t>(minor, 0xFFFF));
    fCode = static_cast<int>(code);
    // An interim response may have set these, and its headers must not frame the response that
    // follows it.
    fLocation.clear();
    fChunked = false;
    fHasLength = false;
    fConnectionClose = false;
    fState = EState::kHeaders;
    fListener.onStatusLine(line, fCode);
    return 0;
}

NetStatus NetHttpResponse::onHeader(const std::string& line)
{
    // The listener gets the line before it is examined, so it also sees lines without a colon and
    // a length that is then refused.
    fListener.onHeaderLine(line);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return 0;
    const std::string name = Lower(Trim(std::string_view(line).substr(0, colon)));
    const std::string_view value = Trim(std::string_view(line).substr(colon + 1));
    if (name == "content-length")
    {
        std::uint64_t length = 0;
        // A repeated Content-Length is accepted only with the same value; two different lengths
        // would leave the end of the body undecided.
        if (!ParseDecimal(value, length) || (fHasLength && length != fLength))
            return NETERR_CONNECTION_LOST;
        fHasLength = true;
        fLength = length;
    }
    else if (name == "transfer-encoding")
    {
        // Chunked only when it is the last coding; any other coding runs to the close.
        const std::size_t comma = value.rfind(',');
        // For "gzip, chunked" the text after the last comma gives "chunked".
        fChunked = Lower(Trim(comma == std::string_view::npos ? value : value.substr(comma + 1))) == "chunked";
        if (!fChunked)
            fConnectionClose = true;
    }
    else if (name == "connection")
        fConnectionClose = fConnectionClose || HasToken(value, "close");
    else if (name == "location")
        fLocation = std::string(value);
    return 0;
}

NetStatus NetHttpResponse::endOfHeaders()
{
    if (fCode / 100 == 1)
    {
        // An interim response: the real one follows.
        fState = EState::kStatus;
        return 0;
    }
    // These responses have no body, whatever length their headers name, so the framing headers are
    // not consulted. After them, chunked coding takes precedence over a length.
    if (fHead || fCode == 204 || fCode == 304)
        fState = EState::kDone;
    else if (fChunked)
        fState = EState::kChunkSize;
    else if (fHasLength)
    {
        fRemaining = fLength;
        // A length of 0 must finish here, since the body state only ends when further bytes
        // arrive.
        fState = fLength == 0 ? EState::kDone : EState::kBodyByLength;
    }
    else
    {
        fCloseDelimited = true;
        fState = EState::kBodyToClose;
    }
    return 0;
}

NetStatus NetHttpResponse::onChunkSize(const std::string& line)
{
    std::string_view size = line;
    // Extensions after a semicolon are cut off, so "1A;x=1" is read as 1A, which is 1 * 16 + 10 =
    // 26 bytes.
    size = Trim(size.substr(0, size.find(';')));
    // Fifteen hex digits are 60 bits, so the value cannot overflow.
    if (size.empty() || size.size() > 15)
        return NETERR_CONNECTION_LOST;
    std::uint64_t value = 0;
    for (const char c : size)
    {
        const int digit = std::isxdigit(static_cast<unsigned char>(c)) == 0 ? -1
                          : c <= '9'                                       ? c - '0'
                                                                           : (std::tolower(c) - 'a' + 10);
        if (digit < 0)
            return NETERR_CONNECTION_LOST;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    fRemaining = value;
    // A size of 0 is the last chunk, after which only trailers can come.
    fState = value == 0 ? EState::kTrailers : EState::kChunkData;
    return 0;
}

void NetHttpResponse::body(const char* data, std::size_t length)
{
    if (length == 0)
        return;
    fBodyBytes += static_cast<std::uint32_t>(length);
    fListener.onBody(data, length);
}
