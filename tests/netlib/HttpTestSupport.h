// The HTTP client's tests: a session of type 11 that allows blocking
// requests, and one request run with every event and its data recorded.
#pragma once

#include "netlib/NetHttpSession.h"
#include "netlib/NetInterface.h"
#include "tests/netlib/NetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace http_test
{
using namespace net_test;

// What the caller's callback saw, with the data each event carried.
struct RHttpEvent
{
    // For a data event p1 is the number of bytes in gBuffer, and a p2 of 1 marks a header rather
    // than body.
    std::uint16_t event;
    std::uint32_t p1, p2;
    std::string data;
};
// The outcome of one request. OnHttpEvent keeps the full sequence in events and also sorts the
// data into headers and body; Run sets status.
struct RExchange
{
    NetStatus status = 0;
    std::vector<RHttpEvent> events;
    std::string body;
    std::vector<std::string> headers;
    std::vector<int> codes;
};

// Null outside Run, which makes OnHttpEvent ignore what arrives then. It points at Run's local
// result and must be cleared before that is returned.
inline RExchange* gExchange = nullptr;
inline char* gBuffer = nullptr;
// Set with the response's end: the events may come on the library's worker.
inline std::atomic<bool> gEnded{false};

inline void OnHttpEvent(NetSessionHandle, std::uint16_t event, std::uint32_t p1, std::uint32_t p2, std::uintptr_t)
{
    if (gExchange == nullptr)
        return;
    RHttpEvent seen{event, p1, p2, {}};
    if (event == NETEVT_HTTP_DATA)
    {
        // Copied because gBuffer belongs to Run and ends with it, while the recorded event goes
        // back to the test.
        seen.data.assign(gBuffer, p1);
        if (p2 == 1)
            gExchange->headers.push_back(seen.data);
        else
            gExchange->body += seen.data;
    }
    if (event == NETEVT_HTTP_STATUS)
        gExchange->codes.push_back(static_cast<int>(p2));
    // Moved only now, after headers, body and codes took what they need; moving earlier would
    // leave them an empty string.
    gExchange->events.push_back(std::move(seen));
    // Set after the event is stored, so the thread waiting in Run finds the record complete.
    if (event == NETEVT_HTTP_DONE)
        gEnded = true;
}

// Owns the texts of a request. Run hands out pointers into them, so the object must live until Run
// returns, which a temporary passed to Ask does.
struct RAsk
{
    RAsk(std::string url, std::uint32_t method = kNetHttpGet, std::uint16_t major = 0, std::uint16_t minor = 0,
         std::string headers = "", std::string body = "")
        : url(std::move(url)), method(method), major(major), minor(minor), headers(std::move(headers)),
          body(std::move(body))
    {
    }
    std::string url;
    std::uint32_t method;
    std::uint16_t major, minor;
    std::string headers;
    std::string body;
    // Not a constructor argument: a test that wants another size sets it before calling Ask.
    std::size_t bufferSize = 4096;
};

class RHttpFixture : public REngineFixture
{
protected:
    // The sockets table the library loads: the machine's unless a fixture fakes one.
    virtual const char* SocketsName() const { return ""; }

    void SetUp() override
    {
        // Called from SetUp and not from a constructor, so that the override of a derived fixture
        // takes effect.
        UseConfig(SocketsName());
        REngineFixture::SetUp();
        ASSERT_EQ(netOpenProvider(&fHandle), 0);
        fSession = netConnect(&fHandle, 2, NetString("127.0.0.1"), &OnHttpEvent, 0, 5000);
        ASSERT_NE(fSession, kNetNoSession);
        ASSERT_EQ(netSetBlocking(fSession, 1), 0);
    }
    void TearDown() override
    {
        // Detached first, so that events raised by the close are not recorded.
        gExchange = nullptr;
        netClose(fSession, 0, 1);
        netReleaseProvider(&fHandle);
        // The defaults are static and would otherwise carry a test's changes into the next one.
        NetHttpSession::SetDefaultSettings(NetHttpSettings{});
        REngineFixture::TearDown();
    }

    RExchange Ask(const RAsk& ask) { return Run(ask, EForm::kBlocking); }
    // The request through the event-driven send (true) or receive, up to its 2011.
    RExchange AskByEvents(const RAsk& ask, bool send) { return Run(ask, send ? EForm::kSend : EForm::kReceive); }

    enum class EForm
    {
        kBlocking,
        kSend,
        kReceive
    };
    // Both Ask and AskByEvents end here. The request borrows its pointers from ask and the local
    // buffer, and both outlive the wait below.
    RExchange Run(const RAsk& ask, EForm form)
    {
        RExchange exchange;
        std::vector<char> buffer(ask.bufferSize);
        gExchange = &exchange;
        gBuffer = buffer.data();
        // Reset before the request starts, because the end may be signalled before netSend or
        // netReceive returns.
        gEnded = false;
        NetHttpRequest request;
        request.size = kNetHttpRequestSize;
        request.majorVersion = ask.major;
        request.minorVersion = ask.minor;
        request.method = ask.method;
        request.url = ask.url.c_str();
        // A request without headers of its own passes null rather than an empty text.
        request.headers = ask.headers.empty() ? nullptr : ask.headers.c_str();
        request.receiveBuffer = buffer.data();
        request.receiveSize = static_cast<std::uint32_t>(buffer.size());
        // Passed with its length, so a body may hold zero bytes.
        request.body = ask.body.data();
        request.bodyLength = static_cast<std::uint32_t>(ask.body.size());
        auto* record = reinterpret_cast<char*>(&request);
        auto* same = reinterpret_cast<std::size_t*>(&request);
        if (form == EForm::kBlocking)
            exchange.status = netRequest(fSession, reinterpret_cast<std::uintptr_t>(&request),
                                         reinterpret_cast<std::uintptr_t>(&request), 0, 0, 0);
        else
        {
            exchange.status =
                form == EForm::kSend ? netSend(fSession, record, same, 0, 0, 0) : netReceive(fSession, record, same, 1, 0);
            // A start that failed is not waited for; a started one whose end doesn't come turns
            // into a time-out.
            if (exchange.status == 0 && !WaitUntil([] { return gEnded.load(); }))
                exchange.status = NETERR_TIMEOUT;
        }
        // Run doesn't set the port itself: this keeps what the record holds after the call, for
        // the test to look at.
        fPort = request.port;
        gExchange = nullptr;
        return exchange;
    }
    static std::string Url(std::uint16_t port, const std::string& path = "/")
    {
        // The path must bring its leading slash, since it follows the port directly: 8080 and "/a"
        // end in ":8080/a".
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    NetProviderHandle fHandle{11};
    NetSessionHandle fSession = kNetNoSession;
    std::uint16_t fPort = 0;
};

} // namespace http_test
