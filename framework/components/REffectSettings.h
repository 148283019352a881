// The soft effects a component carries, as records the effect dialogs copy
// in and out and the views draw at the next rendering: shadow, glow,
// vignette, edge outline and the alpha mask of a special edge. Each record
// has an archive form; reading checks every value and throws
// kDataFormatInvalid for a short or foreign record, leaving the target as it
// was.
#pragma once

#include "framework/graphics/RSolidColor.h"

#include <cstdint>
#include <memory>

class RArchive;
class RBitmapImage;

struct RSoftShadowSettings
{
    bool on = false;
    float distance = 0.1f;   // fraction of the component's smaller side, 0-1
    float angle = 0.785398f; // radians, 0 to 2 pi
    float opacity = 0.5f;    // 0-1
    RSolidColor color = RSolidColor(kColorBlack);
    float softness = 0.5f; // 0-1

    friend bool operator==(const RSoftShadowSettings&, const RSoftShadowSettings&) = default;
};

struct RSoftGlowSettings
{
    bool on = false;
    float opacity = 0.5f;
    RSolidColor color = RSolidColor(kColorDefaultGlow);
    float softness = 0.0f;

    friend bool operator==(const RSoftGlowSettings&, const RSoftGlowSettings&) = default;
};

struct RSoftVignetteSettings
{
    bool on = false;
    float level = 0.5f; // width of the alpha fall-off, 0-1

    friend bool operator==(const RSoftVignetteSettings&, const RSoftVignetteSettings&) = default;
};

// Outline styles 0-7: thin, medium, thick, double, dotted, dashed, soft, rough.
struct REdgeOutlineSettings
{
    bool on = false;
    float style = 0.0f;
    RSolidColor color = RSolidColor(kColorBlack);

    friend bool operator==(const REdgeOutlineSettings&, const REdgeOutlineSettings&) = default;
};

// Special-edge kinds: 0 a mask from a picture, 2 an edge mask, 3 a full mask.
inline constexpr std::uint32_t kSpecialEdgeFromPicture = 0;
inline constexpr std::uint32_t kSpecialEdgeEdgeMask = 2;
inline constexpr std::uint32_t kSpecialEdgeFullMask = 3;

// A special edge as the edge-effects command hands it over: a mask image
// (none removes the mask), its id in its collection and the kind. The image
// is shared, so a record copied into a component and kept by an undo step
// never dangles.
struct RSpecialEdgeSettings
{
    std::shared_ptr<const RBitmapImage> maskImage;
    std::uint32_t maskId = 0;
    std::uint32_t kind = 0;
    std::uint32_t reserved = 0;
};

// The alpha mask a component holds: grey levels used as alpha, scaled to the
// component (on the edge band for kind 2, over the whole for kind 3).
struct RAlphaMask
{
    std::shared_ptr<const RBitmapImage> image;
    std::uint32_t maskId = 0;
    std::uint32_t kind = 0;

    bool IsEmpty() const { return image == nullptr; }
};

// Every effect of one component.
struct RComponentEffects
{
    RSoftShadowSettings shadow;
    RSoftGlowSettings glow;
    RSoftVignetteSettings vignette;
    REdgeOutlineSettings outline;
    RAlphaMask mask;
};

RArchive& operator<<(RArchive& archive, const RSoftShadowSettings& settings);
RArchive& operator>>(RArchive& archive, RSoftShadowSettings& settings);
RArchive& operator<<(RArchive& archive, const RSoftGlowSettings& settings);
RArchive& operator>>(RArchive& archive, RSoftGlowSettings& settings);
RArchive& operator<<(RArchive& archive, const RSoftVignetteSettings& settings);
RArchive& operator>>(RArchive& archive, RSoftVignetteSettings& settings);
RArchive& operator<<(RArchive& archive, const REdgeOutlineSettings& settings);
RArchive& operator>>(RArchive& archive, REdgeOutlineSettings& settings);
// The mask is stored as its id, kind and grey levels (width, height, one
// byte a pixel); an empty mask as size 0 by 0.
RArchive& operator<<(RArchive& archive, const RAlphaMask& mask);
RArchive& operator>>(RArchive& archive, RAlphaMask& mask);
RArchive& operator<<(RArchive& archive, const RComponentEffects& effects);
RArchive& operator>>(RArchive& archive, RComponentEffects& effects);
