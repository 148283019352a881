/*
 * Checks that OpenRegularFile opens a plain file with the asked access as an ordinary blocking
 * descriptor, and that it turns away a FIFO, a folder, a device and a missing name with -1 and a
 * fitting errno. The tests work in a CScratchFolder, which takes the files away afterwards.
 */
#include "platform/system/RegularFile.h"

#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
TEST(RegularFileTest, OpensARegularFileForOrdinaryBlockingReads)
{
    const CScratchFolder scratch;
    std::ofstream(scratch.Path() + "file") << "bytes";
    for (const int access : {O_RDONLY, O_RDWR})
    {
        const int descriptor = OpenRegularFile(scratch.Path() + "file", access);
        ASSERT_GE(descriptor, 0);
        // The mask checks two things at once: the access mode is the one asked for, and O_NONBLOCK
        // is clear.
        EXPECT_EQ(::fcntl(descriptor, F_GETFL) & (O_NONBLOCK | O_ACCMODE), access);
        EXPECT_NE(::fcntl(descriptor, F_GETFD) & FD_CLOEXEC, 0);
        char bytes[5];
        EXPECT_EQ(::read(descriptor, bytes, sizeof bytes), 5);
        ::close(descriptor);
    }
}

// A FIFO with no writer would hold an ordinary open for ever.
TEST(RegularFileTest, RefusesWhatIsNoRegularFileWithoutWaitingOnIt)
{
    const CScratchFolder scratch;
    ASSERT_EQ(::mkfifo((scratch.Path() + "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(scratch.Path() + "folder");
    const std::pair<std::string, int> cases[] = {
        {scratch.Path() + "fifo", EINVAL},
        {scratch.Path() + "folder", EINVAL},
        {"/dev/null", EINVAL},
        {scratch.Path() + "missing", ENOENT},
    };
    for (const auto& [path, error] : cases)
    {
        // Cleared so that the error of the case before, often the same EINVAL, cannot satisfy this
        // one.
        errno = 0;
        EXPECT_EQ(OpenRegularFile(path, O_RDONLY), -1) << path;
        EXPECT_EQ(errno, error) << path;
    }
}
} // namespace
