// The pixels of a gradient colour laid over a width x height box: words
// 0xFFRRGGBB, top row first. A linear gradient runs along its angle across
// the whole box; a radial one from the box's centre to its farthest corner.
#pragma once

#include "framework/graphics/RColor.h"

#include <cstdint>
#include <vector>

std::vector<std::uint32_t> GradientPixels(const RColor& color, int width, int height);
