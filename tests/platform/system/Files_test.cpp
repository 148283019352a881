/*
 * The tests call the Windows-style file functions and compare results, error codes and
 * written-back lengths with what callers of that interface expect. FilesTest works on entries made
 * in a scratch folder, while the wildcard cases need no disk. Environment variables and the
 * program and user data folders are state of the whole process, so a test that changes them puts
 * them back, by CScopedVariable or by hand. GetLastError is read right after the failing call it
 * belongs to.
 */
#include "platform/system/Files.h"

#include "platform/system/FileFind.h"
#include "platform/system/SystemErrors.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class FilesTest : public testing::Test
{
protected:
    void Make(const std::string& name, std::size_t size)
    {
        std::ofstream(fScratch.Path() + name, std::ios::binary) << std::string(size, 'x');
    }

    CScratchFolder fScratch;
};

// Sets an environment variable for one test and puts the old value back.
class CScopedVariable
{
public:
    // The name is kept as a pointer, so it must outlive the object; the callers pass literals.
    CScopedVariable(const char* name, const std::string& value) : fName(name)
    {
        // The old value is copied because the text getenv points to may change with the setenv
        // that follows.
        if (const char* old = std::getenv(name))
            fOld = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~CScopedVariable()
    {
        if (fOld)
            ::setenv(fName, fOld->c_str(), 1);
        else
            ::unsetenv(fName);
    }

private:
    const char* fName;
    // Empty means the variable was not set, so the destructor removes it instead of leaving an
    // empty value behind.
    std::optional<std::string> fOld;
};

TEST_F(FilesTest, TemporaryPathEndsWithASlash)
{
    const std::string folder = fScratch.Path() + "tmp";
    ::mkdir(folder.c_str(), 0700);
    CScopedVariable variable("TMPDIR", folder);
    char buffer[MAX_PATH];
    // On success the length leaves out the terminator: the folder plus one slash. The call with
    // room for 4 counts the terminator as well, hence one more.
    const DWORD length = GetTempPath(sizeof buffer, buffer);
    EXPECT_EQ(std::string(buffer), folder + "/");
    EXPECT_EQ(length, folder.size() + 1);
    // Too small: the size needed, terminator included.
    EXPECT_EQ(GetTempPath(4, buffer), folder.size() + 2);

    // This second object saves the value set by the first. They are destroyed in reverse order, so
    // the variable goes back step by step to what it was before the test.
    CScopedVariable missing("TMPDIR", fScratch.Path() + "no-such-folder");
    GetTempPath(sizeof buffer, buffer);
    // A folder that does not exist is passed over in favour of /tmp/.
    EXPECT_STREQ(buffer, "/tmp/");
}

TEST_F(FilesTest, FreeSpaceOfAPathsFileSystem)
{
    std::uint64_t available = 0, total = 0, free = 0;
    ASSERT_TRUE(GetDiskFreeSpaceEx(fScratch.Path().c_str(), &available, &total, &free));
    EXPECT_GT(total, 0u);
    // Space available to the caller can be less than the free space, as file systems may reserve
    // blocks for the superuser.
    EXPECT_LE(available, free);
    EXPECT_LE(free, total);
    DWORD sectors = 0, bytes = 0, freeClusters = 0, clusters = 0;
    ASSERT_TRUE(GetDiskFreeSpace(fScratch.Path().c_str(), &sectors, &bytes, &freeClusters, &clusters));
    // With one sector to a cluster, the byte count alone gives the cluster's size.
    EXPECT_EQ(sectors, 1u);
    EXPECT_GT(bytes, 0u);
    EXPECT_FALSE(GetDiskFreeSpaceEx((fScratch.Path() + "missing/").c_str(), &available, nullptr, nullptr));
}

TEST_F(FilesTest, StatTellsFilesFromFolders)
{
    Make("data.bin", 1234);
    struct _stat info;
    ASSERT_EQ(_stat((fScratch.Path() + "data.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & _S_IFMT, _S_IFREG);
    EXPECT_EQ(info.st_size, 1234);
    ASSERT_EQ(_stat(fScratch.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & _S_IFMT, _S_IFDIR);
    EXPECT_EQ(_stat((fScratch.Path() + "missing").c_str(), &info), -1);
}

TEST_F(FilesTest, CreateDirectoryAnswersTheCustomaryErrors)
{
    const std::string folder = fScratch.Path() + "New";
    EXPECT_TRUE(CreateDirectory(folder.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(folder.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The parent "a" is missing, which gives a different error from a folder that already exists.
    EXPECT_FALSE(CreateDirectory((fScratch.Path() + "a/b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(WildcardTest, MatchesWithoutRegardToCase)
{
    struct RCase
    {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Some rows go against plain globbing: "*.*" also matches a name without a dot. "*a*b" refuses
    // "ab-a" because the name must end in b, however the stars are stretched.
    const RCase cases[] = {
        {"*.LBL", "x.lbl", true},
        {"*.lbl", "X.LBL", true},
        {"*.LBL", "x.lbl.bak", false},
        {"*.*", "README", true},
        {"*", "", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b*", "xxaYYbzz", true},
        {"*a*b", "ab-a", false},
        {"Card*.PRJ", "card 1.prj", true},
        {"exact.txt", "EXACT.TXT", true},
        {"exact.txt", "exact.txt2", false},
        {"*.", "name.", true},
        {"", "x", false},
    };
    for (const RCase& test : cases)
        EXPECT_EQ(MatchesWildcard(test.pattern, test.name), test.matches)
            << test.pattern << " / " << test.name;
}

TEST_F(FilesTest, FindEnumeratesMatchingEntries)
{
    Make("x.lbl", 10);
    Make("Y.LBL", 20);
    Make("z.txt", 30);
    ::mkdir((fScratch.Path() + "Sub.lbl").c_str(), 0700);

    WIN32_FIND_DATA data;
    const HANDLE search = FindFirstFile((fScratch.Path() + "*.LBL").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::set<std::string> names;
    std::set<std::string> folders;
    // FindFirstFile has already filled in the first entry, so the body runs before FindNextFile is
    // asked.
    do
    {
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? folders : names).insert(data.cFileName);
        if (std::string(data.cFileName) == "Y.LBL")
        {
            EXPECT_EQ(data.nFileSizeLow, 20u);
        }
    } while (FindNextFile(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    // A search handle can be closed once; the second close reports failure.
    EXPECT_FALSE(FindClose(search));
    EXPECT_EQ(names, (std::set<std::string>{"x.lbl", "Y.LBL"}));
    EXPECT_EQ(folders, (std::set<std::string>{"Sub.lbl"}));

    // An exact name in other letters finds the entry as it is spelled.
    const HANDLE exact = FindFirstFile((fScratch.Path() + "Z.TXT").c_str(), &data);
    ASSERT_NE(exact, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "z.txt");
    FindClose(exact);

    // No match in an existing folder and a missing folder both give the invalid handle, and only
    // the error code tells them apart.
    EXPECT_EQ(FindFirstFile((fScratch.Path() + "*.none").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFile((fScratch.Path() + "missing/*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FilesTest, ProgramAndUserDataFolders)
{
    char executable[4096];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    ASSERT_GT(length, 0);
    const std::string path(executable, static_cast<std::size_t>(length));
    // Cutting one past the last slash keeps it: "/a/b" has it at index 2, and three characters
    // give "/a/".
    EXPECT_EQ(ProgramFolder(), path.substr(0, path.rfind('/') + 1));

    const std::string program = ProgramFolder();
    // The setter takes a folder without its final slash and the getter answers with one. The saved
    // folder is put back afterwards for later tests.
    SetProgramFolder(fScratch.Path() + "bin");
    EXPECT_EQ(ProgramFolder(), fScratch.Path() + "bin/");
    SetProgramFolder(program);

    const std::string data = UserDataFolder();
    EXPECT_EQ(data.back(), '/');
    SetUserDataFolder(fScratch.Path() + "data");
    EXPECT_EQ(UserDataFolder(), fScratch.Path() + "data/");
    SetUserDataFolder(data);
}

TEST(StoreRootTest, FollowsTheConfigurationFolder)
{
    {
        // The block puts the variable back before the next case begins.
        CScopedVariable config("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(DefaultStoreRoot(), "/somewhere/config/designer/");
        EXPECT_EQ(DefaultStoreRoot("brellin32"), "/somewhere/config/brellin32/");
    }
    // A relative XDG_CONFIG_HOME is not used, so the root falls back to .config under HOME.
    CScopedVariable relative("XDG_CONFIG_HOME", "relative/ignored");
    CScopedVariable home("HOME", "/home/someone");
    EXPECT_EQ(DefaultStoreRoot(), "/home/someone/.config/designer/");
}
} // namespace
