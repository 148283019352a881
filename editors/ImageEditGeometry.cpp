/*
 * Works out zoom steps, scroll ranges, tracker limits, picture layout and clipping-path transforms
 * from its arguments alone, keeping no state between calls. Limits are computed first and applied
 * by a second function, as ComputeRotateLimit and ConstrainRotateAngle do. CropViewToPicture has
 * to return a value before ShapeToClipPath or OutlineToClipPath can use it. In a product of
 * transforms the left one acts on the point first. A frame's m_BoundingRect is refreshed with
 * UpdateBoundingRect after m_Transform changes and before it is read.
 */
#include "editors/ImageEditGeometry.h"

#include "framework_templates/Rounding.h"

#include <algorithm>
#include <cmath>

namespace
{
const float kPi = 2.0f * static_cast<float>(std::asin(1.0));

// acos of a ratio that rounding may have pushed just past ±1.
float ClampedAcos(float ratio)
{
    return std::acos(std::clamp(ratio, -1.0f, 1.0f));
}
} // namespace

std::vector<float> DefaultZoomLevels()
{
    return {0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f};
}

// Takes the first level above zoom, so the table must ascend. With the default table 1.2 goes to
// 1.5, and 2 goes to 3 with atLargest set. From 3 upwards no level is found: zoom stays empty and
// atLargest goes out as it came in.
RZoomStep ZoomInStep(const std::vector<float>& levels, float zoom, bool atLargest, bool /*atSmallest*/)
{
    RZoomStep step{std::nullopt, atLargest, false};
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        if (levels[i] > zoom)
        {
            step.zoom = levels[i];
            if (i + 1 == levels.size())
                step.atLargest = true;
            break;
        }
    }
    return step;
}

RZoomStep ZoomOutStep(const std::vector<float>& levels, float zoom, bool atLargest, bool atSmallest)
{
    if (levels.empty())
        return RZoomStep{std::nullopt, atLargest, atSmallest};
    RZoomStep step{std::nullopt, false, atSmallest};
    std::size_t i = levels.size() - 1;
    for (;; --i)
    {
        if (levels[i] < zoom)
        {
            step.zoom = levels[i];
            break;
        }
        // i is unsigned, so the loop has to stop at 0 before --i wraps.
        if (i == 0)
            break;
    }
    // Holds both when the lowest level was chosen and when none lies below zoom: 0.75 steps to
    // 0.5, and 0.5 stays, each with atSmallest set.
    if (i == 0)
        step.atSmallest = true;
    return step;
}

RScrollRange ScrollRangeFor(float contentStart, float contentEnd, float extent, LONG unionStart,
                            LONG unionEnd)
{
    if (contentStart >= 0.0f && contentEnd <= extent)
        return RScrollRange{};
    return RScrollRange{unionStart, unionEnd};
}

bool ShouldSetScrollRange(int reason, bool nested, const RScrollRange& range)
{
    if (reason == 3 && !range.Fits())
        return false;
    if (nested && range.Fits())
        return false;
    return true;
}

RDragMargins ComputeDragMargins(const RRealRect& selection, const RRealRect& bounds)
{
    // The union keeps each margin at zero or above, even where the selection already stands
    // outside the bounds. A selection from 10 to 30 in bounds from 0 to 100 gets 10 on the left
    // and 70 on the right.
    const RRealRect u = UnionRect(selection, bounds);
    return RDragMargins{selection.left - u.left, selection.top - u.top, u.right - selection.right,
                        u.bottom - selection.bottom};
}

void ConstrainDragPoint(RRealPoint& point, const RRealPoint& anchor, const RDragMargins& margins)
{
    if (anchor.x - point.x > margins.left)
        point.x = anchor.x - margins.left;
    else if (point.x - anchor.x > margins.right - 1.0f)
        point.x = anchor.x + margins.right - 1.0f;
    if (anchor.y - point.y > margins.top)
        point.y = anchor.y - margins.top;
    else if (point.y - anchor.y > margins.bottom - 1.0f)
        point.y = anchor.y + margins.bottom - 1.0f;
}

RRealRect GrowTrackerBounds(const RRealRect& bounds, const RRealRect& selection, const RRealRect& frameBounds)
{
    // Only the right and bottom overhang is measured, then applied to the opposite sides too: a
    // frame 2 units past the selection's right edge also moves the left bound out by 2.
    const float dx = frameBounds.right - selection.right;
    const float dy = frameBounds.bottom - selection.bottom;
    const RRealRect u = UnionRect(bounds, selection);
    return RRealRect(u.left - dx, u.top - dy, u.right + dx, u.bottom + dy);
}

RRealSize ResizeScaleLimits(int handle, const RRealRect& s, const RRealRect& b, RRealSize limits)
{
    const float w = s.Width();
    const float h = s.Height();
    const bool left = handle == 3 || handle == 7 || handle == 10;
    const bool right = handle == 5 || handle == 8 || handle == 9;
    const bool top = handle == 4 || handle == 7 || handle == 8;
    const bool bottom = handle == 6 || handle == 9 || handle == 10;
    if (w != 0.0f)
    {
        // The edge opposite the handle stays put, so the limit is its distance to the bounds over
        // the present length. A selection from 20 to 40 in bounds from 0 to 100 allows 40 / 20 = 2
        // on a left handle and 80 / 20 = 4 on a right one.
        if (left)
            limits.width = (s.right - b.left) / w;
        else if (right)
            limits.width = (b.right - s.left) / w;
    }
    if (h != 0.0f)
    {
        if (top)
            limits.height = (s.bottom - b.top) / h;
        else if (bottom)
            limits.height = (b.bottom - s.top) / h;
    }
    return limits;
}

void ClampScaleFactor(RRealSize& factor, const RRealSize& limits)
{
    if (factor.width > limits.width || factor.height > limits.height)
    {
        const float smaller = std::min(limits.width, limits.height);
        factor.width = smaller;
        factor.height = smaller;
    }
}

RRealVectorRect RotateAboutCenter(RRealVectorRect rect, float angle)
{
    const RRealPoint c = rect.GetCenterPoint();
    rect.m_Transform.PostRotateAboutPoint(c.x, c.y, angle);
    rect.UpdateBoundingRect();
    return rect;
}

bool ContainsFrame(const RRealRect& bounds, const RRealVectorRect& frame)
{
    const RRealRect& r = frame.m_BoundingRect;
    return bounds.PointInRect(RRealPoint(r.left, r.top)) && bounds.PointInRect(RRealPoint(r.right, r.bottom));
}

RRotateLimit ComputeRotateLimit(const RRealVectorRect& frame, const RRealRect& bounds)
{
    RRotateLimit limit;
    float xScale = 0;
    float yScale = 0;
    frame.m_Transform.Decompose(limit.startAngle, xScale, yScale);
    // Tests the frame at an absolute angle of 45 degrees, where a square's bounding box is
    // largest; if it fits there, no limit is set.
    const RRealVectorRect w = RotateAboutCenter(frame, kPi / 4.0f - limit.startAngle);
    limit.constrain = !ContainsFrame(bounds, w);
    if (!limit.constrain)
        return limit;

    RRealVectorRect moved = frame;
    moved.m_Transform.PostTranslate(-bounds.left, -bounds.top);
    moved.UpdateBoundingRect();
    const RRealPoint c = moved.GetCenterPoint();
    const float radius = static_cast<float>(c.Distance(moved.m_Corners[0]));
    const float width = bounds.Width();
    const float height = bounds.Height();
    // A zero radius leaves this value, under which ConstrainRotateAngle finds no forbidden band.
    float m = kPi;
    if (radius > 0.0f)
    {
        // For each side the 45-degree box crosses, acos(distance / radius) is the angle between
        // the side's normal and a corner touching it; its difference from 45 degrees is the turn
        // allowed. With the centre 50 from the top and a radius of 60, acos(0.833) is 0.586, which
        // leaves 0.2 radians. The tightest side wins.
        const RRealRect& wb = w.m_BoundingRect;
        if (wb.top < bounds.top)
            m = std::min(m, std::abs(ClampedAcos(c.y / radius) - kPi / 4.0f));
        if (wb.left < bounds.left)
            m = std::min(m, std::abs(ClampedAcos(c.x / radius) - kPi / 4.0f));
        if (wb.bottom > bounds.bottom)
            m = std::min(m, std::abs(ClampedAcos((height - c.y) / radius) - kPi / 4.0f));
        if (wb.right > bounds.right)
            m = std::min(m, std::abs(ClampedAcos((width - c.x) / radius) - kPi / 4.0f));
    }
    limit.maxDeviation = m;
    return limit;
}

float ConstrainRotateAngle(float angle, const RRotateLimit& limit)
{
    if (!limit.constrain)
        return angle;
    const float m = limit.maxDeviation;
    // The absolute angle is split into whole quarter turns and a rest of the same sign. With m =
    // 0.2 and a start of 0, 0.5 snaps to 0.2, 1.0 to 1.371, and 2.0 (a quarter turn plus 0.429) to
    // 1.771.
    const float t = angle + limit.startAngle;
    const float q = kPi * 0.5f;
    const float n = std::trunc(t / q);
    float r = t - n * q;
    if (r < -m && r > m - q)
        r = r > -kPi / 4.0f ? -m : m - q;
    else if (r > m && r < q - m)
        r = r >= kPi / 4.0f ? q - m : m;
    return n * q + r - limit.startAngle;
}

std::optional<float> FitImageScale(const RRealSize& pictureSize, const RRealSize& viewable)
{
    if (pictureSize.width <= 0.0f || pictureSize.height <= 0.0f)
        return std::nullopt;
    return std::min(viewable.height / pictureSize.height, viewable.width / pictureSize.width);
}

RRealVectorRect FitImageFrame(const RRealSize& pictureSize, float scale, const RCropSettings& crop)
{
    R2dTransform t;
    t.PostTranslate(-pictureSize.width * 0.5f, -pictureSize.height * 0.5f);
    t.PostScale(scale, scale);
    const RRealPoint topLeft = RRealPoint(0, 0) * t;
    const RRealPoint bottomRight = RRealPoint(pictureSize.width, pictureSize.height) * t;
    const float width = bottomRight.x - topLeft.x;
    const float height = bottomRight.y - topLeft.y;
    // A picture 200 wide at scale 0.5 spans -50 to 50; a crop with left 0.25 and width 0.5 gives a
    // frame 50 wide starting at -25. Truncation goes towards zero, so -25.7 would also become -25.
    RRealVectorRect frame(RRealSize(width * crop.width, height * crop.height));
    frame.m_Transform.PostTranslate(std::trunc(topLeft.x + width * crop.left),
                                    std::trunc(topLeft.y + height * crop.top));
    frame.UpdateBoundingRect();
    return frame;
}

void BuildClipPathStream(const RArray<RRealPoint>& points, RArray<EPathOperator>& operators,
                         RArray<RIntPoint>& streamPoints)
{
    operators.Empty();
    streamPoints.Empty();
    const int n = points.Count();
    if (n == 0)
        return;
    const auto mapped = [](const RRealPoint& p) { return RIntPoint(RoundToLong(p.x), RoundToLong(-p.y)); };
    operators.Append(kPathMoveTo);
    streamPoints.Append(mapped(points[0]));
    operators.Append(kPathLine);
    // The number of line points travels in the operator stream itself: a triangle gives move,
    // line, 2, close, end, beside three points.
    operators.Append(static_cast<EPathOperator>(n - 1));
    for (int i = 1; i < n; ++i)
        streamPoints.Append(mapped(points[i]));
    operators.Append(kPathClose);
    operators.Append(kPathEnd);
}

RIntRect GetCropPixelRect(LONG width, LONG height, const RCropSettings& crop)
{
    const auto part = [](LONG size, float fraction)
    { return static_cast<LONG>(static_cast<float>(size) * fraction); };
    const LONG left = part(width, crop.left);
    const LONG top = part(height, crop.top);
    // Position and size are truncated separately: 101 pixels with left 0.5 and width 0.5 give a
    // right edge of 50 + 50 = 100.
    return RIntRect(left, top, left + part(width, crop.width), top + part(height, crop.height));
}

RIntSize FitPreviewSize(const RIntRect& area, const std::optional<RRealSize>& pictureSize,
                        const std::optional<RIntSize>& pixelSize)
{
    RIntSize size(area.right, area.bottom);
    if (pictureSize)
    {
        const LONG areaWidth = area.Width();
        const LONG areaHeight = area.Height();
        if (pictureSize->width <= 0.0f || pictureSize->height <= 0.0f || areaWidth <= 0 || areaHeight <= 0)
            return RIntSize(1, 1);
        const float a = pictureSize->width / pictureSize->height;
        const float r = static_cast<float>(areaWidth) / static_cast<float>(areaHeight);
        if (a <= r)
            size = RIntSize(static_cast<LONG>(std::floor(static_cast<float>(areaHeight) * a)), areaHeight);
        else
            size = RIntSize(areaWidth, static_cast<LONG>(std::floor(static_cast<float>(areaWidth) / a)));
        // The bitmap's size replaces the fitted one whole if either side is exceeded. A 2:1
        // picture in a 300 × 200 area fits as 300 × 150, but a 200 × 100 bitmap makes it 200 ×
        // 100.
        if (pixelSize && (size.width > pixelSize->width || size.height > pixelSize->height))
            size = *pixelSize;
    }
    size.width = std::max<LONG>(size.width, 1);
    size.height = std::max<LONG>(size.height, 1);
    return size;
}

std::optional<R2dTransform> CropViewToPicture(const R2dTransform& viewTransform, const RRealSize& pictureSize,
                                              const RRealSize& frameSize)
{
    if (pictureSize.width <= 0.0f || pictureSize.height <= 0.0f)
        return std::nullopt;
    R2dTransform t = viewTransform;
    // Makes t run from picture units to the view, hence the inversion below: a picture 400 wide in
    // a frame 100 wide is scaled by 0.25 here and by 4 on the way back. A zero frame size leaves
    // nothing to invert.
    t.PreScale(frameSize.width / pictureSize.width, frameSize.height / pictureSize.height);
    if (!t.Invert())
        return std::nullopt;
    return t;
}

namespace
{
R2dTransform PictureToPixels(const RRealSize& pictureSize, const RIntSize& pixelSize)
{
    R2dTransform t;
    // Divides by the picture size, so callers need a non-zero one, which CropViewToPicture has
    // already checked for.
    t.PostScale(static_cast<float>(pixelSize.width) / pictureSize.width,
                static_cast<float>(pixelSize.height) / pictureSize.height);
    return t;
}
} // namespace

R2dTransform ShapeToClipPath(const R2dTransform& cropViewToPicture, const R2dTransform& shapeTransform,
                             const RRealSize& pictureSize, const RIntSize& pixelSize)
{
    R2dTransform t;
    t.PostScale(kCropPathScale, kCropPathScale);
    // The order is fixed: path units to logical units, shape to crop view, crop view to picture,
    // picture to pixels.
    return t * shapeTransform * cropViewToPicture * PictureToPixels(pictureSize, pixelSize);
}

R2dTransform OutlineToClipPath(const R2dTransform& cropViewToPicture, const RRealSize& pictureSize,
                               const RIntSize& pixelSize)
{
    // Undoes the negated y of BuildClipPathStream.
    const R2dTransform flip(1, 0, 0, -1, 0, 0);
    return flip * cropViewToPicture * PictureToPixels(pictureSize, pixelSize);
}

bool IsCropTooSmall(const RIntRect& bounds)
{
    return bounds.Width() <= 1 || bounds.Height() <= 1;
}

void FitShapeIntoPicture(RRealVectorRect& shape, const RRealRect& pictureBounds)
{
    const RRealRect b(pictureBounds.left - 1.0f, pictureBounds.top - 1.0f, pictureBounds.right + 1.0f,
                      pictureBounds.bottom + 1.0f);
    const RRealRect& r = shape.m_BoundingRect;
    if (b.PointInRect(RRealPoint(r.left, r.top)) && b.PointInRect(RRealPoint(r.right, r.bottom)))
        return;
    if (r.Width() <= 0.0f || r.Height() <= 0.0f)
        return;
    // Taking the 2 off again aims at the picture's own size, without the one-unit tolerance. A 200
    // × 50 shape over a 100 × 100 picture gives 0.5 and 2, and so becomes 100 × 25.
    const float sx = (b.Width() - 2.0f) / r.Width();
    const float sy = (b.Height() - 2.0f) / r.Height();
    if (sx < 1.0f || sy < 1.0f)
    {
        const float s = std::min(sx, sy);
        // r refers to the shape's own rectangle, so the centre is read before UpdateBoundingRect
        // changes it.
        const RRealPoint c = r.GetCenterPoint();
        shape.m_Transform.PostTranslate(-c.x, -c.y);
        shape.m_Transform.PostScale(s, s);
        shape.m_Transform.PostTranslate(c.x, c.y);
        shape.UpdateBoundingRect();
    }
}

R2dTransform TurnClipPathTransform(LONG width, LONG height, float angle)
{
    RRealVectorRect r(RRealRect(0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1)));
    const RRealPoint c = r.GetCenterPoint();
    r.m_Transform.PostRotateAboutPoint(c.x, c.y, angle);
    r.UpdateBoundingRect();
    R2dTransform t;
    t.PostRotateAboutPoint(c.x, c.y, angle);
    // Must follow the rotation. A 3 × 2 picture spans 0 to 2 by 0 to 1; a quarter turn puts its
    // top left at (0.5, -0.5), and this brings it back to the origin.
    t.PostTranslate(-r.m_BoundingRect.left, -r.m_BoundingRect.top);
    return t;
}
