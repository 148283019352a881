/*
 * Lists a folder's matching entries by taking a snapshot when a search opens. FindFirstFile reads
 * the whole folder, sorts the matches, answers the first and stores the rest under a new id;
 * FindNextFile then walks that stored list without touching the disk, so later changes to the
 * folder do not show. A search stays in the shared table, even after its last entry, until
 * FindClose erases it.
 */
#include "platform/system/FileFind.h"

#include "platform/system/SystemErrors.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
struct RFoundEntry
{
    std::string name;
    DWORD attributes = 0;
    std::uint64_t size = 0;
};

struct RSearch
{
    std::vector<RFoundEntry> entries;
    std::size_t next = 0;
};

// Search ids sit in their own range so they never equal another kernel
// object's id.
constexpr std::uint32_t kFirstSearchId = 0x5F000001u;

// Guards both the table of open searches and the id counter.
std::mutex gSearchMutex;
std::map<std::uint32_t, RSearch> gSearches;
std::uint32_t gNextSearchId = kFirstSearchId;

bool SameLetter(char left, char right)
{
    // std::tolower is undefined for negative values, which a plain char above 0x7F may have, hence
    // the casts.
    return std::tolower(static_cast<unsigned char>(left)) == std::tolower(static_cast<unsigned char>(right));
}

void Fill(const RFoundEntry& entry, WIN32_FIND_DATA* data)
{
    data->dwFileAttributes = entry.attributes;
    // A size of 5,000,000,000 bytes (0x12A05F200) gives high 1 and low 0x2A05F200.
    data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(entry.size & 0xFFFFFFFFu);
    // Names longer than 259 bytes are cut so that the terminator still fits.
    const std::size_t length = std::min<std::size_t>(entry.name.size(), MAX_PATH - 1);
    std::memcpy(data->cFileName, entry.name.data(), length);
    data->cFileName[length] = '\0';
}
} // namespace

bool MatchesWildcard(std::string_view pattern, std::string_view name)
{
    if (pattern == "*.*")
        pattern = "*";
    // Greedy match with one back-tracking point, the last '*' seen.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size())
    {
        // The star is tested before the literal comparison, so a '*' occurring in the name cannot
        // use up the pattern's star as an ordinary character.
        if (p < pattern.size() && pattern[p] == '*')
        {
            star = p++;
            starName = n;
        }
        else if (p < pattern.size() && (pattern[p] == '?' || SameLetter(pattern[p], name[n])))
        {
            ++p;
            ++n;
        }
        else if (star != std::string_view::npos)
        {
            // Lets the last star swallow one more character and retries. With "*.lbl" and
            // "a.b.lbl" the first dot matches, 'b' fails against 'l', and the retries move on to
            // the second dot.
            p = star + 1;
            n = ++starName;
        }
        else
        {
            return false;
        }
    }
    // The name is used up; only stars, which match nothing too, may remain in the pattern.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

HANDLE FindFirstFile(const char* pathPattern, WIN32_FIND_DATA* data)
{
    if (pathPattern == nullptr || data == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string_view whole(pathPattern);
    const auto slash = whole.rfind('/');
    const std::string folder =
        slash == std::string_view::npos ? "." : std::string(whole.substr(0, slash + 1));
    const std::string_view pattern = slash == std::string_view::npos ? whole : whole.substr(slash + 1);

    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    RSearch search;
    while (const dirent* entry = ::readdir(directory))
    {
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || !MatchesWildcard(pattern, name))
            continue;
        struct stat facts
        {
        };
        const std::string path = folder + std::string(name);
        // stat follows links, so a link reports its target's facts; a dangling link, or an entry
        // deleted since readdir, is left out.
        if (::stat(path.c_str(), &facts) != 0)
            continue;
        RFoundEntry found{std::string(name), 0, 0};
        if (S_ISDIR(facts.st_mode))
            found.attributes |= FILE_ATTRIBUTE_DIRECTORY;
        else
            found.size = static_cast<std::uint64_t>(facts.st_size);
        // Looks at the owner's write bit alone, not at whether this process may write.
        if ((facts.st_mode & S_IWUSR) == 0)
            found.attributes |= FILE_ATTRIBUTE_READONLY;
        // NORMAL stands only by itself, never beside another attribute.
        if (found.attributes == 0)
            found.attributes = FILE_ATTRIBUTE_NORMAL;
        search.entries.push_back(std::move(found));
    }
    ::closedir(directory);
    if (search.entries.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // readdir promises no order. The comparison is by bytes, so "B" comes before "a".
    std::sort(search.entries.begin(), search.entries.end(),
              [](const RFoundEntry& left, const RFoundEntry& right) { return left.name < right.name; });
    Fill(search.entries[0], data);
    search.next = 1;

    // Taken only now, so a slow folder does not hold up other searches.
    std::lock_guard lock(gSearchMutex);
    const HANDLE handle(gNextSearchId++);
    // Restarts the range before the counter can hand out the id that means failure.
    if (gNextSearchId == INVALID_HANDLE_VALUE.id)
        gNextSearchId = kFirstSearchId;
    gSearches.emplace(handle.id, std::move(search));
    return handle;
}

BOOL FindNextFile(HANDLE search, WIN32_FIND_DATA* data)
{
    // Held to the end, since a FindClose on another thread could otherwise erase the search in
    // use.
    std::lock_guard lock(gSearchMutex);
    const auto found = gSearches.find(search.id);
    if (found == gSearches.end() || data == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    RSearch& state = found->second;
    if (state.next >= state.entries.size())
    {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    Fill(state.entries[state.next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE search)
{
    std::lock_guard lock(gSearchMutex);
    if (gSearches.erase(search.id) == 0)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
