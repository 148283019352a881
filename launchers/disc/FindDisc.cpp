/*
 * Looks for the check file, first where the settings place it and then in the other optical
 * drives, and points exePath at the drive that has it. checkPath never changes, so the dialog can
 * repeat the search from the same starting point.
 */
#include "launchers/disc/FindDisc.h"

#include "platform/system/Drives.h"

#include <cctype>
#include <sys/stat.h>

namespace
{
char UpperLetter(char letter)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

// Only a drive path has a drive to replace.
void MoveToDrive(std::string& path, char letter)
{
    if (IsDrivePath(path))
        path[0] = letter;
}
} // namespace

std::optional<std::string> ResolveLauncherPath(std::string_view path)
{
    if (IsDrivePath(path))
        return ResolveDrivePath(path);
    const std::string plain(path);
    struct stat facts
    {
    };
    if (plain.empty() || ::stat(plain.c_str(), &facts) != 0)
        return std::nullopt;
    return plain;
}

bool FindDisc(DiscLauncherState& state)
{
    if (ResolveLauncherPath(state.checkPath))
    {
        // The program follows the check file's drive even without a search: with D: in checkPath,
        // an exePath on E: becomes one on D:.
        if (IsDrivePath(state.checkPath))
            MoveToDrive(state.exePath, state.checkPath[0]);
        return true;
    }
    if (!IsDrivePath(state.checkPath))
        return false;
    // Letters follow the mount table's order, so every other drive is tried
    // once, whatever its letter.
    const char tried = UpperLetter(state.checkPath[0]);
    for (const ROpticalDrive& drive : OpticalDrives())
    {
        if (drive.letter == tried)
            continue;
        std::string candidate = state.checkPath;
        candidate[0] = drive.letter;
        if (ResolveDrivePath(candidate))
        {
            MoveToDrive(state.exePath, drive.letter);
            return true;
        }
    }
    return false;
}
