// Finding the product's disc: the check file on its path as written, then
// on every other CD-ROM drive.
#pragma once

#include "launchers/disc/DiscLauncherState.h"

#include <optional>
#include <string>
#include <string_view>

// The file a launcher path names: a drive path on its medium, any other path
// as written; nullopt when there is no such file.
std::optional<std::string> ResolveLauncherPath(std::string_view path);

// When the disc is found in another drive, a drive path in exePath takes
// that drive's letter; checkPath is left as it is.
bool FindDisc(DiscLauncherState& state);
