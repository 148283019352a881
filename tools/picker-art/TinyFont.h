// A 5 x 7 pixel font of capital letters, digits and a few signs, so the
// drawn pictures carry a readable caption without a font library.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Draws text with its top-left at (x, y), each glyph pixel scale x scale,
// one blank column between glyphs; lower case is drawn as upper case and
// unknown characters as blanks.
void DrawTinyText(std::vector<std::uint32_t>& pixels, int width, int height, int x, int y, int scale,
                  std::string_view text, std::uint32_t colour);
int TinyTextWidth(std::string_view text, int scale);
