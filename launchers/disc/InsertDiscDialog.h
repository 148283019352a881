// The insert-disc dialog: it asks for the disc until the disc is found (OK,
// or leaving the dialog once the disc is in) or the user cancels.
#pragma once

#include "launchers/disc/DiscLauncherState.h"

inline constexpr int kInsertDiscDialog = 101;
inline constexpr int kInsertDiscMessage = 102;
inline constexpr int kOkText = 1;
inline constexpr int kCancelText = 2;

// Answers 1 when the disc was found, 0 when cancelled, -1 when the dialog
// could not open.
int RunInsertDiscDialog(DiscLauncherState& state);
