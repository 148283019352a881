// The mounted volumes as the computer shows them: "/" always, then each
// mounted block device other than a loop device and each network file
// system, one entry per device, in mount table order.
#pragma once

#include "platform/system/Drives.h"

#include <optional>
#include <string>
#include <vector>

struct RVolume
{
    std::string device;
    std::string mountPoint;
    std::string label; // empty without one
    UINT driveType = DRIVE_FIXED;
};

// Where device facts are read: the folder of label links (by default
// /dev/disk/by-label) and the block device folder (by default /sys/block).
struct RDeviceFolders
{
    std::string labels;
    std::string blockDevices;
};
RDeviceFolders DeviceFolders();

// Points the device folders elsewhere for its lifetime (tests).
class RScopedDeviceFolders
{
public:
    explicit RScopedDeviceFolders(RDeviceFolders folders);
    ~RScopedDeviceFolders();
    RScopedDeviceFolders(const RScopedDeviceFolders&) = delete;
    RScopedDeviceFolders& operator=(const RScopedDeviceFolders&) = delete;

private:
    std::optional<RDeviceFolders> fPrevious;
};

bool IsNetworkFileSystem(const std::string& type);
// DRIVE_CDROM for optical media, DRIVE_REMOTE for network file systems,
// DRIVE_REMOVABLE for a device its block folder marks removable, else
// DRIVE_FIXED.
UINT DriveTypeOf(const RMountEntry& entry);

std::vector<RVolume> MountedVolumes();
// The label, else the last name of the mount point, else the mount point.
std::string VolumeDisplayName(const RVolume& volume);
