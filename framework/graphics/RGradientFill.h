// A gradient laid out in space, as vector graphics carry it: linear from
// start (position 0) to end (1); radial from the focal point (0) out to the
// circle of the radius about the centre (1). Past its ends it pads, reflects
// or repeats. Its points go through its transform into the units of the
// shape it fills.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/graphics/RColor.h"
#include "framework_templates/RPoint.h"
#include "framework_templates/RRect.h"

#include <cstdint>
#include <vector>

enum class EGradientSpread : std::uint8_t
{
    kPad = 0,
    kReflect = 1,
    kRepeat = 2,
};

struct RGradientFill
{
    EGradientType type = EGradientType::kLinear;
    EGradientSpread spread = EGradientSpread::kPad;
    RRealPoint start; // linear: the start; radial: the centre
    RRealPoint end;   // linear: the end; radial: the focal point
    float radius = 0.0f;
    R2dTransform transform;
    std::vector<RGradientStop> stops; // ascending positions in [0, 1]

    // A colour's gradient laid over a box: a linear one runs along its angle
    // across the whole box, a radial one from the box's centre to its corners.
    static RGradientFill OverBounds(const RColor& gradient, const RRealRect& bounds);
    // The colour of the type and stops (its angle 0).
    RColor GetColor() const;

    friend bool operator==(const RGradientFill&, const RGradientFill&) = default;
};

// The type and stops as a gradient colour, then u8 spread, f32 start x and
// y, end x and y, radius, and the transform's a b c d tx ty. Reading refuses
// a colour that is no gradient, an unknown spread and values that are not
// finite (kDataFormatInvalid).
RArchive& operator<<(RArchive& archive, const RGradientFill& gradient);
RArchive& operator>>(RArchive& archive, RGradientFill& gradient);
