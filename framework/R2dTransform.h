// A 2-D affine transform. A point (x, y) maps to
// (a·x + c·y + tx, b·x + d·y + ty); a product A * B maps through A first,
// then through B. "Pre" operations act on points before the transform,
// "Post" operations after it.
#pragma once

#include <cmath>

class R2dTransform
{
public:
    // The value operations are inline: the header-level geometry templates use
    // them without linking the framework.
    constexpr R2dTransform() = default;
    constexpr R2dTransform(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_)
    {
    }

    constexpr R2dTransform operator*(const R2dTransform& then) const
    {
        return R2dTransform(a * then.a + b * then.c, a * then.b + b * then.d, c * then.a + d * then.c,
                            c * then.b + d * then.d, tx * then.a + ty * then.c + then.tx,
                            tx * then.b + ty * then.d + then.ty);
    }
    constexpr R2dTransform& operator*=(const R2dTransform& then) { return *this = *this * then; }

    constexpr void PreTranslate(float x, float y) { *this = R2dTransform(1, 0, 0, 1, x, y) * *this; }
    constexpr void PostTranslate(float x, float y) { *this *= R2dTransform(1, 0, 0, 1, x, y); }
    constexpr void PreScale(float sx, float sy) { *this = R2dTransform(sx, 0, 0, sy, 0, 0) * *this; }
    constexpr void PostScale(float sx, float sy) { *this *= R2dTransform(sx, 0, 0, sy, 0, 0); }
    // The point (cx, cy) stays where it is.
    constexpr void PreScaleAboutPoint(float cx, float cy, float sx, float sy)
    {
        *this = R2dTransform(sx, 0, 0, sy, cx - sx * cx, cy - sy * cy) * *this;
    }

    // Rotations by an angle in radians; a positive angle turns the x axis
    // towards the y axis.
    void PreRotateAboutPoint(float cx, float cy, float angle);
    void PostRotateAboutPoint(float cx, float cy, float angle);

    // Splits the linear part into a rotation (radians, as the rotations above
    // count it) applied after a scale: rotation and xScale from the image of
    // the x axis, yScale the rest of the determinant, negative for a mirror.
    // A transform that collapses the x axis answers rotation 0.
    void Decompose(float& rotation, float& xScale, float& yScale) const;

    // Replaces the transform by its inverse. A singular transform has none: it
    // is left unchanged and the answer is false.
    bool Invert()
    {
        const float determinant = a * d - b * c;
        if (determinant == 0.0f || !std::isfinite(determinant))
            return false;
        const float ia = d / determinant;
        const float ib = -b / determinant;
        const float ic = -c / determinant;
        const float id = a / determinant;
        *this = R2dTransform(ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id));
        return true;
    }

    friend constexpr bool operator==(const R2dTransform&, const R2dTransform&) = default;

    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;
};
