// The disc launcher's run: read the product's section, find the disc, ask
// for it while it is missing, and start the program from it.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

// The exit code: 0 when a setting is missing, else 1.
int RunDiscLauncher(HINSTANCE instance, std::string_view programPath,
                    const std::vector<std::string>& arguments);
