// The built program on a real X server (Xvfb) under a window manager
// (openbox), read through the window manager's view of its windows
// (xdotool, xprop, from Debian). Tests skip where those tools are missing.
#pragma once

#include "tests/support/RunTool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; Spawn copies the list for its children.
extern char** environ;

// In screen pixels. Place puts -1 in a member whose key is missing from the tool's output.
struct RWindowPlace
{
    int x = 0, y = 0, width = 0, height = 0;
};

// Owns up to three child processes and kills them when it goes. Start has to succeed first,
// because the program and the tools reach the server through m_Display. Copying is ruled out,
// since two owners would kill and wait for the same process ids.
class RDesktopSession
{
public:
    RDesktopSession() = default;
    RDesktopSession(const RDesktopSession&) = delete;
    RDesktopSession& operator=(const RDesktopSession&) = delete;
    ~RDesktopSession()
    {
        // The server goes last, after the clients connected to it. Children that never started are
        // 0 and are skipped.
        for (pid_t* child : {&m_Program, &m_WindowManager, &m_Server})
            Stop(*child);
    }

    // The tools a session needs that this machine lacks, empty when none.
    static std::string MissingTools()
    {
        std::string missing;
        // command -v is built into the shell, hence the sh. Two missing tools give a text such as
        // "Xvfb, xprop".
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (!RunTool({"sh", "-c", std::string("command -v ") + tool}))
                missing += std::string(missing.empty() ? "" : ", ") + tool;
        return missing;
    }

    // A server on a display of its own choice, so parallel sessions never
    // meet, with the window manager running on it.
    bool Start()
    {
        // Xvfb picks a free display and writes its number and a newline to the descriptor named by
        // -displayfd; the pipe brings that back.
        int numberPipe[2];
        if (::pipe(numberPipe) != 0)
            return false;
        m_Server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                         numberPipe[1]);
        ::close(numberPipe[1]);
        std::string number;
        char digit = 0;
        // Reads up to the newline, so "99\n" gives "99". The parent's write end is closed by now,
        // so a server that dies early ends the loop instead of blocking it.
        while (::read(numberPipe[0], &digit, 1) == 1 && digit != '\n')
            number += digit;
        ::close(numberPipe[0]);
        if (!m_Server || number.empty())
            return false;
        m_Display = ":" + number;
        // Comes after m_Display is set, because Spawn passes that on in the child's environment.
        m_WindowManager = Spawn({"openbox"}, {});
        // The window manager is up once it names itself on the root window.
        return WaitFor(
            [&]
            {
                // xprop also prints a line when the property is absent, so the text is searched
                // for the window id.
                const std::optional<std::string> check = Tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
                return check && check->find("window id") != std::string::npos;
            });
    }

    // Starts the program with its settings under home.
    void StartProgram(const std::string& program, const std::string& home, std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), program);
        // xcb is Qt's X11 platform; Spawn drops an inherited choice, so this is the only one the
        // program sees.
        m_Program = Spawn(arguments, {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                      "XDG_DATA_HOME=" + home + "/.local", "QT_QPA_PLATFORM=xcb"});
    }

    // The first visible window whose name is exactly name, waiting for it.
    std::optional<std::string> FindWindow(const std::string& name)
    {
        std::optional<std::string> found;
        WaitFor(
            [&]
            {
                // xdotool takes the name as a regular expression. The anchors keep longer titles
                // out, and a name with special characters would not be matched literally.
                const std::optional<std::string> ids =
                    Tool({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"});
                // One id per line: "12\n34\n" gives "12". Without a newline, find returns npos and
                // substr keeps the whole text.
                if (ids && !ids->empty())
                    found = ids->substr(0, ids->find('\n'));
                return found.has_value();
            });
        return found;
    }

    // The window's client area on the screen.
    std::optional<RWindowPlace> Place(const std::string& window)
    {
        const std::optional<std::string> shell = Tool({"xdotool", "getwindowgeometry", "--shell", window});
        if (!shell)
            return std::nullopt;
        const auto value = [&](const char* key)
        {
            // The output has lines such as X=320. stoi stops at the end of the number, so the
            // lines after it do no harm.
            const std::size_t at = shell->find(std::string(key) + "=");
            return at == std::string::npos ? -1 : std::stoi(shell->substr(at + std::string(key).size() + 1));
        };
        return RWindowPlace{value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
    }

    // The whole line that xprop prints, property name included, or an empty string when the tool
    // fails.
    std::string Property(const std::string& window, const std::string& name)
    {
        return Tool({"xprop", "-id", window, name}).value_or("");
    }

    std::optional<std::string> Tool(std::vector<std::string> arguments)
    {
        // env sets DISPLAY for this one tool and leaves the test's own environment alone.
        arguments.insert(arguments.begin(), {"env", "DISPLAY=" + m_Display});
        return RunTool(arguments);
    }

    // Whether the program ended by itself within the wait, with status 0.
    bool ProgramEndsCleanly(std::chrono::seconds wait = std::chrono::seconds(30))
    {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (waitpid(m_Program, &status, WNOHANG) == m_Program)
            {
                // The child has been reaped and its id may be used again, so the destructor must
                // not signal it.
                m_Program = 0;
                // An end by a signal counts as a failure, like any status other than 0.
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // Still running: m_Program is kept, and the destructor kills it.
        return false;
    }

    // Calls ready about every 100 ms until it returns true, so ready must bear being repeated.
    template <class F>
    static bool WaitFor(F ready, std::chrono::seconds wait = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (ready())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    // numberFd, when given, becomes the child's descriptor 3.
    pid_t Spawn(std::vector<std::string> arguments, const std::vector<std::string>& extra, int numberFd = -1) const
    {
        std::vector<std::string> variables;
        // rfind with position 0 tests for a prefix. DISPLAY is added below, and the platform comes
        // through extra where one is wanted.
        for (char** variable = environ; *variable; ++variable)
            if (std::string(*variable).rfind("DISPLAY=", 0) != 0 &&
                std::string(*variable).rfind("QT_QPA_PLATFORM=", 0) != 0)
                variables.emplace_back(*variable);
        variables.push_back("DISPLAY=" + m_Display);
        variables.insert(variables.end(), extra.begin(), extra.end());
        // The arrays point into the strings, so neither vector may change from here on. Both end
        // with a null pointer, as exec requires.
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (numberFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, numberFd, 3);
        pid_t child = 0;
        // posix_spawnp reports failure through its result. The 0 returned then means "no child" to
        // Stop and Start.
        const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return started == 0 ? child : 0;
    }

    static void Stop(pid_t& child)
    {
        // kill with 0 would signal the test's whole process group, and with -1 nearly every
        // process it may reach.
        if (child <= 0)
            return;
        ::kill(child, SIGKILL);
        // Collects the killed child, which would otherwise stay as a zombie.
        waitpid(child, nullptr, 0);
        child = 0;
    }

    // Such as ":99"; empty until Start has read the server's number.
    std::string m_Display;
    pid_t m_Server = 0;
    pid_t m_WindowManager = 0;
    pid_t m_Program = 0;
};
