/*
 * Runs the asynchronous socket table against real loopback sockets and compares the window
 * messages it posts with exact lists of events. The fixture owns a raw POSIX listener, and a test
 * usually connects a table socket to it, drives the other end with plain system calls, then
 * gathers messages through WaitSocketEvents until the wait goes quiet. Order matters: collecting
 * consumes messages, so each expectation covers just what happened since the previous collection.
 * The pending messages outlive a single test, which is why the setup drains them. The last tests
 * cover module lookup by name, host lookups and an unsupported address family without the fixture.
 */
#include "platform/sockets/SocketEvents.h"
#include "platform/sockets/SocketsModules.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr UINT kMessage = 0x7E9;
constexpr long kAll = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;
const HWND kWindow{7};

const RSocketsTable& Ws()
{
    return PosixSocketsTable();
}

// One notification unpacked from a message's lParam. Equality lets whole vectors be compared, so a
// surplus, missing or misordered event fails the test.
struct REvent
{
    long event;
    int error;
    friend bool operator==(const REvent&, const REvent&) = default;
};

// GoogleTest finds this operator by argument lookup and prints failed comparisons as pairs of
// numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const REvent& event)
{
    return out << "{" << event.event << ", " << event.error << "}";
}

// A raw POSIX listener on loopback; the socket under test connects to it
// through the table, selected for every event.
class AsyncSelectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The address leaves the port at 0, so the kernel picks a free one and getsockname reads
        // it back. Runs in parallel therefore do not compete for a fixed port.
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(fListener, 4), 0);
        socklen_t length = sizeof address;
        ::getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = address.sin_port;
        WaitSocketEvents(-1, 0); // forget what earlier tests left behind
    }

    void TearDown() override
    {
        // A test that closes one of these sockets itself must put the field back to its empty
        // value, or the descriptor would be closed twice here.
        if (fClient != INVALID_SOCKET)
            Ws().closesocket(fClient);
        if (fPeer >= 0)
            ::close(fPeer);
        ::close(fListener);
    }

    SOCKADDR_IN Target() const
    {
        SOCKADDR_IN target;
        target.sin_family = AF_INET_WS;
        // fPort was copied from a sockaddr_in and is already in network byte order; another htons
        // would swap it back on a little-endian machine.
        target.sin_port = fPort;
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return target;
    }

    // Leaves fClient and fPeer joined and the first two events consumed, so a caller's next
    // Collect reports only what happened after the connection. The ASSERT macros leave this helper
    // alone, not the calling test.
    void Connect()
    {
        fClient = Ws().socket(AF_INET_WS, SOCK_STREAM_WS, 0);
        ASSERT_NE(fClient, INVALID_SOCKET);
        // Selecting comes before connecting, so the connect may report WSAEWOULDBLOCK and finish
        // later. Both outcomes are accepted below.
        ASSERT_EQ(Ws().WSAAsyncSelect(fClient, kWindow, kMessage, kAll), 0);
        const SOCKADDR_IN target = Target();
        const int result = Ws().connect(fClient, reinterpret_cast<const SOCKADDR*>(&target), sizeof target);
        ASSERT_TRUE(result == 0 || Ws().WSAGetLastError() == WSAEWOULDBLOCK);
        // This raw accept blocks until the connection has arrived, which keeps the later steps
        // from racing the handshake.
        fPeer = ::accept(fListener, nullptr, nullptr);
        ASSERT_GE(fPeer, 0);
        EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_CONNECT, 0}, {FD_WRITE, 0}}));
    }

    // The events of every socket until the wait stays quiet.
    static std::map<SOCKET, std::vector<REvent>> CollectAll()
    {
        std::map<SOCKET, std::vector<REvent>> events;
        // Three empty waits in a row end the loop, and one batch with messages sets the count back
        // to 0. A late event is thus still caught, and a test expecting silence waits through all
        // three.
        for (int quiet = 0; quiet < 3;)
        {
            const auto messages = WaitSocketEvents(-1, 30);
            // Messages with another number, such as host lookup answers, are dropped here, though
            // they still restart the quiet count.
            for (const RSocketMessage& message : messages)
                if (message.message == kMessage)
                    events[static_cast<SOCKET>(message.wParam)].push_back(
                        {WSAGETSELECTEVENT(message.lParam), WSAGETSELECTERROR(message.lParam)});
            quiet = messages.empty() ? quiet + 1 : 0;
        }
        return events;
    }

    // The events of the socket under test until the wait stays quiet.
    std::vector<REvent> Collect(SOCKET socket = INVALID_SOCKET)
    {
        // Indexing the map yields an empty vector for a socket without events, which is what the
        // silence checks rely on. Events of other sockets are consumed and lost, so a test
        // watching two sockets calls CollectAll.
        return CollectAll()[socket == INVALID_SOCKET ? fClient : socket];
    }

    void PeerSends(std::size_t bytes)
    {
        const std::vector<char> data(bytes, 'x');
        ASSERT_EQ(::send(fPeer, data.data(), data.size(), 0), static_cast<ssize_t>(bytes));
    }

    // Hands back the table's recv result and discards the data: a byte count, 0 once the peer has
    // finished sending, or SOCKET_ERROR.
    int Receive(int bytes)
    {
        std::vector<char> buffer(static_cast<std::size_t>(bytes));
        return Ws().recv(fClient, buffer.data(), bytes, 0);
    }

    int fListener = -1;
    int fPeer = -1;
    // In network byte order, ready to be stored in sin_port.
    std::uint16_t fPort = 0;
    SOCKET fClient = INVALID_SOCKET;
};

TEST_F(AsyncSelectTest, ConnectPostsConnectAndOneWriteThenNothingWhileWritable)
{
    Connect();
    // Connect has already consumed FD_CONNECT and FD_WRITE. The socket stays writable, yet a
    // second FD_WRITE must not follow from that alone.
    EXPECT_TRUE(Collect().empty());
}

TEST_F(AsyncSelectTest, ASocketSelectedBeforeItsConnectStillConnects)
{
    // Unconnected sockets poll as hung up: waiting before the connect must
    // not finish the socket with FD_CLOSE.
    fClient = Ws().socket(AF_INET_WS, SOCK_STREAM_WS, 0);
    ASSERT_EQ(Ws().WSAAsyncSelect(fClient, kWindow, kMessage, kAll), 0);
    // This wait gives the unconnected socket time to be polled before the connect begins.
    EXPECT_TRUE(Collect().empty());
    const SOCKADDR_IN target = Target();
    const int result = Ws().connect(fClient, reinterpret_cast<const SOCKADDR*>(&target), sizeof target);
    ASSERT_TRUE(result == 0 || Ws().WSAGetLastError() == WSAEWOULDBLOCK);
    fPeer = ::accept(fListener, nullptr, nullptr);
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_CONNECT, 0}, {FD_WRITE, 0}}));
}

TEST_F(AsyncSelectTest, ReadRearmsOnReceiveWhileDataRemains)
{
    Connect();
    PeerSends(100);
    // One FD_READ stands for all 100 bytes. Receiving 60 leaves 40, so a new FD_READ is due; the
    // next call asks for 60, gets the remaining 40 and leaves nothing to announce.
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_READ, 0}}));
    std::uint32_t readable = 0;
    ASSERT_EQ(Ws().ioctlsocket(fClient, FIONREAD_WS, &readable), 0);
    EXPECT_EQ(readable, 100u);
    EXPECT_TRUE(Collect().empty()) << "FIONREAD does not re-arm";
    EXPECT_EQ(Receive(60), 60);
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_READ, 0}}));
    EXPECT_EQ(Receive(60), 40);
    EXPECT_TRUE(Collect().empty());
}

TEST_F(AsyncSelectTest, PeerFinClosesOnceOnlyAfterTheDataIsRead)
{
    // afterFin lists what arrives right after the peer stops sending. With 0 bytes queued that is
    // FD_CLOSE; with 10 it is FD_READ, and FD_CLOSE waits until they have been received.
    const struct
    {
        std::size_t bytes;
        std::vector<REvent> afterFin;
    } cases[] = {
        {0, {{FD_CLOSE, 0}}},
        {10, {{FD_READ, 0}}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.bytes);
        Connect();
        if (test.bytes > 0)
            PeerSends(test.bytes);
        ::shutdown(fPeer, SHUT_WR);
        EXPECT_EQ(Collect(), test.afterFin);
        if (test.bytes > 0)
        {
            EXPECT_EQ(Receive(100), static_cast<int>(test.bytes));
            EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_CLOSE, 0}}));
        }
        // At the end of the stream recv returns 0. The socket still polls as readable then, so
        // this also shows that reading the end does not announce the close again.
        EXPECT_EQ(Receive(100), 0);
        EXPECT_TRUE(Collect().empty()) << "FD_CLOSE comes once";
        // Each pass connects afresh, so both ends are closed here. Clearing the fields keeps
        // TearDown from closing them a second time.
        Ws().closesocket(fClient);
        ::close(fPeer);
        fPeer = -1;
        fClient = INVALID_SOCKET;
    }
}

TEST_F(AsyncSelectTest, PeerResetClosesAtOnceWithConnectionReset)
{
    Connect();
    PeerSends(10);
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_READ, 0}}));
    // Lingering switched on with a time of 0 makes close send a reset instead of an orderly end of
    // stream.
    const linger reset{1, 0};
    ::setsockopt(fPeer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fPeer);
    fPeer = -1;
    // The 10 bytes were never received, yet the close is reported: unlike an orderly end, a reset
    // does not wait for the data to be read.
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_CLOSE, WSAECONNRESET}}));
}

TEST_F(AsyncSelectTest, WriteComesBackOnlyAfterWouldBlock)
{
    Connect();
    const std::vector<char> chunk(65536, 'y');
    int sent = 0;
    // The peer reads nothing, so the kernel buffers on both sides fill until a send is refused.
    // That refusal is what makes a later FD_WRITE due.
    while (Ws().send(fClient, chunk.data(), static_cast<int>(chunk.size()), 0) > 0)
        ++sent;
    EXPECT_EQ(Ws().WSAGetLastError(), WSAEWOULDBLOCK);
    EXPECT_TRUE(Collect().empty());
    std::vector<char> sink(1 << 20);
    // Draining the peer makes room for the client to send again. MSG_DONTWAIT ends the loop when
    // nothing is left instead of blocking on a connection that stays open.
    while (::recv(fPeer, sink.data(), sink.size(), MSG_DONTWAIT) > 0)
    {
    }
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_WRITE, 0}}));
}

TEST_F(AsyncSelectTest, RefusedConnectPostsConnectWithItsErrorOnly)
{
    ::close(fListener);
    // The new socket is neither bound nor listening, so the connect to the old port is refused. It
    // also gives TearDown a valid descriptor to close.
    fListener = ::socket(AF_INET, SOCK_STREAM, 0);
    fClient = Ws().socket(AF_INET_WS, SOCK_STREAM_WS, 0);
    ASSERT_EQ(Ws().WSAAsyncSelect(fClient, kWindow, kMessage, kAll), 0);
    const SOCKADDR_IN target = Target();
    // The return value is left alone because the outcome under test is the posted event: a single
    // FD_CONNECT with the error, and no FD_WRITE or FD_CLOSE after it.
    Ws().connect(fClient, reinterpret_cast<const SOCKADDR*>(&target), sizeof target);
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_CONNECT, WSAECONNREFUSED}}));
}

TEST_F(AsyncSelectTest, AcceptPostsOnceUntilAcceptedAndTheNewSocketOwesOneWrite)
{
    const SOCKET listener = Ws().socket(AF_INET_WS, SOCK_STREAM_WS, 0);
    SOCKADDR_IN local;
    local.sin_family = AF_INET_WS;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(Ws().bind(listener, reinterpret_cast<const SOCKADDR*>(&local), sizeof local), 0);
    ASSERT_EQ(Ws().WSAAsyncSelect(listener, kWindow, kMessage, kAll), 0);
    ASSERT_EQ(Ws().listen(listener, 4), 0);
    int length = sizeof local;
    // Reads back the port the system assigned; the callers below need it.
    ASSERT_EQ(Ws().getsockname(listener, reinterpret_cast<SOCKADDR*>(&local), &length), 0);
    std::vector<int> callers;
    for (int index = 0; index < 2; ++index)
    {
        callers.push_back(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = local.sin_port;
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The kernel completes these connections from the listen backlog, so two blocking connects
        // succeed before anything has been accepted.
        ASSERT_EQ(::connect(callers.back(), reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
    }
    // Two callers are waiting but one FD_ACCEPT is posted. Accepting the first re-arms the event,
    // and the second caller then causes another.
    EXPECT_EQ(Collect(listener), (std::vector<REvent>{{FD_ACCEPT, 0}}));
    SOCKADDR_IN peer;
    length = sizeof peer;
    const SOCKET accepted = Ws().accept(listener, reinterpret_cast<SOCKADDR*>(&peer), &length);
    ASSERT_NE(accepted, INVALID_SOCKET);
    EXPECT_EQ(peer.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    // Both sockets have events now, so one CollectAll fetches them together. The accepted socket
    // was not selected by the test; its FD_WRITE shows that it took over the listener's selection.
    auto events = CollectAll();
    EXPECT_EQ(events[accepted], (std::vector<REvent>{{FD_WRITE, 0}}));
    EXPECT_EQ(events[listener], (std::vector<REvent>{{FD_ACCEPT, 0}})) << "the second caller still waits";
    Ws().closesocket(accepted);
    Ws().closesocket(listener);
    for (const int caller : callers)
        ::close(caller);
}

TEST_F(AsyncSelectTest, SendToVanishedPeerFailsWithoutSignal)
{
    Connect();
    ::close(fPeer);
    fPeer = -1;
    const auto previous = std::signal(SIGPIPE, SIG_DFL); // a signal would end the test run
    const char data[1024] = {};
    int result = 0;
    // The first send can succeed, since the kernel takes the data before the peer's reset comes
    // back. The loop retries with a pause of one millisecond, at most 100 times, until a send
    // fails.
    for (int attempt = 0; attempt < 100 && result >= 0; ++attempt)
    {
        result = Ws().send(fClient, data, sizeof data, 0);
        ::usleep(1000);
    }
    std::signal(SIGPIPE, previous);
    EXPECT_EQ(result, SOCKET_ERROR);
    EXPECT_EQ(Ws().WSAGetLastError(), WSAECONNRESET);
}

TEST_F(AsyncSelectTest, ADatagramSocketCanSendAtOnceAndIsToldOfEachDatagram)
{
    // No connect comes to make a datagram socket writable: selecting it does.
    fClient = Ws().socket(AF_INET_WS, SOCK_DGRAM_WS, 0);
    ASSERT_NE(fClient, INVALID_SOCKET);
    ASSERT_EQ(Ws().WSAAsyncSelect(fClient, kWindow, kMessage, kAll), 0);
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_WRITE, 0}}));
    SOCKADDR_IN local = Target();
    // Port 0 asks the system for a free port, which getsockname then reports.
    local.sin_port = 0;
    ASSERT_EQ(Ws().bind(fClient, reinterpret_cast<const SOCKADDR*>(&local), sizeof local), 0);
    int length = sizeof local;
    ASSERT_EQ(Ws().getsockname(fClient, reinterpret_cast<SOCKADDR*>(&local), &length), 0);

    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = local.sin_port;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (const char* datagram : {"one", "three"})
        ASSERT_EQ(::sendto(sender, datagram, std::strlen(datagram), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(std::strlen(datagram)));
    // Two datagrams are queued but one FD_READ is posted. Each receive takes one whole datagram, 3
    // bytes for "one" and 5 for "three", and the first receive re-arms the event for the second.
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_READ, 0}}));
    EXPECT_EQ(Receive(16), 3);
    EXPECT_EQ(Collect(), (std::vector<REvent>{{FD_READ, 0}})) << "the second datagram";
    EXPECT_EQ(Receive(16), 5);
    EXPECT_TRUE(Collect().empty());
    ::close(sender);
}

TEST_F(AsyncSelectTest, StaleSocketIdsAreNeverReused)
{
    const SOCKET first = Ws().socket(AF_INET_WS, SOCK_STREAM_WS, 0);
    Ws().closesocket(first);
    // POSIX hands out the lowest free descriptor, so this socket may well get the number just
    // released. The ids must differ all the same, and the old one must fail instead of reaching
    // the new socket.
    const SOCKET second = Ws().socket(AF_INET_WS, SOCK_STREAM_WS, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(Ws().closesocket(first), SOCKET_ERROR);
    EXPECT_EQ(Ws().WSAGetLastError(), WSAENOTSOCK);
    Ws().closesocket(second);
}

TEST(SocketsModulesTest, NamesMapToBuiltInTablesOnly)
{
    // Comparing addresses shows that the very same table comes back, not a copy. Letter case does
    // not matter, and an unregistered name gives a null pointer.
    EXPECT_EQ(LoadSocketsModule(""), &PosixSocketsTable());
    EXPECT_EQ(LoadSocketsModule("wsock32.dll"), &PosixSocketsTable());
    EXPECT_EQ(LoadSocketsModule("WSOCK32.DLL"), &PosixSocketsTable());
    EXPECT_EQ(LoadSocketsModule("evil.so"), nullptr);
    EXPECT_EQ(LoadSocketsModule("ws2_32.dll"), nullptr);
    RSocketsTable fake = PosixSocketsTable();
    {
        // The registration lasts as long as this object; after the block the same name is unknown
        // again.
        RScopedSocketsModule registered("Fake.dll", &fake);
        EXPECT_EQ(LoadSocketsModule("FAKE.DLL"), &fake);
    }
    EXPECT_EQ(LoadSocketsModule("fake.dll"), nullptr);
}

TEST(HostLookupTest, AsyncLookupPostsTheAddressAndCancelledOnesStaySilent)
{
    // The lookup fills this buffer after the call has returned, so it must stay alive until the
    // answer arrives.
    char buffer[MAXGETHOSTSTRUCT];
    const HANDLE request = Ws().WSAAsyncGetHostByName(kWindow, 0x7EA, "127.0.0.1", buffer, sizeof buffer);
    ASSERT_TRUE(request);
    std::vector<RSocketMessage> got;
    // The deadline turns a lost answer into a failed size check instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.empty() && std::chrono::steady_clock::now() < deadline)
        for (const RSocketMessage& message : WaitSocketEvents(-1, 50))
            if (message.message == 0x7EA && message.wParam == request.id)
                got.push_back(message);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(WSAGETASYNCERROR(got[0].lParam), 0);
    // The answer begins with a HOSTENT at the start of the caller's buffer.
    const auto* host = reinterpret_cast<const HOSTENT*>(buffer);
    IN_ADDR first;
    std::memcpy(&first, host->h_addr_list[0], 4);
    EXPECT_STREQ(Ws().inet_ntoa(first), "127.0.0.1");

    char other[MAXGETHOSTSTRUCT] = {};
    const HANDLE cancelled = Ws().WSAAsyncGetHostByName(kWindow, 0x7EA, "localhost", other, sizeof other);
    // The lookup may finish before the cancel takes hold. The silence checks below therefore apply
    // only if the cancel reported success with 0.
    const int cancel = Ws().WSACancelAsyncRequest(cancelled);
    // Ten waits give a wrongly surviving lookup time to show itself.
    for (int round = 0; round < 10; ++round)
        for (const RSocketMessage& message : WaitSocketEvents(-1, 20))
        {
            if (cancel == 0)
            {
                EXPECT_NE(message.wParam, cancelled.id);
            }
        }
    if (cancel == 0)
    {
        EXPECT_EQ(other[0], 0) << "a cancelled request never writes the caller's buffer";
    }
}

TEST(HostLookupTest, IpxSocketsCannotBeMade)
{
    EXPECT_EQ(Ws().socket(AF_IPX_WS, SOCK_DGRAM_WS, NSPROTO_IPX), INVALID_SOCKET);
    EXPECT_EQ(Ws().WSAGetLastError(), WSAEAFNOSUPPORT);
}
} // namespace
