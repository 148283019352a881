// Starting the program from the disc, in the program's own folder.
#pragma once

#include "launchers/disc/DiscLauncherState.h"

// An executable file is started with no arguments; any other file is opened
// as the desktop opens it. Failures write one line to standard error.
bool StartDiscProgram(const DiscLauncherState& state);
