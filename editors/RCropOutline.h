// The outline the user draws in the image editor's crop view: its points,
// one handle square per point, the edit mode and the point being dragged.
// The crop view feeds it mouse presses in local units and draws what it
// holds; the outline itself knows nothing of windows.
#pragma once

#include "framework/graphics/RPath.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RRect.h"

#include <cstdint>

enum ECropEditMode : std::int32_t
{
    kCropModeNone = 0,       // mouse input goes to the components
    kCropModeStartPath = 1,  // the next press inside the picture starts an outline
    kCropModeAddPoints = 2,  // each press adds a point; the outline is open
    kCropModeEditPoints = 3, // closed; a press on a handle picks its point
    kCropModeDragPoint = 4,  // the picked point follows the mouse
};

// Handle squares: 8 device pixels for the first point, 6 for the others.
inline constexpr float kFirstHandlePixels = 8.0f;
inline constexpr float kOtherHandlePixels = 6.0f;

class RCropOutline
{
public:
    // What a press in one of the path modes did.
    enum class EPress
    {
        kIgnored, // outside the picture, or on no handle
        kAdded,   // a point was added
        kClose,   // the outline is to be closed: send the closing action
        kPicked,  // a point was picked for dragging
        kNotMine, // a mode without path editing: the scroll view's press
    };

    ECropEditMode GetMode() const { return m_Mode; }
    void SetMode(ECropEditMode mode) { m_Mode = mode; }
    const RArray<RRealPoint>& GetPoints() const { return m_Points; }
    const RArray<RRealRect>& GetHandles() const { return m_Handles; }
    int GetPointCount() const { return m_Points.Count(); }
    int GetPickedPoint() const { return m_Picked; }
    const RRealPoint& GetPickedStart() const { return m_PickedStart; }

    // The handles' sizes in local units: pixels × 1440 / dpi.
    void SetHandleUnits(const RRealSize& perPixel) { m_UnitsPerPixel = perPixel; }

    // Replaces the points and builds one square per point around it.
    void SetPoints(const RArray<RRealPoint>& points);
    // Moves the point and its square to p.
    void MovePoint(int index, const RRealPoint& p);
    // The first square holding the point, or -1.
    int HitTestHandle(const RRealPoint& p) const;

    // A press at p (local units); insidePicture says whether p lies on the
    // picture, secondClick whether it is the second press of a double click.
    // On kClose the points are taken out into closing; the caller sends the
    // closing action with them.
    EPress Press(const RRealPoint& p, bool insidePicture, bool secondClick, RArray<RRealPoint>& closing);
    // The picked point follows p, pinned into the picture's bounds; answers
    // the area to repaint (old and new square, neighbouring points).
    RRealRect DragTo(RRealPoint p, const RRealRect& pictureBounds);
    // Ends the drag: the pinned point where it was released. The caller sends
    // the point action from the picked start to it.
    RRealPoint Release(RRealPoint p, const RRealRect& pictureBounds);

    // In kCropModeEditPoints, the closed outline as a path (y up); with clear
    // the outline is emptied and the mode becomes kCropModeNone. False, and
    // the path untouched, in any other mode; else whether the path is defined.
    bool MakeClipPath(RPath& path, bool clear);

private:
    RRealRect HandleAround(const RRealPoint& p, bool first) const;

    RArray<RRealPoint> m_Points;
    RArray<RRealRect> m_Handles;
    ECropEditMode m_Mode = kCropModeNone;
    RRealSize m_UnitsPerPixel = RRealSize(15, 15); // 96 dpi
    int m_Picked = -1;
    RRealPoint m_PickedStart;
};
