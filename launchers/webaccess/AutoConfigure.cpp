/*
 * Derives the launcher's browse and connect commands from a browser and dialer already set up on
 * the machine. Flags in the launcher's INI file choose which sources are consulted: WIN.INI and
 * the files it points to, or the registry. Each source writes straight into the shared settings
 * and answers 1 or 0, so settings can be changed even when the final answer is 0. In these
 * sources, steps is 1 with a browse command alone and 2 when a connect command is set too.
 */
#include "launchers/webaccess/AutoConfigure.h"

#include "launchers/webaccess/CommandFromFile.h"
#include "launchers/webaccess/InstalledFacts.h"
#include "launchers/webaccess/ServiceDetection.h"
#include "launchers/webaccess/store/SharedConfiguration.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Profile.h"
#include "platform/system/Registry.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace
{
constexpr const char* kNavigatorKey = "SOFTWARE\\Netscape\\Netscape Navigator\\Main";
constexpr const char* kAppPathKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Netscape.exe";
constexpr const char* kDialUpFolderCommand = "EXPLORER.EXE ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\"
                                             "::{992CFFA0-F557-101A-88EC-00DD010CCC48}";

// Keeps the trailing slash so a file name can be appended directly: "/a/b.ini" gives "/a/", and a
// bare name gives an empty string.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Netscape's INI file, as WIN.INI names it, when it holds a home page.
std::optional<std::string> NetscapeIni(std::string* homePage = nullptr)
{
    const std::optional<std::string> file = ProfileText("Netscape", "ini", "win.ini");
    if (!file || file->front() != '/')
        return std::nullopt;
    const std::optional<std::string> page = ProfileText("Main", "Home Page", *file);
    if (!page)
        return std::nullopt;
    if (homePage != nullptr)
        *homePage = *page;
    return file;
}

// The dialer of the Shiva PPP dialer WIN.INI names: its connection file.
std::optional<std::string> ShivaConnectionFile()
{
    const std::optional<std::string> folder = ProfileText("Netscape", "dialer", "win.ini");
    if (!folder || folder->front() != '/' || !IsFolder(*folder))
        return std::nullopt;
    const std::string ini = InFolder(*folder, "SHIVAPPP.INI");
    // A bare file name is taken relative to the dialer's folder, while one containing a slash is
    // used as written. Without this entry the most recent file is used.
    if (std::optional<std::string> file = ProfileText("Defaults", "ConnectionFile", ini))
        return file->find('/') == std::string::npos ? InFolder(*folder, *file) : *file;
    return ProfileText("Recent File List", "File1", ini);
}

int FromWinIni(LauncherSettings& settings)
{
    const std::optional<std::string> ini = NetscapeIni();
    if (!ini)
        return 0;
    settings.browseCommand = QuoteCommandLineArgument(FolderOf(*ini) + "NETSCAPE.EXE");
    settings.steps = 1;
    // When the dial command names an existing program, the function stops here with steps at 1 and
    // connectCommand untouched. Only the first parsed argument is tested, so options after the
    // program do not matter.
    if (const std::optional<std::string> dial = ProfileText("WINSOCK", "DialCommand", "NTS.INI"))
    {
        const std::vector<std::string> arguments = CommandLineToArgv(*dial);
        if (!arguments.empty() && IsRegularFile(arguments.front()))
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
    // The result is ignored because this call is made for the settings it fills; the answer
    // depends on the home page and folder tests below.
    FromWinIni(settings);
    std::string page;
    const std::optional<std::string> ini = NetscapeIni(&page);
    if (!ini)
        return 0;
    // Lowering the page makes the host match regardless of case, which requires
    // kAccessProviderHost itself to be in lower case.
    std::transform(page.begin(), page.end(), page.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return page.find(kAccessProviderHost) != std::string::npos && IsFolder(FolderOf(*ini) + "ATT") ? 1 : 0;
}

int FromRegistry(LauncherSettings& settings)
{
    if (!RegistryKeyExists(HKEY_CURRENT_USER, kNavigatorKey))
        return 0;
    // A null value name reads the key's default value, which under App Paths holds the program's
    // full path. Otherwise the path is built from the install directory.
    if (const std::optional<std::string> program = RegistryText(HKEY_LOCAL_MACHINE, kAppPathKey, nullptr))
        settings.browseCommand = QuoteCommandLineArgument(*program);
    else
        settings.browseCommand = QuoteCommandLineArgument(
            InFolder(RegistryText(HKEY_CURRENT_USER, kNavigatorKey, "Install Directory").value_or(""),
                     "NETSCAPE.EXE"));
    if (!IsDialUpNetworkingInstalled())
    {
        settings.steps = 1;
        return 1;
    }
    settings.steps = 2;
    // The default connection is preferred, then the first one listed under Addresses. With
    // neither, the command opens the dial-up folder rather than a particular connection.
    std::optional<std::string> connection = RegistryText(HKEY_CURRENT_USER, "RemoteAccess", "Default");
    if (!connection)
        connection = FirstRegistryValueName(HKEY_CURRENT_USER, "RemoteAccess\\Addresses");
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
    // The flags are independent bits, and the steps run in this fixed order. Each later step
    // overwrites result and may replace earlier settings: if WIN.INI gives 1 and the registry then
    // gives 0, the answer is 0, though the WIN.INI commands remain.
    if (flags & kAutoAccessProvider)
        result = AccessProvider(settings);
    if (flags & kAutoBrowserFromWinIni)
        result = FromWinIni(settings);
    if (flags & kAutoBrowserFromRegistry)
        result = FromRegistry(settings);
    // A null key deletes the whole section, whatever the result. The next run then reads the
    // default 0 for the flags, so detection happens once and does not overwrite later settings.
    WritePrivateProfileString(names.autoConfigure.c_str(), nullptr, nullptr, settings.iniPath.c_str());
    return result;
}
