#include "launchers/webaccess/ServiceDetection.h"

#include "platform/system/CommandLine.h"
#include "platform/system/Files.h"
#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"

#include <sys/stat.h>

namespace
{
constexpr const char* kDialUpClass = "CLSID\\{992CFFA0-F557-101A-88EC-00DD010CCC48}";
constexpr const char* kDialUpNameSpace =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer\\mycomputer\\"
    "NameSpace\\{992CFFA0-F557-101A-88EC-00DD010CCC48}";
constexpr const char* kAmericaOnlineKey = "SOFTWARE\\America Online\\AOL\\CurrentVersion";
constexpr const char* kCompuServeIni = "CSERVE.INI";

bool KeyExists(HKEY root, const char* path)
{
    HKEY key;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::optional<std::string> RegistryString(HKEY root, const char* path, const char* name)
{
    HKEY key;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char value[MAX_PATH] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof value - 1;
    const bool found =
        RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
        type == REG_SZ;
    RegCloseKey(key);
    return found ? std::optional<std::string>(value) : std::nullopt;
}

std::optional<std::string> ProfileString(const char* section, const char* key, const char* file)
{
    char value[MAX_PATH];
    GetPrivateProfileString(section, key, "~", value, sizeof value, file);
    if (value[0] == '~' || value[0] == '\0')
        return std::nullopt;
    return std::string(value);
}

bool FileExists(const std::string& path)
{
    struct stat facts
    {
    };
    return ::stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

std::string InFolder(std::string folder, const char* name)
{
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder + name;
}
} // namespace

bool IsDialUpNetworkingInstalled()
{
    return KeyExists(HKEY_CLASSES_ROOT, kDialUpClass) || KeyExists(HKEY_LOCAL_MACHINE, kDialUpNameSpace);
}

bool LocateAmericaOnline(LauncherSettings& settings)
{
    std::optional<std::string> folder = RegistryString(HKEY_LOCAL_MACHINE, kAmericaOnlineKey, "AppPath");
    const bool fromRegistry = folder.has_value();
    if (!folder)
        folder = ProfileString("WAOL", "AppPath", "win.ini");
    if (!folder || !FileExists(InFolder(*folder, "WAOL.EXE")))
        return false;
    settings.browseCommand = QuoteCommandLineArgument(InFolder(*folder, "WAOL.EXE"));
    const std::string sockets = InFolder(InFolder(*folder, "TOOL"), "AOLSOCK.AOL");
    if (fromRegistry)
        settings.winsockName.clear();
    else if (FileExists(sockets))
        settings.winsockName = sockets;
    settings.connectionType = kConnectionAmericaOnline;
    return true;
}

std::optional<std::string> FindCompuServe3Browser()
{
    const std::optional<std::string> file = ProfileString("CS3", "CIS", kCompuServeIni);
    if (!file || file->front() != '/')
        return std::nullopt;
    const std::optional<std::string> browser = ProfileString("External Applications", "http", file->c_str());
    if (!browser)
        return std::nullopt;
    const std::vector<std::string> arguments = CommandLineToArgv(*browser);
    if (arguments.empty())
        return std::nullopt;
    return QuoteCommandLineArgument(arguments.front());
}

bool LocateCompuServe2(LauncherSettings& settings)
{
    const std::optional<std::string> folder = ProfileString("General", "CServe", kCompuServeIni);
    if (!folder)
        return false;
    if (const std::optional<std::string> browser = FindCompuServe3Browser())
    {
        settings.browseCommand = *browser;
        settings.winsockName.clear();
        return true;
    }
    const std::string browser = InFolder(InFolder(*folder, "MOSAIC"), "AIRMOS.EXE");
    const std::string sockets = InFolder(InFolder(*folder, "CID"), "WINSOCK.DLL");
    if (!FileExists(browser) || !FileExists(sockets))
        return false;
    settings.browseCommand = QuoteCommandLineArgument(browser);
    settings.winsockName = sockets;
    settings.connectionType = kConnectionCompuServe2;
    return true;
}
