/*
 * Command lines are split into arguments and started without a shell, and the tests check both
 * halves. The first tests put an RSpawnRecorder in place of the real starter and compare the
 * arguments it was handed. The later ones run small system programs and follow a process through
 * waiting, exit code, timeout and termination. Failed starts are told by IsStarted together with
 * GetLastError.
 */
#include "platform/system/Process.h"

#include "platform/system/SystemErrors.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using RArguments = std::vector<std::string>;

// True for an entry of any type. stat follows links, so a dangling link counts as absent.
bool Exists(const std::string& path)
{
    struct stat facts
    {
    };
    return ::stat(path.c_str(), &facts) == 0;
}

TEST(ProcessTest, StoredCommandLinesGetEachValueAsOneArgument)
{
    struct RCase
    {
        const char* commandLine;
        RArguments extra;
        RArguments expected;
    };
    // Quotes group words in the stored line and are removed, and blanks split the rest. A
    // semicolon has no meaning of its own, so "dialer;" stays one word. Each extra value is
    // appended whole, blanks and shell signs included.
    const RCase cases[] = {
        {"browser", {"http://example.com/"}, {"browser", "http://example.com/"}},
        {R"("/opt/My Browser/run" --new-window)",
         {"http://example.com/?q=1; rm -rf ~"},
         {"/opt/My Browser/run", "--new-window", "http://example.com/?q=1; rm -rf ~"}},
        {"dialer", {"My Provider & Co $(id)"}, {"dialer", "My Provider & Co $(id)"}},
        {"dialer; rm -rf ~", {}, {"dialer;", "rm", "-rf", "~"}},
        {"xdg-open", {"/home/me/read me.txt"}, {"xdg-open", "/home/me/read me.txt"}},
    };
    for (const RCase& test : cases)
    {
        // A new recorder for each case keeps the expected count at one. It is declared before the
        // scope that refers to it, so it is destroyed after it.
        RSpawnRecorder recorder;
        RScopedProcessStarter scope(recorder);
        RProcess process = RProcess::StartCommandLine(test.commandLine, test.extra, "/work");
        EXPECT_TRUE(process.IsStarted()) << test.commandLine;
        ASSERT_EQ(recorder.records.size(), 1u) << test.commandLine;
        EXPECT_EQ(recorder.records[0].arguments, test.expected) << test.commandLine;
        EXPECT_EQ(recorder.records[0].folder, "/work");
    }
}

TEST(ProcessTest, AnEmptyCommandLineStartsNothing)
{
    RSpawnRecorder recorder;
    RScopedProcessStarter scope(recorder);
    // A line of blanks yields no program name, and the extra argument must not be taken for one.
    EXPECT_FALSE(RProcess::StartCommandLine("   ", {"http://example.com/"}).IsStarted());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(recorder.records.empty());
}

TEST(ProcessTest, ShellMetacharactersReachTheProgramLiterally)
{
    CScratchFolder scratch;
    // touch runs for real here. A shell would have split the argument and made a file named
    // "made"; passed literally, it makes one file whose name holds the semicolon.
    RProcess process = RProcess::StartCommandLine("touch", {"made; touch pwned"}, scratch.Path());
    ASSERT_TRUE(process.IsStarted());
    ASSERT_EQ(process.Wait(10000), EWaitResult::kExited);
    EXPECT_EQ(process.ExitCode(), 0);
    EXPECT_TRUE(Exists(scratch.Path() + "made; touch pwned"));
    EXPECT_FALSE(Exists(scratch.Path() + "pwned"));
}

TEST(ProcessTest, WaitAnswersTheExitCode)
{
    struct RCase
    {
        RArguments arguments;
        int exitCode;
    };
    const RCase cases[] = {{{"true"}, 0}, {{"false"}, 1}};
    for (const RCase& test : cases)
    {
        RProcess process = RProcess::Start(test.arguments);
        ASSERT_TRUE(process.IsStarted()) << test.arguments[0];
        EXPECT_EQ(process.Wait(10000), EWaitResult::kExited) << test.arguments[0];
        EXPECT_EQ(process.ExitCode(), test.exitCode) << test.arguments[0];
    }
}

TEST(ProcessTest, ALongRunningProgramTimesOutAndIsTerminated)
{
    RProcess process = RProcess::Start({"sleep", "30"});
    ASSERT_TRUE(process.IsStarted());
    EXPECT_EQ(process.Wait(50), EWaitResult::kTimedOut);
    EXPECT_TRUE(process.Terminate());
    // A wait of zero already finds the process ended after Terminate, and a second Terminate has
    // nothing left to stop.
    EXPECT_EQ(process.Wait(0), EWaitResult::kExited);
    EXPECT_FALSE(process.Terminate());
}

TEST(ProcessTest, AMissingProgramDoesNotStart)
{
    // Clearing the error first proves that the code checked below was set by this start.
    SetLastError(0);
    RProcess process = RProcess::Start({"no-such-program-anywhere"});
    EXPECT_FALSE(process.IsStarted());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Waiting on a process that never started is a failure, not a timeout.
    EXPECT_EQ(process.Wait(0), EWaitResult::kFailed);
}
} // namespace
