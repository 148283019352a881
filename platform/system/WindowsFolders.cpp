/*
 * Answers the Windows and system folders as paths under the store root; both getters share one
 * copy routine.
 */
#include "platform/system/WindowsFolders.h"

#include "platform/system/StoreRoot.h"

#include <cstring>

namespace
{
UINT CopyFolder(std::string folder, char* buffer, UINT size)
{
    // A lone "/" keeps its slash, so the root never becomes an empty path.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const auto length = static_cast<UINT>(folder.size());
    if (buffer == nullptr || size < length + 1)
        return length + 1;
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return length;
}
} // namespace

std::string WindowsFolder()
{
    return StoreRoot();
}

UINT GetWindowsDirectory(char* buffer, UINT size)
{
    return CopyFolder(WindowsFolder(), buffer, size);
}

UINT GetSystemDirectory(char* buffer, UINT size)
{
    return CopyFolder(WindowsFolder() + "SYSTEM", buffer, size);
}
