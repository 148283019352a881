/*
 * Fixed samples of system files go through the text parsers, so those results do not depend on the
 * machine. The last test reads the running machine and checks only what holds on a usual Linux
 * system.
 */
#include "platform/system/MachineDetails.h"

#include <gtest/gtest.h>

namespace
{
TEST(MachineDetails, LocalMountPointsAreBlockDevicesOnceEach)
{
    // The proc and tmpfs rows name no device under /dev and drop out. Repeated devices keep their
    // first mount point, so /srv/bound and /home are missing from the result. Octal escapes are
    // decoded: \040 is a space and \134 a backslash.
    const char* table = "/dev/sda1 / ext4 rw 0 0\n"
                        "proc /proc proc rw 0 0\n"
                        "tmpfs /tmp tmpfs rw 0 0\n"
                        "/dev/sdb1 /mnt/my\\040disk ext4 rw 0 0\n"
                        "/dev/sdb1 /srv/bound ext4 rw 0 0\n"
                        "/dev/sda1 /home ext4 rw 0 0\n"
                        "/dev/sdc1 /media/a\\134b vfat rw 0 0\n";
    EXPECT_EQ(LocalMountPoints(table), (std::vector<std::string>{"/", "/mnt/my disk", "/media/a\\b"}));
    // With no table at all, the root is still reported.
    EXPECT_EQ(LocalMountPoints(""), (std::vector<std::string>{"/"}));
}

TEST(MachineDetails, TextsOfTheSystemFilesAreRead)
{
    EXPECT_EQ(KernelMajorMinor("6.1.0-18-amd64"), "6.1");
    EXPECT_EQ(KernelMajorMinor("5.15"), "5.15");
    EXPECT_EQ(KernelMajorMinor("7"), "7");
    EXPECT_EQ(OsReleasePrettyName("NAME=x\nPRETTY_NAME=\"Debian GNU/Linux 12\"\n"), "Debian GNU/Linux 12");
    EXPECT_FALSE(OsReleasePrettyName("NAME=x\n"));
    // Of several processors, the first model name is taken.
    EXPECT_EQ(CpuModelName("processor\t: 0\nmodel name\t: Test CPU @ 2GHz\nmodel name\t: Other\n"),
              "Test CPU @ 2GHz");
    EXPECT_FALSE(CpuModelName("processor : 0\n"));
}

TEST(MachineDetails, ThisMachineReportsItsSystemMemoryAndRoot)
{
    const RMachineDetails details = ReadMachineDetails();
    EXPECT_EQ(details.kernelName, "Linux");
    EXPECT_TRUE(details.processorModel);
    ASSERT_TRUE(details.totalMemoryBytes);
    EXPECT_GT(*details.totalMemoryBytes, 0u);
    ASSERT_FALSE(details.fileSystems.empty());
    EXPECT_EQ(details.fileSystems.front().mountPoint, "/");
    EXPECT_TRUE(details.fileSystems.front().freeBytes);
    ASSERT_TRUE(details.programFolder);
    EXPECT_EQ(details.programFolder->back(), '/');
}
} // namespace
