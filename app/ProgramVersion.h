// The version number that the program writes into the records it saves:
// major version in the high 16 bits, minor version in the low 16 bits.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kProgramVersionNumber = (0u << 16) | 1u;
