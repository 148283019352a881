// The launcher's configuration dialogs: how the browser is reached (One
// Step, Two Step, America Online or CompuServe), the Dial-Up Networking
// connection list, the help, and the file choosers for browser and dialer.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"

inline constexpr int kConfigureDialog = 200;
inline constexpr int kDialUpDialog = 202;
inline constexpr int kConfigureHelpDialog = 300;

inline constexpr int kOneStepButton = 101;
inline constexpr int kTwoStepButton = 102;
inline constexpr int kAmericaOnlineButton = 105;
inline constexpr int kCompuServeButton = 106;
inline constexpr int kConfigureHelpButton = 9;
inline constexpr int kConnectionList = 1000;

// Runs dialog 200 over the main window and reads the settings again; false
// when the user cancelled.
bool RunConfigurationDialog(LauncherSettings& settings);
