/*
 * Makes a folder and its missing parents by walking the path from the root down. The three entry
 * points form a chain: the first cuts off the file name, the second insists on a leading slash,
 * and the last does the work. Folders made before a failure are left in place.
 */
#include "online/CreateDirectoryPath.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

namespace
{
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kWriteProtected = 19;
constexpr int kGeneralFailure = 31;
constexpr int kDiskFull = 112;
constexpr int kNameTooLong = 206;
constexpr int kNotADirectory = 267;

int FromErrno(int error)
{
    switch (error)
    {
    case EACCES:
    case EPERM:
        return kAccessDenied;
    case ENOENT:
        return kPathNotFound;
    case ENOSPC:
        return kDiskFull;
    case EROFS:
        return kWriteProtected;
    case ENAMETOOLONG:
        return kNameTooLong;
    case ENOTDIR:
        return kNotADirectory;
    default:
        return kGeneralFailure;
    }
}
} // namespace

int CreateDirectoryPath(const char* filePath)
{
    if (filePath == nullptr)
        return kPathNotFound;
    const std::string_view path(filePath);
    if (path.empty() || path.back() == '/')
        return kPathNotFound;
    // "/a/b/c.ini" passes on "/a/b"; a bare "c.ini" passes on an empty path, which
    // CreateDirectories refuses.
    return CreateDirectories(std::filesystem::path(path).parent_path().c_str());
}

int CreateDirectories(const char* folderPath)
{
    if (folderPath == nullptr || folderPath[0] != '/')
        return kPathNotFound;
    return CreateDirectoryRecursive(nullptr, folderPath);
}

int CreateDirectoryRecursive(const char* drive, const char* folder)
{
    if (folder == nullptr)
        return kPathNotFound;
    const std::filesystem::path full = std::string(drive != nullptr ? drive : "") + folder;
    if (!full.is_absolute())
        return kPathNotFound;
    // Top-down: each missing folder after its parent.
    std::filesystem::path at;
    // For "/a/b" the parts are "/", "a" and "b", so at becomes "/", "/a" and "/a/b" in turn.
    for (const auto& part : full)
    {
        // A trailing slash yields an empty last part.
        if (part.empty())
            continue;
        at /= part;
        std::error_code error;
        const auto status = std::filesystem::status(at, error);
        if (std::filesystem::is_directory(status))
            continue;
        if (std::filesystem::exists(status))
            return kNotADirectory;
        if (!std::filesystem::create_directory(at, error) && error)
        {
            // Another process may create the folder between the check and this call; that counts
            // as success.
            if (error.value() == EEXIST && std::filesystem::is_directory(at))
                continue;
            return FromErrno(error.value());
        }
    }
    return 0;
}
