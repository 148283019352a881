/*
 * Holds the store's root folder and a generation number, both guarded by one mutex. The root is
 * worked out from the environment on first use unless one was set before, and setting it raises
 * the generation so that users can notice.
 */
#include "platform/system/StoreRoot.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>

namespace
{
std::mutex gRootMutex;
std::string gRoot;
std::uint64_t gGeneration = 1;

std::string WithSlash(std::string path)
{
    // An empty path becomes "/".
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

// Creates each level in turn: "/a/b" makes "/a", then "/a/b". EEXIST also comes for a plain file,
// so the final stat checks that a folder is there.
bool MakeFolders(const std::string& folder)
{
    std::string partial;
    for (std::size_t position = 0; position <= folder.size(); ++position)
    {
        if (position == folder.size() || (folder[position] == '/' && position > 0))
        {
            partial = folder.substr(0, position);
            if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    struct stat info
    {
    };
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

std::string DefaultStoreRoot(std::string_view product)
{
    std::string base;
    // A relative XDG_CONFIG_HOME is passed over, as if unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        base = WithSlash(home) + ".config";
    else
        base = "/tmp";
    return WithSlash(WithSlash(base) + std::string(product));
}

std::string StoreRoot()
{
    std::lock_guard lock(gRootMutex);
    if (gRoot.empty())
        gRoot = DefaultStoreRoot();
    return gRoot;
}

void SetStoreRoot(std::string root)
{
    std::lock_guard lock(gRootMutex);
    gRoot = WithSlash(std::move(root));
    ++gGeneration;
}

std::uint64_t StoreGeneration()
{
    std::lock_guard lock(gRootMutex);
    return gGeneration;
}

bool EnsureStoreRoot()
{
    std::string root = StoreRoot();
    root.pop_back();
    return MakeFolders(root);
}
