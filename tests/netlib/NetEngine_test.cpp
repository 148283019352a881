/*
 * Tests the session engine through its net* calls, with a scripted sockets table in place of a
 * network. A session opened here reaches the table's socket, WSAAsyncSelect and connect, and then
 * waits. Notify posts the socket message that Windows Sockets would have sent, and the engine
 * turns it into events and errors that Recorder() collects. The shared RScript links both sides:
 * the table's functions write to it, and the tests read it and change how those functions answer.
 * A test must therefore learn the coming socket id with NextSocket before it connects, and can
 * notify only once the engine has handed its window to WSAAsyncSelect.
 */
#include "netlib/NetEngine.h"

#include "netlib/NetProvider.h"
#include "platform/sockets/SocketsModules.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/Window.h"
#include "tests/netlib/NetTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace net_test;

namespace
{
// A sockets table whose sockets exist only here: connects always wait for
// a notification the test posts, sends are recorded (or refused with
// would-block while the room is gone), reads serve scripted bytes.
struct RScript
{
    // Held by the table's functions and by the tests around the sockets, sent data, window and
    // switches, because the engine's worker may use the table while a test looks at them.
    std::recursive_mutex lock;
    HWND window;
    SOCKET next = 100;
    std::set<SOCKET> open;
    std::vector<std::string> sent;
    bool roomGone = false;
    std::map<SOCKET, std::string> readable;
    int lastError = 0;
    std::function<void(SOCKET)> onConnect;

    // The socket counter is left out on purpose: ids keep rising from test to test, so a late
    // message for an earlier test's socket cannot match a new one.
    void Reset()
    {
        std::lock_guard guard(lock);
        window = HWND();
        open.clear();
        sent.clear();
        roomGone = false;
        readable.clear();
        onConnect = nullptr;
    }
};

RScript& Script()
{
    static RScript script;
    return script;
}

// Leaves the code for WSAGetLastError and returns SOCKET_ERROR, so a table function can fail in
// one expression. The socket function needs INVALID_SOCKET instead and gets it through the comma
// operator.
int Failed(int error)
{
    Script().lastError = error;
    return SOCKET_ERROR;
}

RSocketsTable MakeScriptedTable()
{
    // Starting from the POSIX table keeps an entry for each call that is not replaced below.
    RSocketsTable table = PosixSocketsTable();
    table.WSAStartup = [](WORD, WSADATA*) { return 0; };
    table.WSACleanup = [] { return 0; };
    table.socket = [](int family, int, int) -> SOCKET
    {
        if (family != AF_INET_WS)
            return Failed(WSAEAFNOSUPPORT), INVALID_SOCKET;
        std::lock_guard guard(Script().lock);
        const SOCKET socket = Script().next++;
        Script().open.insert(socket);
        return socket;
    };
    table.WSAAsyncSelect = [](SOCKET, HWND window, UINT, long)
    {
        // The socket and the event mask are ignored. One window is kept, the last one given, and
        // Notify posts to it for any socket.
        std::lock_guard guard(Script().lock);
        Script().window = window;
        return 0;
    };
    table.connect = [](SOCKET socket, const SOCKADDR*, int)
    {
        std::function<void(SOCKET)> hook;
        {
            // The hook is copied under the lock and run after it is released, so whatever it posts
            // or waits for does not happen with the script locked.
            std::lock_guard guard(Script().lock);
            hook = Script().onConnect;
        }
        if (hook)
            hook(socket);
        // Even when the hook has already posted FD_CONNECT the call answers would-block, so the
        // outcome of a connect reaches the engine by message alone.
        return Failed(WSAEWOULDBLOCK);
    };
    table.getsockname = [](SOCKET, SOCKADDR*, int*) { return Failed(WSAEINVAL); };
    table.setsockopt = [](SOCKET, int, int, const char*, int) { return 0; };
    table.shutdown = [](SOCKET, int) { return 0; };
    table.closesocket = [](SOCKET socket)
    {
        std::lock_guard guard(Script().lock);
        // Erasing gives 1 just for a socket still open, so a second close of the same id fails
        // with WSAENOTSOCK, and whatever remains in the set was never closed.
        return Script().open.erase(socket) == 1 ? 0 : Failed(WSAENOTSOCK);
    };
    table.send = [](SOCKET, const char* data, int length, int)
    {
        std::lock_guard guard(Script().lock);
        if (Script().roomGone)
            return Failed(WSAEWOULDBLOCK);
        // One entry for each accepted call, taken whole and never in part, so a test can see how
        // the engine cut its data into sends.
        Script().sent.emplace_back(data, static_cast<std::size_t>(length));
        return length;
    };
    table.recv = [](SOCKET socket, char* buffer, int length, int)
    {
        std::lock_guard guard(Script().lock);
        // A socket with nothing scripted gets an empty string here, and the read then returns 0,
        // which in sockets terms is the peer's orderly close.
        std::string& data = Script().readable[socket];
        const std::size_t count = std::min(data.size(), static_cast<std::size_t>(length));
        std::memcpy(buffer, data.data(), count);
        data.erase(0, count);
        return static_cast<int>(count);
    };
    table.ioctlsocket = [](SOCKET socket, long, std::uint32_t* count)
    {
        std::lock_guard guard(Script().lock);
        *count = static_cast<std::uint32_t>(Script().readable[socket].size());
        return 0;
    };
    table.WSAGetLastError = [] { return Script().lastError; };
    return table;
}

// Lives as long as the program, because the module registrations take its address. Tests that need
// a different table copy it and change the copy.
const RSocketsTable kScripted = MakeScriptedTable();

HWND ScriptWindow()
{
    std::lock_guard guard(Script().lock);
    return Script().window;
}

// Packs the event into the low word of lParam and the error into the high word, as WSAAsyncSelect
// messages do. Posting does not wait, so a test must wait for the effect. It needs a window that
// WSAAsyncSelect has already stored.
void Notify(SOCKET socket, long event, int error = 0)
{
    PostMessage(ScriptWindow(), NETMSG_SOCKET_EVENT, socket,
                WSAMAKESELECTREPLY(static_cast<WORD>(event), static_cast<WORD>(error)));
}

// Each session's socket is the next id the table hands out.
SOCKET NextSocket()
{
    std::lock_guard guard(Script().lock);
    return Script().next;
}

class NetEngineScripted : public REngineFixture
{
protected:
    // The script is emptied and the module named before the base set-up runs, so both are in place
    // for whatever that set-up starts.
    void SetUp() override
    {
        Script().Reset();
        UseConfig("SCRIPTED.DLL");
        REngineFixture::SetUp();
    }

    // An open TCP handle and a session connected through notifications.
    NetSessionHandle Connected(NetProviderHandle& handle, SOCKET* socket = nullptr)
    {
        EXPECT_EQ(netOpenProvider(&handle), 0);
        // Must be read before the connect: the table's socket function hands this id out and moves
        // the counter on.
        const SOCKET made = NextSocket();
        const NetSessionHandle session =
            netConnectAsync(&handle, 2, NetString("127.0.0.1", 25), &OnEvent, 0x1234);
        EXPECT_NE(session, kNetNoSession);
        Notify(made, FD_CONNECT);
        Notify(made, FD_WRITE);
        EXPECT_TRUE(WaitUntil([&] { return Recorder().Count(NETEVT_READY_TO_SEND) > 0; }));
        if (socket != nullptr)
            *socket = made;
        return session;
    }

    // Being a member, it registers the table before SetUp names the module and removes it only
    // after TearDown has run.
    RScopedSocketsModule fModule{"SCRIPTED.DLL", &kScripted};
};

// The fixture has already started the engine once, so the netInit here is the second start. The
// first netTerm only takes that one back and the engine runs on; the second ends it, and from then
// on netTerm and netAbortAll answer NETERR_NOT_INITIALISED.
TEST_F(NetEngineScripted, InitAndTermPair)
{
    EXPECT_EQ(netInit(&OnError, HINSTANCE()), 0);
    EXPECT_EQ(netTerm(), 0);
    ASSERT_NE(NetEngine::current(), nullptr);
    EXPECT_TRUE(NetEngine::current()->running());
    EXPECT_EQ(netTerm(), 0);
    EXPECT_EQ(NetEngine::current(), nullptr);
    EXPECT_EQ(netTerm(), NETERR_NOT_INITIALISED);
    EXPECT_EQ(netAbortAll(), NETERR_NOT_INITIALISED);
    // A start without an error callback is refused, and after a full stop a proper one starts the
    // engine afresh.
    EXPECT_EQ(netInit(nullptr, HINSTANCE()), NETERR_NO_ENGINE);
    EXPECT_EQ(netInit(&OnError, HINSTANCE()), 0);
    EXPECT_TRUE(NetEngine::current()->running());
}

TEST_F(NetEngineScripted, OpeningProvidersByType)
{
    struct RCase
    {
        std::int32_t type;
        NetStatus status;
    };
    // Types 0, 1 and 10 open, 2 and 5 are refused as disabled, and 12 and -1 are no types at all.
    // The handle's isOpen flag must agree with the status in each case.
    for (const RCase& c :
         {RCase{0, 0}, RCase{1, 0}, RCase{2, NETERR_TYPE_DISABLED}, RCase{5, NETERR_TYPE_DISABLED},
          RCase{12, NETERR_BAD_TYPE}, RCase{-1, NETERR_BAD_TYPE}, RCase{10, 0}})
    {
        NetProviderHandle handle(c.type);
        EXPECT_EQ(netOpenProvider(&handle), c.status) << c.type;
        EXPECT_EQ(handle.state->isOpen, c.status == 0) << c.type;
        netReleaseProvider(&handle);
    }
    EXPECT_EQ(netOpenProvider(nullptr), NETERR_BAD_ARGUMENT);
    NetProviderHandle handle(0);
    ASSERT_EQ(netOpenProvider(&handle), 0);
    // Opening an open handle again succeeds and changes nothing: it still points at the same
    // provider. Releasing it then sets its type to -1.
    const auto provider = handle.state->provider.lock();
    EXPECT_EQ(netOpenProvider(&handle), 0);
    EXPECT_EQ(handle.state->provider.lock(), provider);
    netReleaseProvider(&handle);
    EXPECT_EQ(handle.type, -1);
}

TEST_F(NetEngineScripted, SocketsModulesThatCannotLoadLeaveTheProviderUnready)
{
    // Differs from the scripted table only in having an initWinsock that returns 1. That is why
    // THUNK.DLL works as the thunk layer below while SCRIPTED.DLL in the same place gives
    // NETERR_RESOURCE.
    RSocketsTable withInit = kScripted;
    withInit.initWinsock = [](const char*) { return 1; };
    RScopedSocketsModule thunk("THUNK.DLL", &withInit);
    RSocketsTable missing = kScripted;
    // One empty entry is enough for the whole module to be turned down.
    missing.recvfrom = nullptr;
    RScopedSocketsModule partial("PARTIAL.DLL", &missing);
    struct RCase
    {
        const char* name;
        const char* thunk;
        NetStatus status;
    };
    // Static so that the sink, a lambda without captures, can reach it. It is cleared because it
    // would keep its lines if the test ran twice in one process.
    static std::vector<std::string> traced;
    traced.clear();
    SetNetTraceSink([](const char* text) { traced.emplace_back(text); });
    for (const RCase& c :
         {RCase{"evil.so", "", NETERR_RESOURCE}, RCase{"", "wsthunk.dll", NETERR_RESOURCE},
          RCase{"WSOCK32.DLL", "SCRIPTED.DLL", NETERR_RESOURCE}, RCase{"PARTIAL.DLL", "", NETERR_RESOURCE},
          RCase{"SCRIPTED.DLL", "THUNK.DLL", 0}, RCase{"", "", 0}, RCase{"wsock32.dll", "", 0}})
    {
        UseConfig(c.name, c.thunk);
        NetProviderHandle handle(0);
        EXPECT_EQ(netOpenProvider(&handle), c.status) << c.name << " " << c.thunk;
        netReleaseProvider(&handle);
        // Holds for both outcomes: a failed open leaves no provider behind, and a successful one
        // goes with its only handle.
        EXPECT_EQ(NetProvider::aliveCount(), 0u) << c.name << " " << c.thunk;
    }
    SetNetTraceSink(nullptr);
    // Only the thunk layer that was found and called is traced.
    EXPECT_EQ(traced, (std::vector<std::string>{"initWinsockLayer: pinitWinsock(SCRIPTED.DLL) => 1\n",
                                                "--- back from initWSThunkingLayer\n"}));
}

TEST_F(NetEngineScripted, TermWithTwoSessionsOpenReportsTheirNumberAndClosesThem)
{
    NetProviderHandle first(0), second(0);
    Connected(first);
    Connected(second);
    EXPECT_EQ(netTerm(), NETERR_SESSIONS_OPEN);
    EXPECT_TRUE(Recorder().HasError(NETERR_SESSIONS_OPEN));
    // The error carries the number of open sessions, 2, as its second value, and it is the first
    // error recorded.
    EXPECT_EQ(Recorder().Errors().front(), (RError{NETERR_SESSIONS_OPEN, 2, 0}));
    EXPECT_EQ(Recorder().Count(NETEVT_CLOSING), 2);
    std::lock_guard guard(Script().lock);
    // Each session gave one closing event, and by the time netTerm returned both of their sockets
    // had been closed as well.
    EXPECT_TRUE(Script().open.empty());
}

TEST_F(NetEngineScripted, ProviderLivesWhileASessionUsesIt)
{
    NetProviderHandle used(0), spare(0), web(11);
    const NetSessionHandle session = Connected(used);
    ASSERT_EQ(netOpenProvider(&spare), 0);
    // Two handles are open but the count is 1: a session counts as a use, an open handle does not.
    EXPECT_EQ(NetProvider::useCount(), 1u);
    netReleaseProvider(&spare);
    EXPECT_EQ(NetProvider::aliveCount(), 1u);
    ASSERT_EQ(netClose(session, 1, 0), 0);
    // netClose returns before the session is gone, so the test waits until the handle names
    // nothing before it looks at the counts.
    ASSERT_TRUE(WaitUntil([&] { return netIsValidHandle(session) == 0; }));
    EXPECT_EQ(NetProvider::useCount(), 0u);
    netReleaseProvider(&used);
    // A delivery still on its way holds the session's socket, and the socket
    // its provider: the provider goes when that delivery has ended.
    EXPECT_TRUE(WaitUntil([] { return NetProvider::aliveCount() == 0; }));
    // A web provider stays until the engine stops.
    ASSERT_EQ(netOpenProvider(&web), 0);
    netReleaseProvider(&web);
    EXPECT_EQ(NetProvider::aliveCount(), 1u);
    netTerm();
    EXPECT_EQ(NetProvider::aliveCount(), 0u);
}

TEST_F(NetEngineScripted, ReleasingOneHandleLeavesTheProviderOfAnotherOpenOne)
{
    // Two callers open the TCP provider before either has a session; the
    // first lets its handle go.
    NetProviderHandle first(0), second(0);
    ASSERT_EQ(netOpenProvider(&first), 0);
    ASSERT_EQ(netOpenProvider(&second), 0);
    netReleaseProvider(&first);
    // No session exists yet, so what keeps the provider alive here is the second open handle
    // alone.
    EXPECT_EQ(NetProvider::aliveCount(), 1u);
    const NetSessionHandle session = Connected(second);
    ASSERT_NE(session, kNetNoSession);
    netClose(session, 1, 0);
    ASSERT_TRUE(WaitUntil([&] { return netIsValidHandle(session) == 0; }));
    netReleaseProvider(&second);
    EXPECT_TRUE(WaitUntil([] { return NetProvider::aliveCount() == 0; }));
}

// Moves the fake clock on each time the waiting thread pumps.
LRESULT TickerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_USER)
        return DefWindowProc(window, message, wParam, lParam);
    // The clock's address comes from the window's user data, so it has to be stored there before
    // the first WM_USER is handled.
    reinterpret_cast<RFakeClock*>(GetWindowLongPtr(window, GWLP_USERDATA))->Advance(100);
    // Posting to itself keeps the ticks coming at 100 ms of fake time each, until the window is
    // destroyed.
    PostMessage(window, WM_USER, 0, 0);
    return 0;
}

// With no connect hook set, FD_CONNECT never comes and only the clock can end the wait. It starts
// at 5000 and moves by 100 for each tick, so ten ticks pass the 1000 ms allowed without the test
// really waiting that long.
TEST_F(NetEngineScripted, BlockingConnectTimesOutAndGivesTheProviderUseBack)
{
    RFakeClock clock(5000);
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &TickerProc;
    windowClass.lpszClassName = "netTicker";
    RegisterClass(&windowClass);
    const HWND ticker =
        CreateWindowEx(0, "netTicker", "", 0, 0, 0, 0, 0, HWND_MESSAGE, HMENU(), HINSTANCE(), nullptr);
    SetWindowLongPtr(ticker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&clock));
    PostMessage(ticker, WM_USER, 0, 0);

    NetProviderHandle handle(0);
    ASSERT_EQ(netOpenProvider(&handle), 0);
    const SOCKET socket = NextSocket();
    const NetSessionHandle session = netConnect(&handle, 2, NetString("127.0.0.1", 25), &OnEvent, 0, 1000);
    // The ticker holds a pointer to the local clock and reposts its own message, so it is
    // destroyed as soon as the connect returns.
    DestroyWindow(ticker);
    UnregisterClass("netTicker", HINSTANCE());
    EXPECT_EQ(session, kNetNoSession);
    EXPECT_EQ(netGetLastReportedError(), NETERR_TIMEOUT);
    // A timed-out connect must leave nothing behind: no use of the provider, no connected event
    // and no open socket.
    EXPECT_EQ(NetProvider::useCount(), 0u);
    EXPECT_EQ(Recorder().Count(NETEVT_CONNECTED), 0);
    std::lock_guard guard(Script().lock);
    EXPECT_EQ(Script().open.count(socket), 0u);
}

TEST_F(NetEngineScripted, BlockingConnectHoldsConnectedThenEventsFlow)
{
    {
        std::lock_guard guard(Script().lock);
        // The test's thread is held inside netConnect and cannot post anything itself, so the
        // table's connect posts the success for it.
        Script().onConnect = [](SOCKET socket) { Notify(socket, FD_CONNECT); };
    }
    NetProviderHandle handle(0);
    ASSERT_EQ(netOpenProvider(&handle), 0);
    const SOCKET socket = NextSocket();
    const NetSessionHandle session =
        netConnect(&handle, 2, NetString("127.0.0.1", 25), &OnEvent, 0, 0xFFFFFFFF);
    ASSERT_NE(session, kNetNoSession);
    EXPECT_EQ(netIsValidHandle(session), 1);
    Notify(socket, FD_WRITE);
    ASSERT_TRUE(WaitUntil([&] { return Recorder().Count(NETEVT_READY_TO_SEND) == 1; }));
    // Checked after a later event has arrived: the blocking call reported the connection by its
    // return value, so the callback never gets NETEVT_CONNECTED.
    EXPECT_EQ(Recorder().Count(NETEVT_CONNECTED), 0);
}

TEST_F(NetEngineScripted, ClosedReachesTheCallbackOnceAndASecondCloseDoesNothing)
{
    NetProviderHandle handle(0);
    SOCKET socket;
    const NetSessionHandle session = Connected(handle, &socket);
    Notify(socket, FD_CLOSE);
    ASSERT_TRUE(WaitUntil([&] { return Recorder().Count(NETEVT_CLOSED) == 1; }));
    EXPECT_EQ(netClose(session, 1, 0), 0);
    // The second close is no error, whether or not the first has finished by then.
    EXPECT_EQ(netClose(session, 1, 0), 0);
    ASSERT_TRUE(WaitUntil([&] { return netIsValidHandle(session) == 0; }));
    // Lets whatever is still queued be delivered first, so a repeated closed or closing event
    // would be in the counts below.
    NetEngine::current()->drain();
    EXPECT_EQ(Recorder().Count(NETEVT_CLOSED), 1);
    EXPECT_EQ(Recorder().Count(NETEVT_CLOSING), 1);
}

TEST_F(NetEngineScripted, QueuedSendsGoOutInOrder)
{
    NetProviderHandle handle(0);
    SOCKET socket;
    const NetSessionHandle session = Connected(handle, &socket);
    {
        std::lock_guard guard(Script().lock);
        // From here sends are refused with would-block, so all three texts have to queue in the
        // engine.
        Script().roomGone = true;
    }
    // The first text is longer than one send: 70000 bytes go out as 65536 and 4464. The two short
    // ones show that nothing overtakes its second part.
    const std::string a(70000, 'a'), b(3, 'b'), c(5, 'c');
    for (const std::string* text : {&a, &b, &c})
    {
        std::size_t length = text->size();
        EXPECT_EQ(netSend(session, text->data(), &length, 0, 0xFFFFFFFF, 0), 0);
    }
    {
        std::lock_guard guard(Script().lock);
        Script().roomGone = false;
    }
    // A single write notification has to empty the whole queue.
    Notify(socket, FD_WRITE);
    ASSERT_TRUE(WaitUntil([&] { return Recorder().Count(NETEVT_SEND_COMPLETE) == 3; }));
    std::vector<std::uint32_t> completed;
    for (const auto& item : Recorder().Events())
        if (item.event == NETEVT_SEND_COMPLETE)
            completed.push_back(item.p1);
    // Completion is told once for each netSend, with the caller's full length, even where the data
    // went out in two pieces.
    EXPECT_EQ(completed, (std::vector<std::uint32_t>{70000, 3, 5}));
    std::lock_guard guard(Script().lock);
    EXPECT_EQ(Script().sent, (std::vector<std::string>{std::string(65536, 'a'), std::string(4464, 'a'), b, c}));
}

TEST_F(NetEngineScripted, HandleAndBlockingChecks)
{
    std::size_t length = 1;
    for (const NetSessionHandle bad : {kNetNoSession, NetSessionHandle{0}, NetSessionHandle{0x7FFFFF}})
    {
        EXPECT_EQ(netSend(bad, "x", &length, 0, 0, 0), NETERR_BAD_HANDLE);
        EXPECT_EQ(netRequest(bad, 0, 0, 0, 0, 0), NETERR_BAD_HANDLE);
        EXPECT_EQ(netSetCallback(bad, &OnEvent, 0), nullptr);
    }
    // A bad handle is answered by the return value alone; the error callback is not called.
    EXPECT_TRUE(Recorder().Errors().empty());

    NetProviderHandle handle(0);
    const NetSessionHandle session = Connected(handle);
    // Without blocking mode the request is refused both ways, by status and through the error
    // callback. After netSetBlocking the very same call succeeds and reports one byte sent.
    EXPECT_EQ(netRequest(session, reinterpret_cast<std::uintptr_t>("x"),
                         reinterpret_cast<std::uintptr_t>(&length), 1, 0xFFFFFFFF, 0),
              NETERR_NOT_BLOCKING);
    EXPECT_TRUE(Recorder().HasError(NETERR_NOT_BLOCKING));
    EXPECT_EQ(netAbort(session), NETERR_NOT_BLOCKING);
    // Returns the callback that was set until now, and leaves the session without one.
    EXPECT_EQ(netSetCallback(session, nullptr, 0), &OnEvent);
    ASSERT_EQ(netSetBlocking(session, 1), 0);
    EXPECT_EQ(netRequest(session, reinterpret_cast<std::uintptr_t>("x"),
                         reinterpret_cast<std::uintptr_t>(&length), 1, 0xFFFFFFFF, 0),
              0);
    EXPECT_EQ(length, 1u);
    netClose(session, 0, 1);
    // Once the worker has delivered the close the handle names nothing.
    NetEngine::current()->drain();
    EXPECT_EQ(netSetBlocking(session, 1), NETERR_BAD_HANDLE);
}

TEST_F(NetEngineScripted, OneSessionsFailureLeavesAnothersWaitAlone)
{
    NetProviderHandle handle(0);
    ASSERT_EQ(netOpenProvider(&handle), 0);
    const SOCKET failing = NextSocket();
    const NetSessionHandle other = netConnectAsync(&handle, 2, NetString("127.0.0.1", 25), &OnEvent, 0);
    ASSERT_NE(other, kNetNoSession);
    {
        // Set only after the asynchronous connect was made, so the hook runs just for the blocking
        // one. It posts the other session's failure ahead of the success, so the failure arrives
        // while netConnect is still waiting and must not end that wait.
        std::lock_guard guard(Script().lock);
        // While the blocking connect waits, the other session fails first.
        Script().onConnect = [failing](SOCKET socket)
        {
            Notify(failing, FD_CONNECT, WSAECONNRESET);
            Notify(socket, FD_CONNECT);
        };
    }
    const NetSessionHandle waiting =
        netConnect(&handle, 2, NetString("127.0.0.1", 25), &OnEvent, 0, 0xFFFFFFFF);
    EXPECT_NE(waiting, kNetNoSession);
    EXPECT_TRUE(Recorder().HasError(NETERR_CONNECTION_LOST));
}

// Manual-reset events that start unset. Once set they stay set, so it does not matter which side
// gets to its wait first.
struct RStuck
{
    HANDLE entered = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    HANDLE left = CreateEvent(nullptr, TRUE, FALSE, nullptr);
};

// Holds the thread that delivers the connected event until the test lets go, which keeps the
// engine's worker from ending. The test passes its RStuck as the callback data.
void StuckCallback(NetSessionHandle, std::uint16_t event, std::uint32_t, std::uint32_t, std::uintptr_t data)
{
    if (event != NETEVT_CONNECTED)
        return;
    auto& stuck = *reinterpret_cast<RStuck*>(data);
    SetEvent(stuck.entered);
    WaitForSingleObject(stuck.release, INFINITE);
    SetEvent(stuck.left);
}

TEST_F(NetEngineScripted, StopPastTheBoundReportsAndLeavesTheWorkerRunning)
{
    RStuck stuck;
    NetProviderHandle handle(0);
    ASSERT_EQ(netOpenProvider(&handle), 0);
    const SOCKET socket = NextSocket();
    const NetSessionHandle session = netConnectAsync(&handle, 2, NetString("127.0.0.1", 25), &StuckCallback,
                                                     reinterpret_cast<std::uintptr_t>(&stuck));
    ASSERT_NE(session, kNetNoSession);
    Notify(socket, FD_CONNECT);
    // The stop must not begin before the callback is known to be stuck, or the worker could still
    // end in time.
    ASSERT_EQ(WaitForSingleObject(stuck.entered, 10000), WAIT_OBJECT_0);
    // Cut to 200 ms so that the stop gives up quickly. The setting belongs to the class and
    // outlives this engine, so it is put back right after netTerm.
    NetEngine::setWorkerWaitMs(200);
    EXPECT_EQ(netTerm(), NETERR_RESOURCE);
    NetEngine::setWorkerWaitMs(10000);
    EXPECT_TRUE(Recorder().HasError(NETERR_RESOURCE));
    // The engine is no longer current although its worker is still inside the callback.
    EXPECT_EQ(NetEngine::current(), nullptr);
    SetEvent(stuck.release);
    // The callback uses the RStuck on this stack until it sets this event, so the test may not
    // return earlier.
    EXPECT_EQ(WaitForSingleObject(stuck.left, 10000), WAIT_OBJECT_0);
}

TEST_F(NetEngineScripted, RecordsOfAnotherKindAreIgnored)
{
    const auto engine = NetEngine::current();
    const HWND window = engine->notifyWindow()->window();
    PostMessage(window, NETMSG_NOTIFY, 0, 0x7FFFFFF);
    // Gives the posted message its turn before the check, which would otherwise pass simply
    // because nothing had been handled yet.
    engine->drain();
    EXPECT_TRUE(Recorder().Events().empty());
}
} // namespace
