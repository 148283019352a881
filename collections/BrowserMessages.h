// The message a browser or page posts to itself to finish its set-up once
// its window shows.
#pragma once

#include "platform/WinTypes.h"

// WM_USER + 101.
inline constexpr UINT UM_DEFERRED_INIT = 0x0465;
