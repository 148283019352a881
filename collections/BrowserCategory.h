// The category the graphics browser preselects for a new graphic when it has
// nothing better: the main category of the last graphic placed, kept for the
// program's run (0 at start).
#pragma once

#include <cstdint>

std::uint32_t GetRememberedBrowserCategory();
void SetRememberedBrowserCategory(std::uint32_t category);
