// The internet access launcher's settings: its record, read from its
// settings file QUILLNET.INI in the Windows folder.
#pragma once

#include "launchers/webaccess/store/LauncherIniNames.h"

#include "platform/WinTypes.h"

#include <string>

inline constexpr int kConnectionNotSet = 0;
inline constexpr int kConnectionOneStep = 1;
inline constexpr int kConnectionDialUpNetworking = 2;
inline constexpr int kConnectionAmericaOnline = 3;
inline constexpr int kConnectionCompuServe2 = 4;
inline constexpr int kConnectionOtherDialer = 5;

inline constexpr DWORD kCommandSize = 521;
inline constexpr DWORD kWinsockNameSize = 262;
inline constexpr DWORD kStringReadSize = 256;

struct LauncherSettings
{
    HINSTANCE instance;
    HWND mainWindow;
    std::string iniPath;
    std::string browseCommand;  // browser program, maybe with arguments
    std::string connectCommand; // dialer command line
    std::string winsockName;    // an online service's sockets library
    int steps = 0;              // 1 browser only, 2 dialer then browser
    int connectionType = kConnectionNotSet;
    int timeoutMs = 0;
    int isdnDelayMs = 0;
    LauncherIniNames names;
};

// QUILLNET.INI (string 1006) in the Windows folder, the store root.
std::string LauncherIniPath(HINSTANCE instance);

// True when Steps is 1 or 2, Browse is there, and Connect is there for two
// steps; the rest is read as it is.
bool ReadLauncherSettings(LauncherSettings& settings);

// "~" marks an absent value; at most size - 1 characters.
std::string ReadLauncherString(const LauncherSettings& settings, const std::string& section,
                               const std::string& key, DWORD size = kStringReadSize, bool* present = nullptr);
void WriteLauncherString(const LauncherSettings& settings, const std::string& section, const std::string& key,
                         const std::string& value);
void WriteLauncherInt(const LauncherSettings& settings, const std::string& section, const std::string& key,
                      int value);
