// Automatic configuration, asked for by an [AutoConfigure] section that the
// product's installer leaves in the settings file: the browser (and a
// dialer) found from what the installed browser left in WIN.INI, its own INI
// files and the registry. The section is deleted after use.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"

inline constexpr UINT kAutoAccessProvider = 0x1000;
inline constexpr UINT kAutoBrowserFromWinIni = 0x1;
inline constexpr UINT kAutoBrowserFromRegistry = 0x2;

// The access provider's host that the home page is checked for.
inline constexpr const char* kAccessProviderHost = "example.net";

// Non-zero when a branch that ran found the browser; browseCommand, steps
// and connectCommand then hold what it found.
int AutoConfigure(LauncherSettings& settings);
