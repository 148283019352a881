// The Windows folder is the store root, where WIN.INI and the profile files
// live; the system folder is its "SYSTEM" folder, which only names the
// system's own programs in stored commands.
#pragma once

#include "platform/WinTypes.h"

#include <string>

// The store root, ending with "/".
std::string WindowsFolder();

// Each copies its folder without the final "/" and answers its length, or
// the size needed with the terminator when the buffer is too small.
UINT GetWindowsDirectory(char* buffer, UINT size);
UINT GetSystemDirectory(char* buffer, UINT size);
