/*
 * Runs the whole connect-and-browse sequence without a network, a real dialer or real waiting. The
 * fixture replaces the sockets table, the process starter and the clock, and opens a window that
 * stands in for the launcher's main window. Each fake look-up notes the tick, the host and the
 * number of programs started so far, then posts its answer to that window, whose procedure hands
 * it to OnLookupDone. Time moves only as the fake wait pumps messages, so the tests can check
 * order and delays to the millisecond.
 */
#include "launchers/webaccess/ConnectAndBrowse.h"

#include "launchers/webaccess/LauncherText.h"

#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/sockets/SocketsModules.h"
#include "platform/system/Process.h"
#include "platform/system/Registry.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/Window.h"
#include "tests/launchers/webaccess/LauncherFixture.h"

#include <vector>

namespace
{
using RArguments = std::vector<std::string>;

// A sockets library whose look-ups answer at once with the error a test
// chose, or with success from a given attempt on.
struct RFakeLookups
{
    int succeedFrom = 1; // 1-based attempt; 0 never
    int closeAt = 0;     // the attempt at which a close request comes; 0 never
    std::vector<DWORD> times;
    // Size of the recorder's list at each look-up: 1 means that the dialer had started and the
    // browser had not.
    std::vector<std::size_t> startsBefore;
    std::vector<std::string> hosts;
    int cleanups = 0;
    RSpawnRecorder* recorder = nullptr;
};
// The sockets functions are plain function pointers with no context argument, so they reach the
// running test's record through this global. The fixture sets it and clears it again.
RFakeLookups* gLookups = nullptr;

int FakeStartup(WORD, WSADATA*)
{
    return 0;
}
HANDLE FakeLookup(HWND window, UINT message, const char* host, char* buffer, int)
{
    RFakeLookups& lookups = *gLookups;
    lookups.times.push_back(GetTickCount());
    lookups.hosts.emplace_back(host);
    lookups.startsBefore.push_back(lookups.recorder->records.size());
    const int attempt = static_cast<int>(lookups.times.size());
    // With succeedFrom 3, attempts 1 and 2 fail and every later one resolves; with 0 no attempt
    // does.
    const bool resolved = lookups.succeedFrom != 0 && attempt >= lookups.succeedFrom;
    if (resolved)
    {
        // Static, because the caller reads h_name through the buffer after this function has
        // returned.
        static char name[] = "known";
        reinterpret_cast<HOSTENT*>(buffer)->h_name = name;
    }
    // Attempts give 101, 102 and so on, so each request has its own handle and none is zero, which
    // would mean a failed call.
    const HANDLE request{static_cast<std::uint32_t>(100 + attempt)};
    // Posted rather than sent, so the answer comes at a later pump, when the caller already holds
    // the handle. The error goes into the high word of lParam, where a WSAAsync answer carries it.
    PostMessage(window, message, request.id, WSAMAKESELECTREPLY(0, resolved ? 0 : WSAHOST_NOT_FOUND));
    // Queued behind the answer to the same attempt, so the window sees the failed look-up first
    // and the close request after it.
    if (attempt == lookups.closeAt)
        PostMessage(window, WM_CLOSE, 0, 0);
    return request;
}
int FakeCancel(HANDLE)
{
    return 0;
}
int FakeCleanup()
{
    ++gLookups->cleanups;
    return 0;
}

// A wait on fake time: each step delivers what was posted, then moves the clock.
class RFakeTimeWait : public NetWaitContext
{
public:
    explicit RFakeTimeWait(RFakeClock& clock) : fClock(clock) {}
    DWORD now() override { return GetTickCount(); }
    // Delivers before it advances, so an answer is handled at the tick at which it was posted. The
    // clock then jumps by the full maxMs, whether or not a message came.
    void pump(DWORD maxMs) override
    {
        PumpPostedMessages();
        fClock.Advance(maxMs);
    }
    // Never reports an abort, so a close request can end the wait only through
    // CancelConnectionWait.
    bool aborted() override { return false; }

private:
    RFakeClock& fClock;
};

// What the main window does with look-up answers and close requests.
LRESULT MainWindowStandIn(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kLookupDoneMessage)
    {
        OnLookupDone(wParam, lParam);
        return 0;
    }
    if (message == WM_CLOSE)
    {
        CancelConnectionWait();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class ConnectAndBrowseTest : public LauncherFixture
{
protected:
    // Members are built in the order of their declaration, not of this list: the recorder, the
    // table and the clock must stay declared above the starter, the module and the wait that refer
    // to them.
    ConnectAndBrowseTest() : fStarter(fRecorder), fSockets("WSOCK32.DLL", &fTable), fWait(fClock)
    {
        fTable.WSAStartup = FakeStartup;
        fTable.WSAAsyncGetHostByName = FakeLookup;
        fTable.WSACancelAsyncRequest = FakeCancel;
        fTable.WSACleanup = FakeCleanup;
        fLookups.recorder = &fRecorder;
        gLookups = &fLookups;
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = MainWindowStandIn;
        windowClass.lpszClassName = "LauncherMainStandIn";
        RegisterClass(&windowClass);
        // Needs the class registered just above. Without a real window the posted answers and
        // close requests would have no procedure to reach.
        fSettings.mainWindow = CreateWindowEx(0, "LauncherMainStandIn", "", WS_POPUP, 0, 0, 10, 10, HWND(),
                                              HMENU(), HINSTANCE(), nullptr);
        // Quoted with a blank in the path, so a command split at the first blank would show up as
        // a wrong first argument.
        fSettings.browseCommand = R"("/opt/My Browser/run" -p)";
        fSettings.connectCommand = "dialer --now";
        // The default case is two steps with another dialer (type 5) and a time-out of one minute;
        // tests change only what they are about.
        fSettings.steps = 2;
        fSettings.connectionType = 5;
        fSettings.timeoutMs = 60000;
    }
    ~ConnectAndBrowseTest() override
    {
        DestroyWindow(fSettings.mainWindow);
        // fLookups goes with the fixture, so the global must not keep pointing at it.
        gLookups = nullptr;
    }

    int Run() { return ConnectAndBrowse(fSettings, &fWait); }

    RSpawnRecorder fRecorder;
    RScopedProcessStarter fStarter;
    RSocketsTable fTable{};
    RScopedSocketsModule fSockets;
    RFakeLookups fLookups;
    RFakeClock fClock{1000};
    RFakeTimeWait fWait;
};

// The blank and the quote in the address must arrive unchanged inside a single argument, with the
// scheme added in front. One step also means that no host is looked up.
TEST_F(ConnectAndBrowseTest, TheBrowserGetsTheStartPageAsOneArgument)
{
    WriteIni("[Web]\nURL=www.example.org/a b\"c\n");
    fSettings.steps = 1;
    EXPECT_EQ(Run(), kBrowseDone);
    ASSERT_EQ(fRecorder.records.size(), 1u);
    EXPECT_EQ(fRecorder.records[0].arguments,
              (RArguments{"/opt/My Browser/run", "-p", "http://www.example.org/a b\"c"}));
    EXPECT_TRUE(fLookups.times.empty());

    // Emptied so that index 0 below is the start made by the second run.
    fRecorder.records.clear();
    fSettings.connectionType = 3; // America Online in one step: the browser alone
    EXPECT_EQ(Run(), kBrowseDone);
    // The start page is empty for this type in one step, and an empty page must add no argument at
    // all rather than an empty one.
    EXPECT_EQ(fRecorder.records[0].arguments, (RArguments{"/opt/My Browser/run", "-p"}));
}

// Two failed look-ups and a third that resolves give three entries to compare. The dialer has to
// be the only program started at each of them, and the browser follows the success.
TEST_F(ConnectAndBrowseTest, TwoStepsDialThenLookThenBrowse)
{
    WriteIni("[TCPIP]\nKnownHost=known.example.org\n");
    fLookups.succeedFrom = 3;
    EXPECT_EQ(Run(), kBrowseDone);
    ASSERT_EQ(fRecorder.records.size(), 2u);
    EXPECT_EQ(fRecorder.records[0].arguments, (RArguments{"dialer", "--now"}));
    EXPECT_EQ(fRecorder.records[1].arguments[0], "/opt/My Browser/run");
    ASSERT_EQ(fLookups.times.size(), 3u);
    for (std::size_t index = 0; index < fLookups.times.size(); ++index)
    {
        EXPECT_EQ(fLookups.startsBefore[index], 1u) << "after the dialer, before the browser";
        EXPECT_EQ(fLookups.hosts[index], "known.example.org");
        if (index > 0)
        {
            EXPECT_GE(fLookups.times[index] - fLookups.times[index - 1], 1000u) << "one attempt a second";
        }
    }
    // The sockets library is released once for the whole wait, not once per attempt.
    EXPECT_EQ(fLookups.cleanups, 1);
}

// Steps stays 2 and a dialer command is set, yet with EnableAutodial at 1 the browser is the only
// program started.
TEST_F(ConnectAndBrowseTest, AutodialLeavesTheDialingToTheSystem)
{
    HKEY key;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                   nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    const DWORD on = 1;
    RegSetValueEx(key, "EnableAutodial", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RegCloseKey(key);
    EXPECT_EQ(Run(), kBrowseDone);
    ASSERT_EQ(fRecorder.records.size(), 1u);
    EXPECT_EQ(fRecorder.records[0].arguments[0], "/opt/My Browser/run");
}

// Two causes give the same result: a start that fails, and type 2, for which the starter works but
// is not used. In both, the run ends before any look-up and without the browser.
TEST_F(ConnectAndBrowseTest, ADialerThatCannotStartGivesTwo)
{
    fRecorder.failStarts = true;
    EXPECT_EQ(Run(), kLauncherProgramNotStarted);
    fRecorder.failStarts = false;
    fSettings.connectionType = 2; // Dial-Up Networking starts nothing here
    EXPECT_EQ(Run(), kLauncherProgramNotStarted);
    EXPECT_TRUE(fRecorder.records.empty());
    EXPECT_TRUE(fLookups.times.empty());
}

// The wait may overrun the 60000 ms by one step of a second at most. At one attempt a second that
// allows 61 look-ups, at 0 to 60 seconds; the lower bound of 50 leaves room for a slightly longer
// interval.
TEST_F(ConnectAndBrowseTest, ALookUpThatKeepsFailingGivesUpAfterTheTimeOut)
{
    fLookups.succeedFrom = 0;
    const DWORD start = GetTickCount();
    EXPECT_EQ(Run(), kLauncherNoConnection);
    EXPECT_GE(GetTickCount() - start, 60000u);
    EXPECT_LE(GetTickCount() - start, 61000u);
    EXPECT_LE(fLookups.times.size(), 61u);
    EXPECT_GE(fLookups.times.size(), 50u);
    ASSERT_EQ(fRecorder.records.size(), 1u) << "the dialer only";
}

// The start is taken before the run, so the 2000 ms must lie between the dialer and the first
// look-up. The upper bound shows that nothing else adds more than 100 ms of fake time.
TEST_F(ConnectAndBrowseTest, TheIsdnDelayComesBeforeTheFirstLookUp)
{
    fSettings.isdnDelayMs = 2000;
    const DWORD start = GetTickCount();
    EXPECT_EQ(Run(), kBrowseDone);
    ASSERT_FALSE(fLookups.times.empty());
    EXPECT_GE(fLookups.times[0] - start, 2000u);
    EXPECT_LT(fLookups.times[0] - start, 2100u);
}

// No look-up can succeed here, so only the close request at the second attempt can end the wait
// before the time-out. A third look-up or a second started program would mean that it was ignored.
TEST_F(ConnectAndBrowseTest, ACloseRequestEndsTheWait)
{
    fLookups.succeedFrom = 0;
    fLookups.closeAt = 2;
    EXPECT_EQ(Run(), kLauncherNoConnection);
    EXPECT_EQ(fLookups.times.size(), 2u);
    EXPECT_EQ(fRecorder.records.size(), 1u);
}
} // namespace
