// Taking the user to the start page: the dialer first when two steps are
// set up, then a wait until the known host resolves, then the browser.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"

#include "netlib/NetConnectivity.h"

#include <string>

// The message the main window receives when a host look-up completes.
inline constexpr UINT kLookupDoneMessage = 2023;

inline constexpr int kBrowseDone = 0;

// The command split by the platform's quoting, with argument as one more
// element when it is not empty. The process id, 0 when it did not start.
int StartProcess(const std::string& command, const std::string& argument);

// Whether the system dials by itself (Internet Settings' EnableAutodial).
bool IsAutodialEnabled();

// Non-zero when the known host resolved within the time-out. The wait runs
// on the calling thread's queue unless a test gives its own.
bool WaitForConnection(const LauncherSettings& settings, NetWaitContext* wait = nullptr);
// The main window hands each look-up completion here.
void OnLookupDone(WPARAM wParam, LPARAM lParam);
// A close request while waiting ends the wait (the main window's WM_CLOSE).
bool CancelConnectionWait();

// kBrowseDone, kLauncherNoConnection or kLauncherProgramNotStarted.
int ConnectAndBrowse(const LauncherSettings& settings, NetWaitContext* wait = nullptr);
