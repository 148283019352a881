/*
 * Checks how a connection is brought up, how the wait for TCP/IP retries its look-ups, and how a
 * URL is opened in a browser. Time, look-ups, process starts and the URL host are replaced by
 * fakes, so nothing is dialled or launched and seconds pass at once. The code under test moves the
 * fake clock by pumping it, and the fake look-up reads that clock to decide when its answer is
 * due. Tests then compare the recorded start times, host names and program arguments.
 */
#include "netlib/NetConnectivity.h"

#include "netlib/NetOpenUrl.h"
#include "platform/system/Process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A clock that moves only when the caller pumps.
class RFakeWait : public NetWaitContext
{
public:
    DWORD now() override { return fNow; }
    // A pump of 0 still moves the clock by 1, so a loop that polls with 0 comes to an end.
    void pump(DWORD maxMs) override { fNow += maxMs == 0 ? 1 : maxMs; }
    // An abortAt of 0 means no abort. The comparison is a plain one, so abortAt must lie before
    // the wrap: 0xFFFFF000 plus 2500 is 0xFFFFF9C4, which does.
    bool aborted() override { return abortAt != 0 && fNow >= abortAt; }

    DWORD abortAt = 0;

private:
    // The wrap comes after 4096 ms, so the code under test has to measure elapsed time by unsigned
    // subtraction.
    DWORD fNow = 0xFFFFF000u; // wraps during the test
};

// Look-ups that fail until succeedAfter attempts, recording when each began.
class RFakeLookup : public NetHostLookup
{
public:
    explicit RFakeLookup(RFakeWait& wait) : fWait(wait) {}
    bool ready() override { return socketsReady; }
    bool start(const std::string& host) override
    {
        hosts.push_back(host);
        startedAt.push_back(fWait.now());
        // The answer is due 50 ms after the start, which makes the caller pump at least once
        // before it gets a result.
        fAnswerAt = fWait.now() + 50;
        return true;
    }
    ELookupState state() override
    {
        // The unsigned difference is huge before the answer is due: 10 ms early gives 0xFFFFFFF6,
        // which is above half the range and so still pending. This holds across the wrap as well.
        if (fWait.now() - fAnswerAt > 0x80000000u)
            return ELookupState::kPending;
        // The list of hosts counts the attempts so far. With succeedAfter at 2, attempts one and
        // two fail and the third succeeds.
        return static_cast<int>(hosts.size()) > succeedAfter ? ELookupState::kDone : ELookupState::kFailed;
    }
    void cancel() override { ++cancelled; }

    bool socketsReady = true;
    int succeedAfter = 1000;
    int cancelled = 0;
    std::vector<std::string> hosts;
    std::vector<DWORD> startedAt;

private:
    RFakeWait& fWait;
    DWORD fAnswerAt = 0;
};

// Sets the fields that the tests vary; the ISDN delay and the host name keep their defaults. The
// line is copied without a length check and must fit its field.
NetConnectionConfig Config(std::uint32_t type, std::uint16_t dial, std::uint32_t timeout,
                           const char* line = "")
{
    NetConnectionConfig config;
    config.IPConnectionType = type;
    config.startDialer = dial;
    config.IPConnectionTimeout = timeout;
    std::strcpy(config.IPConnectionString, line);
    return config;
}

// The order of the members matters: the starter refers to the recorder and the look-up to the
// clock, so both must be built after what they refer to.
class NetConnectivityTest : public testing::Test
{
protected:
    RSpawnRecorder fRecorder;
    RScopedProcessStarter fStarter{fRecorder};
    RFakeWait fWait;
    RFakeLookup fLookup{fWait};
};

TEST_F(NetConnectivityTest, DialStepsByConnectionType)
{
    // Types 0, 1 and 2 start nothing even with dialling on, and of these only type 1 answers 1.
    // Types 3 and 4 start the configured line, but with dialling off type 4 starts nothing and
    // still answers 1. The line is split at blanks, with quoted parts kept whole, and no shell
    // reads it: "service; rm -rf ~" is a program named "service;" with three plain arguments.
    const struct
    {
        NetConnectionConfig config;
        WORD expected;
        std::vector<std::string> started;
    } cases[] = {
        {Config(0, 1, 0, "dialer"), 0, {}},
        {Config(1, 1, 0, "dialer"), 1, {}},
        {Config(2, 1, 0, "My ISP"), 0, {}},
        {Config(4, 1, 0, ""), 0, {}},
        {Config(4, 0, 0, "dialer"), 1, {}},
        {Config(4, 1, 0, "\"/opt/my dialer/dial\" --entry \"a b\""),
         1,
         {"/opt/my dialer/dial", "--entry", "a b"}},
        {Config(3, 1, 0, "service; rm -rf ~"), 1, {"service;", "rm", "-rf", "~"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.config.IPConnectionType);
        fRecorder.records.clear();
        EXPECT_EQ(ensureConnectivity(test.config, fLookup, fWait), test.expected);
        if (test.started.empty())
            EXPECT_TRUE(fRecorder.records.empty());
        else
        {
            ASSERT_EQ(fRecorder.records.size(), 1u);
            EXPECT_EQ(fRecorder.records[0].arguments, test.started);
        }
    }
    EXPECT_TRUE(fLookup.hosts.empty()) << "time-out 0 looks nothing up";
}

TEST_F(NetConnectivityTest, FailedLookupsRetryAtOneSecondIntervalsUntilTheTimeOut)
{
    NetConnectionConfig config = Config(1, 0, 5);
    // In seconds, like the time-out, so the first look-up is due 3000 ms after the start.
    config.ISDNDelay = 3;
    const DWORD begin = fWait.now();
    EXPECT_EQ(waitForTCPIP(config, fLookup, fWait), 0);
    // Five seconds hold at most five starts that are a second or more apart. Four are accepted
    // too, since the pump steps may stretch the gaps.
    ASSERT_GE(fLookup.startedAt.size(), 4u);
    EXPECT_LE(fLookup.startedAt.size(), 5u);
    EXPECT_EQ(fLookup.startedAt[0] - begin, 3000u) << "the ISDN delay comes first";
    for (std::size_t index = 1; index < fLookup.startedAt.size(); ++index)
        EXPECT_GE(fLookup.startedAt[index] - fLookup.startedAt[index - 1], kLookupRetryMs);
    // 3000 ms of delay and 5000 ms of time-out make 8000, so the delay doesn't count against the
    // time-out. The 100 ms above that leave room for the last pump step.
    EXPECT_GE(fWait.now() - begin, 8000u);
    EXPECT_LT(fWait.now() - begin, 8100u);
    // The host that is looked up when the settings name none.
    EXPECT_EQ(fLookup.hosts[0], "www.example.com");
}

TEST_F(NetConnectivityTest, LookupSucceedsAfterRetriesAndUsesTheConfiguredHost)
{
    NetConnectionConfig config = Config(1, 0, 30);
    std::string longHost(100, 'h');
    std::strcpy(config.knownHostName, longHost.c_str());
    fLookup.succeedAfter = 2;
    EXPECT_EQ(waitForTCPIP(config, fLookup, fWait), 1);
    EXPECT_EQ(fLookup.hosts.size(), 3u);
    EXPECT_EQ(fLookup.hosts[0], std::string(80, 'h')) << "only the first 80 characters are used";
}

TEST_F(NetConnectivityTest, AbortAndNotReadyEndTheWait)
{
    NetConnectionConfig config = Config(1, 0, 30);
    // Without sockets the wait ends before a look-up is started.
    fLookup.socketsReady = false;
    EXPECT_EQ(waitForTCPIP(config, fLookup, fWait), 0);
    EXPECT_TRUE(fLookup.hosts.empty());
    fLookup.socketsReady = true;
    fWait.abortAt = fWait.now() + 2500;
    EXPECT_EQ(waitForTCPIP(config, fLookup, fWait), 0);
    // Taking 2500 off abortAt gives the time the wait began, so the abort must be noticed within
    // 600 ms of falling due.
    EXPECT_LE(fWait.now() - (fWait.abortAt - 2500), 3100u);
}

class RFakeUrlHost : public NetUrlHost
{
public:
    bool running() override { return isRunning; }
    NetStatus report(NetStatus code, std::uint32_t p1, std::uint32_t) override
    {
        reported.push_back(code);
        lastP1 = p1;
        return code;
    }
    // Records the time-out it is handed, so a test can see how OpenURL changed the settings on the
    // way.
    NetStatus connectNetwork(const NetConnectionConfig& config) override
    {
        connectTimeouts.push_back(config.IPConnectionTimeout);
        return connectStatus;
    }

    bool isRunning = true;
    NetStatus connectStatus = 0;
    std::vector<NetStatus> reported;
    std::vector<std::uint32_t> connectTimeouts;
    std::uint32_t lastP1 = 0;
};

// Globals, because Prompt is a plain function and has no fixture to reach; SetUp resets both
// between tests.
std::uint16_t gPromptAnswer = 1;
std::vector<std::uint16_t> gPromptFlags;
std::uint16_t Prompt(std::uint16_t flag, std::uintptr_t)
{
    gPromptFlags.push_back(flag);
    return gPromptAnswer;
}

class NetOpenUrlTest : public NetConnectivityTest
{
protected:
    void SetUp() override
    {
        gPromptFlags.clear();
        gPromptAnswer = 1;
        SetDefaultBrowserQuery([this] { return fHasBrowser; });
    }
    // The query captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { SetDefaultBrowserQuery({}); }

    RFakeUrlHost fHost;
    bool fHasBrowser = true;
};

TEST_F(NetOpenUrlTest, DirectConnectionOpensWebAddressesOnly)
{
    const NetConnectionConfig config = Config(1, 0, 60);
    // A bare host gets the http scheme, and the URL goes in as the last argument, in one piece
    // even with a space in it. Without a browser it goes to xdg-open. The file and javascript
    // schemes are refused before a program starts. No URL is an error without a browser, but with
    // one it answers 0 and starts nothing.
    const struct
    {
        const char* url;
        const char* browser;
        NetStatus expected;
        std::vector<std::string> started;
    } cases[] = {
        {"www.example.org/page", "/usr/bin/browser", 0, {"/usr/bin/browser", "http://www.example.org/page"}},
        {"https://x.test/a b", "/usr/bin/browser", 0, {"/usr/bin/browser", "https://x.test/a b"}},
        {"x.test", "prog --new", 0, {"prog", "--new", "http://x.test"}},
        {"x.test",
         R"("/opt/My Browser/run" -p "a b")",
         0,
         {"/opt/My Browser/run", "-p", "a b", "http://x.test"}},
        {"http://x.test/", nullptr, 0, {"xdg-open", "http://x.test/"}},
        {"file:///etc/passwd", nullptr, NETERR_BAD_ARGUMENT, {}},
        {"javascript://alert", "/usr/bin/browser", NETERR_BAD_ARGUMENT, {}},
        {nullptr, nullptr, NETERR_BAD_ARGUMENT, {}},
        {nullptr, "/usr/bin/browser", 0, {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.url ? test.url : "(none)");
        fRecorder.records.clear();
        EXPECT_EQ(OpenURL(test.url, test.browser, nullptr, 0, config, fHost), test.expected);
        if (test.started.empty())
            EXPECT_TRUE(fRecorder.records.empty());
        else
        {
            ASSERT_EQ(fRecorder.records.size(), 1u);
            EXPECT_EQ(fRecorder.records[0].arguments, test.started);
        }
    }
    // The settings above say 60, so OpenURL must pass on a copy with the time-out set to 0.
    EXPECT_EQ(fHost.connectTimeouts.front(), 0u) << "the connection is made without waiting for TCP/IP";
}

// Walks the stages in order: library not running, connection failed, program not started. Each
// fault is lifted before the next is set, so the code that comes back belongs to one stage alone.
TEST_F(NetOpenUrlTest, FailuresAnswerTheirCodes)
{
    const NetConnectionConfig config = Config(1, 0, 60);
    fHost.isRunning = false;
    EXPECT_EQ(OpenURL("x.test", nullptr, nullptr, 0, config, fHost), NETERR_NOT_INITIALISED);
    fHost.isRunning = true;
    fHost.connectStatus = NETERR_NOT_CONNECTED;
    EXPECT_EQ(OpenURL("x.test", nullptr, nullptr, 0, config, fHost), NETERR_NOT_CONNECTED);
    fHost.connectStatus = 0;
    fRecorder.failStarts = true;
    EXPECT_EQ(OpenURL("x.test", "/usr/bin/browser", nullptr, 0, config, fHost), NETERR_LAUNCH_FAILED);
    EXPECT_EQ(fHost.reported.back(), NETERR_LAUNCH_FAILED);
}

TEST_F(NetOpenUrlTest, OnlineServiceProgramStartsFirstAndThePromptDecides)
{
    const NetConnectionConfig config = Config(3, 0, 60, "/opt/service/run");
    // The flag tells the prompt about the browser: 1 for none, 0 for the default one, 0xFFFF for
    // another one named by the caller. The service program counts as the first start, so a
    // declined prompt still leaves one.
    const struct
    {
        bool hasBrowser;
        const char* browser;
        std::uint16_t answer;
        NetStatus expected;
        std::uint16_t flag;
        std::size_t starts;
    } cases[] = {
        {false, nullptr, 1, 0, 1, 1},              // no browser: the URL is dropped
        {true, nullptr, 1, 0, 0, 2},               // then the URL through the desktop
        {true, nullptr, 0, NETERR_FAILED, 0, 1},   // declined
        {true, "/usr/bin/other", 1, 0, 0xFFFF, 2}, // another browser named
    };
    for (const auto& test : cases)
    {
        fHasBrowser = test.hasBrowser;
        gPromptAnswer = test.answer;
        gPromptFlags.clear();
        fRecorder.records.clear();
        EXPECT_EQ(OpenURL("x.test", test.browser, Prompt, 0, config, fHost), test.expected);
        // The prompt must be asked exactly once per call, even when there is no browser.
        ASSERT_EQ(gPromptFlags.size(), 1u);
        EXPECT_EQ(gPromptFlags[0], test.flag);
        ASSERT_EQ(fRecorder.records.size(), test.starts);
        EXPECT_EQ(fRecorder.records[0].arguments, std::vector<std::string>{"/opt/service/run"});
        if (test.starts == 2)
        {
            // The row that names another browser expects xdg-open too: on this path the name
            // changes the flag, not the program.
            EXPECT_EQ(fRecorder.records[1].arguments,
                      (std::vector<std::string>{"xdg-open", "http://x.test"}));
        }
    }
    fRecorder.failStarts = true;
    gPromptFlags.clear();
    EXPECT_EQ(OpenURL("x.test", nullptr, Prompt, 0, config, fHost), NETERR_LAUNCH_FAILED);
    EXPECT_TRUE(gPromptFlags.empty()) << "the prompt comes only after the program started";
}
} // namespace
