/*
 * Answers questions about files, disks and the program's folders through POSIX calls, turning
 * their results into the platform's return values and error codes. The disk and folder-creation
 * calls report failure through SetLastError, while _stat only answers -1. The program and user
 * data folders are shared strings behind one mutex: each is worked out at its first request and
 * kept, unless a setter has put a value there before or replaces it later.
 */
#include "platform/system/Files.h"

#include "platform/system/StoreRoot.h"
#include "platform/system/SystemErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
// Guards both folder strings, where empty means not yet worked out.
std::mutex gFoldersMutex;
std::string gProgramFolder;
std::string gUserDataFolder;

std::string WithSlash(std::string path)
{
    // An empty path becomes "/", so a folder that went through here is never empty.
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

bool IsFolder(const char* path)
{
    struct stat info
    {
    };
    return path != nullptr && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

std::string RunningProgramFolder()
{
    char path[4096];
    // readlink writes no terminator, so the answered length alone marks the end of the path.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "./";
    const std::string executable(path, static_cast<std::size_t>(length));
    // Keeps the slash: "/opt/app/bin/run" gives "/opt/app/bin/".
    return executable.substr(0, executable.rfind('/') + 1);
}

std::string DefaultUserDataFolder()
{
    std::string base;
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory specification asks; HOME is
    // tried next, and /tmp serves when neither is usable.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/')
        base = data;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        base = WithSlash(home) + ".local/share";
    else
        base = "/tmp";
    return WithSlash(WithSlash(base) + std::string(kDefaultProductFolder));
}
} // namespace

DWORD GetTempPath(DWORD bufferLength, char* buffer)
{
    const char* variable = std::getenv("TMPDIR");
    const std::string path =
        WithSlash(variable != nullptr && variable[0] == '/' && IsFolder(variable) ? variable : "/tmp");
    // The terminator needs room too: "/tmp/" has 5 characters, so a buffer of 5 gets nothing and
    // the answer 6, while one of 6 is filled and answers 5.
    if (buffer == nullptr || bufferLength <= path.size())
        return static_cast<DWORD>(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

BOOL GetDiskFreeSpaceEx(const char* path, std::uint64_t* freeBytesAvailable, std::uint64_t* totalBytes,
                        std::uint64_t* totalFreeBytes)
{
    struct statvfs info
    {
    };
    if (path == nullptr || ::statvfs(path, &info) != 0)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // statvfs counts blocks in f_frsize units, not in f_bsize, the preferred transfer size.
    const std::uint64_t unit = info.f_frsize;
    // f_bavail leaves out the blocks reserved for privileged users; f_bfree below includes them,
    // so the two free figures can differ.
    if (freeBytesAvailable != nullptr)
        *freeBytesAvailable = unit * info.f_bavail;
    if (totalBytes != nullptr)
        *totalBytes = unit * info.f_blocks;
    if (totalFreeBytes != nullptr)
        *totalFreeBytes = unit * info.f_bfree;
    return TRUE;
}

BOOL GetDiskFreeSpace(const char* path, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                      DWORD* totalClusters)
{
    struct statvfs info
    {
    };
    if (path == nullptr || ::statvfs(path, &info) != 0)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // Stops at the largest DWORD instead of wrapping: 16 TiB in 4096-byte blocks is 2^32 clusters,
    // which would otherwise read as 0.
    const auto capped = [](std::uint64_t count)
    { return static_cast<DWORD>(std::min<std::uint64_t>(count, 0xFFFFFFFFu)); };
    if (sectorsPerCluster != nullptr)
        *sectorsPerCluster = 1;
    if (bytesPerSector != nullptr)
        *bytesPerSector = capped(info.f_frsize);
    if (freeClusters != nullptr)
        *freeClusters = capped(info.f_bavail);
    if (totalClusters != nullptr)
        *totalClusters = capped(info.f_blocks);
    return TRUE;
}

int _stat(const char* path, struct _stat* info)
{
    struct stat facts
    {
    };
    if (path == nullptr || info == nullptr || ::stat(path, &facts) != 0)
        return -1;
    // Devices, sockets and pipes get neither type bit, only their permissions. Links are followed,
    // so they show their target's type.
    info->st_mode = (S_ISDIR(facts.st_mode) ? _S_IFDIR : 0u) | (S_ISREG(facts.st_mode) ? _S_IFREG : 0u) |
                    (static_cast<unsigned>(facts.st_mode) & 0777u);
    info->st_size = static_cast<std::int64_t>(facts.st_size);
    return 0;
}

BOOL CreateDirectory(const char* path, const void*)
{
    if (path == nullptr || path[0] == '\0')
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    if (::mkdir(path, 0700) == 0)
        return TRUE;
    // errno is read straight after mkdir, before another call can change it. EEXIST also arises
    // when a plain file has the name, so ERROR_ALREADY_EXISTS does not prove that a folder is
    // there.
    switch (errno)
    {
    case EEXIST:
        SetLastError(ERROR_ALREADY_EXISTS);
        break;
    case ENOENT:
    case ENOTDIR:
        SetLastError(ERROR_PATH_NOT_FOUND);
        break;
    default:
        SetLastError(ERROR_ACCESS_DENIED);
    }
    return FALSE;
}

std::string ProgramFolder()
{
    std::lock_guard lock(gFoldersMutex);
    if (gProgramFolder.empty())
        gProgramFolder = RunningProgramFolder();
    return gProgramFolder;
}

void SetProgramFolder(std::string folder)
{
    std::lock_guard lock(gFoldersMutex);
    // Setting an empty string stores "/" and so does not bring back the default.
    gProgramFolder = WithSlash(std::move(folder));
}

std::string UserDataFolder()
{
    std::lock_guard lock(gFoldersMutex);
    if (gUserDataFolder.empty())
        gUserDataFolder = DefaultUserDataFolder();
    // Answers a copy made under the lock, so a later SetUserDataFolder does not disturb the
    // caller. The folder is only named here, not created.
    return gUserDataFolder;
}

void SetUserDataFolder(std::string folder)
{
    std::lock_guard lock(gFoldersMutex);
    gUserDataFolder = WithSlash(std::move(folder));
}
