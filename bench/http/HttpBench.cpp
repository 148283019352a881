// The HTTP client against the tests' http.server on loopback: GETs of 1 MiB
// with 8 and 64 KiB receive buffers and of 8 MiB with 64 KiB (bytes per
// second, the caller's CPU share, peak resident memory), and curl and a bare
// socket reader fetching the same files as the ceiling.
#include "bench/LoopbackNetwork.h"
#include "bench/TransferMeasures.h"
#include "netlib/NetEngine.h"
#include "netlib/NetHttpSession.h"
#include "netlib/NetInterface.h"
#include "tests/netlib/PythonPeer.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Compares three ways of downloading the same files of 1 and 8 MiB from a local Python server: the
// HTTP client library, a bare socket and the curl program. The files are written to a temporary
// folder first, then one server, started on first use and shared by the benchmarks, serves them
// from there. The library and socket runs report bytes per second from the known file size, while
// the curl run passes on the speed that curl itself prints.
fs::path Folder()
{
    const fs::path folder = fs::temp_directory_path() / "http-bench";
    fs::create_directories(folder);
    for (const int mebibytes : {1, 8})
    {
        const fs::path file = folder / (std::to_string(mebibytes) + ".bin");
        if (!fs::exists(file))
            std::ofstream(file, std::ios::binary) << std::string(static_cast<std::size_t>(mebibytes) << 20, 'h');
    }
    return folder;
}

// Folder() runs while the server member is being constructed, so the files exist before the server
// starts. The network member is declared after the server and is therefore destroyed before it.
struct RBench
{
    RBench() : server("http_server.py", {Folder().string()})
    {
        // Port 0 means that the server did not come up; the network is then not started at all,
        // and started stays false.
        started = server.Port() != 0 && network.Start();
    }
    std::string Url(int mebibytes) const
    {
        return "http://127.0.0.1:" + std::to_string(server.Port()) + "/" + std::to_string(mebibytes) + ".bin";
    }
    net_test::RPythonPeer server;
    bench_support::RLoopbackNetwork network;
    bool started = false;
};

// The static is built on the first call, so the server starts once for the whole program, and a
// failed start is not tried again.
RBench& Bench()
{
    static RBench bench;
    return bench;
}

void Ignore(NetSessionHandle, std::uint16_t, std::uint32_t, std::uint32_t, std::uintptr_t) {}

void BM_Get(benchmark::State& state)
{
    RBench& bench = Bench();
    if (!bench.started)
    {
        state.SkipWithError("http.server did not start");
        return;
    }
    const int mebibytes = static_cast<int>(state.range(0));
    // The second argument is in KiB: 8 becomes 8192 bytes, 64 becomes 65,536.
    std::vector<char> buffer(static_cast<std::size_t>(state.range(1)) << 10);
    const std::string url = bench.Url(mebibytes);
    NetProviderHandle handle(11);
    netOpenProvider(&handle);
    const NetSessionHandle session = netConnect(&handle, 2, NetString("127.0.0.1"), &Ignore, 0, 5000);
    // Blocking mode is set before the loop, which takes the return of netRequest as the end of the
    // transfer and reuses the same buffer straight away.
    netSetBlocking(session, 1);
    {
        // The inner block ends the measure's lifetime before the session is closed, which keeps
        // the teardown out of it.
        bench_support::RTransferMeasure measure(state);
        for (auto _ : state)
        {
            NetHttpRequest request;
            request.size = kNetHttpRequestSize;
            request.url = url.c_str();
            request.receiveBuffer = buffer.data();
            request.receiveSize = static_cast<std::uint32_t>(buffer.size());
            if (netRequest(session, reinterpret_cast<std::uintptr_t>(&request),
                           reinterpret_cast<std::uintptr_t>(&request), 0, 0, 0) != 0)
                state.SkipWithError("the request failed");
        }
    }
    netClose(session, 0, 1);
    netReleaseProvider(&handle);
    state.SetBytesProcessed(state.iterations() * (static_cast<std::int64_t>(mebibytes) << 20));
}
// Wall-clock time is used because much of a transfer is spent waiting for the server, which CPU
// time would leave out.
BENCHMARK(BM_Get)->Args({1, 8})->Args({1, 64})->Args({8, 64})->Unit(benchmark::kMillisecond)->UseRealTime();

// A bare socket reading the same GET with the same receive buffer: what the
// buffer size alone buys against this server, with no library in between.
void BM_PlainSocketCeiling(benchmark::State& state)
{
    RBench& bench = Bench();
    const int mebibytes = static_cast<int>(state.range(0));
    std::vector<char> buffer(static_cast<std::size_t>(state.range(1)) << 10);
    // With HTTP/1.0 and no keep-alive header the server closes the connection after the body. The
    // receive loop depends on that: it stops when recv returns 0.
    const std::string request = "GET /" + std::to_string(mebibytes) + ".bin HTTP/1.0\r\n\r\n";
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(bench.server.Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (auto _ : state)
    {
        // A new connection is opened per iteration, so the time includes connecting as well as
        // reading.
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            state.SkipWithError("the server did not answer");
        while (::recv(socket, buffer.data(), buffer.size(), 0) > 0)
        {
        }
        ::close(socket);
    }
    state.SetBytesProcessed(state.iterations() * (static_cast<std::int64_t>(mebibytes) << 20));
}
BENCHMARK(BM_PlainSocketCeiling)->Args({1, 8})->Args({1, 64})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlCeiling(benchmark::State& state)
{
    RBench& bench = Bench();
    const int mebibytes = static_cast<int>(state.range(0));
    double speed = 0;
    // The time of an iteration includes starting the curl process, so curl's own download speed is
    // reported instead. It is overwritten on each pass, leaving the value of the last one; a
    // negative value is taken as a failed run.
    for (auto _ : state)
        speed = bench_support::FirstNumberPrinted(
            {"/usr/bin/curl", "-s", "-o", "/dev/null", "-w", "%{speed_download}", bench.Url(mebibytes)});
    if (speed < 0)
        state.SkipWithError("curl did not run");
    state.counters["curl_bytes_per_second"] = speed;
}
BENCHMARK(BM_CurlCeiling)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
