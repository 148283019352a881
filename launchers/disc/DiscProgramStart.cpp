/*
 * Turns exePath into a real file and launches it, directly when it is executable and through the
 * shell otherwise. It relies on FindDisc having already put the right drive letter into exePath.
 */
#include "launchers/disc/DiscProgramStart.h"

#include "launchers/disc/FindDisc.h"
#include "platform/system/Process.h"
#include "platform/system/Shell.h"
#include "platform/window/Window.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Folders usually carry execute permission too, so the regular-file test is needed besides access.
bool IsExecutableFile(const std::string& path)
{
    struct stat facts
    {
    };
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) && ::access(path.c_str(), X_OK) == 0;
}
} // namespace

bool StartDiscProgram(const DiscLauncherState& state)
{
    const std::optional<std::string> resolved = ResolveLauncherPath(state.exePath);
    if (!resolved)
    {
        std::fprintf(stderr, "dorsel32: the program %s is not there\n", state.exePath.c_str());
        return false;
    }
    // Absolute, so the program is the same file once its folder is current.
    std::error_code error;
    // The error_code overload reports failure without throwing.
    const std::filesystem::path program = std::filesystem::absolute(*resolved, error);
    const std::string folder = program.parent_path().string();
    bool started = false;
    // Start takes an argument vector, so blanks in the path need no quoting. ShellExecute signals
    // success with a value above 32.
    if (IsExecutableFile(program.string()))
        started = RProcess::Start({program.string()}, folder).IsStarted();
    else
        started =
            ShellExecute(HWND(), "open", program.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL).id > 32;
    if (!started)
        std::fprintf(stderr, "dorsel32: %s could not be started\n", program.c_str());
    return started;
}
