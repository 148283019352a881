// The texts of the merge lists by resource string id: column titles, file
// dialog captions and filters, and the name-and-address formats.
#pragma once

#include "framework/text/RMBCString.h"

#include <cstdint>

// FIXME: answer these from the resource manager once the resource library
// carries them; until then they come from the table beside this function.
// An id the table lacks answers the empty string.
RMBCString LoadMergeListString(std::uint32_t id);
