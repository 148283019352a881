// The mail session against the tests' aiosmtpd sink on loopback: one mail
// with a 1 MB and a 5 MB attachment (time, bytes per second, peak resident
// memory), Python's smtplib sending the very same message to the same
// server, and one mail to 100 recipients (time per recipient).
#include "bench/LoopbackNetwork.h"
#include "bench/TransferMeasures.h"
#include "netlib/NetEngine.h"
#include "netlib/NetInterface.h"
#include "netlib/NetSmtpSession.h"
#include "tests/netlib/SmtpMail.h"
#include "tests/netlib/SmtpSink.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using smtp_test::RMail;
using smtp_test::RSmtpSink;

// One server and one started library for the whole program.
struct RBench
{
    // The network starts only if the sink is available, because && skips Start() otherwise. In
    // either failure started stays false, and each benchmark here then reports an error and
    // returns before it sends anything.
    RBench()
    {
        started = sink.Available() && network.Start();
    }
    // Declared ahead of network, so it is constructed first and destroyed last, after the network
    // object has gone.
    RSmtpSink sink;
    bench_support::RLoopbackNetwork network;
    bool started = false;
    // Mails delivered over the whole run, raised by Send and by each smtplib run. It is the number
    // handed to the sink's Wait, so a delivery left uncounted would make Wait look at the wrong
    // mail.
    int sent = 0;
};

RBench& Bench()
{
    // Built at the first call rather than at program start, so merely listing the benchmarks
    // starts no server.
    static RBench bench;
    return bench;
}

// A file of size bytes written in pieces, so the program never holds it whole.
fs::path Attachment(std::size_t size)
{
    const fs::path path = fs::temp_directory_path() / ("smtp-bench-" + std::to_string(size) + ".bin");
    // A file left by an earlier run is used again if its size matches. Its content is not
    // compared, but a file cut short by an interrupted write fails the size test and is written
    // anew.
    if (fs::exists(path) && fs::file_size(path) == size)
        return path;
    std::ofstream out(path, std::ios::binary);
    std::string block(64 << 10, '\0');
    // The fixed start gives the same bytes in every run. It must not be zero, since shifts and XOR
    // turn zero into zero and the file would hold nothing else.
    std::uint32_t value = 2463534242u;
    for (std::size_t written = 0; written < size; written += block.size())
    {
        for (char& c : block)
        {
            value ^= value << 13;
            value ^= value >> 17;
            value ^= value << 5;
            c = static_cast<char>(value);
        }
        // The last piece is trimmed to what is left. 1 << 20 bytes are exactly 16 blocks of
        // 65,536, but a size of 100,000 would take one full block and then 34,464 bytes.
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
    }
    return path;
}

// What the script printed first, as a number; -1 when it did not run.
double RunPython(const std::string& script, const std::vector<std::string>& arguments)
{
    // After -c, Python puts "-c" itself in sys.argv[0], so the first of the arguments is
    // sys.argv[1] in the script.
    std::vector<std::string> words{"/usr/bin/python3", "-c", script};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return bench_support::FirstNumberPrinted(std::move(words));
}

// Sends one mail over a provider and session of its own, so a timed call includes connecting and
// closing. True means that the request returned 0; once the provider is open, it is released
// whether or not the connection or the request succeeded.
bool Send(RMail& mail)
{
    NetProviderHandle handle(10);
    if (netOpenProvider(&handle) != 0)
        return false;
    const NetSessionHandle session =
        netConnect(&handle, 2, NetString("127.0.0.1", Bench().sink.Port()), nullptr, 0, 60'000);
    bool sent = false;
    if (session != kNetNoSession)
    {
        netSetBlocking(session, 1);
        NetMailMessage& message = mail.Message();
        sent = netRequest(session, reinterpret_cast<std::uintptr_t>(&message),
                          reinterpret_cast<std::uintptr_t>(&message), 1, 0, 0) == 0;
        netClose(session, 1, 0);
    }
    netReleaseProvider(&handle);
    if (sent)
        ++Bench().sent;
    return sent;
}

void MailWithAttachment(benchmark::State& state)
{
    if (!Bench().started)
    {
        state.SkipWithError("aiosmtpd is not installed");
        return;
    }
    const auto size = static_cast<std::size_t>(state.range(0));
    RMail mail;
    // The path and the name are joined by a byte of value 1. The escape ends at the p because that
    // is no octal digit; a name starting with 0 to 7 would be drawn into it.
    mail.attachments = {Attachment(size).string() + "\1picture.jpg"};
    for (auto _ : state)
        if (!Send(mail))
        {
            state.SkipWithError("send failed");
            break;
        }
    // Counts the attachment's own bytes, whereas the smtplib benchmark counts the whole raw
    // message, so compare the two by time rather than by bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["peak_rss_MB"] = bench_support::PeakResidentMegabytes();
}
// Wall time is used because much of a transfer is spent waiting for the server, which this
// thread's CPU time would leave out.
BENCHMARK(MailWithAttachment)->Arg(1 << 20)->Arg(5 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// smtplib sends the raw message the session sent last, timed inside Python
// from connecting to QUIT.
void PythonSmtplibSameMessage(benchmark::State& state)
{
    if (!Bench().started)
    {
        state.SkipWithError("aiosmtpd is not installed");
        return;
    }
    RMail mail;
    mail.attachments = {Attachment(5 << 20).string() + "\1picture.jpg"};
    if (!Send(mail))
    {
        state.SkipWithError("send failed");
        return;
    }
    smtp_test::RReceived received;
    // The count already includes the mail just sent, since Send raised it.
    if (!Bench().sink.Wait(Bench().sent, received))
    {
        state.SkipWithError("the sink kept nothing");
        return;
    }
    const fs::path raw = fs::temp_directory_path() / "smtp-bench-raw.eml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Python opens it.
    std::ofstream(raw, std::ios::binary) << received.raw;
    // The clock starts after the imports and the file read, so neither these nor the interpreter's
    // start count. Argument 1 is the port and argument 2 the message file.
    const std::string script = "import smtplib,sys,time\n"
                               "data=open(sys.argv[2],'rb').read()\n"
                               "t=time.perf_counter()\n"
                               "s=smtplib.SMTP('127.0.0.1',int(sys.argv[1]))\n"
                               "s.sendmail('anna@example.org',['ben@example.net'],data)\n"
                               "s.quit()\n"
                               "print(time.perf_counter()-t)\n";
    for (auto _ : state)
    {
        const double seconds = RunPython(script, {std::to_string(Bench().sink.Port()), raw.string()});
        if (seconds < 0)
        {
            state.SkipWithError("smtplib failed");
            break;
        }
        ++Bench().sent;
        // Replaces the measured time of the iteration, which would include starting Python; it
        // takes effect through UseManualTime below.
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * received.raw.size()));
}
BENCHMARK(PythonSmtplibSameMessage)->UseManualTime()->Unit(benchmark::kMillisecond);

void MailToHundredRecipients(benchmark::State& state)
{
    if (!Bench().started)
    {
        state.SkipWithError("aiosmtpd is not installed");
        return;
    }
    RMail mail;
    // Drops whatever recipients the mail starts with, so that exactly 100 remain and the divisor
    // below holds.
    mail.recipients.clear();
    for (int i = 1; i <= 100; ++i)
        mail.recipients.push_back("friend" + std::to_string(i) + "@example.net");
    for (auto _ : state)
        if (!Send(mail))
        {
            state.SkipWithError("send failed");
            break;
        }
    // The rate is recipients per second, and inverting it gives seconds per recipient: 10 mails in
    // 2 seconds are 1,000 recipients, so 0.002.
    state.counters["per_recipient"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 100),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MailToHundredRecipients)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
