/*
 * Checks the folder-creating functions against a scratch tree that holds one folder, "existing",
 * and one plain file, "plain". The results are error numbers: 0 for success, 3 for a path the
 * functions do not take, 5 for denied access and 267 where a file stands in a folder's place. Each
 * test gets a fresh tree.
 */
#include "online/CreateDirectoryPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

class CreateDirectoryPathTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fRoot = fs::temp_directory_path() / ("mkpath-" + std::to_string(::getpid()));
        fs::remove_all(fRoot);
        fs::create_directories(fRoot / "existing");
        std::ofstream(fRoot / "plain") << "x";
    }
    void TearDown() override
    {
        // Gives back the write permission the denied-folder test takes away, before the tree is
        // removed.
        fs::permissions(fRoot / "existing", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(fRoot);
    }
    fs::path fRoot;
};

TEST_F(CreateDirectoryPathTest, Table)
{
    struct RCase
    {
        std::string path; // under the root unless it is relative or empty
        int result;
        const char* mustBeFolder; // afterwards, or null
    };
    // A rooted path has its parent folders made, but its last part is taken as a file name and not
    // created. Relative, empty and slash-ended paths answer 3.
    const RCase cases[] = {
        {"/existing/file.ini", 0, "existing"}, {"/a/b/c/file.ini", 0, "a/b/c"},
        {"relative/file.ini", 3, nullptr},     {"", 3, nullptr},
        {"/new/trailing/", 3, nullptr},        {"/plain/sub/file.ini", 267, nullptr},
        {"/plain/file.ini", 267, nullptr},
    };
    for (const RCase& item : cases)
    {
        const bool rooted = !item.path.empty() && item.path[0] == '/';
        const std::string path = rooted ? fRoot.string() + item.path : item.path;
        EXPECT_EQ(CreateDirectoryPath(path.c_str()), item.result) << item.path;
        if (item.mustBeFolder != nullptr)
        {
            EXPECT_TRUE(fs::is_directory(fRoot / item.mustBeFolder)) << item.path;
        }
    }
    // The refused paths must leave no folders behind, not even the first part of one.
    EXPECT_FALSE(fs::exists("relative"));
    EXPECT_FALSE(fs::exists(fRoot / "new"));
    EXPECT_FALSE(fs::exists(fRoot / "existing" / "file.ini"));
}

TEST_F(CreateDirectoryPathTest, DeniedFolderAnswersAccessDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root creates folders anywhere";
    fs::permissions(fRoot / "existing", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(CreateDirectories((fRoot / "existing" / "sub").c_str()), 5);
}

TEST_F(CreateDirectoryPathTest, DirectoriesAndRecursiveTakeFolders)
{
    EXPECT_EQ(CreateDirectories((fRoot / "x" / "y").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(fRoot / "x" / "y"));
    // Answers 3 for lacking the leading slash.
    EXPECT_EQ(CreateDirectories("x/y"), 3);
    EXPECT_EQ(CreateDirectoryRecursive(fRoot.c_str(), "/p/q"), 0);
    EXPECT_TRUE(fs::is_directory(fRoot / "p" / "q"));
}
} // namespace
