/*
 * Looks up traces of installed programs in the registry, in profile files and on disk. The
 * functions share no state, and the registry readers close their key before they return. Failures
 * come back as nullopt or false, so a caller cannot tell a missing item from an unreadable one.
 */
#include "launchers/webaccess/InstalledFacts.h"

#include "platform/system/Files.h"
#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"

#include <sys/stat.h>

std::optional<std::string> RegistryText(HKEY root, const char* path, const char* name)
{
    HKEY key;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char value[MAX_PATH] = {};
    DWORD type = REG_NONE;
    // One byte of the zeroed buffer is held back, so the text stays terminated even if the stored
    // data has no terminator.
    DWORD size = sizeof value - 1;
    const bool found =
        RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
        type == REG_SZ && value[0] != '\0';
    RegCloseKey(key);
    return found ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> FirstRegistryValueName(HKEY root, const char* path)
{
    HKEY key;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char name[MAX_PATH + 1];
    DWORD length = sizeof name;
    const bool found =
        RegEnumValue(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found ? std::optional<std::string>(name) : std::nullopt;
}

bool RegistryKeyExists(HKEY root, const char* path)
{
    HKEY key;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::optional<std::string> ProfileText(const char* section, const char* key, const std::string& file)
{
    char value[MAX_PATH];
    GetPrivateProfileString(section, key, "~", value, sizeof value, file.c_str());
    // Only the first character is tested, so any value that begins with the marker counts as none.
    if (value[0] == '~' || value[0] == '\0')
        return std::nullopt;
    return std::string(value);
}

bool IsRegularFile(const std::string& path)
{
    struct stat facts
    {
    };
    // stat follows symbolic links, so a link to a regular file counts too.
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat facts
    {
    };
    return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

std::string InFolder(std::string folder, const std::string& name)
{
    // "/opt/a" and "b" give "/opt/a/b"; an empty folder gives just the name, without a leading
    // slash.
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder + name;
}
