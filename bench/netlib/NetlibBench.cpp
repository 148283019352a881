// The network library over loopback TCP: a blocking request's throughput
// against a plain send loop, the time from data arriving to the session's
// callback, and the caller's CPU while the server holds its reply for 1 s.
// The server runs on a thread of its own.
#include "netlib/NetConnectionConfig.h"
#include "netlib/NetEngine.h"
#include "netlib/NetInterface.h"
#include "netlib/NetSession.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// Accepts one caller on an ephemeral loopback port and runs a handler on it.
class RLoopbackServer
{
public:
    explicit RLoopbackServer(std::function<void(int peer)> handler)
    {
        fListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fListener, 1);
        socklen_t length = sizeof address;
        ::getsockname(fListener, reinterpret_cast<sockaddr*>(&address), &length);
        fPort = ntohs(address.sin_port);
        fThread = std::thread(
            [this, handler = std::move(handler)]
            {
                const int peer = ::accept(fListener, nullptr, nullptr);
                if (peer < 0)
                    return;
                handler(peer);
                ::close(peer);
            });
    }
    ~RLoopbackServer()
    {
        ::shutdown(fListener, SHUT_RDWR); // ends an accept that never got a caller
        fThread.join();
        ::close(fListener);
    }
    std::uint16_t Port() const { return fPort; }

private:
    int fListener = -1;
    std::uint16_t fPort = 0;
    std::thread fThread;
};

// Reads and drops everything until the caller closes.
void Drain(int peer)
{
    char buffer[1 << 16];
    while (::recv(peer, buffer, sizeof buffer, 0) > 0)
    {
    }
}

// The engine needs an error callback; a failure shows on the console.
void PrintError(NetStatus code, std::uint32_t p1, std::uint32_t p2)
{
    std::fprintf(stderr, "net error %u (%u, %u)\n", unsigned(code), p1, p2);
}

// A started engine with one connected session, ended with the benchmark.
class REngineSession
{
public:
    REngineSession(std::uint16_t port, NetSessionCallback callback)
    {
        NetConnectionConfig& config = ProcessConnectionConfig();
        config = NetConnectionConfig{};
        config.IPConnectionType = 1; // numeric address, no look-up wait
        config.IPConnectionTimeout = 0;
        if (netInit(&PrintError, HINSTANCE()) != 0 || netOpenProvider(&fHandle) != 0)
            return;
        fSession = netConnect(&fHandle, 2, NetString("127.0.0.1", port), callback, 0, 0xFFFFFFFF);
        if (fSession != kNetNoSession)
            netSetBlocking(fSession, 1);
    }
    ~REngineSession()
    {
        if (fSession != kNetNoSession)
            netClose(fSession, 1, 1);
        while (NetEngine::current())
            netTerm();
        ProcessConnectionConfig() = NetConnectionConfig{};
    }
    NetSessionHandle Session() const { return fSession; }

private:
    NetProviderHandle fHandle{0};
    NetSessionHandle fSession = kNetNoSession;
};

void IgnoreEvent(NetSessionHandle, std::uint16_t, std::uint32_t, std::uint32_t, std::uintptr_t)
{
}

int ConnectPlain(std::uint16_t port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    {
        ::close(socket);
        return -1;
    }
    return socket;
}

// The baseline: a blocking socket and send until the buffer is gone, in
// pieces of the second argument's size.
void PlainSendLoop(benchmark::State& state)
{
    const std::string data(static_cast<std::size_t>(state.range(0)), 'b');
    const auto piece = static_cast<std::size_t>(state.range(1));
    RLoopbackServer server(&Drain);
    const int socket = ConnectPlain(server.Port());
    if (socket < 0)
    {
        state.SkipWithError("no loopback connection");
        return;
    }
    for (auto _ : state)
    {
        std::size_t done = 0;
        while (done < data.size())
        {
            const ssize_t sent =
                ::send(socket, data.data() + done, std::min(piece, data.size() - done), MSG_NOSIGNAL);
            if (sent <= 0)
            {
                state.SkipWithError("send failed");
                break;
            }
            done += static_cast<std::size_t>(sent);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    ::close(socket);
}
BENCHMARK(PlainSendLoop)->Args({64 << 10, 512})->Args({64 << 10, 64 << 10})->Args({1 << 20, 1 << 20});

// One blocking request of the whole buffer per iteration.
void BlockingRequest(benchmark::State& state)
{
    const std::string data(static_cast<std::size_t>(state.range(0)), 'n');
    RLoopbackServer server(&Drain);
    REngineSession engine(server.Port(), &IgnoreEvent);
    if (engine.Session() == kNetNoSession)
    {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state)
    {
        std::size_t length = data.size();
        if (netRequest(engine.Session(), reinterpret_cast<std::uintptr_t>(data.data()),
                       reinterpret_cast<std::uintptr_t>(&length), 1, 0xFFFFFFFF, 0) != 0 ||
            length != data.size())
        {
            state.SkipWithError("request failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BlockingRequest)->Arg(64 << 10)->Arg(1 << 20);

// The server stamps the moment it answers; the callback stamps the moment
// the worker hands it the data.
std::atomic<std::int64_t> gAnswered{0};
std::atomic<std::int64_t> gCalledBack{0};

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void StampDataAvailable(NetSessionHandle, std::uint16_t event, std::uint32_t, std::uint32_t, std::uintptr_t)
{
    if (event == NETEVT_DATA_AVAILABLE)
    {
        gCalledBack = Now();
        gCalledBack.notify_all();
    }
}

// Answers each byte it reads with one byte.
void Echo(int peer)
{
    char byte;
    while (::recv(peer, &byte, 1, 0) == 1)
    {
        gAnswered = Now();
        if (::send(peer, &byte, 1, MSG_NOSIGNAL) != 1)
            break;
    }
}

// Each round starts with the worker idle: its pause after every message
// paces transfers and is not what this measures.
void ReadableToCallback(benchmark::State& state)
{
    RLoopbackServer server(&Echo);
    REngineSession engine(server.Port(), &StampDataAvailable);
    if (engine.Session() == kNetNoSession)
    {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gCalledBack = 0;
        char byte = 'q';
        std::size_t length = 1;
        netSend(engine.Session(), &byte, &length, 0, 0xFFFFFFFF, 0);
        gCalledBack.wait(0);
        state.SetIterationTime(static_cast<double>(gCalledBack - gAnswered) / 1e9);
        length = 1;
        netReceive(engine.Session(), &byte, &length, 1, 0);
    }
}
BENCHMARK(ReadableToCallback)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

double ThreadCpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Answers each byte it reads with one byte, a second later.
void HeldEcho(int peer)
{
    char byte;
    while (::recv(peer, &byte, 1, 0) == 1)
    {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (::send(peer, &byte, 1, MSG_NOSIGNAL) != 1)
            break;
    }
}

// A request, then a blocking wait for the reply the server holds for 1 s.
void CallerCpuDuringHeldReply(benchmark::State& state)
{
    RLoopbackServer server(&HeldEcho);
    REngineSession engine(server.Port(), &IgnoreEvent);
    const auto session =
        engine.Session() != kNetNoSession ? NetEngine::current()->findSession(engine.Session()) : nullptr;
    if (!session)
    {
        state.SkipWithError("no session");
        return;
    }
    double callerCpu = 0;
    double processCpu = 0;
    for (auto _ : state)
    {
        const double callerStart = ThreadCpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = ThreadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        char byte = 'h';
        std::size_t length = 1;
        if (netRequest(engine.Session(), reinterpret_cast<std::uintptr_t>(&byte),
                       reinterpret_cast<std::uintptr_t>(&length), 1, 0xFFFFFFFF, 0) != 0 ||
            session->waitForData(1, 5000) != 0 || session->readBlocking(&byte, &length) != 0)
        {
            state.SkipWithError("no reply");
            break;
        }
        callerCpu += ThreadCpuSeconds(CLOCK_THREAD_CPUTIME_ID) - callerStart;
        processCpu += ThreadCpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["caller_cpu_ms"] = callerCpu * 1e3 / rounds;
    state.counters["process_cpu_ms"] = processCpu * 1e3 / rounds;
}
BENCHMARK(CallerCpuDuringHeldReply)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
