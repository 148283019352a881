// Finding what is installed for the configuration choices: Dial-Up
// Networking and the America Online and CompuServe programs, from the
// registry, WIN.INI and the Windows folder's CSERVE.INI.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"

#include <optional>
#include <string>

bool IsDialUpNetworkingInstalled();

// Sets browseCommand and connection type 3, and winsockName as the place it
// was found says.
bool LocateAmericaOnline(LauncherSettings& settings);

// The web browser CompuServe 3 names; nullopt without CompuServe 3.
std::optional<std::string> FindCompuServe3Browser();

// CompuServe 3's browser when it is there (type unchanged); else CompuServe
// 2.x's browser and sockets library, with connection type 4.
bool LocateCompuServe2(LauncherSettings& settings);
