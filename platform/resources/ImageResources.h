// The image-bearing resources: bitmaps are PNG files as they stand; a cursor
// is a PNG with its hot spot; an animation is a PNG strip of equal frames
// side by side, shown one after the other at a fixed delay.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

bool HasPngSignature(std::span<const std::byte> bytes);

struct CursorResource
{
    SHORT hotX = 0;
    SHORT hotY = 0;
    std::vector<std::byte> png;

    friend bool operator==(const CursorResource&, const CursorResource&) = default;

    std::vector<std::byte> Encode() const;
    static std::optional<CursorResource> Decode(std::span<const std::byte> bytes);
};

struct AnimationResource
{
    WORD frameCount = 0;
    WORD frameDelayMs = 0;
    std::vector<std::byte> png;

    friend bool operator==(const AnimationResource&, const AnimationResource&) = default;

    std::vector<std::byte> Encode() const;
    static std::optional<AnimationResource> Decode(std::span<const std::byte> bytes);
};
