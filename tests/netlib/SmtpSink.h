// A real mail server for tests: smtp_sink.py under /usr/bin/python3 with
// aiosmtpd, on 127.0.0.1 at an ephemeral port, writing what it received
// into a scratch folder. Available() is false when aiosmtpd is missing.
#pragma once

#include "tests/netlib/PythonPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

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
    RSmtpSink() : fFolder(MakeFolder()), fPeer("smtp_sink.py", {fFolder.string()}) {}
    ~RSmtpSink()
    {
        fPeer.Stop();
        std::error_code error;
        std::filesystem::remove_all(fFolder, error);
    }
    RSmtpSink(const RSmtpSink&) = delete;
    RSmtpSink& operator=(const RSmtpSink&) = delete;

    bool Available() const { return fPeer.Port() != 0; }
    std::uint16_t Port() const { return fPeer.Port(); }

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

    static std::filesystem::path MakeFolder()
    {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("smtp-sink-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path fFolder;
    net_test::RPythonPeer fPeer;
};
} // namespace smtp_test
