// The FTP client against a scripted control connection, for what a real
// server will not do on demand, and its 227 reader alone.
#include "tests/netlib/FtpTestSupport.h"
#include "tests/netlib/ScriptedSmtpServer.h"

#include <gtest/gtest.h>

using namespace ftp_test;
using smtp_test::Reply;
using smtp_test::RScriptedSmtpServer;
using smtp_test::RTurn;

namespace
{
using NetFtpScripted = RFtpFixture;

TEST(NetFtpReply, PassivePorts)
{
    struct RCase
    {
        const char* line;
        std::optional<std::uint16_t> port;
        const char* host;
    };
    const RCase cases[] = {
        {"227 Entering Passive Mode (10,0,0,1,4,1).", 1025, "10.0.0.1"},
        {"227 Entering Passive Mode 127,0,0,1,200,7", 51207, "127.0.0.1"},
        {"227 Entering Passive Mode (10,0,0,1,256,1)", std::nullopt, ""},
        {"227 Entering Passive Mode (10,0,0,1,4)", std::nullopt, ""},
        {"227 nothing", std::nullopt, ""},
    };
    for (const RCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::string host;
        EXPECT_EQ(ParsePassivePort(c.line, &host), c.port);
        if (c.port)
        {
            EXPECT_EQ(host, c.host);
        }
    }
}

TEST(NetFtpReply, LinesJoinAcrossPiecesAndLongOnesAreCut)
{
    NetFtpReplyReader reader;
    std::vector<NetFtpReplyReader::RReply> replies;
    const std::string text = "220-Welcome\r\n230 is not the end\r\n220 ready\r\n200 " + std::string(2000, 'x') + "\r\n";
    for (const char c : text)
        reader.feed(&c, 1, replies);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].code, 220);
    EXPECT_EQ(replies[0].lines.size(), 3u);
    EXPECT_EQ(replies[1].code, 200);
    EXPECT_EQ(replies[1].lines[0].size(), NetFtpReplyReader::kLineLimit);
}

TEST_F(NetFtpScripted, ABannerWithInnerReplyCodesIsOneReply)
{
    RScriptedSmtpServer server({Reply("220-Welcome\r\n230 this line is not the login\r\n220 ready\r\n"),
                                Reply("331 password please\r\n"), Reply("230 in\r\n"), Reply("257 \"/\"\r\n")});
    ASSERT_TRUE(Connect(server.Port()));
    const RFtpRun run = Run(kNetFtpPrintDirectory, "", true, nullptr, nullptr);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.codes, (std::vector<int>{331, 230, 257}));
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    // Anonymous without a password takes the library's one.
    EXPECT_EQ(server.Transcript(), "USER anonymous\r\nPASS visit@\r\nPWD\r\n");
}

TEST_F(NetFtpScripted, ThroughTheProxyTheUserNamesTheServer)
{
    RScriptedSmtpServer proxy({Reply("220 proxy\r\n"), Reply("331 password\r\n"), Reply("230 in\r\n"),
                               Reply("250 gone\r\n")});
    const std::uint16_t port = proxy.Port();
    SetProxyAnswerForTests(
        [port](int kind, std::string& host, std::uint16_t& answerPort) -> std::uint16_t
        {
            if (kind != 1)
                return 0;
            host = "127.0.0.1";
            answerPort = port;
            return 1;
        });
    const bool connected = Connect(21, "ftp.example.org");
    SetProxyAnswerForTests({});
    ASSERT_TRUE(connected);
    EXPECT_EQ(Run(kNetFtpDelete, "old.txt").status, 0);
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    EXPECT_EQ(proxy.Transcript(), "USER anna@ftp.example.org\r\nPASS secret\r\nDELE old.txt\r\n");
}

TEST_F(NetFtpScripted, LineBreaksInAnyFieldAreRefusedBeforeAnythingIsSent)
{
    RScriptedSmtpServer server({Reply("220 ready\r\n")});
    ASSERT_TRUE(Connect(server.Port()));
    EXPECT_EQ(Run(kNetFtpRetrieve, "a\rDELE b").status, NETERR_BAD_ARGUMENT);
    EXPECT_EQ(Run(kNetFtpRetrieve, "a", true, "anna\nDELE b").status, NETERR_BAD_ARGUMENT);
    EXPECT_EQ(Run(kNetFtpRetrieve, "a", true, "anna", "pw\r\nDELE b").status, NETERR_BAD_ARGUMENT);
    EXPECT_EQ(Run(14, "a").status, NETERR_BAD_REQUEST_CODE);
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    EXPECT_EQ(server.Transcript(), "");
}

TEST_F(NetFtpScripted, AnUnansweredTypeTimesOut)
{
    NetFtpSettings quick;
    quick.timeoutMs = 300;
    NetFtpSession::SetDefaultSettings(quick);
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("230 in\r\n"), {RTurn::kSilent, ""}});
    ASSERT_TRUE(Connect(server.Port()));
    EXPECT_EQ(Run(kNetFtpRetrieve, "file.bin", true, "anna", nullptr).status, NETERR_TIMEOUT);
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    EXPECT_EQ(server.Transcript(), "USER anna\r\nTYPE I\r\n");
}
} // namespace
