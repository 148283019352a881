// The page the browser opens on.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"

#include <string>

// Empty for America Online in one step (its own program shows its pages);
// else [Web] URL or the product's site, with "http://" put before a page
// that names no scheme.
std::string BuildStartUrl(const LauncherSettings& settings);
