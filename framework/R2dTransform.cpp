#include "framework/R2dTransform.h"

#include <cmath>

namespace
{
// Translate the centre to the origin, turn, and translate back.
R2dTransform RotationAboutPoint(float cx, float cy, float angle)
{
    const auto cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
    const auto sine = static_cast<float>(std::sin(static_cast<double>(angle)));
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
