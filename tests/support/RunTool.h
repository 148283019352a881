// Runs a command-line tool for a test (pdfinfo, pdftoppm, a built program)
// as an argument vector, never through a shell, and hands back its standard
// output. The tool inherits the test's environment.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

struct RToolRun
{
    int exitCode = 0;
    std::string output;
};

// The tool's exit code and standard output; nullopt when it cannot run or
// does not exit by itself.
inline std::optional<RToolRun> RunToolToItsEnd(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    RToolRun run;
    char buffer[4096];
    for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(count));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    run.exitCode = WEXITSTATUS(status);
    return run;
}

// The tool's standard output; nullopt when it cannot run or fails.
inline std::optional<std::string> RunTool(const std::vector<std::string>& arguments)
{
    std::optional<RToolRun> run = RunToolToItsEnd(arguments);
    if (!run || run->exitCode != 0)
        return std::nullopt;
    return std::move(run->output);
}
