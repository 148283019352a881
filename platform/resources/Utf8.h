// UTF-8 checks shared by the source reader and the binary decoders.
#pragma once

#include <cstddef>
#include <string_view>

bool IsValidUtf8(std::string_view text);
// The longest prefix of at most maxBytes bytes that ends on a character
// boundary, so a truncated copy never splits a character.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);
