// A real server for tests, run as a Python script under /usr/bin/python3
// from the tests' netlib folder: it prints the port it listens on as its
// first line and runs until it is sent SIGTERM. Port() is 0 when it did not
// start (its Python package missing).
#pragma once

#include <cctype>
#include <csignal>
#include <cstdint>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace net_test
{
class RPythonPeer
{
public:
    RPythonPeer(const std::string& script, const std::vector<std::string>& arguments)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = std::string(DESIGNER_TEST_SOURCE_DIR) + "/netlib/" + script;
        std::vector<std::string> words{"/usr/bin/python3", path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&fPid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            fPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            fPort = static_cast<std::uint16_t>(std::stoi(line));
    }
    ~RPythonPeer() { Stop(); }
    // Ends the server and waits for it.
    void Stop()
    {
        if (fPid > 0)
        {
            ::kill(fPid, SIGTERM);
            ::waitpid(fPid, nullptr, 0);
        }
        fPid = -1;
    }
    RPythonPeer(const RPythonPeer&) = delete;
    RPythonPeer& operator=(const RPythonPeer&) = delete;

    std::uint16_t Port() const { return fPort; }

private:
    pid_t fPid = -1;
    std::uint16_t fPort = 0;
};
} // namespace net_test
