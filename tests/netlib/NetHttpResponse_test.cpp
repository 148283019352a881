// The response machine alone: a response fed in one piece and fed one byte
// at a time (the status line before "HTTP", every chunk size and header
// split) gives the same events.
#include "netlib/NetHttpResponse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Status and header lines go into one list with a prefix, so their relative order is compared as
// well. Body bytes are joined, because the number of onBody calls depends on how the input was
// cut.
class RRecordingListener : public NetHttpResponseListener
{
public:
    void onStatusLine(const std::string& line, int code) override
    {
        events.push_back("status " + std::to_string(code) + " " + line);
    }
    void onHeaderLine(const std::string& line) override { events.push_back("header " + line); }
    void onBody(const char* data, std::size_t length) override { body.append(data, length); }
    std::vector<std::string> events;
    std::string body;
};

struct RRun
{
    std::vector<std::string> events;
    std::string body;
    NetStatus status = 0;
    bool complete = false;
};

// Feeds the response in pieces and stops at the first status other than 0. The close is passed on
// only if the machine is neither failed nor complete, as a response that has ended needs no
// closing.
RRun Feed(const std::string& response, std::size_t piece, bool close)
{
    RRecordingListener listener;
    NetHttpResponse machine(listener, false, 1024);
    RRun run;
    // The last piece is shortened to what is left: 10 bytes in pieces of 7 are fed as 7 and 3.
    for (std::size_t at = 0; at < response.size() && run.status == 0; at += piece)
        run.status = machine.feed(response.data() + at, std::min(piece, response.size() - at));
    if (run.status == 0 && close && !machine.complete())
        run.status = machine.closed();
    run.events = listener.events;
    run.body = listener.body;
    run.complete = machine.complete();
    return run;
}

TEST(NetHttpResponse, EverySplitGivesTheEventsOfTheWhole)
{
    // The "close-delimited" response and the one with no status line need the close to complete;
    // the others end by their own framing or, for the 304, by their code.
    const std::string responses[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-A: b\r\n\r\nhello",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n10\r\n0123456789abcdef\r\n0\r\nT: 1\r\n\r\n",
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\n\r\nclose-delimited",
        "HTTX no status line at all",
        "HTTP/1.1 304 Not Modified\r\nContent-Length: 40\r\n\r\n",
    };
    for (const std::string& response : responses)
    {
        SCOPED_TRACE(response);
        // Asking for the close is harmless for the self-ending responses, since Feed skips it once
        // the machine is complete.
        const RRun whole = Feed(response, response.size(), true);
        EXPECT_EQ(whole.status, 0);
        EXPECT_TRUE(whole.complete);
        const RRun bytewise = Feed(response, 1, true);
        EXPECT_EQ(bytewise.status, 0);
        EXPECT_EQ(bytewise.events, whole.events);
        EXPECT_EQ(bytewise.body, whole.body);
    }
}

TEST(NetHttpResponse, DamagedFramingIsACutResponse)
{
    // In order: a length with a stray letter, two lengths that disagree, a negative chunk size, an
    // X where the CRLF after a 2-byte chunk belongs, and a status code that is not all digits.
    const std::string damaged[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 12x\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-1\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabX\r\n",
        "HTTP/1.1 2x0 OK\r\n\r\n",
    };
    for (const std::string& response : damaged)
    {
        SCOPED_TRACE(response);
        // Fed without a close, so the error has to come from feed on seeing the bytes and not from
        // a connection that ended early.
        EXPECT_EQ(Feed(response, response.size(), false).status, NETERR_CONNECTION_LOST);
    }
}
} // namespace
