// Starting programs from argument vectors with posix_spawnp, never through
// a shell, so every value handed over stays one literal argument. Tests
// put a spawn recorder in the starter's place.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

enum class EWaitResult
{
    kExited,
    kTimedOut,
    kFailed
};

// What starts, waits for and stops processes; process ids are > 0.
class RProcessStarter
{
public:
    virtual ~RProcessStarter() = default;
    // The new process's id, or 0 with the last error set.
    virtual int Start(const std::vector<std::string>& arguments, const std::string& folder) = 0;
    virtual EWaitResult Wait(int processId, DWORD timeoutMs, int& exitCode) = 0;
    virtual bool Terminate(int processId) = 0;
    // Nobody will wait for the process; it is reaped when it ends.
    virtual void Release(int processId) = 0;
};

// The starter in use: the real one unless a test installed another.
RProcessStarter& ProcessStarter();

// Installs a starter for its lifetime (tests), restoring the previous one.
class RScopedProcessStarter
{
public:
    explicit RScopedProcessStarter(RProcessStarter& starter);
    ~RScopedProcessStarter();
    RScopedProcessStarter(const RScopedProcessStarter&) = delete;
    RScopedProcessStarter& operator=(const RScopedProcessStarter&) = delete;

private:
    RProcessStarter* fPrevious;
};

// Records what would be started instead of starting it.
class RSpawnRecorder : public RProcessStarter
{
public:
    struct RRecord
    {
        std::vector<std::string> arguments;
        std::string folder;
    };

    int Start(const std::vector<std::string>& arguments, const std::string& folder) override;
    EWaitResult Wait(int processId, DWORD timeoutMs, int& exitCode) override;
    bool Terminate(int processId) override;
    void Release(int processId) override;

    std::vector<RRecord> records;
    std::vector<int> terminated;
    bool failStarts = false;  // starts fail with ERROR_FILE_NOT_FOUND
    bool keepRunning = false; // waits time out instead of answering exited
    int exitCode = 0;
};

// A started program. One that is neither waited for to the end nor
// terminated is released when the object goes.
class RProcess
{
public:
    RProcess() = default;
    ~RProcess();
    RProcess(RProcess&& other) noexcept;
    RProcess& operator=(RProcess&& other) noexcept;
    RProcess(const RProcess&) = delete;
    RProcess& operator=(const RProcess&) = delete;

    static RProcess Start(const std::vector<std::string>& arguments, const std::string& folder = {});
    // The command line split by the platform's rules, then each extra value
    // as one argument of its own.
    static RProcess StartCommandLine(std::string_view commandLine, const std::vector<std::string>& extra = {},
                                     const std::string& folder = {});

    bool IsStarted() const { return fId > 0; }
    int Id() const { return fId; }
    EWaitResult Wait(DWORD timeoutMs);
    int ExitCode() const { return fExitCode; }
    bool Terminate();

private:
    void Drop();

    RProcessStarter* fStarter = nullptr;
    int fId = 0;
    int fExitCode = 0;
    bool fEnded = false;
};
