#include "platform/system/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The folder part with its trailing "/", or "" for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where a symbolic link leads, so that saving through it changes the file it
// names; the path itself when it is no link or leads nowhere.
std::string ResolveLink(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// Makes the rename itself durable; file systems that cannot sync a folder
// still hold the new file, so a failure here is not the save's.
void SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

std::atomic<unsigned> gTemporaryCount{0};
} // namespace

CFileReplacement::CFileReplacement(const std::string& path, EFileAccess access) : m_Target(ResolveLink(path))
{
    if (m_Target.empty() || m_Target.back() == '/')
    {
        Fail(m_Target.empty() ? ENOENT : EISDIR);
        return;
    }
    struct stat old;
    const bool fReplacing = ::stat(m_Target.c_str(), &old) == 0;
    if (!fReplacing && errno != ENOENT)
    {
        Fail(errno);
        return;
    }
    if (fReplacing && !S_ISREG(old.st_mode))
    {
        Fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        return;
    }

    // Hidden, and short enough for any name the target itself may have.
    const std::string folder = FolderOf(m_Target);
    const std::string stem = "." + m_Target.substr(folder.size()).substr(0, 200) + "." + std::to_string(::getpid());
    const mode_t mode = access == EFileAccess::kPrivate ? 0600 : 0666;
    for (int attempt = 0; attempt < 100 && m_Descriptor < 0; ++attempt)
    {
        std::string temporary = folder + stem + "-" + std::to_string(gTemporaryCount++) + ".tmp";
        m_Descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_Descriptor >= 0)
            m_Temporary = std::move(temporary);
        else if (errno != EEXIST)
            break;
    }
    if (m_Descriptor < 0)
    {
        Fail(errno);
        return;
    }

    if (access == EFileAccess::kPrivate)
    {
        if (::fchmod(m_Descriptor, 0600) != 0)
            Fail(errno);
    }
    else if (fReplacing)
    {
        // Best effort: only the owner's own groups can be given away, and
        // some file systems keep no modes at all.
        if (::fchown(m_Descriptor, old.st_uid, old.st_gid) != 0)
            (void)::fchown(m_Descriptor, static_cast<uid_t>(-1), old.st_gid);
        (void)::fchmod(m_Descriptor, old.st_mode & 07777);
    }
}

CFileReplacement::~CFileReplacement()
{
    Abandon();
}

void CFileReplacement::Fail(int error)
{
    if (m_Error == 0)
        m_Error = error != 0 ? error : EIO;
}

bool CFileReplacement::Write(const void* bytes, std::size_t count)
{
    const auto* next = static_cast<const char*>(bytes);
    while (m_Error == 0 && count > 0)
    {
        const ssize_t written = ::write(m_Descriptor, next, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            Fail(written < 0 ? errno : ENOSPC);
            break;
        }
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return m_Error == 0;
}

bool CFileReplacement::Commit()
{
    if (m_Error == 0 && ::fsync(m_Descriptor) != 0)
        Fail(errno);
    if (m_Descriptor >= 0)
    {
        if (::close(m_Descriptor) != 0)
            Fail(errno);
        m_Descriptor = -1;
    }
    if (m_Error == 0 && ::rename(m_Temporary.c_str(), m_Target.c_str()) != 0)
        Fail(errno);
    if (m_Error != 0)
    {
        Abandon();
        errno = m_Error;
        return false;
    }
    m_Temporary.clear();
    SyncFolder(FolderOf(m_Target));
    return true;
}

void CFileReplacement::Abandon()
{
    if (m_Descriptor >= 0 || !m_Temporary.empty())
        Fail(ECANCELED);
    if (m_Descriptor >= 0)
    {
        ::close(m_Descriptor);
        m_Descriptor = -1;
    }
    if (!m_Temporary.empty())
    {
        ::unlink(m_Temporary.c_str());
        m_Temporary.clear();
    }
}

bool ReplaceFileContents(const std::string& path, std::string_view contents, EFileAccess access)
{
    CFileReplacement replacement(path, access);
    if (replacement.Write(contents.data(), contents.size()) && replacement.Commit())
        return true;
    errno = replacement.GetError();
    return false;
}
