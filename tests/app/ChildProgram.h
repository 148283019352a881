// The built program run as a child process for a test: an argument vector,
// no shell, the offscreen platform, no terminal to answer at, and its error
// stream kept in a file.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct RRun
{
    int status = -1;
    std::string errors;
};

// Runs the program to its end with its error stream in a file; its settings
// live under home when one is given. With endWhen, the program is asked to
// end (as a closing session asks) once endWhen answers true, polled while
// it runs.
inline RRun RunProgramUntil(const std::string& program, const std::string& errorFile,
                            std::vector<std::string> extraArguments, const std::string& home,
                            const std::function<bool()>& endWhen)
{
    RRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Nobody answers at a terminal, also when the tests run at one.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> arguments{program, "-platform", "offscreen"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The first of two same names wins: home's take the place of the test's own.
    const std::vector<std::string> homeNames{
        "HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_DOCUMENTS_DIR="};
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
    {
        const std::string text(*variable);
        const bool replaced = !home.empty() && std::any_of(homeNames.begin(), homeNames.end(),
                                                           [&text](const std::string& name)
                                                           { return text.rfind(name, 0) == 0; });
        if (!replaced)
            variables.push_back(text);
    }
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
    if (endWhen)
    {
        bool exited = false;
        while (!endWhen())
        {
            if (waitpid(child, &status, WNOHANG) != 0)
            {
                exited = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!exited)
            ::kill(child, SIGTERM);
        // One request must do: a program still there after a while is ended
        // and counts as never having exited.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!exited && waitpid(child, &status, WNOHANG) == 0)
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

// The same, asked to end once endAfter has passed when it is given.
inline RRun RunProgram(const std::string& program, const std::string& errorFile,
                       std::vector<std::string> extraArguments = {}, std::chrono::milliseconds endAfter = {},
                       const std::string& home = {})
{
    std::function<bool()> endWhen;
    if (endAfter.count() > 0)
    {
        const auto end = std::chrono::steady_clock::now() + endAfter;
        endWhen = [end] { return std::chrono::steady_clock::now() >= end; };
    }
    return RunProgramUntil(program, errorFile, std::move(extraArguments), home, endWhen);
}
