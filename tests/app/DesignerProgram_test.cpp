// The built program started as a child process (an argument vector, no
// shell) from a scratch program folder, on the offscreen platform, where
// messages go to the error stream.
#include "tests/app/StartupTestSupport.h"

#include "platform/resources/ResourceLibrary.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace
{
struct RRun
{
    int status = -1;
    std::string errors;
};

// Runs the program to its end with its error stream in a file. With
// endAfter, the program is asked to end (as a closing session asks) once
// that time has passed; its settings then live under home.
RRun RunProgram(const std::string& program, const std::string& errorFile,
                std::vector<std::string> extraArguments = {}, std::chrono::milliseconds endAfter = {},
                const std::string& home = {})
{
    RRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> arguments{program, "-platform", "offscreen"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    if (!home.empty())
        for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME="})
            variables.push_back(name + home);
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return run;
    int status = 0;
    if (endAfter.count() > 0)
    {
        std::this_thread::sleep_for(endAfter);
        ::kill(child, SIGTERM);
        // One request must do: a program still there after a while is ended
        // and counts as never having exited.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(child, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                ::kill(child, SIGKILL);
                waitpid(child, &status, 0);
                run.errors = "still running after SIGTERM\n";
                return run;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    else
        waitpid(child, &status, 0);
    if (WIFEXITED(status))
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

TEST_F(StartupTest, TheProgramRunsWithItsFrameAndEndsWhenAsked)
{
    // A keyword project, so no start-up dialog waits for a user.
    const RRun run = RunProgram(DESIGNER_PROGRAM, m_Scratch.Path() + "errors.txt", {"-Certificate"},
                                std::chrono::seconds(3), m_Scratch.Path() + "home");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find(ResourceString(10346)), std::string::npos) << run.errors;
}

TEST_F(StartupTest, OneRequestToEndEndsTheProgramUnderItsStartUpDialog)
{
    // No keyword: the picker waits for a user, modal over a disabled frame.
    const RRun run = RunProgram(DESIGNER_PROGRAM, m_Scratch.Path() + "errors.txt", {}, std::chrono::seconds(3),
                                m_Scratch.Path() + "home");
    EXPECT_EQ(run.status, 0) << run.errors;
}

TEST_F(StartupTest, ABarThatCannotBeCreatedStopsTheStartWithItsAlert)
{
    const std::filesystem::path built = std::filesystem::path(DESIGNER_PROGRAM).parent_path();
    const std::string folder = m_Scratch.Path() + "program/";
    std::filesystem::create_directories(folder);
    for (const char* file : {"designer", "ProjectTypes.dat", "Picker.dll"})
        std::filesystem::copy_file(built / file, folder + file);
    // The resource library without the main dialog bar's template.
    std::ifstream stream(built / "Resource.dll", std::ios::binary);
    std::vector<std::byte> bytes;
    for (std::istreambuf_iterator<char> it(stream), end; it != end; ++it)
        bytes.push_back(static_cast<std::byte>(*it));
    const LibraryReadResult read = ResourceLibrary::Read(std::move(bytes));
    ASSERT_TRUE(read.library);
    ResourceLibraryBuilder builder;
    for (const ResourceEntry& entry : read.library->Entries())
        if (!(entry.type == ResourceName::FromId(5) && entry.name == ResourceName::FromId(11420)))
        {
            const std::span<const std::byte> data = read.library->Data(entry);
            builder.Add(entry.type, entry.name, {data.begin(), data.end()});
        }
    const std::vector<std::byte> written = builder.Write();
    std::ofstream(folder + "Resource.dll", std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));

    const RRun run = RunProgram(folder + "designer", m_Scratch.Path() + "errors.txt", {"-Certificate"}, {},
                                m_Scratch.Path() + "home");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(ResourceString(10346)), std::string::npos) << run.errors;
}
} // namespace
