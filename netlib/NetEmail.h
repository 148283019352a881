// The e-mail address check of the library.
#pragma once

#include <cstdint>

// 1 for local@domain where both are dot-atoms of printable ASCII without
// specials and the domain has a dot with text on both sides; else 0.
std::uint16_t IsValidEmailAddress(const char* text);
