/*
 * Does the part of drawing that needs no device: resetting the pen, setting a gradient, and the
 * rectangle, ellipse and clip calls that come with a transform. Those calls map the corners to
 * device points, then hand integer shapes to the virtual methods of the derived surface. Corners
 * that still form an upright rectangle stay one; others become a polygon, a closed line or a
 * clipping path.
 */
#include "framework/surfaces/RDrawingSurface.h"

#include <algorithm>

namespace
{
// The rectangle when the four corners bound one with straight sides.
bool AsRectangle(const std::vector<RIntPoint>& corners, RIntRect& rect)
{
    // Corners come in order around the shape, so the first edge is either horizontal or, after a
    // quarter turn, vertical. Corners (0,0), (0,10), (-5,10), (-5,0) meet the second case and give
    // left -5, top 0, right 0, bottom 10.
    const bool straight = (corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                           corners[2].y == corners[3].y && corners[3].x == corners[0].x) ||
                          (corners[0].x == corners[1].x && corners[1].y == corners[2].y &&
                           corners[2].x == corners[3].x && corners[3].y == corners[0].y);
    if (!straight)
        return false;
    rect = RIntRect(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                    std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
    return true;
}
} // namespace

std::vector<RIntPoint> TransformedCorners(const RRealRect& rect, const R2dTransform& transform)
{
    const RRealPoint corners[4] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    std::vector<RIntPoint> out;
    for (const RRealPoint& corner : corners)
        out.emplace_back(RIntPoint(corner * transform));
    return out;
}

void RDrawingSurface::ResetPen()
{
    m_State.penColor = Tint(RColor(kColorBlack));
    m_State.penWidth = 1;
    m_State.penStyle = 0;
    m_State.foregroundMode = kCopyMode;
}

void RDrawingSurface::SetFillGradient(const RGradientFill& gradient)
{
    m_State.fillColor = Tint(gradient.GetColor());
    m_State.fillGradient = gradient;
    // The stops are taken from the tinted fill colour, not from the gradient passed in, so a tint
    // in force lightens the gradient too.
    m_State.fillGradient->stops = m_State.fillColor.GetGradientStops();
}

void RDrawingSurface::FillRectangle(const RRealRect& rect, const R2dTransform& transform)
{
    const std::vector<RIntPoint> corners = TransformedCorners(rect, transform);
    RIntRect straight;
    if (AsRectangle(corners, straight))
        FillRectangle(straight);
    else
    {
        // Polygon outlines with the pen as well as filling, so the pen colour is swapped out for
        // the call. It is put back directly because SetPenColor would tint it a second time.
        const RColor pen = m_State.penColor;
        m_State.penColor = RColor();
        Polygon(corners.data(), 4);
        m_State.penColor = pen;
    }
}

void RDrawingSurface::FrameRectangle(const RRealRect& rect, const R2dTransform& transform)
{
    const std::vector<RIntPoint> corners = TransformedCorners(rect, transform);
    RIntRect straight;
    if (AsRectangle(corners, straight))
        FrameRectangle(straight);
    else
    {
        // The first corner is repeated to close the outline; the last point, which Polyline leaves
        // out, is then one already drawn.
        const RIntPoint closed[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
        Polyline(closed, 5);
    }
}

RIntRect TransformedBounds(const RRealRect& rect, const R2dTransform& transform)
{
    const std::vector<RIntPoint> corners = TransformedCorners(rect, transform);
    RIntRect bounds(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const RIntPoint& corner : corners)
        bounds = RIntRect(std::min(bounds.left, corner.x), std::min(bounds.top, corner.y),
                          std::max(bounds.right, corner.x), std::max(bounds.bottom, corner.y));
    return bounds;
}

void RDrawingSurface::FillEllipse(const RRealRect& rect, const R2dTransform& transform)
{
    FillEllipse(TransformedBounds(rect, transform));
}

void RDrawingSurface::FrameEllipse(const RRealRect& rect, const R2dTransform& transform)
{
    FrameEllipse(TransformedBounds(rect, transform));
}

void RDrawingSurface::IntersectClipRect(const RRealRect& rect, const R2dTransform& transform)
{
    const std::vector<RIntPoint> corners = TransformedCorners(rect, transform);
    RIntRect straight;
    if (AsRectangle(corners, straight))
    {
        IntersectClipRect(straight);
        return;
    }
    RArray<EPathOperator> operators;
    RArray<RIntPoint> points;
    for (EPathOperator op : {kPathMoveTo, kPathLine})
        operators.Append(op);
    operators.Append(EPathOperator(3));
    operators.Append(kPathClose);
    operators.Append(kPathEnd);
    for (const RIntPoint& corner : corners)
        points.Append(corner);
    RClippingPath path;
    path.Define(operators, points);
    // The points are in device units already, so the caller's transform must not be applied again.
    IntersectClipPath(path, R2dTransform());
}
