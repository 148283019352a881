/*
 * Tracks a polygon drawn and edited with the mouse, as a state machine over m_Mode. Presses lead
 * from starting to adding points until the outline closes, when the points pass to the caller and
 * the mode becomes none; in edit mode, Press, DragTo and Release move one point. m_Handles runs
 * parallel to m_Points, so both must change together.
 */
#include "editors/RCropOutline.h"

#include "editors/ImageEditGeometry.h"

RRealRect RCropOutline::HandleAround(const RRealPoint& p, bool first) const
{
    // Sizes are in screen pixels, turned into view units here, so squares made under another
    // m_UnitsPerPixel keep their old size until SetPoints rebuilds them.
    const float pixels = first ? kFirstHandlePixels : kOtherHandlePixels;
    const float halfWidth = pixels * m_UnitsPerPixel.width * 0.5f;
    const float halfHeight = pixels * m_UnitsPerPixel.height * 0.5f;
    return RRealRect(p.x - halfWidth, p.y - halfHeight, p.x + halfWidth, p.y + halfHeight);
}

void RCropOutline::SetPoints(const RArray<RRealPoint>& points)
{
    m_Handles.Empty();
    // Passing the outline's own points just rebuilds the squares.
    if (&points != &m_Points)
        m_Points = points;
    for (int i = 0; i < m_Points.Count(); ++i)
        m_Handles.Append(HandleAround(m_Points[i], i == 0));
}

void RCropOutline::MovePoint(int index, const RRealPoint& p)
{
    if (index < 0 || index >= m_Points.Count())
        return;
    m_Points[index] = p;
    RRealRect& square = m_Handles[index];
    const RRealPoint centre = square.GetCenterPoint();
    square.Offset(RRealSize(p.x - centre.x, p.y - centre.y));
}

int RCropOutline::HitTestHandle(const RRealPoint& p) const
{
    for (int i = 0; i < m_Handles.Count(); ++i)
        if (m_Handles[i].PointInRect(p))
            return i;
    return -1;
}

RCropOutline::EPress RCropOutline::Press(const RRealPoint& p, bool insidePicture, bool secondClick,
                                         RArray<RRealPoint>& closing)
{
    switch (m_Mode)
    {
    case kCropModeStartPath:
        if (!insidePicture)
            return EPress::kIgnored;
        m_Handles.Empty();
        m_Points.Empty();
        m_Mode = kCropModeAddPoints;
        [[fallthrough]];
    case kCropModeAddPoints:
        if (!insidePicture)
            return EPress::kIgnored;
        // Tested before the point is added, so the closing click never becomes a point itself.
        if (secondClick || (m_Handles.Count() > 0 && m_Handles[0].PointInRect(p)))
        {
            m_Mode = kCropModeNone;
            closing = m_Points;
            m_Points.Empty();
            m_Handles.Empty();
            return EPress::kClose;
        }
        m_Points.Append(p);
        m_Handles.Append(HandleAround(p, m_Points.Count() == 1));
        return EPress::kAdded;
    case kCropModeEditPoints:
        m_Picked = HitTestHandle(p);
        if (m_Picked < 0)
            return EPress::kIgnored;
        m_PickedStart = m_Points[m_Picked];
        m_Mode = kCropModeDragPoint;
        return EPress::kPicked;
    default:
        return EPress::kNotMine;
    }
}

RRealRect RCropOutline::DragTo(RRealPoint p, const RRealRect& pictureBounds)
{
    if (m_Mode != kCropModeDragPoint || m_Picked < 0 || m_Picked >= m_Points.Count())
        return RRealRect();
    pictureBounds.PinPoint(p);
    const int n = m_Points.Count();
    // A copy, since MovePoint shifts the square. The result covers the old and new squares and
    // both neighbours, whose edges move too.
    RRealRect area = m_Handles[m_Picked];
    MovePoint(m_Picked, p);
    const RRealRect& moved = m_Handles[m_Picked];
    area = UnionRect(area, moved);
    // Adding n keeps the index from going negative: with 4 points, picking 0 gives 3.
    area.AddPoint(m_Points[(m_Picked + n - 1) % n]);
    area.AddPoint(m_Points[(m_Picked + 1) % n]);
    return area;
}

RRealPoint RCropOutline::Release(RRealPoint p, const RRealRect& pictureBounds)
{
    pictureBounds.PinPoint(p);
    // Only the mode changes here; the pinned point is returned, not stored.
    m_Mode = kCropModeEditPoints;
    return p;
}

bool RCropOutline::MakeClipPath(RPath& path, bool clear)
{
    if (m_Mode != kCropModeEditPoints)
        return false;
    RArray<EPathOperator> operators;
    RArray<RIntPoint> points;
    BuildClipPathStream(m_Points, operators, points);
    path.Undefine();
    try
    {
        path.MergePoints(operators, points);
    }
    catch (...)
    {
        // a stream the path refuses leaves it undefined, which the answer says
    }
    // Clearing happens even if the path was refused, so the points are then gone.
    if (clear)
    {
        m_Handles.Empty();
        m_Points.Empty();
        m_Mode = kCropModeNone;
    }
    return path.IsDefined();
}
