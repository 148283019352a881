/*
 * These tests replace real files in a scratch folder through ReplaceFileContents or
 * CFileReplacement, then look at what is left on disk: text, mode bits and the folder's list of
 * names. The list matters as much as the text, because a leftover temporary file shows up only
 * there. Success paths check mode and link handling; the others check that a dropped, abandoned,
 * failed or refused replacement leaves the folder as it was.
 */
#include "platform/system/FileReplacement.h"

#include "platform/system/AtomicFile.h"
#include "tests/platform/system/ScratchFolder.h"
#include "tests/support/FailingDisk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
class FileReplacementTest : public testing::Test
{
protected:
    std::string Path(const std::string& name) const { return fScratch.Path() + name; }
    void Put(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the test touches the file again.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // The fallback text keeps a missing file apart from an empty one.
    std::string Text(const std::string& name) const { return ReadWholeFile(Path(name)).value_or("<none>"); }
    static mode_t ModeOf(const std::string& path)
    {
        struct stat status;
        // The mask drops the file type bits and keeps the permission bits. A failed stat gives 0,
        // which matches no mode expected here.
        return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }
    std::vector<std::string> Entries() const { return FolderEntries(fScratch.Path()); }

    CScratchFolder fScratch;
};

TEST_F(FileReplacementTest, ANewVersionTakesThePlaceWithTheOldModeAndANewFileTheUmask)
{
    Put("old.txt", "old");
    ::chmod(Path("old.txt").c_str(), 0640);
    // The umask is process-wide, so the old one is put back before the checks. For the new file,
    // 0666 without the bits of 027 gives 0640.
    const mode_t umask = ::umask(027);
    EXPECT_TRUE(ReplaceFileContents(Path("old.txt"), "new contents"));
    EXPECT_TRUE(ReplaceFileContents(Path("made.txt"), "made"));
    ::umask(umask);

    EXPECT_EQ(Text("old.txt"), "new contents");
    EXPECT_EQ(ModeOf(Path("old.txt")), 0640u);
    EXPECT_EQ(Text("made.txt"), "made");
    EXPECT_EQ(ModeOf(Path("made.txt")), 0640u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"made.txt", "old.txt"}));
}

TEST_F(FileReplacementTest, APrivateFileIsOnlyTheOwnersWhateverItWasBefore)
{
    Put("settings", "old");
    ::chmod(Path("settings").c_str(), 0644);
    EXPECT_TRUE(ReplaceFileContents(Path("settings"), "new", EFileAccess::kPrivate));
    EXPECT_EQ(ModeOf(Path("settings")), 0600u);
}

TEST_F(FileReplacementTest, ALinkIsFollowedAndStaysALink)
{
    Put("target.txt", "old");
    // The link's target is relative and is resolved against the folder of the link, not the
    // working directory.
    std::filesystem::create_symlink("target.txt", Path("link.txt"));
    EXPECT_TRUE(ReplaceFileContents(Path("link.txt"), "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.txt")));
    EXPECT_EQ(Text("target.txt"), "new");
}

TEST_F(FileReplacementTest, AnythingButACommitLeavesTheOldFileAndNoTemporaryFile)
{
    Put("file", "the old contents");
    {
        CFileReplacement dropped(Path("file"));
        ASSERT_GE(dropped.GetDescriptor(), 0);
        EXPECT_TRUE(dropped.Write("half", 4));
        EXPECT_EQ(Entries().size(), 2u); // the temporary file sits beside the old one
    }
    CFileReplacement abandoned(Path("file"));
    EXPECT_TRUE(abandoned.Write("half", 4));
    abandoned.Abandon();
    // Once abandoned, a replacement can no longer be committed.
    EXPECT_FALSE(abandoned.Commit());
    EXPECT_EQ(Text("file"), "the old contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"file"});
}

TEST_F(FileReplacementTest, AWriteFailingAtAnyOffsetKeepsTheOldFile)
{
    Put("file", "the old contents");
    const std::string contents(20000, 'n');
    // The limits cover no byte at all, both sides of 4096, and one byte short of the 20000 to be
    // written.
    for (const std::uint64_t limit : {0u, 1u, 4095u, 4096u, 19999u})
    {
        {
            // The inner block ends the limit before the folder is examined. errno is read inside
            // it, straight after the failing call.
            const CFileSizeLimit limited(limit);
            EXPECT_FALSE(ReplaceFileContents(Path("file"), contents)) << limit;
            EXPECT_EQ(errno, EFBIG) << limit;
        }
        EXPECT_EQ(Text("file"), "the old contents") << limit;
        EXPECT_EQ(Entries(), std::vector<std::string>{"file"}) << limit;
    }
}

TEST_F(FileReplacementTest, WhatIsNoRegularFileOrFolderIsRefusedBeforeAnythingIsMade)
{
    std::filesystem::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    const std::pair<std::string, int> cases[] = {
        {Path("folder"), EISDIR},
        {Path("fifo"), EINVAL},
        {Path("missing/file"), ENOENT},
        {"", ENOENT},
    };
    for (const auto& [path, error] : cases)
    {
        const CFileReplacement replacement(path);
        EXPECT_LT(replacement.GetDescriptor(), 0) << path;
        EXPECT_EQ(replacement.GetError(), error) << path;
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"fifo", "folder"}));
}
} // namespace
