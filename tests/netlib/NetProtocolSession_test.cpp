/*
 * Tests the shared base of the protocol sessions through a small derived class that counts
 * connection events: reply parsing and delivery, list splitting, proxy bypass, local files and
 * shutdown. Replies reach OnReply, which turns each into one line of text in gLines and reads the
 * reply through the global gSession. SetUp therefore sets gSession before opening the session, and
 * TearDown drops the session before releasing its provider.
 */
#include "netlib/NetProtocolSession.h"

#include "tests/netlib/NetTestSupport.h"
#include "tests/netlib/SilentListener.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

using namespace net_test;

namespace
{
std::vector<std::string> gLines;

void OnReply(NetSessionHandle session, std::uint16_t event, std::uint32_t p1, std::uint32_t p2,
             std::uintptr_t userData);

class RTestProtocolSession : public NetProtocolSession
{
public:
    explicit RTestProtocolSession(const NetProviderHandle& handle) : NetProtocolSession(handle)
    {
        fReplyEvent = 3010;
    }
    // As every derived session must: an event still arriving while the base
    // destructor runs would otherwise call the pure virtual handler.
    ~RTestProtocolSession() override { detachConnections(); }
    void onConnectionEvent(NetSessionHandle, std::uint16_t event, std::uint32_t, std::uint32_t) override
    {
        if (event == NETEVT_CONNECTED)
            ++fConnected;
        ++fEvents;
    }
    // Atomic so that a test can poll it while events arrive on another thread.
    std::atomic<int> fConnected{0};
    std::atomic<int> fEvents{0};
};

RTestProtocolSession* gSession = nullptr;

void OnReply(NetSessionHandle, std::uint16_t event, std::uint32_t p1, std::uint32_t p2, std::uintptr_t)
{
    // Event, code, length, then the line itself: "150 opening" with CR LF is 13 bytes long and
    // gives "3010 150 13 150 opening".
    gLines.push_back(std::to_string(event) + " " + std::to_string(p2) + " " + std::to_string(p1) + " " +
                     gSession->replyLine());
}

class NetProtocolSessionTest : public REngineFixture
{
protected:
    void SetUp() override
    {
        UseConfig("");
        REngineFixture::SetUp();
        gLines.clear();
        ASSERT_EQ(netOpenProvider(&fHandle), 0);
        fSession = std::make_shared<RTestProtocolSession>(fHandle);
        gSession = fSession.get();
        ASSERT_EQ(fSession->open(2, &OnReply, 0), 0);
    }
    void TearDown() override
    {
        fSession.reset();
        netReleaseProvider(&fHandle);
        REngineFixture::TearDown();
    }

    NetProviderHandle fHandle{11};
    std::shared_ptr<RTestProtocolSession> fSession;
};

TEST_F(NetProtocolSessionTest, ReplyCodeAndContinuation)
{
    struct RCase
    {
        const char* line;
        int code;
        bool continuation;
    };
    const RCase cases[] = {
        {"220-first\r\n", 220, true},
        {"220 last\r\n", 220, false},
        {"250", 250, false},
        {"x50 no", 0, false},
        {"", 0, false},
    };
    // All cases go through the same session, so the second also shows that the continuation flag
    // left by "220-" is cleared.
    for (const RCase& item : cases)
    {
        EXPECT_EQ(fSession->parseReplyCode(item.line), item.code) << item.line;
        EXPECT_EQ(fSession->continuation(), item.continuation) << item.line;
    }
}

TEST_F(NetProtocolSessionTest, DeliverReplyGivesTheFirstLineOnly)
{
    char text[] = "150 opening\r\n226 done\r\n";
    // The length leaves out the array's terminating zero. Afterwards the buffer must be unchanged,
    // second line included.
    fSession->deliverReply(text, sizeof text - 1, 0);
    EXPECT_EQ(gLines, (std::vector<std::string>{"3010 150 13 150 opening\r\n"}));
    EXPECT_STREQ(text, "150 opening\r\n226 done\r\n");
}

TEST_F(NetProtocolSessionTest, StringListSplitsAtRunsOfDelimiters)
{
    NetStringList list;
    EXPECT_EQ(list.parse("alpha.example;beta.example, gamma.example", ";, "), 3u);
    EXPECT_EQ(list.entries(), (std::vector<std::string>{"alpha.example", "beta.example", "gamma.example"}));
    EXPECT_EQ(list.parse("", ";"), 0u);
    EXPECT_EQ(list.parse(nullptr, ";"), 0u);
    // Delimiters at either end and runs of them give no empty entries, so just "a" is counted.
    EXPECT_EQ(list.parse(";;a;;", ";"), 1u);
}

TEST_F(NetProtocolSessionTest, NoBypassListMeansTheProxy)
{
    EXPECT_FALSE(fSession->loadBypassList());
    EXPECT_TRUE(fSession->useProxyFor("example.org"));
}

TEST_F(NetProtocolSessionTest, LocalFileReadsAndCloses)
{
    const auto path = std::filesystem::temp_directory_path() / ("proto-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the file is opened for reading.
    std::ofstream(path) << "payload";
    EXPECT_FALSE(fSession->openLocalFile((path.string() + "-missing").c_str()));
    ASSERT_TRUE(fSession->openLocalFile(path.c_str()));
    // Zero-filled, so the seven bytes read end as a string.
    char buffer[16] = {};
    EXPECT_EQ(fSession->readLocalFile(buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "payload");
    EXPECT_TRUE(fSession->closeLocalFile());
    EXPECT_FALSE(fSession->closeLocalFile());
    EXPECT_EQ(fSession->readLocalFile(buffer, sizeof buffer), 0u);
    std::filesystem::remove(path);
}
} // namespace

// A connection the session forgot (a data connection closed gracefully stays
// registered until its close completes) outlives the session: closing it at
// netTerm must not call into the destroyed session.
TEST_F(NetProtocolSessionTest, AConnectionThatOutlivesItsSessionCallsNothingOfIt)
{
    RSilentListener listener;
    const NetSessionHandle connection = fSession->openConnection(NetString("127.0.0.1", listener.Port()));
    ASSERT_NE(connection, kNetNoSession);
    ASSERT_TRUE(WaitUntil([this] { return fSession->fConnected.load() > 0; }));
    // Cleared first, since the raw pointer would dangle once the session is destroyed.
    gSession = nullptr;
    fSession.reset();
    // The connection must still be known to the engine, or netTerm would have nothing to close and
    // the test would prove nothing.
    EXPECT_TRUE(NetEngine::current()->isLiveSession(connection));
    netTerm();
}
