/*
 * Builds the list of mounted volumes from the mount table, with a label and a drive type for each.
 * The root comes first, followed by entries backed by a real device or a network file system, one
 * per device. Labels are found through the links in one folder and removable flags in another.
 * Both folders can be replaced for a scope, under a mutex.
 */
#include "platform/system/Volumes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kRootMountPoint = "/";
constexpr std::array kNetworkTypes = {"nfs",         "nfs4",      "cifs", "smb3",       "smbfs",
                                      "afs",         "ncpfs",     "9p",   "fuse.sshfs", "davfs",
                                      "fuse.davfs2", "glusterfs", "ceph"};

std::mutex gFoldersMutex;
std::optional<RDeviceFolders> gScopedFolders;

// A file that cannot be opened reads as an empty string, so a missing mount table gives no
// entries.
std::string ReadText(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Label links write unsafe bytes as "\xHH".
std::string DecodeLabel(const std::string& name)
{
    std::string label;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        // Both digits must be there: "My\x20Disk" gives 2 * 16 + 0 = 32, a space, while a cut-off
        // "\x2" is kept as written.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && HexValue(name[i + 2]) >= 0 &&
            HexValue(name[i + 3]) >= 0)
        {
            label.push_back(static_cast<char>(HexValue(name[i + 2]) * 16 + HexValue(name[i + 3])));
            i += 3;
        }
        else
            label.push_back(name[i]);
    }
    return label;
}

// Compares resolved paths, so a device given through another link still finds its label. No match,
// or a folder that cannot be read, gives an empty label.
std::string LabelOf(const std::string& device, const std::string& labelsFolder)
{
    std::error_code error;
    const fs::path wanted = fs::weakly_canonical(device, error);
    if (error)
        return {};
    for (fs::directory_iterator it(labelsFolder, error), end; !error && it != end; it.increment(error))
    {
        // Read as a link, not followed: the device it names may not be there.
        std::error_code linkError;
        const fs::path target = fs::read_symlink(it->path(), linkError);
        if (linkError)
            continue;
        // Link targets are relative to the link's folder: "../../sdb1" in /dev/disk/by-label
        // resolves to /dev/sdb1. An absolute target replaces the folder when joined.
        const fs::path device = fs::weakly_canonical(it->path().parent_path() / target, linkError);
        if (!linkError && device == wanted)
            return DecodeLabel(it->path().filename().string());
    }
    return {};
}

// A partition's removable flag is its disk's: "sdb1" is read as "sdb",
// "mmcblk0p1" as "mmcblk0".
bool IsRemovableDevice(const std::string& device, const std::string& blockFolder)
{
    std::string name = fs::path(device).filename().string();
    // The first round tries the name as it is, so a whole disk such as "mmcblk0" keeps its digit;
    // the second tries it without the partition number.
    for (int attempt = 0; attempt < 2 && !name.empty(); ++attempt)
    {
        std::error_code error;
        const std::string flag = blockFolder + "/" + name + "/removable";
        if (fs::is_regular_file(flag, error))
            return ReadText(flag).starts_with('1');
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
            name.pop_back();
        // A 'p' goes only after a digit: "mmcblk0p" becomes "mmcblk0", but "sdp", left from
        // "sdp1", is a disk's own name and stays.
        if (name.size() > 1 && name.back() == 'p' &&
            std::isdigit(static_cast<unsigned char>(name[name.size() - 2])))
            name.pop_back();
    }
    return false;
}

bool IsVolumeDevice(const RMountEntry& entry)
{
    // Leaves out loop devices and kernel file systems such as proc or tmpfs; network mounts are
    // let in by type, since their device is no /dev path.
    return (entry.device.starts_with("/dev/") && !entry.device.starts_with("/dev/loop")) ||
           IsNetworkFileSystem(entry.type);
}
} // namespace

RDeviceFolders DeviceFolders()
{
    std::lock_guard lock(gFoldersMutex);
    return gScopedFolders ? *gScopedFolders : RDeviceFolders{"/dev/disk/by-label", "/sys/block"};
}

RScopedDeviceFolders::RScopedDeviceFolders(RDeviceFolders folders)
{
    std::lock_guard lock(gFoldersMutex);
    // Keeps the earlier folders, so nested scopes must end in reverse order.
    fPrevious = std::exchange(gScopedFolders, std::move(folders));
}

RScopedDeviceFolders::~RScopedDeviceFolders()
{
    std::lock_guard lock(gFoldersMutex);
    gScopedFolders = std::move(fPrevious);
}

bool IsNetworkFileSystem(const std::string& type)
{
    return std::find(kNetworkTypes.begin(), kNetworkTypes.end(), type) != kNetworkTypes.end();
}

UINT DriveTypeOf(const RMountEntry& entry)
{
    // The order settles overlaps: an optical medium is reported as such even if its drive is also
    // flagged removable.
    if (IsOpticalMedium(entry))
        return DRIVE_CDROM;
    if (IsNetworkFileSystem(entry.type))
        return DRIVE_REMOTE;
    if (entry.device.starts_with("/dev/") && IsRemovableDevice(entry.device, DeviceFolders().blockDevices))
        return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

std::vector<RVolume> MountedVolumes()
{
    const std::vector<RMountEntry> entries = ParseMountTable(ReadText(MountTablePath()));
    const RDeviceFolders folders = DeviceFolders();
    // The last mount on "/" is the one in force.
    const auto root =
        std::find_if(entries.rbegin(), entries.rend(),
                     [](const RMountEntry& entry) { return entry.mountPoint == kRootMountPoint; });
    // The root is listed even when the table is empty or its device is no real one; device and
    // label then stay empty. Its type is fixed without asking.
    RVolume rootVolume{{}, kRootMountPoint, {}, DRIVE_FIXED};
    if (root != entries.rend() && IsVolumeDevice(*root))
    {
        rootVolume.device = root->device;
        rootVolume.label = LabelOf(root->device, folders.labels);
    }
    std::vector<RVolume> volumes{rootVolume};
    for (const RMountEntry& entry : entries)
    {
        if (entry.mountPoint == kRootMountPoint || !IsVolumeDevice(entry))
            continue;
        // The first mount of a device wins, so bind mounts and further mounts of the root's device
        // add no second volume.
        const bool known = std::any_of(volumes.begin(), volumes.end(),
                                       [&](const RVolume& volume) { return volume.device == entry.device; });
        if (known)
            continue;
        const bool network = IsNetworkFileSystem(entry.type);
        // A network source is no local device, so no label is looked up for it.
        volumes.push_back({entry.device, entry.mountPoint,
                           network ? std::string() : LabelOf(entry.device, folders.labels),
                           DriveTypeOf(entry)});
    }
    return volumes;
}

std::string VolumeDisplayName(const RVolume& volume)
{
    if (!volume.label.empty())
        return volume.label;
    std::string point = volume.mountPoint;
    // Trailing slashes would leave an empty last part: "/media/DISK/" is trimmed and gives "DISK".
    // A lone "/" is kept, has no last part and is shown as "/".
    while (point.size() > 1 && point.back() == '/')
        point.pop_back();
    const std::string last = fs::path(point).filename().string();
    return last.empty() ? point : last;
}
