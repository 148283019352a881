// The texts of the merge lists by resource string id: column titles, file
// dialog captions and filters, and the name-and-address formats.
#pragma once

#include "framework/text/RMBCString.h"

#include <cstdint>

// The string of the program's resources; empty when no resource file has it.
RMBCString LoadMergeListString(std::uint32_t id);
