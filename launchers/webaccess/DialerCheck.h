// Whether the configured dialer is a 16-bit program, which makes the
// launcher hand over to its 16-bit sibling.
#pragma once

#include "launchers/webaccess/LauncherSettings.h"

#include <istream>

// A program's header: 32-bit when it is an ELF file or a "#!" script, or
// when its 64-byte header's new-header offset (at 60) lies inside the file
// and holds "PE\0\0". Anything else, an unreadable file too, is 16-bit.
bool IsProgramHeader16Bit(std::istream& program);

// False for one step, a direct or Dial-Up Networking connection, or no
// dialer; else the header check of the dialer command's program.
bool IsDialer16Bit(const LauncherSettings& settings);
