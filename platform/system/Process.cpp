/*
 * Runs child processes and gives start failures as last-error codes in the Windows manner. A
 * process object takes the installed starter once, at its start, and sends its later waits, kill
 * and release to that same one, even if another is installed meanwhile. The real starter spawns
 * the program, sleeps on a process descriptor while waiting and collects the exit status; the
 * recorder only notes starts and kills. A real child's status can be collected just once, so the
 * process object remembers that its child has ended and then stops calling the starter.
 */
#include "platform/system/Process.h"

#include "platform/system/CommandLine.h"
#include "platform/system/SystemErrors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
DWORD ErrorOf(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR:
        return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_BAD_FORMAT;
    }
}

// Folds both ways of ending into one number, as shells do: a program that returns 3 gives 3, one
// killed by signal 9 gives 137.
int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Blocks until the child ends or the time runs out, without spinning.
bool WaitUntilEnded(int processId, DWORD timeoutMs)
{
    // The descriptor becomes readable when the process ends, which lets poll sleep with a time
    // limit; waitpid has no such limit.
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, processId, 0));
    if (descriptor < 0)
        return false;
    pollfd entry{descriptor, POLLIN, 0};
    int result = 0;
    // 0xFFFFFFFF means no limit and becomes poll's -1. Other values are capped at 0x7FFFFFFF,
    // because a larger one would turn negative as an int and also wait for ever.
    do
        result =
            ::poll(&entry, 1,
                   timeoutMs == 0xFFFFFFFFu ? -1 : static_cast<int>(std::min<DWORD>(timeoutMs, 0x7FFFFFFF)));
    while (result < 0 && errno == EINTR);
    ::close(descriptor);
    return result > 0;
}

class RSpawnStarter : public RProcessStarter
{
public:
    int Start(const std::vector<std::string>& arguments, const std::string& folder) override
    {
        if (arguments.empty() || arguments[0].empty())
        {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return 0;
        }
        // The pointers borrow the strings in arguments, which outlive the spawn call; the list
        // must end with a null pointer.
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The folder change happens in the child only, so this process keeps its own working
        // folder.
        if (!folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        // The child starts with no blocked signals and default handlers,
        // whatever the event loop's threads had set.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        // The attributes already hold a copy of the empty mask, so the same set can be refilled
        // here.
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        // Without these flags the two signal sets above would be ignored.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        pid_t processId = 0;
        const int error = ::posix_spawnp(&processId, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        // The spawn call returns its error number directly, so errno is not consulted.
        if (error != 0)
        {
            SetLastError(ErrorOf(error));
            return 0;
        }
        return processId;
    }

    EWaitResult Wait(int processId, DWORD timeoutMs, int& exitCode) override
    {
        int status = 0;
        // Asks without blocking first, so a child that has already ended is collected at once. A
        // result of 0 means it still runs, and only then is there anything to sleep for.
        pid_t result = ::waitpid(processId, &status, WNOHANG);
        if (result == 0 && WaitUntilEnded(processId, timeoutMs))
            result = ::waitpid(processId, &status, WNOHANG);
        if (result == 0)
            return EWaitResult::kTimedOut;
        if (result < 0)
            return EWaitResult::kFailed;
        exitCode = ExitCodeOf(status);
        return EWaitResult::kExited;
    }

    bool Terminate(int processId) override
    {
        if (::kill(processId, SIGKILL) != 0)
            return false;
        // SIGKILL cannot be caught, so this wait without a limit ends. Collecting the status here
        // keeps the killed child from staying behind as a zombie.
        int status = 0;
        while (::waitpid(processId, &status, 0) < 0 && errno == EINTR)
        {
        }
        return true;
    }

    void Release(int processId) override
    {
        // The thread holds only a copy of the id, so it can outlive the process object that let go
        // of the child.
        std::thread(
            [processId]
            {
                int status = 0;
                while (::waitpid(processId, &status, 0) < 0 && errno == EINTR)
                {
                }
            })
            .detach();
    }
};

RSpawnStarter gSpawnStarter;
// The pointer is borrowed: an installed starter must outlive its scope and the processes started
// through it.
std::atomic<RProcessStarter*> gStarter{&gSpawnStarter};
} // namespace

RProcessStarter& ProcessStarter()
{
    return *gStarter.load();
}

// Swapping in one step yields the starter to put back. Nested scopes must therefore end in reverse
// order.
RScopedProcessStarter::RScopedProcessStarter(RProcessStarter& starter)
    : fPrevious(gStarter.exchange(&starter))
{
}

RScopedProcessStarter::~RScopedProcessStarter()
{
    gStarter.store(fPrevious);
}

int RSpawnRecorder::Start(const std::vector<std::string>& arguments, const std::string& folder)
{
    if (failStarts)
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    records.push_back({arguments, folder});
    // The record is added first, so the ids run 1001, 1002 and so on, above 0 as a started process
    // needs.
    return 1000 + static_cast<int>(records.size());
}

EWaitResult RSpawnRecorder::Wait(int, DWORD, int& code)
{
    if (keepRunning)
        return EWaitResult::kTimedOut;
    code = exitCode;
    return EWaitResult::kExited;
}

bool RSpawnRecorder::Terminate(int processId)
{
    terminated.push_back(processId);
    return true;
}

void RSpawnRecorder::Release(int)
{
}

RProcess::~RProcess()
{
    Drop();
}

RProcess::RProcess(RProcess&& other) noexcept
    : fStarter(other.fStarter), fId(other.fId), fExitCode(other.fExitCode), fEnded(other.fEnded)
{
    // With id 0 the source counts as not started, so its destructor does not release the child
    // that has moved here.
    other.fId = 0;
}

RProcess& RProcess::operator=(RProcess&& other) noexcept
{
    if (this != &other)
    {
        // The process held so far is let go before its id is overwritten; the self check keeps an
        // object from dropping its own child.
        Drop();
        fStarter = other.fStarter;
        fId = other.fId;
        fExitCode = other.fExitCode;
        fEnded = other.fEnded;
        other.fId = 0;
    }
    return *this;
}

RProcess RProcess::Start(const std::vector<std::string>& arguments, const std::string& folder)
{
    RProcess process;
    process.fStarter = &ProcessStarter();
    process.fId = process.fStarter->Start(arguments, folder);
    return process;
}

RProcess RProcess::StartCommandLine(std::string_view commandLine, const std::vector<std::string>& extra,
                                    const std::string& folder)
{
    std::vector<std::string> arguments = CommandLineToArgv(commandLine);
    if (arguments.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return RProcess();
    }
    // The extra values join after the split, so their blanks and quotes are not parsed again:
    // "tool -a" with the extra "x y" gives three arguments.
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return Start(arguments, folder);
}

EWaitResult RProcess::Wait(DWORD timeoutMs)
{
    if (!IsStarted())
        return EWaitResult::kFailed;
    // The status was collected earlier and a second waitpid would fail, so the stored exit code
    // stands.
    if (fEnded)
        return EWaitResult::kExited;
    const EWaitResult result = fStarter->Wait(fId, timeoutMs, fExitCode);
    fEnded = result == EWaitResult::kExited;
    return result;
}

bool RProcess::Terminate()
{
    if (!IsStarted() || fEnded)
        return false;
    if (!fStarter->Terminate(fId))
        return false;
    fEnded = true;
    // The starter hands back no status on a kill, so the code is set here to 137, as ExitCodeOf
    // gives for this signal.
    fExitCode = 128 + SIGKILL;
    return true;
}

void RProcess::Drop()
{
    if (IsStarted() && !fEnded)
        fStarter->Release(fId);
    fId = 0;
}
