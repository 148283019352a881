/*
 * Tests how mounted optical media appear as drive letters and how paths on those letters resolve
 * to real files. The fixture writes its own mount table over scratch folders and puts it in place
 * of the system's, so no real disc is needed. Letters, drive types and path lookups all derive
 * from that table, which is read at each call; rewriting it therefore changes the answers at once.
 */
#include "platform/system/Drives.h"

#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Optical media D (an empty disc) and E, an ext4 mount between them, each a
// folder of the scratch folder; E's mount point holds a blank.
class DrivesTest : public ::testing::Test
{
protected:
    // Only the path is handed over here; the table itself is written at the end of the
    // constructor, before a test asks for drives.
    DrivesTest() : fTable(fScratch.Path() + "mounts")
    {
        fDiscD = fScratch.Path() + "disc d";
        fHome = fScratch.Path() + "home";
        fDiscE = fScratch.Path() + "disc e";
        for (const std::string& folder : {fDiscD, fHome, fDiscE})
            fs::create_directories(folder);
        WriteTable({"/dev/sr0 " + Escaped(fDiscD) + " iso9660 ro 0 0",
                    "/dev/sda1 " + Escaped(fHome) + " ext4 rw 0 0",
                    "/dev/loop3 " + Escaped(fDiscE) + " udf ro 0 0"});
    }

    static std::string Escaped(const std::string& path)
    {
        // Fields in a mount table are separated by blanks, so a blank inside a path is written as
        // an octal escape: "disc d" becomes "disc\040d".
        std::string escaped;
        for (const char c : path)
            escaped += c == ' ' ? std::string("\\040") : std::string(1, c);
        return escaped;
    }

    void WriteTable(const std::vector<std::string>& lines) const
    {
        // Opening the stream empties the file, so each call replaces the whole table.
        std::ofstream stream(fScratch.Path() + "mounts");
        for (const std::string& line : lines)
            stream << line << "\n";
    }

    void MakeFile(const std::string& path) const { std::ofstream(path) << "x"; }

    // Must stay declared before fTable: members are built in this order, and fTable's initialiser
    // uses the scratch path.
    CScratchFolder fScratch;
    RScopedMountTable fTable;
    std::string fDiscD;
    std::string fHome;
    std::string fDiscE;
};

TEST_F(DrivesTest, OpticalMediaGetLettersFromDInTableOrder)
{
    const std::vector<ROpticalDrive> drives = OpticalDrives();
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'D');
    EXPECT_EQ(drives[0].mountPoint, fDiscD);
    EXPECT_EQ(drives[1].letter, 'E');
    EXPECT_EQ(drives[1].mountPoint, fDiscE);

    char buffer[16];
    // Each entry takes 4 characters, such as D, colon, backslash and null, so two make 8. The null
    // that ends the list is written but not counted, hence the comparison over 9.
    EXPECT_EQ(GetLogicalDriveStrings(sizeof buffer, buffer), 8u);
    EXPECT_EQ(std::string(buffer, 9), std::string("D:\\\0E:\\\0\0", 9));
    // A buffer of 4 is too small, and the result is then the size needed, this time with the
    // closing null: 9.
    EXPECT_EQ(GetLogicalDriveStrings(4, buffer), 9u);

    EXPECT_EQ(GetDriveType("D:\\"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType("e:/"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType("F:\\"), DRIVE_NO_ROOT_DIR);
    // A mount point's own path is accepted too, with or without a trailing slash. The scratch
    // folder exists but is no mount point, so it has no root.
    EXPECT_EQ(GetDriveType((fDiscE + "/").c_str()), DRIVE_CDROM);
    EXPECT_EQ(GetDriveType(fHome.c_str()), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(fScratch.Path().c_str()), DRIVE_NO_ROOT_DIR);
}

TEST_F(DrivesTest, TheTableIsReadAgainAtEveryCall)
{
    EXPECT_EQ(OpticalDrives().size(), 2u);
    WriteTable({"/dev/sda1 " + Escaped(fHome) + " ext4 rw 0 0"});
    EXPECT_TRUE(OpticalDrives().empty());
    EXPECT_EQ(GetDriveType("D:\\"), DRIVE_NO_ROOT_DIR);
}

TEST(MountTableTest, FieldsAreDecodedAndOtherMountsAreNoDrives)
{
    const std::vector<RMountEntry> entries =
        ParseMountTable("/dev/sr1 /media/My\\040Disc\\011x iso9660 ro 0 0\n"
                        "/dev/sr2 /media/back\\134slash auto ro 0 0\n"
                        "tmpfs /tmp tmpfs rw 0 0\n"
                        "broken-line\n");
    // The line without enough fields is skipped. In the others the escapes \040, \011 and \134
    // become a blank, a tab and a backslash.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].mountPoint, "/media/My Disc\tx");
    EXPECT_EQ(entries[1].mountPoint, "/media/back\\slash");
    EXPECT_TRUE(IsOpticalMedium(entries[0]));
    EXPECT_TRUE(IsOpticalMedium(entries[1])); // by its device
    EXPECT_FALSE(IsOpticalMedium(entries[2]));
}

TEST_F(DrivesTest, DrivePathsResolveOnTheirMediumOnly)
{
    fs::create_directories(fDiscE + "/data");
    MakeFile(fDiscE + "/data/check.dat");
    MakeFile(fDiscE + "/Setup.exe");
    // These pairs differ only in letter case, so the test needs a file system that tells them
    // apart.
    MakeFile(fDiscE + "/README");
    MakeFile(fDiscE + "/readme");
    MakeFile(fDiscE + "/notes");
    MakeFile(fDiscE + "/Notes");
    MakeFile(fHome + "/secret");
    // One link leads off the disc and the other stays on it; only the second may resolve.
    fs::create_symlink(fHome, fDiscE + "/out");
    fs::create_symlink(fDiscE + "/data", fDiscE + "/inside");

    struct RCase
    {
        const char* path;
        std::optional<std::string> expected;
    };
    // Names match exactly first, then without regard to case if just one candidate fits. A
    // resolved path keeps the link's own name, as "inside/check.dat" shows, and does not switch to
    // the link's target.
    const RCase cases[] = {
        {"E:\\Setup.exe", fDiscE + "/Setup.exe"},                // exact
        {"E:\\DATA\\CHECK.DAT", fDiscE + "/data/check.dat"},     // other case
        {"e:/data/check.dat", fDiscE + "/data/check.dat"},       // slashes, small letter
        {"E:\\data/CHECK.dat", fDiscE + "/data/check.dat"},      // both separators
        {"E:\\ReadMe", std::nullopt},                            // two names match only by case
        {"E:\\notes", fDiscE + "/notes"},                        // an exact match wins
        {"E:\\data\\..\\Setup.exe", std::nullopt},               // ".."
        {"E:\\out\\secret", std::nullopt},                       // a link off the medium
        {"E:\\inside\\check.dat", fDiscE + "/inside/check.dat"}, // a link that stays on it
        {"E:\\missing.exe", std::nullopt},
        {"F:\\Setup.exe", std::nullopt}, // a letter with no medium
        {"D:\\Setup.exe", std::nullopt},
        {"E:\\", fDiscE},
        {"Setup.exe", std::nullopt}, // not a drive path
    };
    for (const RCase& test : cases)
        EXPECT_EQ(ResolveDrivePath(test.path), test.expected) << test.path;
}
} // namespace
