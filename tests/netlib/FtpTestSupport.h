// The FTP client's tests: a session of type 9 connected to a server, and
// one request run with its replies and data recorded.
#pragma once

#include "netlib/NetEngine.h"
#include "netlib/NetFtpSession.h"
#include "netlib/NetInterface.h"
#include "tests/netlib/NetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ftp_test
{
using namespace net_test;

struct RFtpRun
{
    NetStatus status = 0;
    std::vector<int> codes; // of every reply line, in order
    std::string data;
    int done = 0; // events 3011
};

inline RFtpRun* gRun = nullptr;
inline char* gBuffer = nullptr;

inline void OnFtpEvent(NetSessionHandle, std::uint16_t event, std::uint32_t p1, std::uint32_t p2, std::uintptr_t)
{
    if (gRun == nullptr)
        return;
    if (event == NETEVT_FTP_REPLY)
        gRun->codes.push_back(static_cast<int>(p2));
    else if (event == NETEVT_FTP_DATA)
        gRun->data.append(gBuffer, p1);
    else if (event == NETEVT_FTP_DONE)
        ++gRun->done;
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
        gRun = nullptr;
        if (fSession != kNetNoSession)
            netClose(fSession, 0, 1);
        netReleaseProvider(&fHandle);
        NetFtpSession::SetDefaultSettings(NetFtpSettings{});
        REngineFixture::TearDown();
    }

    bool Connect(std::uint16_t port, const char* host = "127.0.0.1")
    {
        RFtpRun greeting;
        gRun = &greeting;
        fSession = netConnect(&fHandle, 2, NetString(host, port), &OnFtpEvent, 0, 5000);
        gRun = nullptr;
        return fSession != kNetNoSession && netSetBlocking(fSession, 1) == 0;
    }
    NetFtpSession* Session() const
    {
        return dynamic_cast<NetFtpSession*>(NetEngine::current()->findSession(fSession).get());
    }

    RFtpRun Run(std::uint32_t code, const std::string& argument, bool passive = true, const char* user = "anna",
                const char* password = "secret")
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
        run.status = netRequest(fSession, reinterpret_cast<std::uintptr_t>(&request),
                                reinterpret_cast<std::uintptr_t>(&request), 0, 0, 0);
        gRun = nullptr;
        return run;
    }

    NetProviderHandle fHandle{9};
    NetSessionHandle fSession = kNetNoSession;
};
} // namespace ftp_test
