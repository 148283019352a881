/*
 * Turns a gradient description into colour in two ways: WordAt computes one pixel at a time, and
 * PainterBrush hands the same stops and geometry to a Qt brush. Both need an object from Make,
 * which checks the stops, works out the inverse transform and settles the focal point, so that
 * later calls need not test them again. A pixel goes back through toGradient_ into gradient space,
 * PositionAt makes it a number along the gradient, Spread folds that into 0 to 1, and the stops on
 * either side are blended.
 */
#include "platform/gdi/GradientBrush.h"

#include "platform/gdi/GdiTable.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace gdi_detail
{
namespace
{
// A focal point on or past the circle has no gradient around it; it moves
// just inside, as the painter's own radial gradient moves it.
constexpr double kFocalInside = 0.999;

// Folds a position into 0 to 1. For 1.25, repeat gives 0.25, reflect 0.75 and the default 1.
double Spread(double t, UINT spread)
{
    // floor rounds downwards, so positions before the start repeat in the same direction: -0.25
    // becomes 0.75.
    if (spread == GRADIENT_REPEAT)
        return t - std::floor(t);
    if (spread == GRADIENT_REFLECT)
    {
        const double m = std::fmod(std::abs(t), 2.0);
        return m > 1.0 ? 2.0 - m : m;
    }
    return std::clamp(t, 0.0, 1.0);
}

int Blend(int from, int to, double share)
{
    return int(std::lround(from + (to - from) * share));
}
} // namespace

std::optional<RGradientBrush> RGradientBrush::Make(const LOGGRADIENT& gradient)
{
    // WordAt and FirstColour read a stop without testing for one, so an empty list must fail here.
    if (!gradient.stops || gradient.stopCount == 0 || gradient.stopCount > 256)
        return std::nullopt;
    if (gradient.type != GRADIENT_LINEAR && gradient.type != GRADIENT_RADIAL)
        return std::nullopt;
    RGradientBrush brush;
    brush.gradient_ = gradient;
    // The stops are copied into stops_; clearing the pointer keeps the brush from referring to the
    // caller's array.
    brush.gradient_.stops = nullptr;
    brush.stops_.assign(gradient.stops, gradient.stops + gradient.stopCount);
    for (std::size_t i = 0; i < brush.stops_.size(); ++i)
    {
        const FLOAT position = brush.stops_[i].position;
        // The range test is negated so that a NaN position fails too. Equal neighbouring positions
        // pass and make a sharp colour edge.
        if (!(position >= 0 && position <= 1) || (i > 0 && position < brush.stops_[i - 1].position))
            return std::nullopt;
        brush.stops_[i].colour &= 0xFFFFFF;
    }
    const XFORM& m = gradient.transform;
    brush.toDevice_ = QTransform(m.eM11, m.eM12, m.eM21, m.eM22, m.eDx, m.eDy);
    bool invertible = false;
    brush.toGradient_ = brush.toDevice_.inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    if (gradient.type == GRADIENT_RADIAL)
    {
        const double dx = gradient.x2 - gradient.x1;
        const double dy = gradient.y2 - gradient.y1;
        const double reach = std::hypot(dx, dy);
        // With radius 100 and a focal point 200 from the centre, the limit is 99.9 and the point
        // moves to that distance in the same direction. PositionAt divides by a term that reaches
        // zero when the focal point is on the circle.
        const double limit = gradient.radius * kFocalInside;
        if (reach > limit)
        {
            brush.gradient_.x2 = FLOAT(gradient.x1 + dx * limit / reach);
            brush.gradient_.y2 = FLOAT(gradient.y1 + dy * limit / reach);
        }
    }
    return brush;
}

double RGradientBrush::PositionAt(double x, double y) const
{
    const LOGGRADIENT& g = gradient_;
    if (g.type == GRADIENT_LINEAR)
    {
        const double dx = g.x2 - g.x1;
        const double dy = g.y2 - g.y1;
        const double length = dx * dx + dy * dy;
        // Projects the point onto the line between the ends: from (0, 0) to (10, 0), x = 5 gives
        // 50 / 100 = 0.5. Coinciding ends have no direction and give 0.
        return length > 0 ? ((x - g.x1) * dx + (y - g.y1) * dy) / length : 0.0;
    }
    if (g.radius <= 0)
        return 1.0;
    // The circle through the point among those grown from the focal point
    // (position 0) to the whole circle (position 1).
    const double px = x - g.x2;
    const double py = y - g.y2;
    const double ex = g.x1 - g.x2;
    const double ey = g.y1 - g.y2;
    const double a = double(g.radius) * g.radius - (ex * ex + ey * ey);
    const double b = px * ex + py * ey;
    // The root that is not negative of a*t*t + 2*b*t = px*px + py*py. With the focal point at the
    // centre, radius 10 and a point 5 away, a is 100 and b is 0, so t = 50 / 100 = 0.5.
    return (-b + std::sqrt(b * b + a * (px * px + py * py))) / a;
}

std::uint32_t RGradientBrush::WordAt(int x, int y) const
{
    const QPointF point = toGradient_.map(QPointF(x + 0.5, y + 0.5));
    const double t = Spread(PositionAt(point.x(), point.y()), gradient_.spread);
    // The first stop strictly beyond t. Where stops share a position the last of them becomes the
    // lower one, so the division below never has a zero divisor.
    auto upper = std::find_if(stops_.begin(), stops_.end(), [&](const GRADIENTSTOP& s) { return s.position > t; });
    COLORREF colour;
    if (upper == stops_.begin())
        colour = upper->colour;
    else if (upper == stops_.end())
        colour = stops_.back().colour;
    else
    {
        const GRADIENTSTOP& lower = *(upper - 1);
        const double share = (t - lower.position) / (upper->position - lower.position);
        colour = RGB(BYTE(Blend(GetRValue(lower.colour), GetRValue(upper->colour), share)),
                     BYTE(Blend(GetGValue(lower.colour), GetGValue(upper->colour), share)),
                     BYTE(Blend(GetBValue(lower.colour), GetBValue(upper->colour), share)));
    }
    return ToWord(colour);
}

QBrush RGradientBrush::PainterBrush(QPoint origin,
                                    const std::function<std::uint32_t(std::uint32_t)>& recolour) const
{
    const LOGGRADIENT& g = gradient_;
    QGradient painterGradient;
    if (g.type == GRADIENT_LINEAR)
        painterGradient = QLinearGradient(g.x1, g.y1, g.x2, g.y2);
    else
        painterGradient = QRadialGradient(QPointF(g.x1, g.y1), g.radius, QPointF(g.x2, g.y2));
    painterGradient.setSpread(g.spread == GRADIENT_REPEAT    ? QGradient::RepeatSpread
                              : g.spread == GRADIENT_REFLECT ? QGradient::ReflectSpread
                                                             : QGradient::PadSpread);
    QGradientStops stops;
    for (const GRADIENTSTOP& stop : stops_)
    {
        // The operation is applied to the stops alone; the painter blends between the recoloured
        // ends.
        stops.append({stop.position, QColor::fromRgb(recolour(ToWord(stop.colour)) | 0xFF000000u)});
    }
    painterGradient.setStops(stops);
    QBrush brush(painterGradient);
    // Qt applies the left factor first: the gradient's own transform, then the shift to the brush
    // origin.
    brush.setTransform(toDevice_ * QTransform::fromTranslate(origin.x(), origin.y()));
    return brush;
}
} // namespace gdi_detail
