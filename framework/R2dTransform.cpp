#include "framework/R2dTransform.h"

#include <cmath>

namespace
{
// A quarter turn given as a float angle misses π/2 by a little; snapping the
// tiny cosine or sine to zero keeps its results exact, so a turn and the turn
// back restore whole-number coordinates.
float SnapToZero(double value)
{
    return std::fabs(value) < 1e-6 ? 0.0f : static_cast<float>(value);
}

// Translate the centre to the origin, turn, and translate back.
R2dTransform RotationAboutPoint(float cx, float cy, float angle)
{
    const float cosine = SnapToZero(std::cos(static_cast<double>(angle)));
    const float sine = SnapToZero(std::sin(static_cast<double>(angle)));
    return R2dTransform(1, 0, 0, 1, -cx, -cy) * R2dTransform(cosine, sine, -sine, cosine, 0, 0) *
           R2dTransform(1, 0, 0, 1, cx, cy);
}
} // namespace

void R2dTransform::PreRotateAboutPoint(float cx, float cy, float angle)
{
    *this = RotationAboutPoint(cx, cy, angle) * *this;
}

void R2dTransform::PostRotateAboutPoint(float cx, float cy, float angle)
{
    *this *= RotationAboutPoint(cx, cy, angle);
}

void R2dTransform::Decompose(float& rotation, float& xScale, float& yScale) const
{
    xScale = std::sqrt(a * a + b * b);
    if (xScale == 0.0f)
    {
        rotation = 0.0f;
        yScale = std::sqrt(c * c + d * d);
        return;
    }
    rotation = std::atan2(b, a);
    yScale = (a * d - b * c) / xScale;
}
