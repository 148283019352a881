// Real ways for a write to fail part way: a file-size limit, a small file
// system that fills up, a folder that cannot be written. Each undoes itself.
#pragma once

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Writes past limit bytes of any file fail with EFBIG, and do not kill the
// process (SIGXFSZ is ignored while the limit holds).
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(std::uint64_t limit)
    {
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_OldLimit);
        rlimit limited = m_OldLimit;
        limited.rlim_cur = std::min<rlim_t>(limit, m_OldLimit.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_OldLimit);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_OldLimit{};
    void (*m_OldHandler)(int) = nullptr;
};

// A tmpfs of a few pages on a folder of its own, where the test may mount one
// (it needs the right to mount: IsMounted says whether it got it).
class CSmallDisk
{
public:
    CSmallDisk(std::string folder, std::uint64_t bytes) : m_Folder(std::move(folder))
    {
        std::filesystem::create_directories(m_Folder);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        m_fMounted = ::mount("tmpfs", m_Folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~CSmallDisk()
    {
        if (m_fMounted)
            ::umount2(m_Folder.c_str(), MNT_DETACH);
    }
    CSmallDisk(const CSmallDisk&) = delete;
    CSmallDisk& operator=(const CSmallDisk&) = delete;

    bool IsMounted() const { return m_fMounted; }
    bool MakeReadOnly() { return ::mount(nullptr, m_Folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    // Writes one file as large as the space left allows: the disk is then full.
    void Fill(const std::string& name) const
    {
        std::ofstream out(m_Folder + "/" + name, std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (out.write(block.data(), std::streamsize(block.size())))
        {
        }
    }

private:
    std::string m_Folder;
    bool m_fMounted = false;
};

// True when the folder now refuses new files; a process that may write
// anywhere (root) is not stopped by the mode and gets false.
inline bool MakeFolderReadOnly(const std::string& folder)
{
    ::chmod(folder.c_str(), 0555);
    const std::string probe = folder + "/probe";
    std::ofstream test(probe);
    if (!test)
        return true;
    test.close();
    ::unlink(probe.c_str());
    ::chmod(folder.c_str(), 0755);
    return false;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
