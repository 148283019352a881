// What the transfer benchmarks report beside time: the caller's CPU time and
// the whole process's as shares of the wall time, the process's peak
// resident memory, and the first number a ceiling tool prints.
#pragma once

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support
{
// The calling thread's CPU time, or the whole process's (the library's worker too).
inline double CpuSeconds(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline double PeakResidentMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Measures the loop's CPU share and peak memory into the state's counters.
class RTransferMeasure
{
public:
    explicit RTransferMeasure(benchmark::State& state)
        : fState(state), fCallerCpu(CpuSeconds(RUSAGE_THREAD)), fProcessCpu(CpuSeconds(RUSAGE_SELF)),
          fStart(std::chrono::steady_clock::now())
    {
    }
    ~RTransferMeasure()
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - fStart).count();
        fState.counters["caller_cpu_share"] = wall > 0 ? (CpuSeconds(RUSAGE_THREAD) - fCallerCpu) / wall : 0;
        fState.counters["process_cpu_share"] = wall > 0 ? (CpuSeconds(RUSAGE_SELF) - fProcessCpu) / wall : 0;
        fState.counters["peak_rss_MB"] = PeakResidentMegabytes();
    }

private:
    benchmark::State& fState;
    double fCallerCpu;
    double fProcessCpu;
    std::chrono::steady_clock::time_point fStart;
};

// What the program printed first, as a number; -1 when it did not run.
inline double FirstNumberPrinted(std::vector<std::string> words)
{
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = -1;
    const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string printed;
    char c;
    while (spawned && ::read(out[0], &c, 1) == 1)
        printed += c;
    ::close(out[0]);
    int status = 0;
    if (spawned)
        ::waitpid(child, &status, 0);
    try
    {
        return spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::stod(printed) : -1;
    }
    catch (...)
    {
        return -1;
    }
}
} // namespace bench_support
