#include "launchers/webaccess/AutoConfigure.h"

#include "launchers/webaccess/CommandFromFile.h"
#include "launchers/webaccess/ServiceDetection.h"
#include "launchers/webaccess/store/SharedConfiguration.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Files.h"
#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sys/stat.h>

namespace
{
constexpr const char* kNavigatorKey = "SOFTWARE\\Netscape\\Netscape Navigator\\Main";
constexpr const char* kAppPathKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscape.exe";
constexpr const char* kDialUpFolderCommand = "EXPLORER.EXE ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\"
                                             "::{992CFFA0-F557-101A-88EC-00DD010CCC48}";

std::optional<std::string> ProfileValue(const char* section, const char* key, const std::string& file)
{
    char value[MAX_PATH];
    GetPrivateProfileString(section, key, "~", value, sizeof value, file.c_str());
    if (value[0] == '~' || value[0] == '\0')
        return std::nullopt;
    return std::string(value);
}

std::optional<std::string> RegistryValue(HKEY root, const char* path, const char* name)
{
    HKEY key;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char value[MAX_PATH] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof value - 1;
    const bool found =
        RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
        type == REG_SZ && value[0] != '\0';
    RegCloseKey(key);
    return found ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> FirstValueName(HKEY root, const char* path)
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

bool IsFolder(const std::string& path)
{
    struct stat facts
    {
    };
    return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

bool IsFile(const std::string& path)
{
    struct stat facts
    {
    };
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

// Netscape's INI file, as WIN.INI names it, when it holds a home page.
std::optional<std::string> NetscapeIni(std::string* homePage = nullptr)
{
    const std::optional<std::string> file = ProfileValue("Netscape", "ini", "win.ini");
    if (!file || file->front() != '/')
        return std::nullopt;
    const std::optional<std::string> page = ProfileValue("Main", "Home Page", *file);
    if (!page)
        return std::nullopt;
    if (homePage != nullptr)
        *homePage = *page;
    return file;
}

// The dialer of the Shiva PPP dialer WIN.INI names: its connection file.
std::optional<std::string> ShivaConnectionFile()
{
    const std::optional<std::string> folder = ProfileValue("Netscape", "dialer", "win.ini");
    if (!folder || folder->front() != '/' || !IsFolder(*folder))
        return std::nullopt;
    const std::string ini = WithSlash(*folder) + "SHIVAPPP.INI";
    if (std::optional<std::string> file = ProfileValue("Defaults", "ConnectionFile", ini))
        return file->find('/') == std::string::npos ? WithSlash(*folder) + *file : *file;
    return ProfileValue("Recent File List", "File1", ini);
}

int FromWinIni(LauncherSettings& settings)
{
    const std::optional<std::string> ini = NetscapeIni();
    if (!ini)
        return 0;
    settings.browseCommand = QuoteCommandLineArgument(FolderOf(*ini) + "NETSCAPE.EXE");
    settings.steps = 1;
    if (const std::optional<std::string> dial = ProfileValue("WINSOCK", "DialCommand", "NTS.INI"))
    {
        const std::vector<std::string> arguments = CommandLineToArgv(*dial);
        if (!arguments.empty() && IsFile(arguments.front()))
            return 1;
    }
    std::string command;
    if (const std::optional<std::string> file = ShivaConnectionFile();
        file && MakeCommandFromFile(*file, command))
    {
        settings.connectCommand = command;
        settings.steps = 2;
    }
    return 1;
}

int AccessProvider(LauncherSettings& settings)
{
    FromWinIni(settings);
    std::string page;
    const std::optional<std::string> ini = NetscapeIni(&page);
    if (!ini)
        return 0;
    std::transform(page.begin(), page.end(), page.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return page.find(kAccessProviderHost) != std::string::npos && IsFolder(FolderOf(*ini) + "ATT") ? 1 : 0;
}

int FromRegistry(LauncherSettings& settings)
{
    HKEY navigator;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kNavigatorKey, 0, KEY_READ, &navigator) != ERROR_SUCCESS)
        return 0;
    RegCloseKey(navigator);
    if (const std::optional<std::string> program = RegistryValue(HKEY_LOCAL_MACHINE, kAppPathKey, nullptr))
        settings.browseCommand = QuoteCommandLineArgument(*program);
    else
        settings.browseCommand = QuoteCommandLineArgument(
            WithSlash(RegistryValue(HKEY_CURRENT_USER, kNavigatorKey, "Install Directory").value_or("")) +
            "NETSCAPE.EXE");
    if (!IsDialUpNetworkingInstalled())
    {
        settings.steps = 1;
        return 1;
    }
    settings.steps = 2;
    std::optional<std::string> connection = RegistryValue(HKEY_CURRENT_USER, "RemoteAccess", "Default");
    if (!connection)
        connection = FirstValueName(HKEY_CURRENT_USER, "RemoteAccess\\Addresses");
    settings.connectCommand = connection ? MakeDialUpCommand(*connection) : std::string(kDialUpFolderCommand);
    return 1;
}
} // namespace

int AutoConfigure(LauncherSettings& settings)
{
    const LauncherIniNames& names = settings.names;
    const UINT flags = GetPrivateProfileInt(names.autoConfigure.c_str(), names.browserType.c_str(), 0,
                                            settings.iniPath.c_str());
    int result = 0;
    if (flags & kAutoAccessProvider)
        result = AccessProvider(settings);
    if (flags & kAutoBrowserFromWinIni)
        result = FromWinIni(settings);
    if (flags & kAutoBrowserFromRegistry)
        result = FromRegistry(settings);
    WritePrivateProfileString(names.autoConfigure.c_str(), nullptr, nullptr, settings.iniPath.c_str());
    return result;
}
