/*
 * Keeps the shapes of a selection inside a bounding rectangle while they are dragged, resized or
 * turned. Each tracker prepares its limits from the selection and the bounds, then corrects the
 * point, scale factor or angle that tracking proposes. Drag margins and tracker bounds are fixed
 * at construction, the turning limit when tracking begins, and the scale limits at each call.
 */
#include "editors/RGroupDialogTrackers.h"

#include "framework/components/RComponentDocument.h"
#include "framework/selection/RCompositeSelection.h"

namespace
{
RRealRect TrackerBounds(const RCompositeSelection& selection, const RRealRect& bounds)
{
    return GrowTrackerBounds(bounds, selection.GetBoundingRect(), selection.GetVectorRect().m_BoundingRect);
}
} // namespace

RGroupDialogDragSelectionTracker::RGroupDialogDragSelectionTracker(RCompositeSelection* selection,
                                                                   const RRealRect& bounds)
    : RDragSelectionTracker(selection), m_Margins(ComputeDragMargins(selection->GetBoundingRect(), bounds))
{
}

// The margins were measured from where the selection stood at construction, so the point is judged
// by its distance from m_Start.
void RGroupDialogDragSelectionTracker::ApplyConstraint(RRealPoint& point)
{
    ConstrainDragPoint(point, m_Start, m_Margins);
}

RGroupDialogResizeSelectionTracker::RGroupDialogResizeSelectionTracker(RCompositeSelection* selection,
                                                                       const RRealRect& bounds,
                                                                       bool constrain)
    : RResizeSelectionTracker(selection), m_fConstrain(constrain), m_Bounds(TrackerBounds(*selection, bounds))
{
}

void RGroupDialogResizeSelectionTracker::ApplyConstraint(RRealPoint& point)
{
    m_Bounds.PinPoint(point);
}

void RGroupDialogResizeSelectionTracker::ConstrainScaleFactor(RRealSize& factor)
{
    // The base class goes first so that the clamp to the bounds has the last word.
    RResizeSelectionTracker::ConstrainScaleFactor(factor);
    if (!m_fConstrain)
        return;
    const RRealRect s = m_pSelection->GetVectorRect().m_BoundingRect;
    ClampScaleFactor(factor, ResizeScaleLimits(m_Handle, s, m_Bounds, m_ScaleFactor));
}

RGroupDialogRotateSelectionTracker::RGroupDialogRotateSelectionTracker(RCompositeSelection* selection,
                                                                       const RRealRect& bounds)
    : RRotateSelectionTracker(selection), m_Bounds(TrackerBounds(*selection, bounds))
{
}

void RGroupDialogRotateSelectionTracker::BeginTracking(const RRealPoint& point, unsigned flags)
{
    RRotateSelectionTracker::BeginTracking(point, flags);
    // A single shape under the mouse sets the limit by its own frame; otherwise the frame of the
    // whole selection does.
    const RComponentDocument* hit = m_pSelection->GetHitSingleSelection(point);
    const RRealVectorRect frame = hit != nullptr ? hit->GetFrame() : m_pSelection->GetVectorRect();
    m_Limit = ComputeRotateLimit(frame, m_Bounds);
}

float RGroupDialogRotateSelectionTracker::ConstrainAngle(float angle)
{
    return ConstrainRotateAngle(RRotateSelectionTracker::ConstrainAngle(angle), m_Limit);
}
