// UTF-8 helpers shared by every layer: validation, decoding, encoding and
// character-boundary arithmetic.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view text);

// Decodes the code point at text[index] and moves index past it. A malformed
// sequence yields U+FFFD and moves one byte on.
char32_t DecodeUtf8(std::string_view text, std::size_t& index);

void AppendUtf8(std::string& out, char32_t codePoint);

// Byte offset of the character with the given index, or text.size() when the
// text has fewer characters.
std::size_t Utf8OffsetOfCharacter(std::string_view text, std::size_t characterIndex);

std::size_t CountUtf8Characters(std::string_view text);

// The longest prefix of at most maxBytes bytes that ends on a character
// boundary, so a truncated copy never splits a character.
std::size_t Utf8PrefixLength(std::string_view text, std::size_t maxBytes);
