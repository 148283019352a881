// The user's documents folder (the XDG documents folder, else ~/Documents),
// ending with "/".
#pragma once

#include <string>

std::string DocumentsFolder();
