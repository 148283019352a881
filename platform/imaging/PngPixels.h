// PNG encoding of a plain pixel block, for code outside the platform that
// makes pictures (the collection builder) and must not see Qt's types.
#pragma once

#include <cstdint>
#include <vector>

// pixels holds width x height colours, row by row, as 0x00RRGGBB. Answers
// the PNG file's bytes (the same bytes for the same pixels), or nothing when
// the size is not positive or the pixel count does not match.
std::vector<std::uint8_t> EncodePngPixels(const std::vector<std::uint32_t>& pixels, int width, int height);
