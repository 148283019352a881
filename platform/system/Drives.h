// Drives as mounted media. The mount table (by default /proc/self/mounts) is
// read afresh at every call; its optical media (iso9660 or udf, or a device
// /dev/sr*) are the CD-ROM drives and get letters from D on, in table order.
// A drive path such as "F:\DATA\CHECK.DAT" names a file on the medium of
// that letter and never leads off it.
#pragma once

#include "platform/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;

struct RMountEntry
{
    std::string device;
    std::string mountPoint;
    std::string type;
};

// The entries of a mount table's text, with its octal escapes decoded.
std::vector<RMountEntry> ParseMountTable(std::string_view text);

// The table in use: the scoped one of a test, else $DESIGNER_MOUNT_TABLE
// when set, else /proc/self/mounts.
std::string MountTablePath();

// Points the mount table at another file for its lifetime (tests).
class RScopedMountTable
{
public:
    explicit RScopedMountTable(std::string path);
    ~RScopedMountTable();
    RScopedMountTable(const RScopedMountTable&) = delete;
    RScopedMountTable& operator=(const RScopedMountTable&) = delete;

private:
    std::optional<std::string> fPrevious;
};

struct ROpticalDrive
{
    char letter = 'D';
    std::string mountPoint;
};

bool IsOpticalMedium(const RMountEntry& entry);
// The CD-ROM drives now mounted, in table order, lettered from D.
std::vector<ROpticalDrive> OpticalDrives();

// "D:\", "E:\", ... each terminated, one more terminator after the last.
// Answers the characters copied without the last terminator, or the size
// needed when the buffer is too small.
DWORD GetLogicalDriveStrings(DWORD size, char* buffer);
// A drive root ("D:", "D:\", "d:/"): DRIVE_CDROM for an optical medium's
// letter. A mount point: its volume's type (DriveTypeOf). Else
// DRIVE_NO_ROOT_DIR.
UINT GetDriveType(const char* rootPath);

// A letter and a colon start a drive path.
bool IsDrivePath(std::string_view path);
// The file a drive path names: each name (between backslashes or slashes)
// matched exactly, else without regard to case when only one name matches
// so; nullopt for a letter without a medium, a missing name, "..", or a
// path that a link leads off the medium.
std::optional<std::string> ResolveDrivePath(std::string_view drivePath);
