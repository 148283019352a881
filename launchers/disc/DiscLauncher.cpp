/*
 * Gathers the section name and settings, then starts the program once a search or the dialog has
 * found the disc. One DiscLauncherState passes through every stage, and FindDisc must run before
 * StartDiscProgram because it may rewrite exePath.
 */
#include "launchers/disc/DiscLauncher.h"

#include "launchers/disc/DiscProgramStart.h"
#include "launchers/disc/DiscSettings.h"
#include "launchers/disc/FindDisc.h"
#include "launchers/disc/InsertDiscDialog.h"
#include "platform/system/SystemErrors.h"

#include <cstdio>
#include <sys/stat.h>

namespace
{
bool IsFile(const std::string& path)
{
    struct stat facts
    {
    };
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}
} // namespace

int RunDiscLauncher(HINSTANCE instance, std::string_view programPath,
                    const std::vector<std::string>& arguments)
{
    // Set before any drive is probed, so that a drive without a medium makes the call fail instead
    // of raising a system error box.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    DiscLauncherState state;
    state.instance = instance;
    const std::string iniPath = DiscLauncherIniPath(programPath);
    const std::string section = SectionOfArguments(arguments);
    if (section.empty())
    {
        std::fprintf(stderr, "dorsel32: name the product's section on the command line\n");
        return 0;
    }
    if (!IsFile(iniPath))
    {
        std::fprintf(stderr, "dorsel32: no settings file %s\n", iniPath.c_str());
        return 0;
    }
    if (const std::string missing = ReadDiscSettings(state, iniPath, section); !missing.empty())
    {
        std::fprintf(stderr, "dorsel32: [%s] of %s has no %s\n", section.c_str(), iniPath.c_str(),
                     missing.c_str());
        return 0;
    }
    // Title falls back to the required Name, so in effect an empty Message is what suppresses the
    // dialog. Comparing with 1 also rejects -1, a dialog that failed to open.
    if (FindDisc(state))
        StartDiscProgram(state);
    else if (!state.message.empty() && !state.title.empty() && RunInsertDiscDialog(state) == 1)
        StartDiscProgram(state);
    return 1;
}
