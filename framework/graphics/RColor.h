// A fill or pen colour of one of three kinds: none (the default), a solid
// colour, or a gradient (linear or radial, at an angle, through colour stops).
// Archive form: u8 kind, then the kind's data (see RColor.cpp).
#pragma once

#include "framework/graphics/RSolidColor.h"

#include <cstdint>
#include <vector>

enum class EColorKind : std::uint8_t
{
    kNone = 0,
    kSolid = 1,
    kGradient = 5,
};

enum class EGradientType : std::uint8_t
{
    kLinear = 0,
    kRadial = 1,
};

struct RGradientStop
{
    float position = 0.0f; // 0 at the gradient's start, 1 at its end
    RSolidColor color;
    friend bool operator==(const RGradientStop&, const RGradientStop&) = default;
};

// Most stops a gradient holds; a stored count past it is damage.
inline constexpr std::uint32_t kMaxGradientStops = 256;

class RColor
{
public:
    RColor() = default;
    RColor(const RSolidColor& color) : m_Kind(EColorKind::kSolid), m_Solid(color) {}
    RColor(EColors color) : RColor(RSolidColor(color)) {}

    // Positions are clamped into [0, 1] and the stops kept in position order;
    // stops past kMaxGradientStops are dropped. The angle is in radians.
    static RColor Gradient(EGradientType type, float angle, std::vector<RGradientStop> stops);

    EColorKind GetKind() const { return m_Kind; }
    // Solid colours and every gradient stop at the tint (100 % is the colour).
    RColor Tinted(unsigned percent) const;

    // The solid colour; for a gradient its colour at the position (0 to 1),
    // blended between the stops around it; black for none or no stops.
    RSolidColor GetSolidColor(float position = 0.0f) const;

    EGradientType GetGradientType() const { return m_GradientType; }
    float GetGradientAngle() const { return m_GradientAngle; }
    const std::vector<RGradientStop>& GetGradientStops() const { return m_Stops; }

    friend bool operator==(const RColor&, const RColor&) = default;

private:
    EColorKind m_Kind = EColorKind::kNone;
    RSolidColor m_Solid;
    EGradientType m_GradientType = EGradientType::kLinear;
    float m_GradientAngle = 0.0f;
    std::vector<RGradientStop> m_Stops;
};

// Reading refuses an unknown kind or gradient type, a stop count past the
// limit or the bytes left, and positions that are not ascending within
// [0, 1] or an angle that is not finite (kDataFormatInvalid).
RArchive& operator<<(RArchive& archive, const RColor& color);
RArchive& operator>>(RArchive& archive, RColor& color);
