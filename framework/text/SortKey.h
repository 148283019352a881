// The locale sort key: one fixed key over the 8-bit Western code page, in the
// shape of the platform's sort-key mapping. The key holds primary weights
// only (case and accents weigh the same; ligatures weigh as their two letters),
// then the separator byte 1 and a terminating 0, so a walk that stops at the
// first byte 1 or the first difference orders the strings alphabetically and
// a prefix before the longer string.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t kSortKeySeparator = 1;

// Maps length bytes of cp1252 text (length -1: up to the first zero byte) to
// its sort key. With keySize 0 it answers the size the key needs; otherwise
// it fills key and answers the bytes written, or 0 when keySize is too small.
int MapSortKey(const char* text, int length, std::uint8_t* key, int keySize);
