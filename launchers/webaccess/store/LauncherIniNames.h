// The section and key names of the launcher's settings file, strings 1020 to
// 1023 and 1030 to 1039 of the launcher's resources, with their own texts
// as fallbacks.
#pragma once

#include "platform/WinTypes.h"

#include <string>

struct LauncherIniNames
{
    std::string connect = "Connect";
    std::string web = "Web";
    std::string tcpip = "TCPIP";
    std::string autoConfigure = "AutoConfigure";
    std::string steps = "Steps";
    std::string connectCommand = "Connect";
    std::string browse = "Browse";
    std::string connectionType = "ConnectionType";
    std::string url = "URL";
    std::string winsock = "Winsock";
    std::string knownHost = "KnownHost";
    std::string timeOut = "TimeOut";
    std::string isdnDelay = "ISDNDelay";
    std::string browserType = "BrowserType";
};

LauncherIniNames LoadLauncherIniNames(HINSTANCE instance);
