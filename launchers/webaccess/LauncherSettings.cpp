/*
 * Moves the launcher's settings between its INI file and a LauncherSettings object.
 * ReadLauncherSettings refills the object and tells whether it is enough to start a browser, while
 * the write helpers store single keys and leave the object alone. They all rely on iniPath, and
 * the reader also on names, so these must be filled in first.
 */
#include "launchers/webaccess/LauncherSettings.h"

#include "launchers/webaccess/LauncherText.h"
#include "platform/system/Profile.h"

namespace
{
constexpr int kDefaultTimeOutSeconds = 60;
} // namespace

std::string LauncherIniPath(HINSTANCE instance)
{
    // Named as the store names its profile files.
    const std::string name = LauncherString(instance, kIniFileNameText, "QUILLNET.INI");
    return ProfilePath(name.c_str()).value_or(std::string());
}

std::string ReadLauncherString(const LauncherSettings& settings, const std::string& section,
                               const std::string& key, DWORD size, bool* present)
{
    std::string value(size, '\0');
    // The call returns the length without the terminator, which trims the buffer to the text. The
    // marker is the default for a missing key and is compared as a whole, so a longer value that
    // begins with it is kept.
    value.resize(GetPrivateProfileString(section.c_str(), key.c_str(), "~", value.data(), size,
                                         settings.iniPath.c_str()));
    const bool absent = value == "~";
    if (present != nullptr)
        *present = !absent;
    return absent ? std::string() : value;
}

void WriteLauncherString(const LauncherSettings& settings, const std::string& section, const std::string& key,
                         const std::string& value)
{
    WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), settings.iniPath.c_str());
}

void WriteLauncherInt(const LauncherSettings& settings, const std::string& section, const std::string& key,
                      int value)
{
    WriteLauncherString(settings, section, key, std::to_string(value));
}

bool ReadLauncherSettings(LauncherSettings& settings)
{
    const LauncherIniNames& names = settings.names;
    const char* file = settings.iniPath.c_str();
    settings.browseCommand.clear();
    settings.connectCommand.clear();
    // A missing key reads as 0, which fails the check below, so an unconfigured launcher is
    // reported as not valid.
    settings.steps =
        static_cast<int>(GetPrivateProfileInt(names.connect.c_str(), names.steps.c_str(), 0, file));
    bool valid = settings.steps == 1 || settings.steps == 2;
    const int type =
        static_cast<int>(GetPrivateProfileInt(names.connect.c_str(), names.connectionType.c_str(), 0, file));
    // A type out of range becomes "not set" and does not make the settings invalid.
    settings.connectionType =
        type >= kConnectionNotSet && type <= kConnectionOtherDialer ? type : kConnectionNotSet;
    settings.winsockName = ReadLauncherString(settings, names.tcpip, names.winsock);
    // The store import writes every key, so an empty command counts as none.
    settings.browseCommand = ReadLauncherString(settings, names.connect, names.browse, kCommandSize);
    valid = valid && !settings.browseCommand.empty();
    // The dialer command is read and required only for two steps; otherwise it stays empty from
    // the clearing above.
    if (settings.steps == 2)
    {
        settings.connectCommand =
            ReadLauncherString(settings, names.connect, names.connectCommand, kCommandSize);
        valid = valid && !settings.connectCommand.empty();
    }
    const int timeOut = static_cast<int>(
        GetPrivateProfileInt(names.tcpip.c_str(), names.timeOut.c_str(), kDefaultTimeOutSeconds, file));
    // Zero means the default too: 30 gives 30000 ms, while 0 gives 60000.
    settings.timeoutMs = (timeOut != 0 ? timeOut : kDefaultTimeOutSeconds) * 1000;
    settings.isdnDelayMs =
        static_cast<int>(GetPrivateProfileInt(names.tcpip.c_str(), names.isdnDelay.c_str(), 0, file)) * 1000;
    return valid;
}
