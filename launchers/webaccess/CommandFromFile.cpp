/*
 * Tells a file that runs by itself from one that needs an opener, and quotes each part so that a
 * path with spaces stays one argument.
 */
#include "launchers/webaccess/CommandFromFile.h"

#include "platform/system/CommandLine.h"
#include "platform/system/Files.h"
#include "platform/system/Shell.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool IsExecutableFile(const std::string& path)
{
    struct stat facts
    {
    };
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) && ::access(path.c_str(), X_OK) == 0;
}
} // namespace

bool MakeCommandFromFile(const std::string& file, std::string& command)
{
    if (IsExecutableFile(file))
    {
        command = QuoteCommandLineArgument(file);
        return true;
    }
    char program[MAX_PATH];
    // By FindExecutable's convention a result of 32 or less is an error code.
    if (FindExecutable(file.c_str(), nullptr, program).id <= 32)
    {
        command.clear();
        return false;
    }
    command = QuoteCommandLineArgument(program) + " " + QuoteCommandLineArgument(file);
    return true;
}
