/*
 * Looks for installed connection services by the traces they leave in the registry and in profile
 * files, and turns a find into a browser command, a sockets library and a connection type. The two
 * functions that fill the settings finish their checks before changing a field, so a failed search
 * leaves the record as it was. Changes are made to the record in memory only.
 */
#include "launchers/webaccess/ServiceDetection.h"

#include "launchers/webaccess/InstalledFacts.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Registry.h"

namespace
{
constexpr const char* kDialUpClass = "CLSID\\{992CFFA0-F557-101A-88EC-00DD010CCC48}";
constexpr const char* kDialUpNameSpace =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer\\mycomputer\\"
    "NameSpace\\{992CFFA0-F557-101A-88EC-00DD010CCC48}";
constexpr const char* kAmericaOnlineKey = "SOFTWARE\\America Online\\AOL\\CurrentVersion";
constexpr const char* kCompuServeIni = "CSERVE.INI";
} // namespace

bool IsDialUpNetworkingInstalled()
{
    return RegistryKeyExists(HKEY_CLASSES_ROOT, kDialUpClass) ||
           RegistryKeyExists(HKEY_LOCAL_MACHINE, kDialUpNameSpace);
}

bool LocateAmericaOnline(LauncherSettings& settings)
{
    std::optional<std::string> folder = RegistryText(HKEY_LOCAL_MACHINE, kAmericaOnlineKey, "AppPath");
    const bool fromRegistry = folder.has_value();
    // WIN.INI is asked only when the registry has no AppPath; a registry folder without WAOL.EXE
    // ends the search.
    if (!folder)
        folder = ProfileText("WAOL", "AppPath", "win.ini");
    if (!folder || !IsRegularFile(InFolder(*folder, "WAOL.EXE")))
        return false;
    settings.browseCommand = QuoteCommandLineArgument(InFolder(*folder, "WAOL.EXE"));
    const std::string sockets = InFolder(InFolder(*folder, "TOOL"), "AOLSOCK.AOL");
    if (fromRegistry)
        settings.winsockName.clear();
    else if (IsRegularFile(sockets))
        settings.winsockName = sockets;
    settings.connectionType = kConnectionAmericaOnline;
    return true;
}

std::optional<std::string> FindCompuServe3Browser()
{
    const std::optional<std::string> file = ProfileText("CS3", "CIS", kCompuServeIni);
    // The value is the path of a second profile file, and only a full path is accepted.
    if (!file || file->front() != '/')
        return std::nullopt;
    const std::optional<std::string> browser = ProfileText("External Applications", "http", *file);
    if (!browser)
        return std::nullopt;
    const std::vector<std::string> arguments = CommandLineToArgv(*browser);
    if (arguments.empty())
        return std::nullopt;
    // The entry is a command line of which only the program is kept: "/cs3/web.exe -new" gives the
    // command for /cs3/web.exe alone.
    return QuoteCommandLineArgument(arguments.front());
}

bool LocateCompuServe2(LauncherSettings& settings)
{
    const std::optional<std::string> folder = ProfileText("General", "CServe", kCompuServeIni);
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
    // The browser and its sockets library are needed together; one without the other counts as not
    // found.
    if (!IsRegularFile(browser) || !IsRegularFile(sockets))
        return false;
    settings.browseCommand = QuoteCommandLineArgument(browser);
    settings.winsockName = sockets;
    settings.connectionType = kConnectionCompuServe2;
    return true;
}
