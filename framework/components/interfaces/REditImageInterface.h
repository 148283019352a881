// Interface 81: the editable parts of an image component, its clip path and
// its crop.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/graphics/RClippingPath.h"

#include <optional>

// Three 16-bit words, then the kept part of the image as fractions of it.
struct RCropSettings
{
    std::uint16_t shape = 0;
    std::uint16_t flags = 0;
    std::uint16_t reserved = 0;
    float left = 0.0f;
    float top = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    friend bool operator==(const RCropSettings&, const RCropSettings&) = default;
};

class REditImageInterface : public RInterface
{
public:
    virtual std::optional<RClippingPath> GetClipPath() const = 0;
    // No path removes the clip.
    virtual void SetClipPath(const std::optional<RClippingPath>& path) = 0;
    virtual RCropSettings GetCropSettings() const = 0;
    virtual void SetCropSettings(const RCropSettings& settings) = 0;
};
