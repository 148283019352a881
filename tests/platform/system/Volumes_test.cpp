/*
 * Checks how a mount table becomes a list of volumes with names and drive types, and how windows
 * are told when that list changes. The fixture writes the table, the label links and the disk
 * folders into a scratch folder and makes the volume code read those. Tests then rewrite the
 * table; PollVolumes compares it with the last reading and sends WM_DEVICECHANGE to the registered
 * listeners.
 */
#include "platform/system/Volumes.h"

#include "platform/dialogs/DialogWindow.h"
#include "platform/system/VolumeMonitor.h"
#include "platform/window/CWnd.h"
#include "platform/window/Messages.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A mount table with the root disk, a labelled stick (mounted twice), a
// disc, proc, tmpfs, a loop mount and an NFS share, over device folders of
// the scratch folder.
class VolumesTest : public ::testing::Test
{
protected:
    VolumesTest()
        : fTable(fScratch.Path() + "mounts"),
          fFolders(RDeviceFolders{fScratch.Path() + "by-label", fScratch.Path() + "block"})
    {
        fs::create_directories(fScratch.Path() + "by-label");
        // A label is the name of a link that points at the device, with a space written as \x20,
        // so /dev/sdb1 is called "MY STICK". The device need not exist for the link to be made.
        fs::create_symlink("/dev/sdb1", fScratch.Path() + "by-label/MY\\x20STICK");
        // The removable mark stands under the whole disk, so the partition sdb1 has to be traced
        // to sdb to find its "1".
        for (const auto& [disk, removable] : {std::pair{"sda", "0"}, std::pair{"sdb", "1"}})
        {
            fs::create_directories(fScratch.Path() + "block/" + disk);
            std::ofstream(fScratch.Path() + "block/" + disk + "/removable") << removable << "\n";
        }
        // Mount tables write a space as the octal \040, so the disc is mounted at "/media/u/DISC
        // ONE".
        std::ofstream(fScratch.Path() + "mounts") << "/dev/sda2 / ext4 rw 0 0\n"
                                                     "proc /proc proc rw 0 0\n"
                                                     "tmpfs /tmp tmpfs rw 0 0\n"
                                                     "/dev/sdb1 /media/u/stick vfat rw 0 0\n"
                                                     "/dev/sr0 /media/u/DISC\\040ONE iso9660 ro 0 0\n"
                                                     "/dev/loop0 /snap/core squashfs ro 0 0\n"
                                                     "server:/share /mnt/share nfs4 rw 0 0\n"
                                                     "/dev/sdb1 /srv/again vfat rw 0 0\n";
    }

    // Must stay the first member: the two below are built from its path.
    CScratchFolder fScratch;
    RScopedMountTable fTable;
    RScopedDeviceFolders fFolders;
};

TEST_F(VolumesTest, ComputerHoldsEachVolumeOnceWithItsNameAndType)
{
    std::vector<std::string> names;
    std::vector<UINT> types;
    for (const RVolume& volume : MountedVolumes())
    {
        names.push_back(VolumeDisplayName(volume));
        types.push_back(volume.driveType);
    }
    // Eight table lines give four volumes: proc, tmpfs and the loop mount are left out, and the
    // second mount of /dev/sdb1 adds nothing. The stick goes by its label, while the disc and the
    // share, which have none, go by the last part of their mount point.
    EXPECT_EQ(names, (std::vector<std::string>{"/", "MY STICK", "DISC ONE", "share"}));
    EXPECT_EQ(types, (std::vector<UINT>{DRIVE_FIXED, DRIVE_REMOVABLE, DRIVE_CDROM, DRIVE_REMOTE}));
}

TEST_F(VolumesTest, DriveTypeOfAMountPointFollowsItsVolume)
{
    EXPECT_EQ(GetDriveType("/"), DRIVE_FIXED);
    // A slash at the end makes no difference to the match.
    EXPECT_EQ(GetDriveType("/media/u/stick/"), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType("/media/u/DISC ONE"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType("/mnt/share"), DRIVE_REMOTE);
    EXPECT_EQ(GetDriveType("/nowhere"), DRIVE_NO_ROOT_DIR);
}

TEST_F(VolumesTest, RootIsAlwaysThereEvenWithoutADevice)
{
    // Opening the stream empties the file, so this line replaces the whole table of the fixture.
    std::ofstream(fScratch.Path() + "mounts") << "overlay / overlay rw 0 0\n";
    const std::vector<RVolume> volumes = MountedVolumes();
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].mountPoint, "/");
    EXPECT_EQ(VolumeDisplayName(volumes[0]), "/");
}

// Writes down each volume change it is told of: "+" arrivals, "-" removals.
class RVolumeListener : public CWnd
{
public:
    RVolumeListener()
    {
        RegisterDialogClass();
        // The window is never shown; it exists to give the listener a handle that messages can be
        // sent to.
        EXPECT_TRUE(CreateEx(0, kDialogClassName, "", WS_POPUP, 0, 0, 10, 10, HWND(), HMENU()));
        AddVolumeListener(m_hWnd);
    }
    ~RVolumeListener() override
    {
        // Taken off the list while the handle is still valid, so that no notice goes to a
        // destroyed window.
        RemoveVolumeListener(m_hWnd);
        DestroyWindow();
    }
    // Leaves the list empty, so each call gives only the changes since the one before.
    std::vector<std::string> TakeChanges() { return std::exchange(fChanges, {}); }

private:
    // wParam tells arrival from removal, and lParam carries the address of the notice with the
    // mount point.
    LRESULT OnDeviceChange(const MSG& message)
    {
        const auto* notice = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(message.lParam);
        EXPECT_EQ(notice->dbcv_devicetype, DBT_DEVTYP_VOLUME);
        EXPECT_TRUE(notice->dbcv_flags & DBTF_MEDIA);
        fChanges.push_back((message.wParam == DBT_DEVICEARRIVAL ? "+" : "-") + std::string(notice->dbcv_mountPoint));
        return TRUE;
    }
    std::vector<std::string> fChanges;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RVolumeListener, CWnd)
ON_MESSAGE(WM_DEVICECHANGE, &RVolumeListener::OnDeviceChange)
END_MESSAGE_MAP()

TEST_F(VolumesTest, ListenersAreToldWhatWasMountedAndUnmountedSinceTheLastReading)
{
    RVolumeListener listener;
    PollVolumes();
    EXPECT_TRUE(listener.TakeChanges().empty()) << "nothing changed since the listener came";

    // The stick is gone from both its places and a card has come. Only the stick's first mount
    // point is reported, since the second was never a volume of its own, and the removal comes
    // before the arrival.
    std::ofstream(fScratch.Path() + "mounts") << "/dev/sda2 / ext4 rw 0 0\n"
                                                 "/dev/sdc1 /media/u/card vfat rw 0 0\n"
                                                 "/dev/sr0 /media/u/DISC\\040ONE iso9660 ro 0 0\n"
                                                 "server:/share /mnt/share nfs4 rw 0 0\n";
    PollVolumes();
    EXPECT_EQ(listener.TakeChanges(), (std::vector<std::string>{"-/media/u/stick", "+/media/u/card"}));

    // Another disc in the drive, mounted at the same place: it left, then came.
    fs::create_symlink("/dev/sr0", fScratch.Path() + "by-label/HOLIDAY");
    // The mount table is the same as before; only the label link for /dev/sr0 is new. A changed
    // label alone must therefore count as a change of disc.
    PollVolumes();
    EXPECT_EQ(listener.TakeChanges(), (std::vector<std::string>{"-/media/u/DISC ONE", "+/media/u/DISC ONE"}));
    PollVolumes();
    EXPECT_TRUE(listener.TakeChanges().empty());
}
} // namespace

