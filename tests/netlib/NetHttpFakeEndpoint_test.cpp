// The HTTP client over a faked sockets table: the response arrives in pieces
// of any size, down to one byte per receive (the status line split before
// "HTTP", every chunk size and header split), and gives the events of the
// whole; a peer that never answers gives the time-out.
#include "platform/sockets/SocketsModules.h"
#include "platform/window/MessageQueue.h"
#include "tests/netlib/HttpTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>

using namespace http_test;

namespace
{
// One connection's worth of peer: it takes the request, then hands the
// response out at most `piece` bytes per receive, and closes after it when asked.
struct RFakePeer
{
    // Held by the table's functions and the tests while they touch the exchange's state. It is not
    // recursive, so Left and Post take no lock and may be called by code that already holds it.
    std::mutex lock;
    // Learned from WSAAsyncSelect, which therefore has to come before connect: Post has no other
    // way to know where events go.
    HWND window;
    // Reset leaves this counter alone, so every later connection gets a fresh socket number.
    SOCKET next = 1;
    SOCKET socket = 0;
    std::string request;
    std::string response;
    // Upper limit of one receive, whatever room the caller's buffer has.
    std::size_t piece = 1;
    bool closeAtEnd = false;
    // Turns true once the blank line after the request's headers has been sent; until then Left is
    // 0 and a receive would block.
    bool answering = false;
    bool refuseConnect = false;
    std::size_t at = 0;
    int lastError = 0;

    // Prepares one exchange. It clears refuseConnect too, so a test that wants a refused connect
    // sets the flag after this call.
    void Reset(std::string answer, std::size_t size, bool close)
    {
        std::lock_guard guard(lock);
        request.clear();
        response = std::move(answer);
        piece = size;
        closeAtEnd = close;
        answering = false;
        refuseConnect = false;
        at = 0;
    }
    std::size_t Left() const { return answering ? response.size() - at : 0; }
    // The error half of the reply is 0, so each event reports success. It names the socket made
    // last, which means the peer serves one connection at a time.
    void Post(long event) const
    {
        PostMessage(window, NETMSG_SOCKET_EVENT, socket, WSAMAKESELECTREPLY(static_cast<WORD>(event), 0));
    }
};

RFakePeer& Peer()
{
    // The table's lambdas capture nothing and reach their shared state through this one object,
    // built at first use.
    static RFakePeer peer;
    return peer;
}

RSocketsTable MakeFakeTable()
{
    // Entries not replaced below keep what the POSIX table put there.
    RSocketsTable table = PosixSocketsTable();
    table.WSAStartup = [](WORD, WSADATA*) { return 0; };
    table.WSACleanup = [] { return 0; };
    table.socket = [](int, int, int) -> SOCKET
    {
        std::lock_guard guard(Peer().lock);
        return Peer().socket = Peer().next++;
    };
    table.WSAAsyncSelect = [](SOCKET, HWND window, UINT, long)
    {
        std::lock_guard guard(Peer().lock);
        Peer().window = window;
        return 0;
    };
    table.connect = [](SOCKET, const SOCKADDR*, int)
    {
        std::lock_guard guard(Peer().lock);
        // A refused connect fails on the spot and posts no event, so the caller learns of it from
        // the return value and the last error alone.
        if (Peer().refuseConnect)
        {
            Peer().lastError = WSAECONNREFUSED;
            return SOCKET_ERROR;
        }
        // Connecting follows the non-blocking pattern: the call fails with WSAEWOULDBLOCK and the
        // success arrives as a message. FD_CONNECT is queued ahead of FD_WRITE, so the client
        // hears of the connection before it is told to write.
        Peer().Post(FD_CONNECT);
        Peer().Post(FD_WRITE);
        Peer().lastError = WSAEWOULDBLOCK;
        return SOCKET_ERROR;
    };
    table.getsockname = [](SOCKET, SOCKADDR*, int*)
    {
        Peer().lastError = WSAEINVAL;
        return SOCKET_ERROR;
    };
    table.setsockopt = [](SOCKET, int, int, const char*, int) { return 0; };
    table.shutdown = [](SOCKET, int) { return 0; };
    table.closesocket = [](SOCKET) { return 0; };
    table.send = [](SOCKET, const char* data, int length, int)
    {
        RFakePeer& peer = Peer();
        std::lock_guard guard(peer.lock);
        peer.request.append(data, static_cast<std::size_t>(length));
        // The answer starts once, at the end of the headers, even if a request body were still to
        // come. An empty response posts nothing, which is how the time-out test gets its silence.
        if (!peer.answering && peer.request.find("\r\n\r\n") != std::string::npos)
        {
            peer.answering = true;
            if (!peer.response.empty())
                peer.Post(FD_READ);
        }
        // The whole buffer is taken at once, so partial sends do not occur here.
        return length;
    };
    table.recv = [](SOCKET, char* buffer, int length, int)
    {
        RFakePeer& peer = Peer();
        std::lock_guard guard(peer.lock);
        // The smallest of three limits wins. The first test response has 51 bytes: with a piece of
        // 7 and a large enough buffer, seven receives give 7 bytes and the eighth gives 2.
        const std::size_t count = std::min({peer.Left(), peer.piece, static_cast<std::size_t>(length)});
        // Nothing to hand out is reported as would-block, because a return of 0 from recv would
        // mean that the peer had closed.
        if (count == 0)
        {
            peer.lastError = WSAEWOULDBLOCK;
            return SOCKET_ERROR;
        }
        std::memcpy(buffer, peer.response.data() + peer.at, count);
        peer.at += count;
        // As the sockets layer re-arms: more data is told again, the end by a close.
        if (peer.Left() > 0)
            peer.Post(FD_READ);
        else if (peer.closeAtEnd)
            peer.Post(FD_CLOSE);
        return static_cast<int>(count);
    };
    // Tells all unread bytes, not limited by piece, so a client that sizes its read by this count
    // still receives less than it was told.
    table.ioctlsocket = [](SOCKET, long, std::uint32_t* count)
    {
        std::lock_guard guard(Peer().lock);
        *count = static_cast<std::uint32_t>(Peer().Left());
        return 0;
    };
    table.WSAGetLastError = [] { return Peer().lastError; };
    return table;
}

// The fixture hands out this table's address, so it lives at namespace scope and outlasts every
// test.
const RSocketsTable kFake = MakeFakeTable();

class NetHttpFakeEndpoint : public RHttpFixture
{
protected:
    // Must stay the same name as the one given to fModule below, or the fixture would not ask for
    // the faked table.
    const char* SocketsName() const override { return "HTTPFAKE.DLL"; }

    // The exchange with body events joined, so pieces of any size compare.
    struct RSeen
    {
        // Event parameters are left out, since body events carry values that depend on how the
        // response was cut.
        NetStatus status;
        std::vector<std::uint16_t> events;
        std::vector<int> codes;
        std::vector<std::string> headers;
        std::string body;
        friend bool operator==(const RSeen&, const RSeen&) = default;
    };
    // Runs one request against a fresh peer and folds the result into a form that does not depend
    // on piece. The peer's request is kept until the next Reset, so a test can read it afterwards.
    RSeen Exchange(const std::string& response, std::size_t piece, bool close)
    {
        Peer().Reset(response, piece, close);
        const RExchange got = Ask({"http://127.0.0.1/x", kNetHttpGet, 1, 1});
        RSeen seen{got.status, {}, got.codes, got.headers, got.body};
        for (const RHttpEvent& event : got.events)
        {
            // Data events whose p2 is 1 are kept one by one; the others count as body. A body
            // event is dropped when the last kept event is already a data event of either kind, so
            // DATA(1), DATA(1), body, body, DONE becomes DATA, DATA, DONE.
            const bool body = event.event == NETEVT_HTTP_DATA && event.p2 != 1;
            if (!body || seen.events.empty() || seen.events.back() != NETEVT_HTTP_DATA)
                seen.events.push_back(event.event);
        }
        return seen;
    }

    RScopedSocketsModule fModule{"HTTPFAKE.DLL", &kFake};
};

TEST_F(NetHttpFakeEndpoint, AResponseSplitAtEveryByteGivesTheEventsOfTheWhole)
{
    struct RCase
    {
        std::string response;
        bool close;
    };
    // Close is asked for where the response has no length of its own. Chunk sizes are hexadecimal,
    // so "10" announces the 16 bytes after it. The 304 names 40 bytes, sends none and stays open:
    // it can end in time only if its length is ignored.
    const RCase cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-A: b\r\n\r\nhello", false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n10\r\n0123456789abcdef\r\n0\r\n"
         "T: 1\r\n\r\n",
         false},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.0 200 OK\r\n\r\nclose-delimited", true},
        {"HTTX no status line at all", true},
        {"HTTP/1.1 304 Not Modified\r\nContent-Length: 40\r\n\r\n", false},
        {"HTTP/1.0 404 Not Found\r\ncontent-length: 4\r\n\r\ngone", false},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.response);
        // The uncut run is the reference that both split runs are compared with.
        const RSeen whole = Exchange(c.response, c.response.size(), c.close);
        // The 404 case ends with NETERR_HTTP_STATUS yet is delivered in full, so that status
        // counts as a finished exchange too.
        EXPECT_TRUE(whole.status == 0 || whole.status == NETERR_HTTP_STATUS) << whole.status;
        ASSERT_FALSE(whole.events.empty());
        EXPECT_EQ(whole.events.back(), NETEVT_HTTP_DONE);
        EXPECT_EQ(Exchange(c.response, 1, c.close), whole);
        // Pieces of 7 cut across lines and chunks at places that fall together with no boundary in
        // particular, and can carry the end of one element with the start of the next.
        EXPECT_EQ(Exchange(c.response, 7, c.close), whole);
    }
    std::lock_guard guard(Peer().lock);
    // Reset clears the request each time, so this is the last exchange's alone.
    EXPECT_EQ(Peer().request, "GET /x HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: Mozilla/2.0\r\n\r\n");
}

TEST_F(NetHttpFakeEndpoint, AConnectThatFailsAtOnceLeavesTheSessionUsable)
{
    const std::string ok = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok";
    Peer().Reset(ok, ok.size(), false);
    {
        std::lock_guard guard(Peer().lock);
        // Set after Reset, which would clear it, and followed by Ask itself, because Exchange
        // would call Reset again.
        Peer().refuseConnect = true;
    }
    EXPECT_NE(Ask({"http://127.0.0.1/x"}).status, 0);
    // Exchange lifts the refusal through Reset; the same session then has to connect and finish
    // normally.
    const RSeen next = Exchange(ok, ok.size(), false);
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.body, "ok");
}

TEST_F(NetHttpFakeEndpoint, SilenceTimesOut)
{
    NetHttpSettings quick;
    quick.timeoutMs = 300;
    NetHttpSession::SetDefaultSettings(quick);
    // The setting is taken when the session is made.
    netClose(fSession, 0, 1);
    fSession = netConnect(&fHandle, 2, NetString("127.0.0.1"), &OnHttpEvent, 0, 5000);
    ASSERT_EQ(netSetBlocking(fSession, 1), 0);
    // The connect succeeds and the request is taken, but the empty response posts neither FD_READ
    // nor FD_CLOSE, so the timer is what ends the wait.
    EXPECT_EQ(Exchange("", 1, false).status, NETERR_TIMEOUT);
}
} // namespace
