// A real mail server for tests: smtp_sink.py under /usr/bin/python3 with
// aiosmtpd, on 127.0.0.1 at an ephemeral port, writing what it received
// into a scratch folder. Available() is false when aiosmtpd is missing.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace smtp_test
{
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the sink's email package found in one message.
struct RReceived
{
    std::vector<std::string> lines;
    std::string raw;
    std::vector<std::string> parts; // decoded payloads, part 1 first

    // Every line that starts with the prefix, without it.
    std::vector<std::string> With(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line.substr(prefix.size()));
        return found;
    }
    std::string One(const std::string& prefix) const
    {
        const auto found = With(prefix);
        return found.size() == 1 ? found.front() : "<" + std::to_string(found.size()) + " lines>";
    }
};

class RSmtpSink
{
public:
    RSmtpSink()
    {
        fFolder = std::filesystem::temp_directory_path() /
                  ("smtp-sink-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        std::filesystem::create_directories(fFolder);
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string script = std::string(DESIGNER_TEST_SOURCE_DIR) + "/netlib/smtp_sink.py";
        const std::string folder = fFolder.string();
        std::vector<char*> argv{const_cast<char*>("/usr/bin/python3"), const_cast<char*>(script.c_str()),
                                const_cast<char*>(folder.c_str()), nullptr};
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
    ~RSmtpSink()
    {
        if (fPid > 0)
        {
            ::kill(fPid, SIGTERM);
            ::waitpid(fPid, nullptr, 0);
        }
        std::error_code error;
        std::filesystem::remove_all(fFolder, error);
    }
    RSmtpSink(const RSmtpSink&) = delete;
    RSmtpSink& operator=(const RSmtpSink&) = delete;

    bool Available() const { return fPort != 0; }
    std::uint16_t Port() const { return fPort; }

    // Message n (1-based) once its report is written, within 20 s.
    bool Wait(int n, RReceived& received) const
    {
        const auto base = fFolder / std::to_string(n);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(base.string() + ".txt"))
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::istringstream report(ReadFile(base.string() + ".txt"));
        for (std::string line; std::getline(report, line);)
            received.lines.push_back(line);
        received.raw = ReadFile(base.string() + ".eml");
        for (int k = 1; std::filesystem::exists(base.string() + ".part-" + std::to_string(k)); ++k)
            received.parts.push_back(ReadFile(base.string() + ".part-" + std::to_string(k)));
        return true;
    }
    int Received() const
    {
        int n = 0;
        while (std::filesystem::exists(fFolder / (std::to_string(n + 1) + ".txt")))
            ++n;
        return n;
    }

private:
    static int& Counter()
    {
        static int counter = 0;
        return counter;
    }

    std::filesystem::path fFolder;
    pid_t fPid = -1;
    std::uint16_t fPort = 0;
};
} // namespace smtp_test
