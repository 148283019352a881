// The built program started as a child process (an argument vector, no
// shell) from a scratch program folder, on the offscreen platform, where
// messages go to the error stream.
#include "tests/app/StartupTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace
{
struct RRun
{
    int status = -1;
    std::string errors;
};

// Runs the program to its end with its error stream in a file.
RRun RunProgram(const std::string& program, const std::string& errorFile)
{
    RRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> arguments{program, "-platform", "offscreen"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return run;
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    std::ifstream stream(errorFile);
    std::ostringstream text;
    text << stream.rdbuf();
    run.errors = text.str();
    return run;
}

TEST_F(StartupTest, TheProgramEndsWithStatusOneWithoutItsLibraries)
{
    const std::filesystem::path built = std::filesystem::path(DESIGNER_PROGRAM).parent_path();
    const struct
    {
        const char* name;
        bool copyResourceLibrary;
        std::string message;
    } cases[] = {
        {"no resource library", false, LibraryString(nullptr, 10345)},
        {"no picker library", true, ResourceString(10345)},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string folder = m_Scratch.Path() + "program/";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(DESIGNER_PROGRAM, folder + "designer");
        std::filesystem::copy_file(built / "ProjectTypes.dat", folder + "ProjectTypes.dat");
        if (test.copyResourceLibrary)
            std::filesystem::copy_file(built / "Resource.dll", folder + "Resource.dll");
        // The current folder (the build's) holds both libraries: never used.
        const RRun run = RunProgram(folder + "designer", m_Scratch.Path() + "errors.txt");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(test.message), std::string::npos) << run.errors;
    }
}
} // namespace
