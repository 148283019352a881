/*
 * Turns a mouse drag into a move, resize or turn of the selection. Each point goes through
 * ContinueTracking, where the derived trackers recompute their factor or angle from the start and
 * current points, and GetFeedbackFrames turns that value into frames. The same frames serve the
 * outline drawn during the drag and the action sent on release. The components stay unchanged
 * until that action runs, so every step is computed from the original frames and errors do not add
 * up.
 */
#include "framework/selection/RMouseTracker.h"

#include "framework/components/RComponentDocument.h"
#include "framework/selection/RCompositeSelection.h"
#include "framework/selection/RSetFramesAction.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// The press point is stored as given, without passing through ApplyConstraint.
void RMouseTracker::BeginTracking(const RRealPoint& point, unsigned flags)
{
    m_Start = point;
    m_Current = point;
    m_Flags = flags;
    m_fTracking = true;
}

void RMouseTracker::ContinueTracking(const RRealPoint& point, unsigned flags)
{
    RRealPoint constrained = point;
    // This runs before m_Flags is updated, so an override that reads m_Flags sees those of the
    // previous call.
    ApplyConstraint(constrained);
    m_Current = constrained;
    m_Flags = flags;
}

void RMouseTracker::EndTracking(const RRealPoint& point, unsigned flags)
{
    ContinueTracking(point, flags);
    m_fTracking = false;
}

// The release point goes through the virtual ContinueTracking first, so the factor or angle sent
// is the final one. After CancelTracking the release still updates the points but sends nothing,
// which is why the state is saved before it is cleared.
void RSelectionTracker::EndTracking(const RRealPoint& point, unsigned flags)
{
    const bool wasTracking = m_fTracking;
    ContinueTracking(point, flags);
    m_fTracking = false;
    if (wasTracking)
        SendChange();
}

void RSelectionTracker::Render(RDrawingSurface& surface, const R2dTransform& transform) const
{
    surface.Save();
    surface.ResetPen();
    surface.SetPenStyle(2);
    for (const RRealVectorRect& frame : GetFeedbackFrames())
        surface.FrameRectangle(RRealRect(frame.m_Size), frame.m_Transform * transform);
    surface.Restore();
}

RRealRect RSelectionTracker::GetFeedbackBoundingRect() const
{
    const std::vector<RRealVectorRect> frames = GetFeedbackFrames();
    if (frames.empty())
        return RRealRect();
    // Starts from a real frame so that the origin is not drawn into the bounds.
    RRealRect bounds = frames.front().m_BoundingRect;
    for (const RRealVectorRect& frame : frames)
        bounds = RRealRect(std::min(bounds.left, frame.m_BoundingRect.left),
                           std::min(bounds.top, frame.m_BoundingRect.top),
                           std::max(bounds.right, frame.m_BoundingRect.right),
                           std::max(bounds.bottom, frame.m_BoundingRect.bottom));
    return bounds;
}

// Components and feedback frames come from the same selection in the same order, as the action
// pairs them by index.
bool RSelectionTracker::SendFrames(const RMBCString& name, std::uint16_t undoId, std::uint16_t redoId)
{
    RDocument* document = m_pSelection->GetDocument();
    if (document == nullptr || m_pSelection->IsEmpty())
        return false;
    return document->SendAction(std::make_unique<RSetFramesAction>(
        name, m_pSelection->GetSelectedComponents(), GetFeedbackFrames(), undoId, redoId));
}

std::vector<RRealVectorRect> RDragSelectionTracker::GetFeedbackFrames() const
{
    return m_pSelection->OffsetFrames(GetOffset());
}

bool RDragSelectionTracker::SendChange()
{
    // A click without a drag leaves no undo step.
    if (GetOffset() == RRealSize(0, 0) || !m_pSelection->IsMovable())
        return false;
    return SendFrames("RMoveSelectionAction", kUndoMoveStringId, kRedoMoveStringId);
}

// The handle is chosen once here and kept for the whole drag, even when the mouse passes nearer to
// another.
void RResizeSelectionTracker::BeginTracking(const RRealPoint& point, unsigned flags)
{
    RSelectionTracker::BeginTracking(point, flags);
    // The nearest handle of 3-10 to where the press was.
    const RRealVectorRect frame = m_pSelection->GetVectorRect();
    double best = std::numeric_limits<double>::max();
    for (int handle = kLeftHandle; handle <= kBottomLeftHandle; ++handle)
    {
        const double distance = (HandlePosition(frame.m_Size, handle, 0) * frame.m_Transform).Distance(point);
        // On a tie the lower handle number wins; a frame of zero size gives the left handle.
        if (distance < best)
        {
            best = distance;
            m_Handle = handle;
        }
    }
    m_ScaleFactor = RRealSize(1, 1);
}

// Works in the selection's own units, so a turned frame is scaled along its own sides. With a
// width of 100 and the right handle dragged by 50, the factor is (150 - 0) / (100 - 0) = 1.5; the
// left handle dragged by -50 gives (-50 - 100) / (0 - 100) = 1.5 too.
RRealSize RResizeSelectionTracker::ProposedScaleFactor() const
{
    const RRealVectorRect frame = m_pSelection->GetVectorRect();
    R2dTransform inverse = frame.m_Transform;
    // Without an inverse or with an empty side there is nothing to divide by, so the size is kept.
    if (!inverse.Invert() || frame.m_Size.width <= 0 || frame.m_Size.height <= 0)
        return RRealSize(1, 1);
    const RRealPoint anchor = HandlePosition(frame.m_Size, OppositeHandle(m_Handle), 0);
    const RRealPoint grabbed = HandlePosition(frame.m_Size, m_Handle, 0);
    // The handle follows the mouse by the distance dragged.
    const RRealPoint start = m_Start * inverse;
    const RRealPoint now = m_Current * inverse;
    const RRealPoint moved(grabbed.x + (now.x - start.x), grabbed.y + (now.y - start.y));
    RRealSize factor(1, 1);
    // A side handle shares one coordinate with its anchor, such as h / 2 for left and right; that
    // axis keeps the factor 1 and the division by zero is avoided.
    if (grabbed.x != anchor.x)
        factor.width = (moved.x - anchor.x) / (grabbed.x - anchor.x);
    if (grabbed.y != anchor.y)
        factor.height = (moved.y - anchor.y) / (grabbed.y - anchor.y);
    return factor;
}

void RResizeSelectionTracker::ContinueTracking(const RRealPoint& point, unsigned flags)
{
    // The base call must come first: the proposed factor reads m_Current and the constraint reads
    // m_Flags.
    RSelectionTracker::ContinueTracking(point, flags);
    RRealSize factor = ProposedScaleFactor();
    ConstrainScaleFactor(factor);
    m_ScaleFactor = factor;
}

void RResizeSelectionTracker::ConstrainScaleFactor(RRealSize& factor)
{
    // Dragging past the anchor gives a negative factor; -0.3 becomes 0.01, so the frame neither
    // flips nor vanishes.
    factor.width = std::max(factor.width, kMinScaleFactor);
    factor.height = std::max(factor.height, kMinScaleFactor);
    const bool corner = m_Handle >= kTopLeftHandle && m_Handle <= kBottomLeftHandle;
    // Needs both a corner handle and shift: 1.5 and 1.2 become 1.2 twice. On a side handle shift
    // has no effect.
    if (corner && (m_Flags & kTrackShift) != 0)
        factor.width = factor.height = std::min(factor.width, factor.height);
}

std::vector<RRealVectorRect> RResizeSelectionTracker::GetFeedbackFrames() const
{
    return m_pSelection->ScaleFrames(m_Handle, m_ScaleFactor);
}

bool RResizeSelectionTracker::SendChange()
{
    if (m_ScaleFactor == RRealSize(1, 1) || !m_pSelection->IsResizable())
        return false;
    return SendFrames("RResizeSelectionAction", kUndoResizeStringId, kRedoResizeStringId);
}

// The angle is the difference of two directions seen from the centre. Crossing the jump of atan2
// adds a full turn, which changes no frame: from 170 to -170 degrees gives -340, the same as 20.
void RRotateSelectionTracker::ContinueTracking(const RRealPoint& point, unsigned flags)
{
    RSelectionTracker::ContinueTracking(point, flags);
    const RRealPoint centre = m_pSelection->GetVectorRect().GetCenterPoint();
    const float swept = float(std::atan2(m_Current.y - centre.y, m_Current.x - centre.x) -
                              std::atan2(m_Start.y - centre.y, m_Start.x - centre.x));
    m_Angle = ConstrainAngle(swept);
}

float RRotateSelectionTracker::ConstrainAngle(float angle)
{
    if ((m_Flags & kTrackShift) == 0)
        return angle;
    // Pi / 12 is 15 degrees: a turn of 50 degrees is 3.33 steps, rounds to 3 and becomes 45.
    const float step = std::numbers::pi_v<float> / 12;
    return std::round(angle / step) * step;
}

std::vector<RRealVectorRect> RRotateSelectionTracker::GetFeedbackFrames() const
{
    return m_pSelection->RotateFrames(m_Angle);
}

bool RRotateSelectionTracker::SendChange()
{
    if (m_Angle == 0 || !m_pSelection->IsRotatable())
        return false;
    return SendFrames("RRotateSelectionAction", kUndoRotateStringId, kRedoRotateStringId);
}
