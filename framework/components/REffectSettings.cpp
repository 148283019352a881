/*
 * Saves and loads a component's soft effects as a plain run of values with no version or length in
 * front, so each reader must take the values in exactly the order its writer put them. Readers
 * pass flags and fractions through two checking helpers, fill a local record and assign it to the
 * target last, so a throw part way leaves the target unchanged. The combined record chains the
 * five single ones, ending with the mask, whose length depends on its image.
 */
#include "framework/components/REffectSettings.h"

#include "framework/images/RBitmapImage.h"
#include "framework/storage/RArchive.h"

#include <cmath>

namespace
{
// Masks are at most this many pixels a side when read.
constexpr std::uint32_t kMaxMaskSide = 8192;

bool ReadFlag(RArchive& archive)
{
    std::uint8_t value = 0;
    archive >> value;
    // The writers store a bool as 0 or 1, so a byte of 2 shows that the record is foreign or read
    // out of step.
    if (value > 1)
        ThrowException(kDataFormatInvalid);
    return value == 1;
}

float ReadFraction(RArchive& archive, float low, float high)
{
    float value = 0;
    archive >> value;
    // NaN compares false with both bounds and would pass the range test alone, hence the finite
    // check. The bounds are inclusive: with 0 to 1, 1.0 passes and 1.01 throws.
    if (!std::isfinite(value) || value < low || value > high)
        ThrowException(kDataFormatInvalid);
    return value;
}

constexpr float kTwoPi = 6.2831855f;
} // namespace

RArchive& operator<<(RArchive& archive, const RSoftShadowSettings& settings)
{
    archive << static_cast<std::uint8_t>(settings.on) << settings.distance << settings.angle
            << settings.opacity << settings.color << settings.softness;
    return archive;
}

RArchive& operator>>(RArchive& archive, RSoftShadowSettings& settings)
{
    RSoftShadowSettings read;
    read.on = ReadFlag(archive);
    read.distance = ReadFraction(archive, 0.0f, 1.0f);
    read.angle = ReadFraction(archive, -kTwoPi, kTwoPi);
    read.opacity = ReadFraction(archive, 0.0f, 1.0f);
    archive >> read.color;
    read.softness = ReadFraction(archive, 0.0f, 1.0f);
    settings = read;
    return archive;
}

RArchive& operator<<(RArchive& archive, const RSoftGlowSettings& settings)
{
    archive << static_cast<std::uint8_t>(settings.on) << settings.opacity << settings.color
            << settings.softness;
    return archive;
}

RArchive& operator>>(RArchive& archive, RSoftGlowSettings& settings)
{
    RSoftGlowSettings read;
    read.on = ReadFlag(archive);
    read.opacity = ReadFraction(archive, 0.0f, 1.0f);
    archive >> read.color;
    read.softness = ReadFraction(archive, 0.0f, 1.0f);
    settings = read;
    return archive;
}

RArchive& operator<<(RArchive& archive, const RSoftVignetteSettings& settings)
{
    archive << static_cast<std::uint8_t>(settings.on) << settings.level;
    return archive;
}

RArchive& operator>>(RArchive& archive, RSoftVignetteSettings& settings)
{
    RSoftVignetteSettings read;
    read.on = ReadFlag(archive);
    read.level = ReadFraction(archive, 0.0f, 1.0f);
    settings = read;
    return archive;
}

RArchive& operator<<(RArchive& archive, const REdgeOutlineSettings& settings)
{
    archive << static_cast<std::uint8_t>(settings.on) << settings.style << settings.color;
    return archive;
}

RArchive& operator>>(RArchive& archive, REdgeOutlineSettings& settings)
{
    REdgeOutlineSettings read;
    read.on = ReadFlag(archive);
    read.style = ReadFraction(archive, 0.0f, 7.0f);
    archive >> read.color;
    settings = read;
    return archive;
}

RArchive& operator<<(RArchive& archive, const RAlphaMask& mask)
{
    archive << mask.maskId << mask.kind;
    if (mask.image == nullptr)
    {
        archive << std::uint32_t(0) << std::uint32_t(0);
        return archive;
    }
    const RBitmapImage& image = *mask.image;
    const std::uint32_t width = image.GetWidthInPixels();
    const std::uint32_t height = image.GetHeightInPixels();
    archive << width << height;
    std::vector<std::uint8_t> row(width);
    for (std::uint32_t y = 0; y < height; ++y)
    {
        for (std::uint32_t x = 0; x < width; ++x)
        {
            const RSolidColor color = image.GetPixelColor(x, y);
            // The weights add up to 100, so a pixel that is already grey keeps its level: 128
            // gives 12800 / 100 = 128. A colour of 200, 100, 50 gives 12450 / 100, stored as 124.
            row[x] = static_cast<std::uint8_t>(
                (color.GetRed() * 30 + color.GetGreen() * 59 + color.GetBlue() * 11) / 100);
        }
        archive.Write(width, row.data());
    }
    return archive;
}

RArchive& operator>>(RArchive& archive, RAlphaMask& mask)
{
    RAlphaMask read;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    archive >> read.maskId >> read.kind >> width >> height;
    if (read.kind != kSpecialEdgeFromPicture && read.kind != kSpecialEdgeEdgeMask &&
        read.kind != kSpecialEdgeFullMask)
        ThrowException(kDataFormatInvalid);
    // Either both sides are zero or neither is. Comparing the pixel count with the bytes left
    // before the image is made stops a false size from causing a large allocation: 100 by 50 needs
    // 5000 bytes still to come.
    if ((width == 0) != (height == 0) || width > kMaxMaskSide || height > kMaxMaskSide ||
        std::uint64_t(width) * height > archive.GetBytesLeft())
        ThrowException(kDataFormatInvalid);
    // An empty mask has to carry id 0 and kind 0; a size of 0 by 0 with another id or kind throws
    // below.
    if (width != 0)
    {
        auto image = std::make_shared<RBitmapImage>();
        image->Initialize(width, height, 24);
        std::vector<std::uint8_t> row(width);
        for (std::uint32_t y = 0; y < height; ++y)
        {
            archive.Read(width, row.data());
            for (std::uint32_t x = 0; x < width; ++x)
                image->SetPixelColor(x, y, RSolidColor(row[x], row[x], row[x]));
        }
        read.image = std::move(image);
    }
    else if (read.maskId != 0 || read.kind != 0)
        ThrowException(kDataFormatInvalid);
    mask = std::move(read);
    return archive;
}

RArchive& operator<<(RArchive& archive, const RComponentEffects& effects)
{
    archive << effects.shadow << effects.glow << effects.vignette << effects.outline << effects.mask;
    return archive;
}

RArchive& operator>>(RArchive& archive, RComponentEffects& effects)
{
    // Filled apart from effects, so a bad mask at the end does not leave the earlier effects
    // already replaced.
    RComponentEffects read;
    archive >> read.shadow >> read.glow >> read.vignette >> read.outline >> read.mask;
    effects = std::move(read);
    return archive;
}
