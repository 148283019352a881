// The one name comparison of the collection code: the searchers' merge, the
// grids' type-ahead and the collection builder all order names by it, so no
// order depends on the machine's locale.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <vector>

// The comparison's flags as callers pass them (ignore case, string sort);
// neither the locale nor the flags change the answer.
inline constexpr DWORD kSortKeyCompareFlags = 0x1001;

// Compares cp1252 texts by their primary weights (lengths of -1: up to the
// terminating zero). Answers 1 when s1 sorts first, 2 when they weigh the
// same, 3 when s2 sorts first, 0 when either string is null. Builds no key
// and allocates nothing.
int CompareStringBySortKey(LCID locale, DWORD flags, const char* s1, int length1, const char* s2, int length2);

// The primary weight of one cp1252 byte; 0 for a byte that is ignored.
std::uint8_t GetPrimarySortWeight(std::uint8_t byte);

// Appends the weights of a zero-terminated text, the ignored bytes left out,
// eight to a word from the most significant byte and the last word padded
// with zeros: two texts compare as their words do, word by word as unsigned
// numbers, a shorter sequence first when the longer one begins with it.
void AppendPrimarySortWords(const char* text, std::vector<std::uint64_t>& words);
