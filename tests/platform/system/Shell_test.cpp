/*
 * Checks which files and addresses ShellExecute hands to the desktop opener and what
 * FindExecutable answers for a file. The fixture puts a recorder in the place of the process
 * starter, so a ShellExecute case is judged by its answer and by the argument list recorded for
 * it. The FindExecutable test instead writes its own opener and type-query script into the scratch
 * folder and points PATH at them.
 */
#include "platform/system/Shell.h"

#include "platform/system/Files.h"
#include "platform/system/Process.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using RArguments = std::vector<std::string>;

class ShellTest : public testing::Test
{
protected:
    ShellTest()
    {
        std::ofstream(fScratch.Path() + "Readme.txt") << "read me";
        // The leading dash shows whether a file name can be mistaken for an option: the opener
        // must get the full path, not "-rf".
        std::ofstream(fScratch.Path() + "-rf") << "a name like an option";
    }

    CScratchFolder fScratch;
    RSpawnRecorder fRecorder;
    // Declared after the recorder it refers to, so it is destroyed before it.
    RScopedProcessStarter fScope{fRecorder};
};

TEST_F(ShellTest, OpensLocalFilesAndWebAddressesThroughTheDesktop)
{
    const std::string readme = fScratch.Path() + "Readme.txt";
    struct RCase
    {
        const char* verb;
        std::string file;
        std::string folder;
        UINT answer; // kShellSuccess or an error
        // With no value, nothing may be started at all.
        std::optional<RArguments> started;
    };
    // A relative name is joined to the folder, so "Readme.txt" starts the opener with the same
    // path as the full name does. A null verb counts as open, and letter case matters neither in
    // the verb nor in the scheme. Other schemes, and web addresses with a space or line break,
    // answer SE_ERR_NOASSOC; a path that is not there answers SE_ERR_FNF.
    const RCase cases[] = {
        {"open", readme, "", kShellSuccess, RArguments{"xdg-open", readme}},
        {nullptr, "Readme.txt", fScratch.Path(), kShellSuccess, RArguments{"xdg-open", readme}},
        {"OPEN", "-rf", fScratch.Path(), kShellSuccess, RArguments{"xdg-open", fScratch.Path() + "-rf"}},
        {"open", "http://example.com/page?a=1&b=2", "", kShellSuccess,
         RArguments{"xdg-open", "http://example.com/page?a=1&b=2"}},
        {"open", "HTTPS://example.com/", "", kShellSuccess, RArguments{"xdg-open", "HTTPS://example.com/"}},
        {"open", "mailto:someone@example.com", "", SE_ERR_NOASSOC, std::nullopt},
        {"open", "file:///etc/passwd", "", SE_ERR_NOASSOC, std::nullopt},
        {"open", "javascript:alert(1)", "", SE_ERR_NOASSOC, std::nullopt},
        {"open", "ftp://example.com/", "", SE_ERR_NOASSOC, std::nullopt},
        {"open", "http://example.com/a b", "", SE_ERR_NOASSOC, std::nullopt},
        {"open", "http://example.com/\n--help", "", SE_ERR_NOASSOC, std::nullopt},
        {"print", readme, "", SE_ERR_NOASSOC, std::nullopt},
        {"open", fScratch.Path() + "missing.txt", "", SE_ERR_FNF, std::nullopt},
        {"open", R"(C:\Program Files\Readme.txt)", "", SE_ERR_FNF, std::nullopt},
        {"open", "", "", SE_ERR_FNF, std::nullopt},
    };
    for (const RCase& test : cases)
    {
        // The recorder is shared by all cases; without this the count of one below would include
        // earlier starts.
        fRecorder.records.clear();
        const HINSTANCE answer = ShellExecute(HWND(), test.verb, test.file.c_str(), nullptr,
                                              test.folder.empty() ? nullptr : test.folder.c_str(), 1);
        EXPECT_EQ(answer.id, test.answer) << test.file;
        if (test.started)
        {
            ASSERT_EQ(fRecorder.records.size(), 1u) << test.file;
            EXPECT_EQ(fRecorder.records[0].arguments, *test.started) << test.file;
        }
        else
        {
            EXPECT_TRUE(fRecorder.records.empty()) << test.file;
        }
    }
}

TEST_F(ShellTest, AnOpenerThatCannotStartIsAFailure)
{
    fRecorder.failStarts = true;
    const HINSTANCE answer = ShellExecute(HWND(), "open", "http://example.com/", nullptr, nullptr, 1);
    // As on Windows, only an answer above 32 means success.
    EXPECT_LE(answer.id, 32u);
}

TEST_F(ShellTest, FindExecutableAnswersTheDesktopOpener)
{
    const std::string bin = fScratch.Path() + "bin";
    ::mkdir(bin.c_str(), 0700);
    const std::string opener = bin + "/xdg-open";
    std::ofstream(opener) << "";
    ::chmod(opener.c_str(), 0700);
    // Text files have a default application; other types have none.
    const std::string mime = bin + "/xdg-mime";
    // The script looks at its second and third arguments. Readme.txt gives text/plain, whose
    // default is editor.desktop; data.bin gives application/x-unknown, for which no branch
    // matches, so the second query prints nothing.
    std::ofstream(mime) << "#!/bin/sh\n"
                           "case \"$2 $3\" in\n"
                           "  filetype*.txt) echo text/plain ;;\n"
                           "  filetype*) echo application/x-unknown ;;\n"
                           "  'default text/plain') echo editor.desktop ;;\n"
                           "esac\n";
    ::chmod(mime.c_str(), 0700);
    std::ofstream(fScratch.Path() + "data.bin") << "x";

    // PATH belongs to the whole process, so it is kept here and put back before the checks. The
    // first folder of the new PATH is never made, so the search must go on to bin.
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (fScratch.Path() + "empty:" + bin).c_str(), 1);
    // The starting text would show up in a later check if a failing call left the buffer alone.
    char result[MAX_PATH] = "stale";
    const HINSTANCE found = FindExecutable("Readme.txt", fScratch.Path().c_str(), result);
    // Copied at once, because the next call writes into the same buffer.
    const std::string foundPath = result;
    const HINSTANCE missing = FindExecutable("_tempoid.htm", fScratch.Path().c_str(), result);
    const std::string afterMissing = result;
    const HINSTANCE unhandled = FindExecutable("data.bin", fScratch.Path().c_str(), result);
    ::setenv("PATH", fScratch.Path().c_str(), 1);
    // PATH now names only the scratch folder itself, and xdg-open lies one level down in bin, so
    // even the text file has no opener.
    const HINSTANCE noOpener = FindExecutable("Readme.txt", fScratch.Path().c_str(), result);
    ::setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(found.id, kShellSuccess);
    EXPECT_EQ(foundPath, opener);
    EXPECT_EQ(missing.id, SE_ERR_FNF);
    EXPECT_EQ(unhandled.id, SE_ERR_NOASSOC);
    EXPECT_EQ(afterMissing, "");
    EXPECT_EQ(noOpener.id, SE_ERR_NOASSOC);
    EXPECT_STREQ(result, "");
}
} // namespace
