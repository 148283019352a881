/*
 * The tests read and write INI files through the Windows-style profile functions and compare both
 * the answers and the exact bytes on disk. WriteFile puts a file under the store root, where plain
 * names such as "test.ini" are looked up, and FileText reads it back past the profile code. Tests
 * of reading check lookup, trimming and buffer limits. Tests of writing check that a rewrite
 * changes only the lines it must, that refused writes leave no file, and that concurrent writers
 * lose nothing.
 */
#include "platform/system/Profile.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/SystemErrors.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
class ProfileTest : public testing::Test
{
protected:
    // The default "~" stands for a missing value, so that a key with empty text can be told from
    // an absent one. The buffer holds up to 255 characters and the terminator, enough for the
    // 200-character values of the last test.
    std::string Read(const char* section, const char* key, const char* fallback = "~",
                     const char* file = "test.ini")
    {
        char buffer[256];
        GetPrivateProfileString(section, key, fallback, buffer, sizeof buffer, file);
        return buffer;
    }

    void WriteFile(const std::string& name, const std::string& text)
    {
        ::mkdir(fScratch.Root().c_str(), 0700);
        // The root folder may not exist yet, so it is made first; when it does, the failed mkdir
        // does no harm.
        std::ofstream(fScratch.Root() + name, std::ios::binary) << text;
    }

    std::string FileText(const std::string& name)
    {
        return ReadWholeFile(fScratch.Root() + name).value_or("<none>");
    }

    CScratchFolder fScratch;
};

TEST_F(ProfileTest, MissingValuesGiveTheDefault)
{
    WriteFile("test.ini", "[Connect]\nSteps=2\n");
    struct RCase
    {
        const char* section;
        const char* key;
        const char* fallback;
        const char* file;
        std::string expected;
    };
    // Section, key and file name are all found without regard to case. A default loses its
    // trailing blanks, and a null default reads as empty text.
    const RCase cases[] = {
        {"Connect", "Steps", "~", "test.ini", "2"},
        {"connect", "STEPS", "~", "TEST.INI", "2"},
        {"Connect", "Browse", "~", "test.ini", "~"},
        {"Web", "URL", "http://example.com/", "test.ini", "http://example.com/"},
        {"Connect", "Steps", "~", "absent.ini", "~"},
        {"Connect", "Browse", "trailing   ", "test.ini", "trailing"},
        {"Connect", "Browse", nullptr, "test.ini", ""},
    };
    for (const RCase& test : cases)
        EXPECT_EQ(Read(test.section, test.key, test.fallback, test.file), test.expected)
            << test.section << "/" << test.key << " in " << test.file;
}

TEST_F(ProfileTest, ValuesAreTrimmedAndUnquoted)
{
    WriteFile("test.ini",
              "[S]\n  Padded  =  some value  \nQuoted=\"a b \"\nSingle='x'\nHalf=\"open\nEmpty=\n");
    // Blanks around key and value are dropped, but those inside quotes stay. One matching pair of
    // quotes is removed; a lone opening quote is part of the value.
    EXPECT_EQ(Read("S", "Padded"), "some value");
    EXPECT_EQ(Read("S", "Quoted"), "a b ");
    EXPECT_EQ(Read("S", "Single"), "x");
    EXPECT_EQ(Read("S", "Half"), "\"open");
    EXPECT_EQ(Read("S", "Empty"), "");
}

TEST_F(ProfileTest, TextIsCutToTheBufferAndTerminated)
{
    ASSERT_TRUE(WritePrivateProfileString("S", "Key", "abcdef", "test.ini"));
    struct RCase
    {
        DWORD size;
        DWORD answer;
        std::string text;
    };
    // A buffer of n bytes takes at most n - 1 characters, and the answer counts them without the
    // terminator. Size 6 cuts "abcdef" to five characters, while size 7 just holds it.
    const RCase cases[] = {{1, 0, ""}, {2, 1, "a"}, {6, 5, "abcde"}, {7, 6, "abcdef"}, {32, 6, "abcdef"}};
    for (const RCase& test : cases)
    {
        char buffer[40];
        // The filler makes a stray write visible. The largest size is 32 of 40 bytes, so the byte
        // after the stated end can always be examined.
        std::fill(std::begin(buffer), std::end(buffer), 'X');
        EXPECT_EQ(GetPrivateProfileString("S", "Key", "", buffer, test.size, "test.ini"), test.answer)
            << test.size;
        EXPECT_EQ(std::string(buffer), test.text) << test.size;
        EXPECT_EQ(buffer[test.size], 'X') << "wrote past the buffer of " << test.size;
    }
}

TEST_F(ProfileTest, NullNamesListSectionsAndKeys)
{
    WriteFile("test.ini", "[One]\na=1\nb=2\n[Two]\n[one]\nc=3\n");
    char buffer[64];
    DWORD length = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "test.ini");
    // Each name has its terminator and one more ends the list. The length leaves out that last
    // one: "One" and "Two" with theirs make 8, and the comparison takes 9 bytes. The later [one]
    // repeats a section and is not listed again.
    EXPECT_EQ(std::string(buffer, length + 1), std::string("One\0Two\0\0", 9));
    length = GetPrivateProfileString("ONE", nullptr, "", buffer, sizeof buffer, "test.ini");
    // The keys come from the first section of that name, so c from the second one is absent.
    EXPECT_EQ(std::string(buffer, length + 1), std::string("a\0b\0\0", 5));
    // A list cut short ends with two terminators.
    length = GetPrivateProfileString(nullptr, nullptr, "", buffer, 6, "test.ini");
    // For a cut list the answer is the size less two: 6 - 2 = 4, which is "One" and its
    // terminator.
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(std::string(buffer, 6), std::string("One\0\0\0", 6));
}

TEST_F(ProfileTest, NumbersReadTheirLeadingDigits)
{
    WriteFile("test.ini", "[N]\nplain=42\nnegative=-3\nhex=0x1F\ntrailing=12abc\nword=abc\nempty=\n");
    struct RCase
    {
        const char* key;
        UINT expected;
    };
    // A negative number comes back wrapped into the unsigned type. Text without digits reads as 0,
    // but an empty value counts as missing and gives the default 77.
    const RCase cases[] = {{"plain", 42},  {"negative", static_cast<UINT>(-3)},
                           {"hex", 31},    {"trailing", 12},
                           {"word", 0},    {"empty", 77},
                           {"missing", 77}};
    for (const RCase& test : cases)
        EXPECT_EQ(GetPrivateProfileInt("N", test.key, 77, "test.ini"), test.expected) << test.key;
}

TEST_F(ProfileTest, RewritesKeepCommentsAndUnknownLines)
{
    WriteFile("test.ini", "; written by hand\n"
                          "[Connect]\n"
                          "Steps=1\n"
                          "; the dialer\n"
                          "Connect=dial.exe\n"
                          "\n"
                          "; automatic configuration follows\n"
                          "[AutoConfigure]\n"
                          "BrowserType=3\n"
                          "stray line\n"
                          "[Web]\n"
                          "URL=http://example.com/\n");
    // The five writes build on each other: change a value, add a key, delete a section, delete a
    // key, add a section. A null key deletes the whole section and a null value just the key.
    EXPECT_TRUE(WritePrivateProfileString("connect", "STEPS", "2", "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Connect", "Browse", "browser", "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString("AutoConfigure", nullptr, nullptr, "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Web", "URL", nullptr, "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString("TCPIP", "TimeOut", "60", "test.ini"));
    // The changed line keeps its old spelling "Steps". The new key goes after the section's last
    // entry, ahead of the blank line and the comment. Deleting [AutoConfigure] takes its stray
    // line along but leaves the comment above it. [Web] stays as an empty section, and a blank
    // line sets off the new one.
    EXPECT_EQ(FileText("test.ini"), "; written by hand\n"
                                    "[Connect]\n"
                                    "Steps=2\n"
                                    "; the dialer\n"
                                    "Connect=dial.exe\n"
                                    "Browse=browser\n"
                                    "\n"
                                    "; automatic configuration follows\n"
                                    "[Web]\n"
                                    "\n"
                                    "[TCPIP]\n"
                                    "TimeOut=60\n");
    EXPECT_EQ(Read("AutoConfigure", "BrowserType"), "~");
}

TEST_F(ProfileTest, DeletingWhatIsMissingWritesNothing)
{
    // Deleting something absent counts as success, yet must not create the file.
    EXPECT_TRUE(WritePrivateProfileString("Gone", nullptr, nullptr, "test.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Gone", "key", nullptr, "test.ini"));
    EXPECT_EQ(FileText("test.ini"), "<none>");
}

TEST_F(ProfileTest, WritesThatWouldBreakTheFileAreRefused)
{
    struct RCase
    {
        const char* section;
        const char* key;
        const char* value;
        const char* file;
    };
    // Each row would change the structure of the file or leave its folder: a line break in value
    // or key, "=" in a key, "]" in a section, no section at all, or a path that climbs out of the
    // root.
    const RCase cases[] = {
        {"S", "Key", "line\n[Injected]\nx=1", "test.ini"},
        {"S", "Key\nx", "v", "test.ini"},
        {"S", "a=b", "v", "test.ini"},
        {"S]", "Key", "v", "test.ini"},
        {nullptr, "Key", "v", "test.ini"},
        {"S", "Key", "v", "../outside.ini"},
    };
    for (const RCase& test : cases)
    {
        // The error is cleared for each row, so that a code left by the row before cannot pass the
        // check.
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileString(test.section, test.key, test.value, test.file))
            << (test.key ? test.key : "(null)");
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(FileText("test.ini"), "<none>");
}

TEST_F(ProfileTest, WinIniAndAbsolutePaths)
{
    ASSERT_TRUE(WriteProfileString("Preferences", "ImagePath", "/home/me/"));
    char buffer[64];
    // The answer is the length of "/home/me/", nine characters without the terminator.
    EXPECT_EQ(GetProfileString("preferences", "imagepath", "", buffer, sizeof buffer), 9u);
    EXPECT_STREQ(buffer, "/home/me/");
    EXPECT_EQ(FileText("win.ini"), "[Preferences]\nImagePath=/home/me/\n");
    EXPECT_EQ(GetProfileInt("Preferences", "Missing", 5), 5u);

    // An absolute path is used as it stands, so this file lies beside the store root and not in
    // it.
    const std::string beside = fScratch.Path() + "QUILLNET.INI";
    ASSERT_TRUE(WritePrivateProfileString("Connect", "Steps", "1", beside.c_str()));
    EXPECT_EQ(GetPrivateProfileInt("Connect", "Steps", 0, beside.c_str()), 1u);
    EXPECT_EQ(ReadWholeFile(beside).value_or(""), "[Connect]\nSteps=1\n");

    struct stat facts
    {
    };
    ASSERT_EQ(::stat((fScratch.Root() + "win.ini").c_str(), &facts), 0);
    // Files made by a profile write are readable and writable by their owner alone, in both
    // places.
    EXPECT_EQ(facts.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(beside.c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0600u);
}

TEST_F(ProfileTest, CrLfFilesStayCrLf)
{
    WriteFile("test.ini", "[S]\r\na=1\r\n");
    EXPECT_EQ(Read("S", "a"), "1");
    ASSERT_TRUE(WritePrivateProfileString("S", "b", "2", "test.ini"));
    // The added line takes over the file's CR LF ending instead of mixing in a bare LF.
    EXPECT_EQ(FileText("test.ini"), "[S]\r\na=1\r\nb=2\r\n");
}

TEST_F(ProfileTest, TwoWritersNeverTearTheFile)
{
    // Each write replaces one key in a shared file. If two threads read the same old text and both
    // wrote it back, one key would be lost, so all 200 keys must be found at the end.
    constexpr int kEach = 100;
    const auto writeAll = [](const std::string& prefix)
    {
        for (int index = 0; index < kEach; ++index)
            WritePrivateProfileString("Shared", (prefix + std::to_string(index)).c_str(),
                                      std::string(200, static_cast<char>('a' + index % 26)).c_str(),
                                      "shared.ini");
    };
    std::thread first(writeAll, "first");
    std::thread second(writeAll, "second");
    first.join();
    second.join();

    for (const std::string prefix : {"first", "second"})
    {
        for (int index = 0; index < kEach; ++index)
        {
            const std::string key = prefix + std::to_string(index);
            // The letter follows from the index, so a value stored under the wrong key or torn in
            // the middle is noticed. Index 27 gives 27 % 26 = 1, which is 'b'.
            EXPECT_EQ(Read("Shared", key.c_str(), "~", "shared.ini"),
                      std::string(200, static_cast<char>('a' + index % 26)))
                << key;
        }
    }
}
} // namespace
