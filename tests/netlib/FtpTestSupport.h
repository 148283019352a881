// The FTP client's tests: a session of type 9 connected to a server, and
// one request run with its replies and data recorded.
#pragma once

#include "netlib/NetEngine.h"
#include "netlib/NetFtpSession.h"
#include "netlib/NetInterface.h"
#include "tests/netlib/NetTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace ftp_test
{
using namespace net_test;

// The outcome of one run. OnFtpEvent fills the lists and counters while gRun points here; Run
// itself sets status.
struct RFtpRun
{
    NetStatus status = 0;
    std::vector<int> codes; // of every reply line, in order
    std::string data;
    int done = 0; // events 3011
    std::size_t dataAtDone = 0; // bytes of data delivered before the first 3011
};

// Null outside Connect and Run, which makes OnFtpEvent drop what arrives then. It points at a
// local of those methods, so both clear it before they return.
inline RFtpRun* gRun = nullptr;
// Points into Run's local vector, so its target lives no longer than that call.
inline char* gBuffer = nullptr;
// Events 3011 seen: they may come on the library's worker.
inline std::atomic<int> gDone{0};

inline void OnFtpEvent(NetSessionHandle, std::uint16_t event, std::uint32_t p1, std::uint32_t p2, std::uintptr_t)
{
    if (gRun == nullptr)
        return;
    if (event == NETEVT_FTP_REPLY)
        gRun->codes.push_back(static_cast<int>(p2));
    else if (event == NETEVT_FTP_DATA)
        gRun->data.append(gBuffer, p1);
    else if (event == NETEVT_FTP_DONE)
    {
        // The old value of done is tested: the first 3011 finds 0 and records the size, a second
        // one finds 1 and merely counts.
        if (gRun->done++ == 0)
            gRun->dataAtDone = gRun->data.size();
        // Raised last, so a thread that sees the count also sees the fields written before it.
        ++gDone;
    }
}

class RFtpFixture : public REngineFixture
{
protected:
    void SetUp() override
    {
        UseConfig("");
        REngineFixture::SetUp();
        ASSERT_EQ(netOpenProvider(&fHandle), 0);
    }
    void TearDown() override
    {
        // Detached first, so that events raised by the close are not recorded.
        gRun = nullptr;
        // A test that made no connection, or whose connect failed, has nothing to close.
        if (fSession != kNetNoSession)
            netClose(fSession, 0, 1);
        netReleaseProvider(&fHandle);
        // The defaults are static and would otherwise carry a test's changes into the next one.
        NetFtpSession::SetDefaultSettings(NetFtpSettings{});
        REngineFixture::TearDown();
    }

    bool Connect(std::uint16_t port, const char* host = "127.0.0.1")
    {
        // Replies that come while connecting land in this throwaway record, so the codes of a
        // later Run start with its own request.
        RFtpRun greeting;
        gRun = &greeting;
        fSession = netConnect(&fHandle, 2, NetString(host, port), &OnFtpEvent, 0, 5000);
        gRun = nullptr;
        return fSession != kNetNoSession && netSetBlocking(fSession, 1) == 0;
    }
    NetFtpSession* Session() const
    {
        // Null when the session is of another class. The pointer owns nothing, so don't keep it
        // past the close.
        return dynamic_cast<NetFtpSession*>(NetEngine::current()->findSession(fSession).get());
    }

    enum class EForm
    {
        kBlocking,
        kSend,
        kReceive
    };
    // The request through the blocking call, or the event-driven send or
    // receive up to its 3011.
    RFtpRun Run(std::uint32_t code, const std::string& argument, bool passive = true, const char* user = "anna",
                const char* password = "secret", EForm form = EForm::kBlocking)
    {
        RFtpRun run;
        std::vector<char> buffer(64 * 1024);
        gRun = &run;
        gBuffer = buffer.data();
        NetFtpRequest request;
        request.size = kNetFtpRequestSize;
        request.code = code;
        request.argument = argument.c_str();
        request.passive = passive ? 1 : 0;
        request.user = user;
        request.password = password;
        request.receiveBuffer = buffer.data();
        request.receiveSize = static_cast<std::uint32_t>(buffer.size());
        // Reset before the request starts, because a 3011 may come before netSend or netReceive
        // returns.
        gDone = 0;
        auto* record = reinterpret_cast<char*>(&request);
        // The record is passed twice, once as text and once as a length; both pointers name the
        // same object.
        auto* same = reinterpret_cast<std::size_t*>(&request);
        if (form == EForm::kBlocking)
            run.status = netRequest(fSession, reinterpret_cast<std::uintptr_t>(&request),
                                    reinterpret_cast<std::uintptr_t>(&request), 0, 0, 0);
        else
        {
            run.status = form == EForm::kSend ? netSend(fSession, record, same, 0, 0, 0)
                                              : netReceive(fSession, record, same, 1, 0);
            // A start that failed is not waited for; a started one without its 3011 turns into a
            // time-out.
            if (run.status == 0 && !WaitUntil([] { return gDone.load() > 0; }))
                run.status = NETERR_TIMEOUT;
        }
        gRun = nullptr;
        return run;
    }

    NetProviderHandle fHandle{9};
    NetSessionHandle fSession = kNetNoSession;
};
} // namespace ftp_test
