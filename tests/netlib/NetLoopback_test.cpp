/*
 * Drives the engine's sessions over real loopback sockets and checks both the events an
 * application gets and what the other end of the connection sees. The fixture registers a sockets
 * table that records send lengths and resolves no names, selects it through the configuration and
 * opens a TCP provider. RServer is the remote end for outgoing connections, and ConnectRaw makes
 * raw clients for a session that listens. Events gather in a shared recorder, so tests wait for an
 * event, then read the record, and empty it where an older event could end a later wait.
 */
#include "netlib/NetEngine.h"

#include "platform/sockets/SocketEvents.h"
#include "platform/sockets/SocketsModules.h"
#include "tests/netlib/NetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace net_test;

namespace
{
// The POSIX table with the length handed to every send recorded.
std::mutex gSendsLock;
std::vector<int> gAsked;

// Copies the POSIX table and swaps in a send that passes the call on and notes the length asked
// for, not the length sent. If the kernel takes 20000 bytes of a 65536-byte call, 65536 is what
// goes into gAsked.
RSocketsTable MakeRecordingTable()
{
    RSocketsTable table = PosixSocketsTable();
    table.send = [](SOCKET socket, const char* data, int length, int flags)
    {
        // The real send comes before the lock, so a call that blocks does not hold gSendsLock
        // against the others.
        const int sent = PosixSocketsTable().send(socket, data, length, flags);
        std::lock_guard guard(gSendsLock);
        gAsked.push_back(length);
        return sent;
    };
    return table;
}
const RSocketsTable kRecording = MakeRecordingTable();

// Names resolve nowhere, whatever the machine's resolver would say.
RSocketsTable MakeNoNamesTable()
{
    RSocketsTable table = MakeRecordingTable();
    table.gethostbyname = [](const char*) -> HOSTENT* { return nullptr; };
    return table;
}
const RSocketsTable kNoNames = MakeNoNamesTable();

// A raw loopback listener on an ephemeral port; the test drives its side.
class RServer
{
public:
    RServer()
    {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fListener, 8);
        // The zeroed sin_port asked bind for a free port, and getsockname reads back which one it
        // was. It takes this as the size of the buffer, so it must be set before the call.
        socklen_t length = sizeof address;
        ::getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
    }
    ~RServer()
    {
        if (fPeer >= 0)
            ::close(fPeer);
        ::close(fListener);
    }
    std::uint16_t Port() const { return fPort; }
    // Blocks until a connection is queued on the listener. It overwrites fPeer, so an earlier peer
    // has to be closed first to keep its descriptor from being lost.
    void Accept() { fPeer = ::accept(fListener, nullptr, nullptr); }
    void Send(const std::string& data) { ::send(fPeer, data.data(), data.size(), 0); }
    // Collects until at least count bytes are there. Each recv takes up to 4096 bytes, so the
    // result can be longer than asked; it is shorter when the connection ends or fails early.
    std::string Receive(std::size_t count)
    {
        std::string data;
        char buffer[4096];
        while (data.size() < count)
        {
            const ssize_t got = ::recv(fPeer, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            data.append(buffer, static_cast<std::size_t>(got));
        }
        return data;
    }
    // Leaves -1 behind so that the destructor does not close the same number again, which might by
    // then belong to another descriptor.
    void Close() { ::close(std::exchange(fPeer, -1)); }
    void Reset()
    {
        // Linger switched on with a time of zero makes close drop the connection with a reset
        // instead of an orderly end. It has to be set before the descriptor is closed.
        const linger off{1, 0};
        ::setsockopt(fPeer, SOL_SOCKET, SO_LINGER, &off, sizeof off);
        Close();
    }

private:
    int fListener = -1;
    int fPeer = -1;
    std::uint16_t fPort = 0;
};

// Counts the entries of the process's descriptor directory. That includes ".", ".." and the
// descriptor opendir itself uses, so with 0, 1 and 2 open the result is 6: only the difference of
// two counts means anything. The result is 0 if the directory cannot be opened.
std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    if (DIR* directory = ::opendir("/proc/self/fd"))
    {
        while (::readdir(directory) != nullptr)
            ++count;
        ::closedir(directory);
    }
    return count;
}

// The table is registered when the fixture is constructed, before SetUp opens the TCP provider
// that is to use it. As the first of the members declared here, fModule is also destroyed last of
// them.
class NetLoopback : public REngineFixture
{
protected:
    void SetUp() override
    {
        {
            std::lock_guard guard(gSendsLock);
            gAsked.clear();
        }
        // This has to be the name fModule registers, or the sends would not go through the
        // recording table.
        UseConfig("RECORDING.DLL");
        REngineFixture::SetUp();
        ASSERT_EQ(netOpenProvider(&fHandle), 0);
    }

    // Returns a session whose other end fServer holds. Connecting first and accepting afterwards
    // works on one thread because the kernel finishes the handshake while the connection waits in
    // the listener's queue.
    NetSessionHandle Connect()
    {
        const NetSessionHandle session =
            netConnect(&fHandle, 2, NetString("127.0.0.1", fServer.Port()), &OnEvent, 0, 0xFFFFFFFF);
        fServer.Accept();
        return session;
    }

    RScopedSocketsModule fModule{"RECORDING.DLL", &kNoNames};
    RServer fServer;
    NetProviderHandle fHandle{0};
};

// Sends 150000 bytes in one blocking request and looks at how the engine cut them up. If the
// kernel takes each piece whole, the calls ask for 65536, 65536 and 18928 bytes.
TEST_F(NetLoopback, BlockingSendHandsEachCallAtMost64KiB)
{
    const NetSessionHandle session = Connect();
    ASSERT_NE(session, kNetNoSession);
    ASSERT_EQ(netSetBlocking(session, 1), 0);
    std::string data(150000, 'm');
    // A changing letter every 997 bytes (index 0 gives 'a', index 997 gives 'j') lets the
    // comparison catch pieces that are swapped or repeated, which a run of equal bytes would hide.
    for (std::size_t index = 0; index < data.size(); index += 997)
        data[index] = static_cast<char>('a' + index % 26);
    std::size_t length = data.size();
    std::string received;
    // The peer must read while the request runs: the data may exceed what the socket buffers hold,
    // and the blocking send would then wait for room. No ASSERT may stand between here and the
    // join, because returning with a joinable thread ends the process.
    std::thread reader([&] { received = fServer.Receive(data.size()); });
    EXPECT_EQ(netRequest(session, reinterpret_cast<std::uintptr_t>(data.data()),
                         reinterpret_cast<std::uintptr_t>(&length), 1, 0xFFFFFFFF, 0),
              0);
    reader.join();
    EXPECT_EQ(length, data.size());
    EXPECT_EQ(received, data);
    std::lock_guard guard(gSendsLock);
    ASSERT_FALSE(gAsked.empty());
    // Only the first length is exact. A send that takes fewer bytes shifts the later ones, so for
    // those the test checks just the upper bound.
    EXPECT_EQ(gAsked.front(), 65536);
    EXPECT_LE(*std::max_element(gAsked.begin(), gAsked.end()), 65536);
}

TEST_F(NetLoopback, ReceiveOfFiftyFromAHundredLeavesFiftyAvailable)
{
    const NetSessionHandle session = Connect();
    ASSERT_NE(session, kNetNoSession);
    fServer.Send(std::string(100, 'r'));
    ASSERT_TRUE(WaitUntil([] { return Recorder().Count(NETEVT_DATA_AVAILABLE) > 0; }));
    Recorder().events.clear();
    char buffer[50];
    std::size_t length = sizeof buffer;
    ASSERT_EQ(netReceive(session, buffer, &length, 1, 0), 0);
    // The record was emptied after the first notification, so this wait can end only on a new one,
    // for the 50 bytes the receive left.
    ASSERT_TRUE(WaitUntil([] { return Recorder().Count(NETEVT_DATA_AVAILABLE) > 0; }));
    const auto events = Recorder().Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].event, NETEVT_RECEIVE_COMPLETE);
    EXPECT_EQ(events[0].p1, 50u);
    EXPECT_EQ(events[1].event, NETEVT_DATA_AVAILABLE);
    EXPECT_EQ(events[1].p1, 50u);
    EXPECT_EQ(std::string(buffer, 50), std::string(50, 'r'));
}

// The receive asks for at least 100 bytes while 30 are there, so it stays pending until the peer
// closes. It must then complete with those 30 bytes, and the close event must come after it.
TEST_F(NetLoopback, CloseDuringAPendingReceiveCompletesItFirst)
{
    const NetSessionHandle session = Connect();
    ASSERT_NE(session, kNetNoSession);
    fServer.Send(std::string(30, 'p'));
    ASSERT_TRUE(WaitUntil([] { return Recorder().Count(NETEVT_DATA_AVAILABLE) > 0; }));
    char buffer[100];
    std::size_t length = sizeof buffer;
    ASSERT_EQ(netReceive(session, buffer, &length, 100, 0), 0);
    fServer.Close();
    ASSERT_TRUE(WaitUntil([] { return Recorder().Count(NETEVT_CLOSED) > 0; }));
    int complete = -1, closed = -1;
    const auto events = Recorder().Events();
    for (std::size_t index = 0; index < events.size(); ++index)
    {
        if (events[index].event == NETEVT_RECEIVE_COMPLETE)
        {
            complete = static_cast<int>(index);
            EXPECT_EQ(events[index].p1, 30u);
        }
        // The first close event is kept but the last completion, so the check below requires that
        // no completion follows a close.
        if (events[index].event == NETEVT_CLOSED && closed < 0)
            closed = static_cast<int>(index);
    }
    // Without this check a missing completion would pass, since -1 is less than the index of the
    // close event.
    EXPECT_GE(complete, 0);
    EXPECT_LT(complete, closed);
}

// Binding and closing a socket yields a loopback port that nobody listens on; the kernel refuses a
// connection there at once, so the connect itself fails and returns no session.
TEST_F(NetLoopback, RefusedConnectReportsRefusal)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe); // nobody listens there now
    const NetSessionHandle session =
        netConnect(&fHandle, 2, NetString("127.0.0.1", ntohs(address.sin_port)), &OnEvent, 0, 0xFFFFFFFF);
    EXPECT_EQ(session, kNetNoSession);
    EXPECT_TRUE(Recorder().HasError(NETERR_CONNECTION_REFUSED));
}

TEST_F(NetLoopback, PeerResetGivesConnectionLostClosedOnceAndNoSignal)
{
    const NetSessionHandle session = Connect();
    ASSERT_NE(session, kNetNoSession);
    fServer.Reset();
    ASSERT_TRUE(WaitUntil([] { return Recorder().Count(NETEVT_CLOSED) > 0; }));
    EXPECT_TRUE(Recorder().HasError(NETERR_CONNECTION_LOST));
    // Sending to the vanished peer fails; it raises no SIGPIPE.
    const std::string data(64, 'x');
    std::size_t length = data.size();
    netSend(session, data.data(), &length, 0, 0xFFFFFFFF, 0);
    netClose(session, 0, 1);
    ASSERT_TRUE(WaitUntil([&] { return netIsValidHandle(session) == 0; }));
    // Counting waits until the handle has gone and the engine has drained, so a second close event
    // would have had its chance to be recorded.
    NetEngine::current()->drain();
    EXPECT_EQ(Recorder().Count(NETEVT_CLOSED), 1);
}

TEST_F(NetLoopback, ConnectCloseCyclesLeakNoDescriptor)
{
    // The first cycle makes what lives on (the engine's and the table's own descriptors).
    netClose(Connect(), 0, 1);
    fServer.Close();
    const std::size_t before = OpenDescriptors();
    // One descriptor lost per cycle would raise the count by 1000. Each round accepts its
    // connection, or the listener's short queue would fill up.
    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        const NetSessionHandle session =
            netConnectAsync(&fHandle, 2, NetString("127.0.0.1", fServer.Port()), &OnEvent, 0);
        ASSERT_NE(session, kNetNoSession);
        fServer.Accept();
        fServer.Close();
        netClose(session, 0, 1);
    }
    // Closing gives the socket back at once; the sessions go as the worker
    // handles their close records, at its own pace.
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(OpenSocketCount(), 0u);
    const auto engine = NetEngine::current();
    // The deadline keeps the loop from running forever when a session does not go; the check after
    // it then fails and shows how many are left.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (engine->liveSessions() != 0 && std::chrono::steady_clock::now() < end)
        NetMessagePump().pumpOne();
    EXPECT_EQ(engine->liveSessions(), 0);
}

// Events of one session only.
int CountFor(NetSessionHandle session, std::uint16_t event)
{
    int count = 0;
    for (const RRecorded& item : Recorder().Events())
        count += item.session == session && item.event == event ? 1 : 0;
    return count;
}

// A raw loopback client of a session that listens.
int ConnectRaw(std::uint16_t port)
{
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // The caller owns the returned descriptor and closes it.
    EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return client;
}

// Asks the kernel for the TCP state of this very socket. info starts zeroed, so if the query fails
// the result is 0, which is none of the TCP states.
int PeerState(int socket)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length);
    return info.tcpi_state;
}

TEST_F(NetLoopback, ADatagramToAnUnresolvableDestinationIsRefused)
{
    NetProviderHandle udp(1);
    ASSERT_EQ(netOpenProvider(&udp), 0);
    // Port 0 lets the system choose; netListen writes the chosen port back into local, which the
    // client below needs.
    NetString local("127.0.0.1", 0);
    const NetSessionHandle listener = netListen(&udp, 2, local, &OnEvent, 0);
    ASSERT_NE(listener, kNetNoSession);
    ASSERT_NE(local.number(), 0);
    const NetSessionHandle client =
        netConnect(&udp, 2, NetString("127.0.0.1", local.number()), &OnEvent, 0, 0xFFFFFFFF);
    ASSERT_NE(client, kNetNoSession);
    // The send fails; it does not fall back on the connected destination.
    const NetIpAddress nowhere("no-such-host", 9);
    const std::string data = "lost";
    std::size_t length = data.size();
    EXPECT_EQ(netSend(client, data.data(), &length, 0, 0xFFFFFFFF, reinterpret_cast<std::uintptr_t>(&nowhere)),
              NETERR_NOT_CONNECTED);
    EXPECT_TRUE(Recorder().HasError(NETERR_NOT_CONNECTED));
    netClose(client, 0, 0);
    netClose(listener, 0, 0);
    netReleaseProvider(&udp);
}

// The received bytes of a session's last receive completion, once it came.
std::uint32_t ReceivedBy(NetSessionHandle session)
{
    // The search runs from the front and stops at the first match. 0 means that no completion has
    // come or that it carried no bytes, which lets the tests wait for a non-zero result.
    for (const auto& item : Recorder().Events())
        if (item.session == session && item.event == NETEVT_RECEIVE_COMPLETE)
            return item.p1;
    return 0;
}

bool HasEvent(NetSessionHandle session, std::uint16_t event)
{
    // Both ends of a datagram exchange are sessions of this process and share one recorder, so the
    // session has to match as well as the event.
    for (const auto& item : Recorder().Events())
        if (item.session == session && item.event == event)
            return true;
    return false;
}

TEST_F(NetLoopback, DatagramsGoBothWaysAndTheReceiverLearnsTheSender)
{
    NetProviderHandle udp(1);
    ASSERT_EQ(netOpenProvider(&udp), 0);
    // The TCP provider came first and took the socket window's registration;
    // with it gone the UDP provider's sockets must still be heard.
    netReleaseProvider(&fHandle);
    ASSERT_EQ(NetProvider::aliveCount(), 1u);
    NetString local("127.0.0.1", 0);
    const NetSessionHandle listener = netListen(&udp, 2, local, &OnEvent, 0);
    ASSERT_NE(listener, kNetNoSession);
    const NetSessionHandle client =
        netConnect(&udp, 2, NetString("127.0.0.1", local.number()), &OnEvent, 0, 0xFFFFFFFF);
    ASSERT_NE(client, kNetNoSession);

    // A datagram socket is writable without a connection to wait for: a
    // blocking send goes out (it waited in vain for a write notification).
    ASSERT_EQ(netSetBlocking(client, 1), 0);
    const std::string ping = "ping";
    std::size_t length = ping.size();
    ASSERT_EQ(netRequest(client, reinterpret_cast<std::uintptr_t>(ping.data()),
                         reinterpret_cast<std::uintptr_t>(&length), 1, 5000, 0),
              0);
    EXPECT_EQ(length, ping.size());
    ASSERT_TRUE(WaitUntil([&] { return HasEvent(listener, NETEVT_DATA_AVAILABLE); }));
    char buffer[32] = {};
    NetIpAddress sender;
    // length still holds the 4 bytes sent, so it is set back to the buffer's capacity; the same is
    // needed before the client's receive.
    length = sizeof buffer;
    ASSERT_EQ(netReceive(listener, buffer, &length, 1, reinterpret_cast<std::uintptr_t>(&sender)), 0);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedBy(listener) != 0; }));
    EXPECT_EQ(std::string(buffer, ReceivedBy(listener)), ping);
    EXPECT_STREQ(sender.text(), "127.0.0.1");
    // The test did not choose the client's port, so it can only ask that one is named; the answer
    // sent below shows that it is the right one.
    EXPECT_NE(sender.number(), 0);

    // The answer goes to the sender the receive named, with a blocking send.
    ASSERT_EQ(netSetBlocking(listener, 1), 0);
    const std::string pong = "pong!";
    length = pong.size();
    EXPECT_EQ(netRequest(listener, reinterpret_cast<std::uintptr_t>(pong.data()),
                         reinterpret_cast<std::uintptr_t>(&length), 1, 5000,
                         reinterpret_cast<std::uintptr_t>(&sender)),
              0);
    EXPECT_EQ(length, pong.size());
    ASSERT_TRUE(WaitUntil([&] { return HasEvent(client, NETEVT_DATA_AVAILABLE); }));
    length = sizeof buffer;
    ASSERT_EQ(netReceive(client, buffer, &length, 1, 0), 0);
    ASSERT_TRUE(WaitUntil([&] { return ReceivedBy(client) != 0; }));
    EXPECT_EQ(std::string(buffer, ReceivedBy(client)), pong);
    EXPECT_TRUE(Recorder().Errors().empty());
    netClose(client, 0, 0);
    netClose(listener, 0, 0);
    netReleaseProvider(&udp);
}

std::mutex gTraceLock;
std::vector<std::string> gTraced;

void KeepTrace(const char* text)
{
    std::lock_guard guard(gTraceLock);
    gTraced.emplace_back(text);
}

TEST_F(NetLoopback, TracePointsReachTheDebugChannel)
{
    // The connectivity wait looks its known host up; the name to connect to is looked up after it.
    NetConnectionConfig& config = ProcessConnectionConfig();
    config.IPConnectionTimeout = 5;
    std::strcpy(config.knownHostName, "127.0.0.1");
    {
        std::lock_guard guard(gTraceLock);
        gTraced.clear();
    }
    // The sink is set just for the connect, so lines from the fixture's own set-up stay out of the
    // exact comparison below.
    SetNetTraceSink(&KeepTrace);
    const NetSessionHandle session =
        netConnect(&fHandle, 2, NetString("nowhere", fServer.Port()), &OnEvent, 0, 5000);
    SetNetTraceSink(nullptr);
    EXPECT_EQ(session, kNetNoSession) << "the name resolves nowhere";
    std::lock_guard guard(gTraceLock);
    EXPECT_EQ(gTraced, (std::vector<std::string>{"-- waitForTCPIP() ==>\n", "-- waitForTCPIP() <==\n",
                                                 "-- getHostByName()\n"}));
}

struct RCloseCase
{
    const char* name;
    std::uint16_t graceful;
    bool peerReadsToTheEnd; // else the connection is reset
};

TEST_F(NetLoopback, AListenerAcceptsAndBothCloseModesReachThePeer)
{
    const RCloseCase cases[] = {
        {"graceful close: the peer reads the data, then the end", 1, true},
        {"abortive close: the peer's connection is reset", 0, false},
    };
    NetString local("127.0.0.1", 0);
    const NetSessionHandle listener = netListen(&fHandle, 2, local, &OnEvent, 0);
    ASSERT_NE(listener, kNetNoSession);
    ASSERT_NE(local.number(), 0);
    // Connects a raw client and returns the session the listener made for it, whose handle travels
    // in p1 of the listener's event, or kNetNoSession if none was reported. The record is emptied
    // first so that an earlier accept cannot end the wait.
    const auto acceptOne = [&](int& client)
    {
        {
            std::lock_guard guard(Recorder().lock);
            Recorder().events.clear();
        }
        client = ConnectRaw(local.number());
        EXPECT_TRUE(WaitUntil([&] { return CountFor(listener, NETEVT_ACCEPTED) > 0; }));
        NetSessionHandle accepted = kNetNoSession;
        for (const RRecorded& item : Recorder().Events())
            if (item.session == listener && item.event == NETEVT_ACCEPTED)
                accepted = static_cast<NetSessionHandle>(item.p1);
        return accepted;
    };
    // The first accept makes what lives on.
    int client = -1;
    netClose(acceptOne(client), 1, 0);
    ::close(client);
    // A step with nothing to dispatch makes this thread's wake descriptor,
    // which lives as long as the thread: it is not the sessions' to give back.
    NetMessagePump pump;
    while (pump.pumpOne(1) != 0)
    {
    }
    // The listener is open here and at the final count, so it cancels out; what is measured is the
    // sockets of the two sessions accepted in the loop.
    const std::size_t before = OpenDescriptors();
    for (const RCloseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const NetSessionHandle accepted = acceptOne(client);
        ASSERT_NE(netIsValidHandle(accepted), 0);
        const std::string data(100, 'a');
        std::size_t length = data.size();
        ASSERT_EQ(netSetBlocking(accepted, 1), 0);
        ASSERT_EQ(netRequest(accepted, reinterpret_cast<std::uintptr_t>(data.data()),
                             reinterpret_cast<std::uintptr_t>(&length), 1, 0xFFFFFFFF, 0),
                  0);
        // The data lands before the close.
        char one;
        // MSG_PEEK waits for the data but leaves it queued, so the graceful case can still read
        // all 100 bytes.
        ASSERT_EQ(::recv(client, &one, 1, MSG_PEEK), 1);
        netClose(accepted, c.graceful, 0);
        if (c.peerReadsToTheEnd)
        {
            std::string got;
            char buffer[256];
            // Keeps the result that ended the loop: 0 is an orderly end, -1 an error such as a
            // reset.
            ssize_t last = 0;
            while ((last = ::recv(client, buffer, sizeof buffer, 0)) > 0)
                got.append(buffer, static_cast<std::size_t>(last));
            EXPECT_EQ(got, data);
            EXPECT_EQ(last, 0);
        }
        // A reset closes the peer's side; an orderly end leaves it to close.
        const int expected = c.peerReadsToTheEnd ? TCP_CLOSE_WAIT : TCP_CLOSE;
        EXPECT_TRUE(WaitUntil([&] { return PeerState(client) == expected; })) << PeerState(client);
        ::close(client);
    }
    // The socket each accepting session made at open went back (the worker
    // frees a closed session once its close has been delivered).
    EXPECT_TRUE(WaitUntil([&] { return OpenDescriptors() == before; })) << OpenDescriptors() << " " << before;
    netClose(listener, 0, 0);
}

// Opening such a provider succeeds; the failure comes with the connect, as no session and exactly
// one recorded error.
TEST_F(NetLoopback, IpxAndSpxSessionsCannotOpen)
{
    UseConfig("");
    for (const std::int32_t type : {3, 4})
    {
        NetProviderHandle handle(type);
        ASSERT_EQ(netOpenProvider(&handle), 0) << type;
        Recorder().errors.clear();
        EXPECT_EQ(netConnect(&handle, 2, NetString("00000001.000000000002", 5), &OnEvent, 0, 1000),
                  kNetNoSession);
        EXPECT_EQ(Recorder().Errors(), (std::vector<RError>{{NETERR_WINSOCK, 10047, 0xFFFFFFFFu}})) << type;
        netReleaseProvider(&handle);
    }
}
} // namespace
