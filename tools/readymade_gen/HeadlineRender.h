// A headline drawn by the text server's headline component into a picture
// on white, for the pictures made at build time.
#pragma once

#include "framework/components/REffectSettings.h"
#include "framework/components/interfaces/RHeadlineData.h"

#include <cstdint>
#include <string>
#include <vector>

class RComponentManager;

struct RHeadlinePicture
{
    RHeadlineData data;
    bool vertical = false;
    RSoftShadowSettings shadow;
    RSoftGlowSettings glow;
};

// 0xRRGGBB pixels, row by row.
std::vector<std::uint32_t> RenderHeadline(RComponentManager& manager, const RHeadlinePicture& picture, int width,
                                          int height);

// Throws when the file cannot be written whole.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
