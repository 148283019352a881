// The FTP client against the tests' pyftpdlib server on loopback: RETR and
// STOR of 1 and 4 MiB in passive mode (bytes per second, the caller's CPU
// share, peak resident memory), and Python's ftplib doing the same as the
// ceiling.
#include "bench/LoopbackNetwork.h"
#include "bench/TransferMeasures.h"
#include "netlib/NetEngine.h"
#include "netlib/NetFtpSession.h"
#include "netlib/NetInterface.h"
#include "tests/netlib/PythonPeer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Measures FTP downloads and uploads over loopback through the program's own client, with a Python
// script as the yardstick. Folder writes the 1 and 4 MiB files, one set under the server's root
// and one for uploading, and Bench starts the server and network once for all benchmarks. Transfer
// opens one session and repeats a single request on it, retrieve or store depending on the code it
// is given. The Python benchmark fetches the same served files from the same server.
fs::path Folder()
{
    const fs::path folder = fs::temp_directory_path() / "ftp-bench";
    fs::create_directories(folder / "served");
    for (const int mebibytes : {1, 4})
    {
        const std::string data(static_cast<std::size_t>(mebibytes) << 20, 'f');
        std::ofstream(folder / "served" / (std::to_string(mebibytes) + ".bin"), std::ios::binary) << data;
        std::ofstream(folder / ("local-" + std::to_string(mebibytes) + ".bin"), std::ios::binary) << data;
    }
    return folder;
}

struct RBench
{
    // Members are initialised in the order they are declared, so folder must stay ahead of server,
    // whose arguments are read from it.
    RBench() : folder(Folder()), server("ftp_server.py", {(folder / "served").string()})
    {
        // The network is started only if the server has a port.
        started = server.Port() != 0 && network.Start();
    }
    fs::path folder;
    net_test::RPythonPeer server;
    bench_support::RLoopbackNetwork network;
    bool started = false;
};

RBench& Bench()
{
    static RBench bench;
    return bench;
}

// The connection is given this empty callback; Transfer judges each request by its return value
// instead.
void Ignore(NetSessionHandle, std::uint16_t, std::uint32_t, std::uint32_t, std::uintptr_t) {}

void Transfer(benchmark::State& state, std::uint32_t code)
{
    RBench& bench = Bench();
    if (!bench.started)
    {
        state.SkipWithError("pyftpdlib is not installed");
        return;
    }
    const int mebibytes = static_cast<int>(state.range(0));
    // Downloads name the file as the server sees it below its root, such as "4.bin"; uploads need
    // the full local path, ending in "local-4.bin".
    const std::string argument = code == kNetFtpRetrieve
                                     ? std::to_string(mebibytes) + ".bin"
                                     : (bench.folder / ("local-" + std::to_string(mebibytes) + ".bin")).string();
    // 65536 bytes, the block size the ftplib script asks for as well.
    std::vector<char> buffer(64 << 10);
    NetProviderHandle handle(9);
    netOpenProvider(&handle);
    const NetSessionHandle session =
        netConnect(&handle, 2, NetString("127.0.0.1", bench.server.Port()), &Ignore, 0, 5000);
    // Set before the first request, so that the value netRequest returns can stand for the
    // finished transfer.
    netSetBlocking(session, 1);
    {
        // Lives only in this inner block, which leaves connecting and closing out of the
        // measurement.
        bench_support::RTransferMeasure measure(state);
        for (auto _ : state)
        {
            NetFtpRequest request;
            request.size = kNetFtpRequestSize;
            request.code = code;
            request.argument = argument.c_str();
            request.user = "anna";
            request.password = "secret";
            request.receiveBuffer = buffer.data();
            request.receiveSize = static_cast<std::uint32_t>(buffer.size());
            if (netRequest(session, reinterpret_cast<std::uintptr_t>(&request),
                           reinterpret_cast<std::uintptr_t>(&request), 0, 0, 0) != 0)
                state.SkipWithError("the transfer failed");
        }
    }
    // Undone in reverse order: the session is closed before its provider is released.
    netClose(session, 1, 1);
    netReleaseProvider(&handle);
    // Ten iterations of 4 MiB count as 41,943,040 bytes.
    state.SetBytesProcessed(state.iterations() * (static_cast<std::int64_t>(mebibytes) << 20));
}

void BM_Retrieve(benchmark::State& state)
{
    Transfer(state, kNetFtpRetrieve);
}
BENCHMARK(BM_Retrieve)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Store(benchmark::State& state)
{
    Transfer(state, kNetFtpStore);
}
BENCHMARK(BM_Store)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// ftplib's bytes per second for RETR of the same file.
const char kFtplib[] = R"(
import ftplib, sys, time
ftp = ftplib.FTP()
ftp.connect("127.0.0.1", int(sys.argv[1]))
ftp.login("anna", "secret")
size = [0]
start = time.perf_counter()
ftp.retrbinary("RETR " + sys.argv[2], lambda data: size.__setitem__(0, size[0] + len(data)), 65536)
print(size[0] / (time.perf_counter() - start))
ftp.quit()
)";

// Each iteration starts a new Python process, so the benchmark's own time includes interpreter
// start and login. The script times just the transfer, and that speed is the figure to compare.
void BM_FtplibCeiling(benchmark::State& state)
{
    RBench& bench = Bench();
    const std::string name = std::to_string(state.range(0)) + ".bin";
    double speed = 0;
    for (auto _ : state)
        speed = bench_support::FirstNumberPrinted(
            {"/usr/bin/python3", "-c", kFtplib, std::to_string(bench.server.Port()), name});
    // A negative number stands for a script that gave no result. Only the last iteration's speed
    // is tested and reported.
    if (speed < 0)
        state.SkipWithError("ftplib did not run");
    state.counters["ftplib_bytes_per_second"] = speed;
}
BENCHMARK(BM_FtplibCeiling)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
