/*
 * Hands local files and web addresses to the desktop's opener, and answers whether a file could be
 * opened that way. A target is first tested for a scheme: one with a scheme must pass the address
 * check, anything else is resolved to an existing absolute path. Opening then starts the opener on
 * the result, while the query looks the opener up in the PATH folders and asks xdg-mime about the
 * file's type. Failures come back as error numbers, or as an empty string from the xdg-mime call.
 */
#include "platform/system/Shell.h"

#include "platform/system/Files.h"
#include "platform/system/Process.h"
#include "platform/system/ProfileFile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr const char* kOpener = "xdg-open";

// A scheme has two characters at least, so "c:\..." is never taken for one.
std::optional<std::string_view> SchemeOf(std::string_view target)
{
    const auto colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(target[0])))
        return std::nullopt;
    // One character outside letters, digits, '+', '-' and '.' makes the whole target a file name:
    // "./notes:old" fails at its first character, but "notes:old" counts as having the scheme
    // "notes".
    for (std::size_t index = 1; index < colon; ++index)
    {
        const char c = target[index];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    }
    return target.substr(0, colon);
}

bool IsOpenableAddress(std::string_view address)
{
    const std::optional<std::string_view> scheme = SchemeOf(address);
    if (!scheme || (!EqualsIgnoringCase(*scheme, "http") && !EqualsIgnoringCase(*scheme, "https")))
        return false;
    for (const char c : address)
    {
        // Compared as unsigned, so UTF-8 bytes of 0x80 and above pass; a signed char would make
        // them negative and have them refused as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return false;
    }
    return true;
}

// The file as an absolute path, so it can never be read as an option.
std::optional<std::string> LocalFile(const char* file, const char* folder)
{
    // The callers refuse a null or empty name first; front() below relies on that.
    std::string path(file);
    if (path.front() != '/')
    {
        std::string base;
        if (folder != nullptr && folder[0] != '\0')
        {
            base = folder;
        }
        else
        {
            char current[4096];
            if (::getcwd(current, sizeof current) == nullptr)
                return std::nullopt;
            base = current;
        }
        if (base.back() != '/')
            base.push_back('/');
        path = base + path;
    }
    struct stat facts
    {
    };
    // stat follows links, so a dangling link counts as missing, while a folder is accepted like a
    // file.
    if (::stat(path.c_str(), &facts) != 0)
        return std::nullopt;
    // Still relative only when folder itself was: "a.txt" under "docs" gives "docs/a.txt", which
    // stat resolved against the current folder, so that folder is put in front.
    if (path.front() != '/')
    {
        char current[4096];
        if (::getcwd(current, sizeof current) == nullptr)
            return std::nullopt;
        path = std::string(current) + "/" + path;
    }
    return path;
}

// Goes through the folders in order and answers the first match. Empty entries are skipped, so
// "/a::/b" looks in /a and /b and not in the current folder.
std::optional<std::string> FindOnPath(std::string_view program)
{
    const char* variable = std::getenv("PATH");
    std::string_view folders = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
    while (true)
    {
        const auto colon = folders.find(':');
        // Without a further colon the count is npos, which takes the rest of the string as the
        // last folder.
        std::string folder(folders.substr(0, colon));
        if (!folder.empty())
        {
            const std::string candidate = folder + "/" + std::string(program);
            struct stat facts
            {
            };
            // The regular-file test is needed because X_OK also succeeds on a folder that may be
            // searched.
            if (::stat(candidate.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos)
            return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

bool HasDefaultApplication(const std::string& path)
{
    // The first answer feeds the second question: the file gives a type such as "text/plain", and
    // the type gives its application. An unknown type ends it without the second query.
    const std::string type = AskXdgMime({"query", "filetype", path});
    return !type.empty() && !AskXdgMime({"query", "default", type}).empty();
}
} // namespace

HINSTANCE ShellExecute(HWND, const char* verb, const char* file, const char*, const char* folder, INT)
{
    if (verb != nullptr && verb[0] != '\0' && !EqualsIgnoringCase(verb, "open"))
        return HINSTANCE(SE_ERR_NOASSOC);
    if (file == nullptr || file[0] == '\0')
        return HINSTANCE(SE_ERR_FNF);

    std::string target;
    // The scheme decides before the disk is looked at, so a relative file named like "notes:old"
    // is refused even if it exists.
    if (SchemeOf(file))
    {
        if (!IsOpenableAddress(file))
            return HINSTANCE(SE_ERR_NOASSOC);
        target = file;
    }
    else
    {
        const std::optional<std::string> path = LocalFile(file, folder);
        if (!path)
            return HINSTANCE(SE_ERR_FNF);
        target = *path;
    }
    RProcess opener = RProcess::Start({kOpener, target});
    if (!opener.IsStarted())
        return HINSTANCE(SE_ERR_NOASSOC);
    // Success means that the opener started; its exit status is not waited for here.
    return HINSTANCE(kShellSuccess);
}

HINSTANCE FindExecutable(const char* file, const char* folder, char* result)
{
    // Emptied before any check, so a caller that ignores a failure reads an empty string and not
    // old contents.
    if (result != nullptr)
        result[0] = '\0';
    if (file == nullptr || file[0] == '\0' || !LocalFile(file, folder))
        return HINSTANCE(SE_ERR_FNF);
    const std::optional<std::string> path = LocalFile(file, folder);
    const std::optional<std::string> opener = FindOnPath(kOpener);
    // A path of MAX_PATH characters is already too long, since the copy below adds the terminating
    // null.
    if (!opener || opener->size() >= MAX_PATH || !HasDefaultApplication(*path))
        return HINSTANCE(SE_ERR_NOASSOC);
    if (result != nullptr)
        std::memcpy(result, opener->c_str(), opener->size() + 1);
    return HINSTANCE(kShellSuccess);
}

// Runs the tool with its output on a pipe, reads to the end, then collects the exit status. Text
// from a run that failed is dropped, so callers need only test for empty.
std::string AskXdgMime(const std::vector<std::string>& arguments)
{
    const std::optional<std::string> program = FindOnPath("xdg-mime");
    int pipeEnds[2];
    if (!program || ::pipe(pipeEnds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The array holds pointers into program and arguments, which both outlive the spawn; the casts
    // are there because posix_spawn takes char* entries.
    std::vector<char*> argv{const_cast<char*>(program->c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = ::posix_spawn(&child, program->c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    // End of file comes only when no write end is open, which is why the parent closed its own
    // just before. Reading before waiting also matters: a child that filled the pipe would
    // otherwise never exit.
    while (started == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    // The spawn result is tested first, so waitpid is not called with child still 0, which would
    // wait for other children of the process group.
    if (started != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    const std::size_t first = output.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // For "  text/plain\n" first is 2 and the last kept index 11, so 11 - 2 + 1 = 10 characters
    // remain.
    return output.substr(first, output.find_last_not_of(" \t\r\n") - first + 1);
}
