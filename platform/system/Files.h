// File-system calls in the platform's shapes: the temporary folder, free
// space, file facts, folder creation, and the program's own folders. Paths
// use "/"; folders are answered with a trailing "/".
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <string>

inline constexpr DWORD MAX_PATH = 260;

// $TMPDIR when it names a folder, else /tmp/. Answers the length copied
// without the terminator, or the size needed with it when the buffer is too
// small; 0 on failure.
DWORD GetTempPath(DWORD bufferLength, char* buffer);

// Free space of the file system holding path, from statvfs.
BOOL GetDiskFreeSpaceEx(const char* path, std::uint64_t* freeBytesAvailable, std::uint64_t* totalBytes,
                        std::uint64_t* totalFreeBytes);
// The same in clusters: one sector a cluster, counts capped at 32 bits.
BOOL GetDiskFreeSpace(const char* path, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                      DWORD* totalClusters);

inline constexpr unsigned _S_IFMT = 0xF000;
inline constexpr unsigned _S_IFDIR = 0x4000;
inline constexpr unsigned _S_IFREG = 0x8000;

// File facts as the run-time library's _stat gives them.
struct _stat
{
    unsigned st_mode = 0; // _S_IFDIR or _S_IFREG, plus the permission bits
    std::int64_t st_size = 0;
};
// 0 when the path exists, -1 when not.
int _stat(const char* path, struct _stat* info);

// Creates one folder (mode 0700): FALSE with ERROR_ALREADY_EXISTS when it is
// there, ERROR_PATH_NOT_FOUND when its parent is missing.
BOOL CreateDirectory(const char* path, const void* securityAttributes);

// The folder of the running executable; tests set it.
std::string ProgramFolder();
void SetProgramFolder(std::string folder);

// $XDG_DATA_HOME/<product>/, else ~/.local/share/<product>/; tests set it.
std::string UserDataFolder();
void SetUserDataFolder(std::string folder);
