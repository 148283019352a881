// The internet access launcher's run: one copy per user, its settings
// imported from the shared store, its main window, and the settings
// exported back when it ends.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"

#include <string>

inline constexpr int kMainDialog = 203;
inline constexpr int kAccessWebButton = 1001;
inline constexpr int kConfigureButton = 1000;
inline constexpr int kPictureControl = 1002;
inline constexpr UINT kPictureBitmap = 1000;
// Posted to itself when the settings cannot be used, to open the
// configuration dialog once the window is up.
inline constexpr UINT kConfigureNowMessage = 1801;

// The one settings record of the running copy.
LauncherSettings& TheLauncherSettings();

// Starts brellin16 from the program folder with the argument; true when it
// started.
bool HandOffTo16Bit(const std::string& argument);

// Fills the settings record: names, settings file, the shared store
// imported, automatic configuration run.
void InitializeLauncher(HINSTANCE instance);

// The modeless main window, shown with show; null when it cannot be made.
HWND CreateLauncherWindow(int show);

// The whole run; the exit code of the message loop, or 0 when another copy
// runs or the 16-bit sibling takes over.
int RunWebAccessLauncher(HINSTANCE instance, const std::string& commandLine, int show);
