// The FTP client against a scripted control connection, for what a real
// server will not do on demand, and its 227 reader alone.
#include "tests/netlib/FtpTestSupport.h"
#include "tests/netlib/ScriptedSmtpServer.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace ftp_test;
using smtp_test::Reply;
using smtp_test::RScriptedSmtpServer;
using smtp_test::RTurn;

namespace
{
using NetFtpScripted = RFtpFixture;

// The data side of a passive transfer, scripted: one caller accepted on
// 127.0.0.1, then either data sent after a pause and an orderly close, or
// some bytes read and the connection reset.
class RScriptedData
{
public:
    enum class EAct
    {
        kSendLate,
        kResetAfterSome
    };
    // Binds to port 0, so the system picks a free port, which getsockname then reads back. The
    // thread starts last, when the listener and the port it stands for are ready.
    RScriptedData(EAct act, std::string data) : fAct(act), fData(std::move(data))
    {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Set on the listener before it listens, so the accepted connection has the small buffer
        // from its start.
        if (act == EAct::kResetAfterSome)
        {
            // A small window: the upload cannot all sit in buffers before the reset.
            const int window = 16 * 1024;
            ::setsockopt(fListener, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        }
        ::bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fListener, 1);
        socklen_t length = sizeof address;
        ::getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
        fThread = std::thread([this] { Serve(); });
    }
    // The shutdown wakes an accept that no caller ever reached. The listener is closed only after
    // the join, so the thread cannot be left using a closed descriptor.
    ~RScriptedData()
    {
        ::shutdown(fListener, SHUT_RDWR);
        fThread.join();
        ::close(fListener);
    }
    // The 227 reply that sends the client here.
    std::string Passive() const
    {
        // The port goes out as two numbers, high byte first: 51207 becomes 200,7, since 200 * 256
        // + 7 is 51207.
        return "227 Entering Passive Mode (127,0,0,1," + std::to_string(fPort >> 8) + "," +
               std::to_string(fPort & 0xFF) + ")\r\n";
    }

private:
    void Serve()
    {
        const int connection = ::accept(fListener, nullptr, nullptr);
        if (connection < 0)
            return;
        if (fAct == EAct::kSendLate)
        {
            // The pause gives the final reply on the control connection time to arrive before the
            // first byte of data.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            for (std::size_t at = 0; at < fData.size();)
            {
                // One call may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
                // write to a closed connection into an error, not a signal that would end the test
                // program.
                const ssize_t sent = ::send(connection, fData.data() + at, fData.size() - at, MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                at += static_cast<std::size_t>(sent);
            }
        }
        else
        {
            char piece[4096];
            for (std::size_t got = 0; got < 64 * 1024;)
            {
                const ssize_t read = ::recv(connection, piece, sizeof piece, 0);
                if (read <= 0)
                    break;
                got += static_cast<std::size_t>(read);
            }
            // Lingering for zero seconds makes the close below send a reset where an ordinary
            // close would end the stream in order.
            const linger reset{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        ::close(connection);
    }

    EAct fAct;
    std::string fData;
    int fListener = -1;
    std::uint16_t fPort = 0;
    std::thread fThread;
};

TEST(NetFtpReply, PassivePorts)
{
    struct RCase
    {
        const char* line;
        std::optional<std::uint16_t> port;
        const char* host;
    };
    // The last two numbers make the port: 4,1 is 4 * 256 + 1 = 1025. The brackets may be absent,
    // but a number above 255, five numbers or none give no port.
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
    // The dash after 220 opens a reply that only a line starting with 220 and a space ends, so the
    // 230 line belongs to it. That makes three lines in the first reply and one, far too long, in
    // the second.
    const std::string text = "220-Welcome\r\n230 is not the end\r\n220 ready\r\n200 " + std::string(2000, 'x') + "\r\n";
    // Fed one character at a time, so each line and each CR LF is split between calls.
    for (const char c : text)
        reader.feed(&c, 1, replies);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].code, 220);
    EXPECT_EQ(replies[0].lines.size(), 3u);
    EXPECT_EQ(replies[1].code, 200);
    // The rest of the long line is dropped, but its reply still arrives, with its code intact.
    EXPECT_EQ(replies[1].lines[0].size(), NetFtpReplyReader::kLineLimit);
}

TEST_F(NetFtpScripted, ABannerWithInnerReplyCodesIsOneReply)
{
    RScriptedSmtpServer server({Reply("220-Welcome\r\n230 this line is not the login\r\n220 ready\r\n"),
                                Reply("331 password please\r\n"), Reply("230 in\r\n"), Reply("257 \"/\"\r\n")});
    ASSERT_TRUE(Connect(server.Port()));
    // No user and no password are given. The codes start at 331 because the banner was already
    // taken while connecting.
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
            // Answers for one kind only and returns 0 for the others; for that kind it fills in
            // the scripted server's address and returns 1.
            if (kind != 1)
                return 0;
            host = "127.0.0.1";
            answerPort = port;
            return 1;
        });
    const bool connected = Connect(21, "ftp.example.org");
    // Taken away before the assertion, because a failing ASSERT_TRUE leaves the test at once and
    // the answer would stay set for the tests after it.
    SetProxyAnswerForTests({});
    ASSERT_TRUE(connected);
    EXPECT_EQ(Run(kNetFtpDelete, "old.txt").status, 0);
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    // The connection went to the proxy, so the wanted server appears only behind the user's name.
    EXPECT_EQ(proxy.Transcript(), "USER anna@ftp.example.org\r\nPASS secret\r\nDELE old.txt\r\n");
}

TEST_F(NetFtpScripted, LineBreaksInAnyFieldAreRefusedBeforeAnythingIsSent)
{
    RScriptedSmtpServer server({Reply("220 ready\r\n")});
    ASSERT_TRUE(Connect(server.Port()));
    // A lone CR in the file name, a lone LF in the user and a CR LF in the password: each field
    // and each form of line break is tried once.
    EXPECT_EQ(Run(kNetFtpRetrieve, "a\rDELE b").status, NETERR_BAD_ARGUMENT);
    EXPECT_EQ(Run(kNetFtpRetrieve, "a", true, "anna\nDELE b").status, NETERR_BAD_ARGUMENT);
    EXPECT_EQ(Run(kNetFtpRetrieve, "a", true, "anna", "pw\r\nDELE b").status, NETERR_BAD_ARGUMENT);
    EXPECT_EQ(Run(14, "a").status, NETERR_BAD_REQUEST_CODE);
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    // Not even USER was sent, so the fields are checked before the login starts.
    EXPECT_EQ(server.Transcript(), "");
}

TEST_F(NetFtpScripted, AnUnansweredTypeTimesOut)
{
    NetFtpSettings quick;
    // Short enough to keep the test quick. It is set as the default before Connect makes the
    // session.
    quick.timeoutMs = 300;
    NetFtpSession::SetDefaultSettings(quick);
    // The 230 straight after USER completes the login without a password, so the command left
    // unanswered is TYPE.
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("230 in\r\n"), {RTurn::kSilent, ""}});
    ASSERT_TRUE(Connect(server.Port()));
    EXPECT_EQ(Run(kNetFtpRetrieve, "file.bin", true, "anna", nullptr).status, NETERR_TIMEOUT);
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    EXPECT_EQ(server.Transcript(), "USER anna\r\nTYPE I\r\n");
}
TEST_F(NetFtpScripted, AFinalReplyBeforeTheDataWaitsForAllOfIt)
{
    const std::string data(100 * 1024, 'd');
    // Made before the server because the 227 reply in the server's script needs its port. The 150
    // and the 226 go out together, while the data comes 200 ms late.
    RScriptedData side(RScriptedData::EAct::kSendLate, data);
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("230 in\r\n"), Reply("200 binary\r\n"),
                                Reply(side.Passive()), Reply("150 here it comes\r\n226 all sent\r\n")});
    ASSERT_TRUE(Connect(server.Port()));
    const RFtpRun got = Run(kNetFtpRetrieve, "late.bin");
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.data.size(), data.size());
    // Counted when the end was reported. The 226 alone must not finish the request; the data
    // connection has to have ended as well.
    EXPECT_EQ(got.dataAtDone, data.size()) << "every byte comes before the end";
    EXPECT_EQ(got.done, 1);
    // The 150 came before any data: nothing was there to receive, and no failure either.
    EXPECT_EQ(Recorder().Errors(), std::vector<RError>{});
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
}

TEST_F(NetFtpScripted, AResetInTheMiddleOfAnUploadIsNotASentFile)
{
    const auto file = std::filesystem::temp_directory_path() / ("ftp-reset-" + std::to_string(::getpid()));
    // More than the sender's buffers can take, so the reset finds it still sending.
    std::ofstream(file, std::ios::binary) << std::string(8 << 20, 'u');
    RScriptedData side(RScriptedData::EAct::kResetAfterSome, "");
    // The last reply answers the ABOR, so the upload counts as lost although the server ends with
    // a 226.
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("230 in\r\n"), Reply("200 binary\r\n"),
                                Reply(side.Passive()), Reply("150 send it\r\n"), Reply("226 closed\r\n")});
    ASSERT_TRUE(Connect(server.Port()));
    const RFtpRun got = Run(kNetFtpStore, file.string());
    EXPECT_EQ(got.status, NETERR_CONNECTION_LOST);
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    const std::string transcript = server.Transcript();
    // STOR carries only the file's own name; the local folder is not sent.
    EXPECT_NE(transcript.find("STOR ftp-reset-"), std::string::npos);
    EXPECT_NE(transcript.find("ABOR\r\n"), std::string::npos) << transcript;
    std::filesystem::remove(file);
}

TEST_F(NetFtpScripted, EventDrivenRequests)
{
    RScriptedData side(RScriptedData::EAct::kSendLate, "listed");
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("230 in\r\n"), Reply("257 \"/home\"\r\n"),
                                Reply("200 ascii\r\n"), Reply(side.Passive()),
                                Reply("150 listing\r\n226 done\r\n")});
    ASSERT_TRUE(Connect(server.Port()));
    // The same session serves two requests in the event-driven forms, first one without data and
    // then a listing.
    const RFtpRun sent = Run(kNetFtpPrintDirectory, "", true, "anna", "pw", EForm::kSend);
    EXPECT_EQ(sent.status, 0);
    EXPECT_EQ(sent.codes, (std::vector<int>{230, 257}));
    const RFtpRun listed = Run(kNetFtpList, "", true, "anna", "pw", EForm::kReceive);
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.data, "listed");
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    // USER appears once, so the second request used the login of the first. The listing is asked
    // for in ASCII, with TYPE A.
    EXPECT_EQ(server.Transcript(), "USER anna\r\nPWD\r\nTYPE A\r\nPASV\r\nLIST\r\n");
}
// A plain socket to 127.0.0.1:port from the given local address; -1 on failure.
int ConnectFrom(const char* local, std::uint16_t port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, local, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding first fixes the address the caller comes from; its port is left at 0 for the system
    // to choose.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
    {
        ::close(socket);
        return -1;
    }
    return socket;
}

TEST_F(NetFtpScripted, ActiveDataIsTakenOnlyFromTheControlPeer)
{
    RScriptedSmtpServer server({Reply("220 ready\r\n"), Reply("230 in\r\n"), Reply("200 binary\r\n"),
                                Reply("200 port taken\r\n"), Reply("150 coming\r\n226 sent\r\n")});
    ASSERT_TRUE(Connect(server.Port()));
    bool foreignClosed = false;
    // Plays the server's data side from a second thread, because Run below does not return until
    // the transfer is over.
    std::thread callers(
        [&]
        {
            // The listener's port, from the PORT line the client sent.
            unsigned parts[6] = {};
            // Looks every 10 ms, 500 times at most, so about five seconds. The line counts only
            // once its CR LF is there; before that the last number could be cut short.
            for (int i = 0; i < 500; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(10)))
            {
                const std::string sent = server.ReceivedSoFar();
                const std::size_t at = sent.find("PORT ");
                if (at != std::string::npos && sent.find("\r\n", at) != std::string::npos &&
                    std::sscanf(sent.c_str() + at, "PORT %u,%u,%u,%u,%u,%u", &parts[0], &parts[1], &parts[2],
                                &parts[3], &parts[4], &parts[5]) == 6)
                    break;
            }
            // Same split as in the 227 reply: 4 and 1 would give 4 << 8 | 1 = 1025.
            const auto port = static_cast<std::uint16_t>(parts[4] << 8 | parts[5]);
            // Another host's caller is closed without a byte taken.
            if (const int foreign = ConnectFrom("127.0.0.2", port); foreign >= 0)
            {
                // Bounds the wait at five seconds. A timeout also makes recv return -1, but with
                // EAGAIN, and so is not mistaken for a closed connection.
                const timeval wait{5, 0};
                ::setsockopt(foreign, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                char byte = 0;
                foreignClosed = ::recv(foreign, &byte, 1, 0) <= 0 && errno != EAGAIN;
                ::close(foreign);
            }
            // Comes second on purpose: the client must still be listening after it has turned the
            // first caller away.
            if (const int peer = ConnectFrom("127.0.0.1", port); peer >= 0)
            {
                ::send(peer, "active", 6, MSG_NOSIGNAL);
                ::close(peer);
            }
        });
    const RFtpRun got = Run(kNetFtpRetrieve, "a.bin", false);
    // The thread writes foreignClosed, so it has to be finished before the value is read.
    callers.join();
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.data, "active");
    EXPECT_TRUE(foreignClosed);
    netClose(fSession, 0, 1);
    fSession = kNetNoSession;
    EXPECT_NE(server.Transcript().find("PORT 127,0,0,1,"), std::string::npos);
}
} // namespace
