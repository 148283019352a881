// Small UTF-8 helpers shared by the string class and the converters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the code point at text[index] and moves index past it. A malformed
// sequence yields U+FFFD and moves one byte on.
char32_t DecodeUtf8(std::string_view text, std::size_t& index);

void AppendUtf8(std::string& out, char32_t codePoint);

bool IsValidUtf8(std::string_view text);

// Byte offset of the character with the given index, or text.size() when the
// text has fewer characters.
std::size_t Utf8OffsetOfCharacter(std::string_view text, std::size_t characterIndex);

std::size_t CountUtf8Characters(std::string_view text);
