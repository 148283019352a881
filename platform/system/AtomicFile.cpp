/*
 * Reads files whole and runs read-modify-write updates as one step under a folder lock. An update
 * takes the lock, reads the current contents, hands them to the callback and passes the answer to
 * ReplaceFileContents, all before the lock is released. The lock is advisory, so it holds back
 * only writers that take it too.
 */
#include "platform/system/AtomicFile.h"

#include "platform/system/FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Holds an exclusive flock on a folder; the lock is not on the file itself
// because the rename replaces the file's inode.
class CFolderLock
{
public:
    // Every lock opens its own descriptor. flock belongs to the open file description, so this
    // also keeps two threads of one process apart.
    explicit CFolderLock(const std::string& folder)
        : fDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fDescriptor < 0)
            return;
        int result = 0;
        do
            result = ::flock(fDescriptor, LOCK_EX);
        while (result != 0 && errno == EINTR);
        if (result != 0)
        {
            ::close(fDescriptor);
            // Makes IsHeld answer false and keeps the destructor from closing the descriptor
            // twice.
            fDescriptor = -1;
        }
    }
    ~CFolderLock()
    {
        // Closing the descriptor is also what releases the flock.
        if (fDescriptor >= 0)
            ::close(fDescriptor);
    }
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    bool IsHeld() const { return fDescriptor >= 0; }

private:
    int fDescriptor;
};
} // namespace

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::string contents;
    char buffer[16384];
    for (;;)
    {
        const ssize_t result = ::read(descriptor, buffer, sizeof buffer);
        if (result < 0 && errno == EINTR)
            continue;
        // What was read so far is dropped, so a caller never takes part of a file for the whole.
        if (result < 0)
        {
            ::close(descriptor);
            return std::nullopt;
        }
        if (result == 0)
            break;
        contents.append(buffer, static_cast<std::size_t>(result));
    }
    ::close(descriptor);
    return contents;
}

bool UpdateFileAtomically(const std::string& path, const FileUpdate& update)
{
    CFolderLock lock(FolderOf(path));
    if (!lock.IsHeld())
        return false;

    // The callback runs with the lock held; updating a file of the same folder from inside it
    // would wait forever.
    const std::optional<std::string> replacement = update(ReadWholeFile(path));
    if (!replacement)
        return true;

    return ReplaceFileContents(path, *replacement, EFileAccess::kPrivate);
}
