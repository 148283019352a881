// Conversion between the 8-bit Western code page that stored names use and
// the UTF-8 that strings hold inside.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode code point of one code-page byte. The five bytes the code page
// leaves undefined map to the control points of the same number, so every
// byte converts and converts back.
char32_t Cp1252ToCodePoint(std::uint8_t byte);

// The code-page byte of a code point, or '?' where the code page has none.
std::uint8_t CodePointToCp1252(char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view utf8);
