// The HTTP client against a scripted server: the bytes it sends, what it
// refuses before connecting, and the framing, redirect and pooling cases a
// real server will not produce on demand.
#include "tests/netlib/HttpTestSupport.h"
#include "tests/netlib/ScriptedHttpServer.h"

#include <gtest/gtest.h>

using namespace http_test;

namespace
{
using NetHttpScripted = RHttpFixture;

// The declared length lets a client finish without waiting for the server to close.
const std::string kOk = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok";

TEST_F(NetHttpScripted, RequestBytes)
{
    struct RCase
    {
        const char* name;
        // Holds just the path at first; the loop puts the server's address in front once its port
        // is known.
        RAsk ask;
        std::string sent; // "%a" stands for the server's host and port
    };
    const RCase cases[] = {
        {"GET 1.0", {"/docs/a.html"}, "GET /docs/a.html HTTP/1.0\r\nUser-Agent: Mozilla/2.0\r\n\r\n"},
        {"GET 1.1 names the host", {"/x", kNetHttpGet, 1, 1},
         "GET /x HTTP/1.1\r\nHost: %a\r\nUser-Agent: Mozilla/2.0\r\n\r\n"},
        {"the caller's User-Agent", {"/x", kNetHttpGet, 0, 0, "user-agent: probe/1\r\nX-A: b\r\n"},
         "GET /x HTTP/1.0\r\nuser-agent: probe/1\r\nX-A: b\r\n\r\n"},
        {"POST of 10 bytes", {"/form", kNetHttpPost, 0, 0, "", "0123456789"},
         "POST /form HTTP/1.0\r\nUser-Agent: Mozilla/2.0\r\nContent-Length: 10\r\n\r\n0123456789"},
        {"no path", {""}, "GET / HTTP/1.0\r\nUser-Agent: Mozilla/2.0\r\n\r\n"},
        {"HEAD", {"/h", kNetHttpHead}, "HEAD /h HTTP/1.0\r\nUser-Agent: Mozilla/2.0\r\n\r\n"},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh server per case, so the requests it recorded belong to that case.
        RScriptedHttpServer server({{kOk}});
        RAsk ask = c.ask;
        const std::string authority = "127.0.0.1:" + std::to_string(server.Port());
        // Half of the cases without the scheme: a url without "//" is host and path.
        ask.url = (c.name[0] == 'G' ? "http://" : "") + authority + ask.url;
        const RExchange got = Ask(ask);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(fPort, server.Port());
        std::string sent = c.sent;
        // Only the HTTP/1.1 case contains the mark, as the 1.0 requests here send no Host line.
        if (const std::size_t at = sent.find("%a"); at != std::string::npos)
            sent.replace(at, 2, authority);
        const auto requests = server.Requests();
        // An assertion that stops the test, because the next line indexes the list.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].text, sent);
    }
}

TEST_F(NetHttpScripted, RefusedBeforeConnecting)
{
    // A working server, so a url that slipped through the checks would leave a request behind to
    // be seen at the end.
    RScriptedHttpServer server({{kOk}});
    const std::string at = "127.0.0.1:" + std::to_string(server.Port());
    struct RCase
    {
        const char* name;
        RAsk ask;
        NetStatus status;
    };
    // The urls fail for their characters, scheme, host length or port, with 65536 one past the
    // largest port. The last url is fine and its method is refused, which has a status of its own.
    const RCase cases[] = {
        {"CR in the url", {"http://" + at + "/a\rb"}, NETERR_BAD_ARGUMENT},
        {"space in the url", {"http://" + at + "/a b"}, NETERR_BAD_ARGUMENT},
        {"https", {"https://" + at + "/"}, NETERR_BAD_ARGUMENT},
        {"a 300-character host", {"http://" + std::string(300, 'h') + "/"}, NETERR_BAD_ARGUMENT},
        {"port 0", {"http://127.0.0.1:0/"}, NETERR_BAD_ARGUMENT},
        {"port 65536", {"http://127.0.0.1:65536/"}, NETERR_BAD_ARGUMENT},
        {"method 4", {"http://" + at + "/", 4}, NETERR_BAD_REQUEST_CODE},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ask(c.ask).status, c.status);
    }
    // The refusals must come from the client's own checks; a status alone would not prove that
    // nothing was sent.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NetHttpScripted, Framing)
{
    struct RCase
    {
        const char* name;
        std::vector<RResponse> responses;
        NetStatus status;
        std::string body;
        // Every status code in order of arrival, interim ones included; empty when the response
        // has no status line.
        std::vector<int> codes;
    };
    // A second value of true in a response makes the server close after it. The chunked case also
    // claims a length of 99, which must give way to the chunks: 5 and 7 bytes make the 12 of
    // "hello, world". The 204 names 10 bytes but has no body to wait for.
    const RCase cases[] = {
        // The server holds the connection: only the length ends the body.
        {"lower-case content-length", {{"HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nhello"}}, 0, "hello", {200}},
        {"no status line is all body", {{"just bytes\r\nmore", true}}, 0, "just bytes\r\nmore", {}},
        {"close-delimited 1.0 body", {{"HTTP/1.0 200 OK\r\n\r\nto the close", true}}, 0, "to the close", {200}},
        {"chunked with extensions and a trailer",
         {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 99\r\n\r\n"
           "5;name=value\r\nhello\r\n7\r\n, world\r\n0\r\nX-Trailer: t\r\n\r\n"}},
         0,
         "hello, world",
         {200}},
        {"100 before 200", {{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}}, 0,
         "ok", {100, 200}},
        {"204 with a length", {{"HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n"}}, 0, "", {204}},
        {"close before the length", {{"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nshort", true}},
         NETERR_CONNECTION_LOST, "short", {200}},
        {"bad chunk size", {{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", true}},
         NETERR_CONNECTION_LOST, "", {200}},
        {"a 404 is read whole", {{"HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"}}, NETERR_HTTP_STATUS,
         "gone", {404}},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RScriptedHttpServer server(c.responses);
        const RExchange got = Ask({Url(server.Port()), kNetHttpGet, 1, 1});
        EXPECT_EQ(got.status, c.status);
        // Checked for failed cases too: the 5 bytes of "short" are delivered although 10 were
        // promised and the connection was lost.
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.codes, c.codes);
        const bool done = !got.events.empty() && got.events.back().event == NETEVT_HTTP_DONE;
        // The final event marks a response read to its end, so a 404 has one and a cut response
        // has none.
        EXPECT_EQ(done, c.status == 0 || c.status == NETERR_HTTP_STATUS);
        if (done)
        {
            // Counts the body after decoding, without chunk sizes or trailers.
            EXPECT_EQ(got.events.back().p1, c.body.size());
        }
    }
}

TEST_F(NetHttpScripted, ALineLongerThanTheBufferEndsTheRequest)
{
    RScriptedHttpServer server({{"HTTP/1.0 200 OK\r\nX-Long: " + std::string(100, 'l') + "\r\n\r\n", true}});
    RAsk ask{Url(server.Port())};
    // The X-Long line has 108 characters and cannot fit in 64, while the status line before it
    // does.
    ask.bufferSize = 64;
    EXPECT_EQ(Ask(ask).status, NETERR_BAD_ARGUMENT);
}

TEST_F(NetHttpScripted, Redirects)
{
    // A second loopback address acts as the other host; just the credentials case below sends
    // anything to it.
    RScriptedHttpServer far({{kOk}}, "127.0.0.2");
    const std::string farUrl = "http://127.0.0.2:" + std::to_string(far.Port()) + "/there";
    // Each redirect carries a 7-byte body, so a test can tell from "skipped" or "ok" which
    // response was handed to the caller.
    const auto redirect = [](int code, const std::string& location)
    {
        return RResponse{"HTTP/1.0 " + std::to_string(code) + " Moved\r\nLocation: " + location +
                             "\r\nContent-Length: 7\r\n\r\nskipped",
                         false};
    };
    {
        SCOPED_TRACE("relative Locations are followed; 307 keeps the POST, 303 makes it a GET");
        // Each Location is resolved against the url that returned it: "b/c" from /a/x gives
        // /a/b/c, and "../kept" from /post-again gives /kept, since there is no folder above the
        // root.
        RScriptedHttpServer server({redirect(307, "b/c"), redirect(303, "/post-again"), redirect(301, "../kept"),
                                    {kOk}});
        const RExchange got = Ask({Url(server.Port(), "/a/x"), kNetHttpPost, 1, 1, "", "data"});
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.body, "ok");
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 4u);
        EXPECT_EQ(requests[1].text.substr(0, requests[1].text.find("\r\n")), "POST /a/b/c HTTP/1.1");
        // Keeping the method means sending the body again as well.
        EXPECT_TRUE(requests[1].text.ends_with("\r\n\r\ndata"));
        EXPECT_EQ(requests[2].text.substr(0, requests[2].text.find("\r\n")), "GET /post-again HTTP/1.1");
        // After the 303 the request remains a GET through the later 301.
        EXPECT_EQ(requests[3].text.substr(0, requests[3].text.find("\r\n")), "GET /kept HTTP/1.1");
    }
    {
        SCOPED_TRACE("a loop stops after 5: the sixth 3xx is the answer");
        // Six replies cover the first request and five followed redirects; the sixth reply is not
        // followed.
        std::vector<RResponse> loop(6, redirect(302, "/again"));
        RScriptedHttpServer server(loop);
        const RExchange got = Ask({Url(server.Port())});
        // A 3xx that ends up as the answer is no error, unlike a 404. Its code is reported along
        // with the five before it, but only its body is delivered.
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.codes, std::vector<int>(6, 302));
        EXPECT_EQ(got.body, "skipped");
        EXPECT_EQ(server.Requests().size(), 6u);
    }
    {
        SCOPED_TRACE("another host gets no credentials");
        RScriptedHttpServer server({redirect(302, farUrl)});
        const RExchange got =
            Ask({Url(server.Port()), kNetHttpGet, 0, 0, "Authorization: Basic eDp5\r\nCookie: a=b\r\nX-Keep: 1\r\n"});
        EXPECT_EQ(got.status, 0);
        const auto first = server.Requests();
        const auto second = far.Requests();
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_NE(first[0].text.find("Authorization: Basic eDp5\r\n"), std::string::npos);
        // Authorization and Cookie are gone while X-Keep goes along, so it is the credentials that
        // are dropped and not all of the caller's headers.
        EXPECT_EQ(second[0].text, "GET /there HTTP/1.0\r\nX-Keep: 1\r\nUser-Agent: Mozilla/2.0\r\n\r\n");
    }
    {
        SCOPED_TRACE("an https Location is the answer");
        // The client refuses https urls, so it cannot follow this one and hands over the redirect
        // with its own body.
        RScriptedHttpServer server({redirect(301, "https://127.0.0.1/secure")});
        const RExchange got = Ask({Url(server.Port())});
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.body, "skipped");
    }
}

TEST_F(NetHttpScripted, KeptConnections)
{
    // Both the 1.1 version and the length matter: the client can tell where the response ends
    // while the connection stays open.
    const std::string framed = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    {
        SCOPED_TRACE("two 1.1 GETs share one connection");
        RScriptedHttpServer server({{framed}, {framed}});
        EXPECT_EQ(Ask({Url(server.Port()), kNetHttpGet, 1, 1}).status, 0);
        EXPECT_EQ(Ask({Url(server.Port()), kNetHttpGet, 1, 1}).status, 0);
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        // The client's port identifies the connection: the same port in both requests means that
        // the second reused the first one's.
        EXPECT_EQ(requests[0].clientPort, requests[1].clientPort);
    }
    {
        SCOPED_TRACE("not after Connection: close");
        // The first reply announces the close and the server then does it, so the second request
        // has to open a connection of its own.
        RScriptedHttpServer server(
            {{"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok", true}, {framed}});
        EXPECT_EQ(Ask({Url(server.Port()), kNetHttpGet, 1, 1}).status, 0);
        EXPECT_EQ(Ask({Url(server.Port()), kNetHttpGet, 1, 1}).status, 0);
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_NE(requests[0].clientPort, requests[1].clientPort);
    }
}

TEST_F(NetHttpScripted, SilenceTimesOut)
{
    NetHttpSettings quick;
    quick.timeoutMs = 300;
    NetHttpSession::SetDefaultSettings(quick);
    // The setting is taken when the session is made.
    netClose(fSession, 0, 1);
    fSession = netConnect(&fHandle, 2, NetString("127.0.0.1"), &OnHttpEvent, 0, 5000);
    // Blocking is set on a session, so the replacement needs it again before Ask can wait on it.
    ASSERT_EQ(netSetBlocking(fSession, 1), 0);
    // The server sends no bytes and does not close, leaving the 300 ms limit as the way out.
    RScriptedHttpServer server({{"", false, true}});
    EXPECT_EQ(Ask({Url(server.Port())}).status, NETERR_TIMEOUT);
}
TEST_F(NetHttpScripted, EventDrivenRequests)
{
    // The second cookie has a lower-case name and two spaces after the colon; it must be found all
    // the same and stored without the leading spaces.
    const std::string cookies =
        "HTTP/1.0 200 OK\r\nSet-Cookie: a=1\r\nset-cookie:  b=2; Path=/\r\nContent-Length: 2\r\n\r\nok";
    {
        SCOPED_TRACE("receive takes GET; the cookies are kept");
        RScriptedHttpServer server({{cookies}});
        // False goes through receive and true through send, as the last block shows by swapping
        // them.
        const RExchange got = AskByEvents({Url(server.Port(), "/c")}, false);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.codes, std::vector<int>{200});
        EXPECT_EQ(got.body, "ok");
        ASSERT_FALSE(got.events.empty());
        EXPECT_EQ(got.events.back().p1, 2u);
        // The engine's lookup is cast to the HTTP session to reach cookies(); the assertion below
        // stops the test if the session is missing or of another type.
        const auto session = std::dynamic_pointer_cast<NetHttpSession>(NetEngine::current()->findSession(fSession));
        ASSERT_TRUE(session);
        EXPECT_EQ(session->cookies(), (std::vector<std::string>{"a=1", "b=2; Path=/"}));
        EXPECT_EQ(session->getState(), 1) << "no connection once the response has ended";
    }
    {
        SCOPED_TRACE("send takes POST");
        RScriptedHttpServer server({{kOk}});
        const RExchange got = AskByEvents({Url(server.Port(), "/f"), kNetHttpPost, 0, 0, "", "body"}, true);
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.body, "ok");
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 1u);
        // The same bytes as a blocking POST would send, with the length taken from the 4-byte
        // body.
        EXPECT_EQ(requests[0].text,
                  "POST /f HTTP/1.0\r\nUser-Agent: Mozilla/2.0\r\nContent-Length: 4\r\n\r\nbody");
    }
    {
        SCOPED_TRACE("each slot refuses the other's methods");
        RScriptedHttpServer server({{kOk}});
        // A GET through send and a POST through receive are both refused by the client, and the
        // server must have seen neither.
        EXPECT_EQ(AskByEvents({Url(server.Port())}, true).status, NETERR_BAD_REQUEST_CODE);
        EXPECT_EQ(AskByEvents({Url(server.Port()), kNetHttpPost}, false).status, NETERR_BAD_REQUEST_CODE);
        EXPECT_TRUE(server.Requests().empty());
    }
}
} // namespace
