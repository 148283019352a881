// The program's default font face: the user's choice when there is one,
// else the face the resource library names.
#pragma once

#include "framework/text/RMBCString.h"

#include <cstdint>

inline constexpr std::uint32_t kDefaultFontString = 10001;

RMBCString GetDefaultFontName();
