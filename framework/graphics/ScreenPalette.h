// The framework's one screen palette, which every picture of the program is
// drawn through. Made on first use and kept for the life of the process.
#pragma once

#include "platform/WinTypes.h"

HPALETTE _tbitGetScreenPalette();
