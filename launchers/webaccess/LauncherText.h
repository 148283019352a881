// The launcher's texts with their literal fallbacks, and its two kinds of
// message box.
#pragma once

#include "platform/WinTypes.h"

#include <string>

inline constexpr UINT kCaptionText = 1000;
inline constexpr UINT kDefaultStartPageText = 1004;
inline constexpr UINT kDefaultKnownHostText = 1005;
inline constexpr UINT kIniFileNameText = 1006;
inline constexpr UINT kDialerChooserTitle = 1007;
inline constexpr UINT kBrowserChooserTitle = 1008;
inline constexpr UINT kErrorCaptionText = 1009;
inline constexpr UINT kSiblingFileNameText = 1010;
inline constexpr UINT kSiblingTakesOverText = 1011;
inline constexpr UINT kCompuServe3FoundText = 1012;
inline constexpr UINT kErrorTextBase = 1040;
inline constexpr UINT kAmericaOnlineMissingText = 1043;
inline constexpr UINT kCompuServeMissingText = 1044;

inline constexpr int kLauncherNoConnection = 1;
inline constexpr int kLauncherProgramNotStarted = 2;

std::string LauncherString(HINSTANCE instance, UINT id, const char* fallback);

// Code 1 (no connection) or 2 (a program did not start), over the main window.
void ShowLauncherError(HINSTANCE instance, HWND mainWindow, int code);
// Text id with the launcher's caption; parent null is the main window.
void ShowLauncherMessage(HINSTANCE instance, HWND mainWindow, UINT id, HWND parent = HWND());
