// The built dorsel32 run as a process from a scratch program folder, its
// mount table pointed at a fixture whose "disc" holds a script that records
// the folder it was started in.
#include "tests/platform/system/ScratchFolder.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
namespace fs = std::filesystem;

std::string ReadWhenWritten(const std::string& path)
{
    // The script runs on after the launcher has ended.
    for (int attempt = 0; attempt < 200 && !fs::exists(path); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream stream(path);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(DiscProgramTest, StartsTheScriptOnTheDiscInItsFolder)
{
    CScratchFolder scratch;
    const std::string apps = scratch.Path() + "apps/";
    const std::string disc = scratch.Path() + "my disc";
    const std::string record = scratch.Path() + "started-in.txt";
    fs::create_directories(apps);
    fs::create_directories(disc + "/bin");
    fs::copy_file(DORSEL32_PROGRAM, apps + "Disc");
    std::ofstream(disc + "/check.dat") << "disc";
    std::ofstream(disc + "/bin/setup.sh") << "#!/bin/sh\npwd > \"" << record << "\"\n";
    fs::permissions(disc + "/bin/setup.sh", fs::perms::owner_all);
    std::ofstream(apps + "Disc.ini")
        << "[Designer]\nName=Designer\nFileCheck=E:\\CHECK.DAT\nExe=D:\\BIN\\SETUP.SH\n";
    std::ofstream(scratch.Path() + "mounts") << "/dev/sr0 " << scratch.Path() << "empty iso9660 ro 0 0\n"
                                             << "/dev/sr1 " << scratch.Path() << "my\\040disc udf ro 0 0\n";
    ::setenv("DESIGNER_MOUNT_TABLE", (scratch.Path() + "mounts").c_str(), 1);

    const std::optional<RToolRun> run =
        RunToolToItsEnd({apps + "Disc", "-platform", "offscreen", "Designer"});
    ::unsetenv("DESIGNER_MOUNT_TABLE");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exitCode, 1);
    EXPECT_EQ(ReadWhenWritten(record), disc + "/bin\n");
}
} // namespace
