/*
 * Presents mounted optical media as drive letters and maps drive paths to host paths. Each query
 * reads and parses the mount table afresh, keeps the optical entries and letters them in table
 * order, so nothing is cached and a letter can change when media are mounted or unmounted. Path
 * resolution starts from the mount point of the letter, matches one name at a time without regard
 * to case, and finally checks that the result lies inside the medium. The one piece of shared
 * state is the table path override, guarded by a mutex.
 */
#include "platform/system/Drives.h"

#include "platform/system/ProfileFile.h"
#include "platform/system/Volumes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace
{
constexpr const char* kSystemMountTable = "/proc/self/mounts";
constexpr char kFirstLetter = 'D';

std::mutex gMountTableMutex;
// Empty means no override, in which case the environment or the system table decides.
std::optional<std::string> gScopedMountTable;

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The kernel writes blanks, tabs, newlines and backslashes in a field as
// "\ooo".
std::string DecodeField(std::string_view field)
{
    std::string decoded;
    for (std::size_t index = 0; index < field.size(); ++index)
    {
        // All three digits must be present; otherwise the backslash is copied as it stands.
        if (field[index] == '\\' && index + 3 < field.size() && IsOctalDigit(field[index + 1]) &&
            IsOctalDigit(field[index + 2]) && IsOctalDigit(field[index + 3]))
        {
            // For \040 this gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
            decoded.push_back(static_cast<char>((field[index + 1] - '0') * 64 + (field[index + 2] - '0') * 8 +
                                                (field[index + 3] - '0')));
            // Skips the three digits; the loop's own increment passes the backslash.
            index += 3;
        }
        else
        {
            decoded.push_back(field[index]);
        }
    }
    return decoded;
}

// A file that cannot be opened gives empty text, which callers see as a table without mounts.
std::string ReadFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::optional<std::string> MountPointOf(char letter)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const ROpticalDrive& drive : OpticalDrives())
    {
        if (drive.letter == upper)
            return drive.mountPoint;
    }
    return std::nullopt;
}

bool Exists(const std::string& path)
{
    struct stat facts
    {
    };
    // lstat does not follow links, so a link counts as existing even when its target is missing.
    return ::lstat(path.c_str(), &facts) == 0;
}

// The one entry of folder that is name, exactly or else alone without
// regard to case.
std::optional<std::string> MatchName(const std::string& folder, const std::string& name)
{
    // The exact name wins even when others differ from it only in case.
    if (Exists(folder + "/" + name))
        return name;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return std::nullopt;
    std::optional<std::string> match;
    int matches = 0;
    while (const dirent* entry = ::readdir(directory))
    {
        if (EqualsIgnoringCase(entry->d_name, name))
        {
            match = entry->d_name;
            ++matches;
        }
    }
    ::closedir(directory);
    // With README and Readme in the folder, a request for readme matches both and is refused,
    // because the order of readdir would otherwise choose.
    return matches == 1 ? match : std::nullopt;
}

// Compares real paths, so links and dots are resolved first. A path that does not exist counts as
// outside.
bool IsInside(const std::string& path, const std::string& folder)
{
    char* realPath = ::realpath(path.c_str(), nullptr);
    char* realFolder = ::realpath(folder.c_str(), nullptr);
    bool inside = false;
    if (realPath != nullptr && realFolder != nullptr)
    {
        const std::string_view file(realPath);
        std::string root(realFolder);
        // Without the closing slash, /media/cd would also accept /media/cdrom/file.
        if (root.back() != '/')
            root.push_back('/');
        inside = file == realFolder || file.starts_with(root);
    }
    std::free(realPath);
    std::free(realFolder);
    return inside;
}

std::string WithoutTrailingSlashes(std::string path)
{
    // The size test keeps the root folder "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}
} // namespace

std::vector<RMountEntry> ParseMountTable(std::string_view text)
{
    std::vector<RMountEntry> entries;
    std::size_t lineStart = 0;
    while (lineStart < text.size())
    {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        std::vector<std::string_view> fields;
        std::size_t position = 0;
        // Only device, mount point and type are needed; options and later fields are ignored.
        while (fields.size() < 3)
        {
            position = line.find_first_not_of(" \t", position);
            if (position == std::string_view::npos)
                break;
            const std::size_t end = std::min(line.find_first_of(" \t", position), line.size());
            fields.push_back(line.substr(position, end - position));
            position = end;
        }
        // Fields are decoded only after splitting, since a decoded blank in a mount point would
        // look like a separator. Lines with fewer than three fields and comment lines are dropped.
        if (fields.size() == 3 && !fields[0].starts_with('#'))
            entries.push_back({DecodeField(fields[0]), DecodeField(fields[1]), DecodeField(fields[2])});
    }
    return entries;
}

// The scoped override goes first, then a non-empty environment variable, then the system table.
// The path is returned as a copy because the override may change once the mutex is released.
std::string MountTablePath()
{
    {
        std::lock_guard lock(gMountTableMutex);
        if (gScopedMountTable)
            return *gScopedMountTable;
    }
    if (const char* path = std::getenv("DESIGNER_MOUNT_TABLE"); path != nullptr && path[0] != '\0')
        return path;
    return kSystemMountTable;
}

// Keeps the earlier override for the destructor, so scopes can nest but must end in reverse order.
RScopedMountTable::RScopedMountTable(std::string path)
{
    std::lock_guard lock(gMountTableMutex);
    fPrevious = std::exchange(gScopedMountTable, std::move(path));
}

RScopedMountTable::~RScopedMountTable()
{
    std::lock_guard lock(gMountTableMutex);
    gScopedMountTable = std::move(fPrevious);
}

bool IsOpticalMedium(const RMountEntry& entry)
{
    // The device test also accepts optical drives whose file system is reported under another
    // type.
    return entry.type == "iso9660" || entry.type == "udf" || entry.device.starts_with("/dev/sr");
}

std::vector<ROpticalDrive> OpticalDrives()
{
    std::vector<ROpticalDrive> drives;
    char letter = kFirstLetter;
    for (const RMountEntry& entry : ParseMountTable(ReadFile(MountTablePath())))
    {
        if (!IsOpticalMedium(entry))
            continue;
        drives.push_back({letter, entry.mountPoint});
        // The comparison uses the letter just given out, so Z is still assigned and the list stops
        // at 23 drives.
        if (letter++ == 'Z')
            break;
    }
    return drives;
}

// Writes each root with its own terminator and one more after the last. Two drives take 8
// characters, so the buffer needs 9: with that the answer is 8, with less it is 9 and nothing is
// written. Without drives and with room for the terminator the answer is 0.
DWORD GetLogicalDriveStrings(DWORD size, char* buffer)
{
    std::string strings;
    for (const ROpticalDrive& drive : OpticalDrives())
    {
        strings.push_back(drive.letter);
        strings.append(":\\");
        strings.push_back('\0');
    }
    const auto length = static_cast<DWORD>(strings.size());
    if (buffer == nullptr || size < length + 1)
        return length + 1;
    std::memcpy(buffer, strings.data(), strings.size());
    buffer[length] = '\0';
    return length;
}

UINT GetDriveType(const char* rootPath)
{
    if (rootPath == nullptr)
        return DRIVE_NO_ROOT_DIR;
    const std::string_view root(rootPath);
    if (IsDrivePath(root))
    {
        const std::string_view rest = root.substr(2);
        if (rest.find_first_not_of("\\/") != std::string_view::npos)
            return DRIVE_NO_ROOT_DIR;
        return MountPointOf(root[0]) ? DRIVE_CDROM : DRIVE_NO_ROOT_DIR;
    }
    const std::string wanted = WithoutTrailingSlashes(std::string(root));
    UINT type = DRIVE_NO_ROOT_DIR;
    for (const RMountEntry& entry : ParseMountTable(ReadFile(MountTablePath())))
    {
        // No break here: a later mount on the same point covers the earlier one, so the last entry
        // decides.
        if (WithoutTrailingSlashes(entry.mountPoint) == wanted)
            type = DriveTypeOf(entry);
    }
    return type;
}

bool IsDrivePath(std::string_view path)
{
    // The length is tested first, which keeps both index accesses in range.
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Builds the host path name by name, using the spelling found on the medium. With D on /media/cd
// and a folder setup there, D:\SETUP gives /media/cd/setup. A path without a slash after the colon
// also starts at the root, as there is no current folder per drive. Every name must exist, so this
// cannot be used for files yet to be created.
std::optional<std::string> ResolveDrivePath(std::string_view drivePath)
{
    if (!IsDrivePath(drivePath))
        return std::nullopt;
    const std::optional<std::string> mountPoint = MountPointOf(drivePath[0]);
    if (!mountPoint)
        return std::nullopt;
    std::string path = WithoutTrailingSlashes(*mountPoint);
    const std::string_view rest = drivePath.substr(2);
    std::size_t position = 0;
    while (position < rest.size())
    {
        const std::size_t end = std::min(rest.find_first_of("\\/", position), rest.size());
        const std::string name(rest.substr(position, end - position));
        position = end + 1;
        // Repeated or trailing separators give empty names, which are skipped like a single dot.
        if (name.empty() || name == ".")
            continue;
        // Refused outright, even where the path would stay on the medium.
        if (name == "..")
            return std::nullopt;
        const std::optional<std::string> match = MatchName(path, name);
        if (!match)
            return std::nullopt;
        // A mount point of "/" already ends in the separator, so none is added after it.
        path += (path == "/" ? "" : "/") + *match;
    }
    // The names alone cannot lead out of the medium, but a symbolic link among them can.
    if (!IsInside(path, *mountPoint))
        return std::nullopt;
    return path;
}
