// Draws one picture of the list: a framed face of its colour in its look,
// holding its drawing or icon and its caption in a real font.
#pragma once

#include "tools/picker-art/PictureList.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// The picture's pixels, row by row, as 0x00RRGGBB. icons is the icon
// theme's folder that icon= names are read from. Throws
// std::runtime_error for an unknown drawing or an icon that does not draw.
std::vector<std::uint32_t> DrawPicture(const RPictureSpec& spec, const std::filesystem::path& icons);
