// The install script on a machine that has every package: it must neither
// ask for root nor reach apt (and so the network).
#include "tests/support/RunTool.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
TEST(InstallDepsTest, AMachineThatHasEverythingRunsNoAptAndNoSudo)
{
    // Every package is there: the build and this test need them.
    CScratchFolder scratch;
    const std::string fakes = scratch.Path() + "bin/";
    std::filesystem::create_directories(fakes);
    for (const char* tool : {"apt-get", "sudo"})
    {
        const std::string path = fakes + tool;
        std::ofstream(path) << "#!/bin/sh\necho called >> " << scratch.Path() << "called\nexit 1\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    const std::string script = std::string(DESIGNER_TEST_SOURCE_DIR) + "/../scripts/install-deps";
    const std::optional<std::string> output =
        RunTool({"env", "PATH=" + fakes + ":/usr/bin:/bin", "bash", script});
    EXPECT_TRUE(output.has_value());
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() + "called"));
}
} // namespace
