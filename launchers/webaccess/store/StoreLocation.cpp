/*
 * Works out where a part of the shared store lives and makes the folders for it. A descriptor
 * becomes either a file path or a registry key with its root, and the caller tells them apart by
 * the root key, which is null for a file. Product names are shortened to at most eight characters
 * before they enter a path, so any change to the shortening moves the store and loses sight of
 * existing settings. Locating creates nothing; a caller that wants to write a file calls
 * CreateStoreFolders first.
 */
#include "launchers/webaccess/store/StoreLocation.h"

#include "platform/system/Files.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"
#include "platform/system/WindowsFolders.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr std::size_t kShortNameLength = 8;

const char* ScopeFolder(std::uint32_t scope)
{
    switch (scope)
    {
    case kStoreScopeUser:
        return "SCOPEUSR";
    case kStoreScopeMachine:
        return "SCOPELOC";
    case kStoreScopeNetwork:
        return "SCOPENET";
    default:
        return nullptr;
    }
}

std::string Field(const char* text, std::size_t size)
{
    // Stops at the end of the array when the text has no terminator.
    return std::string(text, strnlen(text, size));
}

std::uint32_t NameCount(const StoreDescriptor& descriptor)
{
    // The descriptor has four name slots, so a larger count must not be followed.
    return std::min<std::uint32_t>(descriptor.nameCount, 4);
}

bool CopyOut(const std::string& text, char* path, std::size_t size)
{
    // The text is copied whole or not at all: with room for 260, 259 characters fit beside the
    // terminator.
    if (path == nullptr || text.size() + 1 > size)
        return false;
    std::memcpy(path, text.c_str(), text.size() + 1);
    return true;
}

std::string FileLocation(const StoreDescriptor& descriptor)
{
    std::string path;
    // The other scopes get no Windows folder, so their path stays relative.
    if (descriptor.scope == kStoreScopeUser || descriptor.scope == kStoreScopeMachine)
        path = WindowsFolder();
    path += "KRSTORE/";
    if (const char* scope = ScopeFolder(descriptor.scope))
        path += std::string(scope) + "/SOFTWARE/";
    // For the user scope the launcher's descriptor ends in KRSTORE/SCOPEUSR/SOFTWARE/KettSoft/The
    // InFa/NIMBREL.INI.
    for (std::uint32_t index = 0; index < NameCount(descriptor); ++index)
        path += Field(descriptor.names[index], sizeof descriptor.names[index]) + "/";
    const std::string fileName = Field(descriptor.fileName, sizeof descriptor.fileName);
    path += fileName;
    if (fileName.find('.') == std::string::npos)
        path += ".INI";
    return path;
}

std::string RegistryLocation(const StoreDescriptor& descriptor)
{
    std::string key = "SOFTWARE";
    for (std::uint32_t index = 0; index < NameCount(descriptor); ++index)
        key += "\\" + Field(descriptor.names[index], sizeof descriptor.names[index]);
    std::string fileName = Field(descriptor.fileName, sizeof descriptor.fileName);
    // Only the last extension goes, so NIMBREL.INI gives the key NIMBREL; without a dot rfind
    // returns npos and the name stays whole.
    fileName = fileName.substr(0, fileName.rfind('.'));
    key += "\\" + fileName;
    const std::string extra = Field(descriptor.extraSubKey, sizeof descriptor.extraSubKey);
    if (!extra.empty())
        key += "\\" + extra;
    return key;
}

// Makes folder after its parents; 0 when it is there afterwards.
DWORD CreateFolderWithParents(const std::string& folder)
{
    // Tried first, so an existing folder or one whose parent exists needs no climb through the
    // parents.
    if (CreateDirectory(folder.c_str(), nullptr) ||
        GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS))
        return 0;
    std::string trimmed = folder;
    // With the slash left on, the part before the last slash would be the same folder and not its
    // parent.
    if (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    // Each call works on a shorter path, and the climb ends where no slash is left or only the
    // leading one.
    if (slash != std::string::npos && slash > 0)
    {
        if (const DWORD error = CreateFolderWithParents(trimmed.substr(0, slash)))
            return error;
    }
    if (CreateDirectory(trimmed.c_str(), nullptr) ||
        GetLastError() == static_cast<DWORD>(ERROR_ALREADY_EXISTS))
        return 0;
    return GetLastError();
}
} // namespace

StoreDescriptor SharedStoreDescriptor(std::uint32_t scope)
{
    StoreDescriptor descriptor;
    descriptor.kind = kStoreKindFile;
    descriptor.scope = scope;
    descriptor.nameCount = 2;
    const std::string names[] = {ShortenStoreName("Kettleridge Software"),
                                 ShortenStoreName("The Inkhaven Family")};
    // Shortened names have at most eight characters, so they fit their 256-byte slots with the
    // terminator.
    for (std::size_t index = 0; index < 2; ++index)
        std::memcpy(descriptor.names[index], names[index].c_str(), names[index].size() + 1);
    std::strcpy(descriptor.fileName, "NIMBREL.INI");
    return descriptor;
}

std::string ShortenStoreName(std::string_view name)
{
    // A short name is kept in full with its blanks turned into underscores; the longer names below
    // keep any blank they take.
    if (name.size() <= kShortNameLength)
    {
        std::string result(name);
        std::replace(result.begin(), result.end(), ' ', '_');
        return result;
    }
    const std::size_t words = 1 + static_cast<std::size_t>(std::count(name.begin(), name.end(), ' '));
    // The eight places are shared out evenly and the first word also gets the remainder.
    // "Kettleridge Software" gives 4 + 4, "KettSoft"; "The Inkhaven Family" gives 4 + 2 + 2, "The
    // InFa", where the first word takes its blank.
    const std::size_t share = kShortNameLength / words;
    std::string result;
    std::size_t start = 0;
    for (std::size_t word = 0; word < words; ++word)
    {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        // A contribution may take the blank after its word, never more.
        const std::size_t available = std::min(end + 1, name.size()) - start;
        const std::size_t wanted = word == 0 ? share + kShortNameLength % words : share;
        result += name.substr(start, std::min(wanted, available));
        // Steps over the blank. There is one more word than blanks, so the start never passes the
        // end of the name, even after a trailing blank.
        start = end + 1;
    }
    return result;
}

bool LocateStore(const StoreDescriptor& descriptor, char* path, std::size_t size, HKEY& rootKey)
{
    if (descriptor.kind == kStoreKindRegistry)
    {
        if (descriptor.scope == kStoreScopeNetwork)
            return false;
        rootKey = descriptor.scope == kStoreScopeUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
        return CopyOut(RegistryLocation(descriptor), path, size);
    }
    rootKey = HKEY();
    // Any kind other than the registry is treated as a file.
    return CopyOut(FileLocation(descriptor), path, size);
}

DWORD CreateStoreFolders(const char* filePath)
{
    const std::string path = filePath != nullptr ? filePath : "";
    // The part after the last slash is the file name and is not created. A path without a folder
    // part, or directly under the root, is refused with 3.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return 3;
    // Two slashes begin a network share, which is never made.
    if (path.starts_with("//"))
        return 3;
    return CreateFolderWithParents(path.substr(0, slash));
}
