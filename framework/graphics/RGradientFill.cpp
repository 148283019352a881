/*
 * Lays a gradient colour over a rectangle as concrete geometry, and archives the result.
 * OverBounds turns the angle into a start and end point, or a centre and radius, so the angle is
 * not kept in the fill. The archive operators store type and stops as an RColor, followed by the
 * spread, geometry and transform; both must list the fields in the same order.
 */
#include "framework/graphics/RGradientFill.h"

#include <cmath>

RGradientFill RGradientFill::OverBounds(const RColor& gradient, const RRealRect& bounds)
{
    RGradientFill fill;
    fill.type = gradient.GetGradientType();
    fill.stops = gradient.GetGradientStops();
    const float cx = (bounds.left + bounds.right) / 2;
    const float cy = (bounds.top + bounds.bottom) / 2;
    const float halfWidth = std::abs(bounds.right - bounds.left) / 2;
    const float halfHeight = std::abs(bounds.bottom - bounds.top) / 2;
    if (fill.type == EGradientType::kRadial)
    {
        fill.start = fill.end = RRealPoint(cx, cy);
        // Half the diagonal, so the circle reaches the corners: half sides of 30 and 40 give a
        // radius of 50.
        fill.radius = std::hypot(halfWidth, halfHeight);
        return fill;
    }
    // The corners' projections on the direction bound the run.
    const float dx = std::cos(gradient.GetGradientAngle());
    const float dy = std::sin(gradient.GetGradientAngle());
    // With half sides 20 and 10 and a direction of (0.6, 0.8), reach is 12 + 8 = 20, and the run
    // goes from 12 left and 16 above the centre to the same distances on the other side. Absolute
    // values make this hold for every quadrant.
    const float reach = std::abs(dx) * halfWidth + std::abs(dy) * halfHeight;
    fill.start = RRealPoint(cx - dx * reach, cy - dy * reach);
    fill.end = RRealPoint(cx + dx * reach, cy + dy * reach);
    return fill;
}

RColor RGradientFill::GetColor() const
{
    // The angle is 0 because start and end already carry the direction.
    return RColor::Gradient(type, 0.0f, stops);
}

RArchive& operator<<(RArchive& archive, const RGradientFill& gradient)
{
    const R2dTransform& t = gradient.transform;
    archive << gradient.GetColor() << static_cast<std::uint8_t>(gradient.spread) << gradient.start.x
            << gradient.start.y << gradient.end.x << gradient.end.y << gradient.radius << t.a << t.b << t.c << t.d
            << t.tx << t.ty;
    return archive;
}

RArchive& operator>>(RArchive& archive, RGradientFill& gradient)
{
    RColor color;
    std::uint8_t spread = 0;
    // Filled in place of the caller's gradient, which changes only once all checks have passed.
    RGradientFill read;
    R2dTransform& t = read.transform;
    archive >> color >> spread >> read.start.x >> read.start.y >> read.end.x >> read.end.y >> read.radius >> t.a >>
        t.b >> t.c >> t.d >> t.tx >> t.ty;
    bool finite = true;
    for (const float value : {read.start.x, read.start.y, read.end.x, read.end.y, read.radius, t.a, t.b, t.c, t.d,
                              t.tx, t.ty})
        finite = finite && std::isfinite(value);
    if (color.GetKind() != EColorKind::kGradient || spread > static_cast<std::uint8_t>(EGradientSpread::kRepeat) ||
        !finite)
        ThrowException(kDataFormatInvalid);
    read.type = color.GetGradientType();
    read.stops = color.GetGradientStops();
    read.spread = static_cast<EGradientSpread>(spread);
    gradient = std::move(read);
    return archive;
}
