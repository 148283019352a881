/*
 * The tests drive a registry kept in a file named "registry" under the store root, through the
 * Windows-style Reg functions. Most create keys by the fixture's helpers, act on them through
 * handles, and close those handles again. Restart sets the store root anew, so what is read
 * afterwards must come from the file and not from memory. The last part of the concern is sharing:
 * another holder of the folder's lock must not delay opening an existing key, and two processes
 * writing at once must both keep their values.
 */
#include "platform/system/Registry.h"

#include "platform/system/StoreRoot.h"
#include "platform/system/SystemErrors.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
class RegistryTest : public testing::Test
{
protected:
    // Returns an open handle that the caller must close. The check is an EXPECT because the fatal
    // ASSERT form cannot be used in a function that returns a value.
    HKEY Create(HKEY root, const char* path, DWORD options = REG_OPTION_NON_VOLATILE)
    {
        HKEY key;
        EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS)
            << path;
        return key;
    }

    static LONG SetString(HKEY key, const char* name, const std::string& text)
    {
        // The size counts the terminator, as REG_SZ data does by custom.
        return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1));
    }

    static LONG SetNumber(HKEY key, const char* name, DWORD number)
    {
        return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }

    static std::string ReadString(HKEY key, const char* name)
    {
        char buffer[256] = {};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
                ERROR_SUCCESS ||
            type != REG_SZ)
            return "<none>";
        return std::string(buffer);
    }

    // Starts a fresh store over the same root, as a new run of the program would.
    void Restart() { SetStoreRoot(fScratch.Root()); }

    CScratchFolder fScratch;
};

TEST_F(RegistryTest, ValuesSurviveANewStoreOnTheSameRoot)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Maker\\Designer\\Preferences");
    ASSERT_EQ(SetString(key, "ImagePath", "/home/me/pictures/"), ERROR_SUCCESS);
    ASSERT_EQ(SetNumber(key, "Count", 0xDEADBEEF), ERROR_SUCCESS);
    // Zero, tab, line feed and carriage return would break up a line of text if stored raw, and
    // 255 is no valid UTF-8. The name with a tab puts the same strain on names.
    const BYTE bytes[] = {0, 9, 10, 13, 255};
    ASSERT_EQ(RegSetValueEx(key, "Blob\twith tab", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    // A null name means the key's default value, which is read back below with an empty name.
    ASSERT_EQ(SetString(key, nullptr, "default"), ERROR_SUCCESS);
    // This key has no values, so it survives the restart only if keys are stored in their own
    // right.
    HKEY machine = Create(HKEY_LOCAL_MACHINE, "Software\\Empty");
    RegCloseKey(machine);
    RegCloseKey(key);

    Restart();

    HKEY reopened;
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\maker\\DESIGNER\\preferences", 0, KEY_READ, &reopened),
        ERROR_SUCCESS);
    EXPECT_EQ(ReadString(reopened, "imagepath"), "/home/me/pictures/");
    EXPECT_EQ(ReadString(reopened, ""), "default");
    DWORD number = 0;
    DWORD size = sizeof number;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueEx(reopened, "COUNT", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(number, 0xDEADBEEFu);
    BYTE read[8] = {};
    // The size is both input and output, so it is set to the buffer's room before the call and
    // holds the stored length after it.
    size = sizeof read;
    ASSERT_EQ(RegQueryValueEx(reopened, "blob\tWITH TAB", nullptr, &type, read, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, sizeof bytes);
    EXPECT_EQ(std::memcmp(read, bytes, sizeof bytes), 0);
    RegCloseKey(reopened);

    HKEY empty;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\empty", 0, KEY_READ, &empty), ERROR_SUCCESS);
    RegCloseKey(empty);

    struct stat facts
    {
    };
    // The store's file must be private to its owner.
    ASSERT_EQ(::stat((fScratch.Root() + "registry").c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0600u);
}

TEST_F(RegistryTest, VolatileKeysLiveInMemoryOnly)
{
    HKEY key = Create(HKEY_CLASSES_ROOT, "ProbeKey", REG_OPTION_VOLATILE);
    ASSERT_EQ(SetString(key, "", ""), ERROR_SUCCESS);
    HKEY child;
    // A lasting key under a volatile one would lose its parent at the next start, so creating it
    // is refused.
    EXPECT_EQ(RegCreateKeyEx(key, "Lasting", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                             &child, nullptr),
              ERROR_CHILD_MUST_BE_VOLATILE);
    // An empty string is one byte: its terminator.
    DWORD size = 0;
    // With a null buffer the query succeeds and just reports the size.
    ASSERT_EQ(RegQueryValueEx(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 1u);
    // A lasting change elsewhere rewrites the file and keeps the volatile key.
    HKEY lasting = Create(HKEY_CURRENT_USER, "Software\\Lasting");
    ASSERT_EQ(SetNumber(lasting, "n", 1), ERROR_SUCCESS);
    EXPECT_EQ(ReadString(key, ""), "");
    RegCloseKey(lasting);
    RegCloseKey(key);

    Restart();

    HKEY reopened;
    // After the restart the volatile key is gone while the lasting one, written during its
    // lifetime, is found.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "ProbeKey", 0, KEY_READ, &reopened), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Lasting", 0, KEY_READ, &reopened), ERROR_SUCCESS);
    RegCloseKey(reopened);
}

TEST_F(RegistryTest, QueryAnswersSizesAndErrors)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Sizes");
    ASSERT_EQ(SetString(key, "Name", "abcde"), ERROR_SUCCESS); // six bytes with the terminator

    struct RCase
    {
        DWORD bufferSize;
        LONG answer;
        DWORD sizeAfter;
    };
    // The size needed is reported even when the buffer is too small: room for 0 or 5 gives the
    // error and 6, and 6 is an exact fit.
    const RCase cases[] = {
        {0, ERROR_MORE_DATA, 6}, {5, ERROR_MORE_DATA, 6}, {6, ERROR_SUCCESS, 6}, {64, ERROR_SUCCESS, 6}};
    for (const RCase& test : cases)
    {
        char buffer[64] = {};
        DWORD size = test.bufferSize;
        EXPECT_EQ(RegQueryValueEx(key, "name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
                  test.answer)
            << test.bufferSize;
        EXPECT_EQ(size, test.sizeAfter) << test.bufferSize;
        if (test.answer == ERROR_SUCCESS)
        {
            EXPECT_STREQ(buffer, "abcde");
        }
    }

    DWORD size = 0;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A default value that was never set is reported as missing, not as empty text.
    EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

    // A string set without its terminator reads back terminated.
    ASSERT_EQ(RegSetValueEx(key, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("xyz"), 3), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "Bare", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    // Three bytes were stored, and the terminator added makes four.
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(ReadString(key, "Bare"), "xyz");

    const DWORD number = 5;
    // A REG_DWORD must be four bytes long; two are refused.
    EXPECT_EQ(RegSetValueEx(key, "Short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 2),
              ERROR_INVALID_PARAMETER);

    HKEY missing;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nowhere", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    // A failed open also clears the caller's handle.
    EXPECT_EQ(missing, HKEY());
    EXPECT_EQ(RegQueryValueEx(HKEY(12345u), "Name", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    RegCloseKey(key);
    // A closed handle is no longer known, so closing it twice is an error.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNew)
{
    HKEY key;
    DWORD disposition = 0;
    // Options of 0 are the same as REG_OPTION_NON_VOLATILE.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Twice", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "software\\TWICE", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
}

TEST_F(RegistryTest, OpeningAnExistingKeyTakesNoWriteLockAndLeavesTheFileAlone)
{
    // The key has to exist before the lock is taken, as creating it would need to write.
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Maker\\Designer"));
    struct stat before
    {
    };
    ASSERT_EQ(::stat((fScratch.Root() + "registry").c_str(), &before), 0);
    // Another writer holds the store's lock meanwhile.
    const int folder = ::open(fScratch.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // flock belongs to the open file description, so this lock also shuts out other descriptors
    // opened on the folder by the same process.
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    // The call runs on a thread of its own, so that a wait for the lock shows as a timeout and
    // does not hang the test.
    auto opened = std::async(std::launch::async,
                             []
                             {
                                 HKEY key;
                                 DWORD disposition = 0;
                                 const LONG result =
                                     RegCreateKeyEx(HKEY_CURRENT_USER, "software\\MAKER\\designer", 0, nullptr,
                                                    REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                                    &disposition);
                                 if (result == ERROR_SUCCESS)
                                     RegCloseKey(key);
                                 return std::make_pair(result, disposition);
                             });
    // The outcome is noted before the lock is released. The release must come before get(), or a
    // blocked call could never finish.
    const bool finished = opened.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    ::flock(folder, LOCK_UN);
    ::close(folder);
    const auto [result, disposition] = opened.get();
    EXPECT_TRUE(finished) << "opening waited for the write lock";
    EXPECT_EQ(result, ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    struct stat after
    {
    };
    ASSERT_EQ(::stat((fScratch.Root() + "registry").c_str(), &after), 0);
    // A file replaced by a new one would normally have another inode number, and one rewritten in
    // place a new modification time.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(RegistryTest, EnumerationKeepsNamesAsWritten)
{
    HKEY key = Create(HKEY_CURRENT_USER, "RemoteAccess\\Addresses");
    for (const char* name : {"Work", "home", "Backup"})
        RegCloseKey(Create(key, name));
    for (const char* name : {"Zeta", "alpha", "Mid"})
        ASSERT_EQ(SetString(key, name, name), ERROR_SUCCESS);

    std::vector<std::string> keys;
    char name[64];
    DWORD length = sizeof name;
    // Each call overwrites the length with that of the name found, so it is set back to the full
    // buffer before the next one.
    for (DWORD index = 0;
         RegEnumKeyEx(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, length = sizeof name)
        keys.emplace_back(name, length);
    // Subkeys come in alphabetical order without regard to case, but in the spelling they were
    // created with.
    EXPECT_EQ(keys, (std::vector<std::string>{"Backup", "home", "Work"}));

    std::vector<std::string> values;
    length = sizeof name;
    for (DWORD index = 0;
         RegEnumValue(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++index, length = sizeof name)
        values.emplace_back(name, length);
    // Values come in the order they were set, unlike subkeys.
    EXPECT_EQ(values, (std::vector<std::string>{"Zeta", "alpha", "Mid"}));

    length = sizeof name;
    // The three entries have the indexes 0 to 2, so 3 is the first past the end.
    EXPECT_EQ(RegEnumKeyEx(key, 3, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumValue(key, 3, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    length = 4; // "Zeta" needs five with its terminator
    EXPECT_EQ(RegEnumValue(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    BYTE data[2];
    DWORD dataSize = sizeof data;
    length = sizeof name;
    EXPECT_EQ(RegEnumValue(key, 0, name, &length, nullptr, nullptr, data, &dataSize), ERROR_MORE_DATA);
    // The data of "Zeta" is its own name with a terminator, five bytes, and that size is reported
    // although only two fit.
    EXPECT_EQ(dataSize, 5u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletionRemovesOnlyWhatIsThere)
{
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Gone\\Leaf");
    ASSERT_EQ(SetString(key, "v", "1"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "V"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_FILE_NOT_FOUND);
    // A key that still has a subkey cannot be deleted; the leaf has to go first.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Gone"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "software\\gone\\leaf"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Gone\\Leaf"), ERROR_FILE_NOT_FOUND);
    // The open handle outlived its key.
    EXPECT_EQ(SetString(key, "v", "2"), ERROR_KEY_DELETED);
    RegCloseKey(key);

    Restart();
    HKEY reopened;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Gone\\Leaf", 0, KEY_READ, &reopened),
              ERROR_FILE_NOT_FOUND);
    // Deleting the leaf leaves its parent in place, in the file too.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Gone", 0, KEY_READ, &reopened), ERROR_SUCCESS);
    RegCloseKey(reopened);
}

TEST_F(RegistryTest, TwoProcessesWritingNeverLoseEachOthersValues)
{
    // Both processes change the same key under names of their own. If one saved over the file
    // without taking in the other's latest changes, some of the 120 values would be missing.
    constexpr int kEach = 60;
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Shared"));
    const auto writeAll = [](const char* prefix)
    {
        HKEY key;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_WRITE, &key) != ERROR_SUCCESS)
            return false;
        bool ok = true;
        // The call stands before "&& ok", so the remaining values are still written after a
        // failure.
        for (int index = 0; index < kEach; ++index)
            ok = SetNumber(key, (prefix + std::to_string(index)).c_str(), static_cast<DWORD>(index)) ==
                     ERROR_SUCCESS &&
                 ok;
        RegCloseKey(key);
        return ok;
    };

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sets the root again so as to start with a store of its own instead of the copied
    // state. It leaves by _exit, which skips destructors and the test framework, so the fixture's
    // clean-up is left to the parent.
    if (child == 0)
    {
        SetStoreRoot(fScratch.Root());
        ::_exit(writeAll("child") ? 0 : 1);
    }
    EXPECT_TRUE(writeAll("parent"));
    int status = 0;
    // The child must have ended before the values are checked; its exit code tells whether all its
    // writes succeeded.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // A fresh store makes the check read what reached the file, not what the parent has in memory.
    Restart();
    HKEY key;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    for (const char* prefix : {"child", "parent"})
    {
        for (int index = 0; index < kEach; ++index)
        {
            DWORD number = 0;
            DWORD size = sizeof number;
            const std::string name = prefix + std::to_string(index);
            EXPECT_EQ(
                RegQueryValueEx(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size),
                ERROR_SUCCESS)
                << name;
            EXPECT_EQ(number, static_cast<DWORD>(index)) << name;
        }
    }
    RegCloseKey(key);
}
} // namespace
