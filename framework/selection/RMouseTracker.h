// The framework's mouse trackers: a tracker follows one press, drag and
// release of the mouse in a view's local units. The selection trackers
// draw the selection's outline where it would go and, on release, change
// the selection in one undo step sent to the selection's document. Derived
// trackers narrow what the user may do through the constraint hooks.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RVectorRect.h"

#include <vector>

class R2dTransform;
class RCompositeSelection;
class RDrawingSurface;

// Modifier flags of the tracking calls.
inline constexpr unsigned kTrackShift = 1; // keep the aspect, snap the turn
inline constexpr unsigned kTrackControl = 2;

class RMouseTracker
{
public:
    virtual ~RMouseTracker() = default;

    virtual void BeginTracking(const RRealPoint& point, unsigned flags);
    virtual void ContinueTracking(const RRealPoint& point, unsigned flags);
    virtual void EndTracking(const RRealPoint& point, unsigned flags);
    virtual void CancelTracking() { m_fTracking = false; }
    virtual void Render(RDrawingSurface& /*surface*/, const R2dTransform& /*transform*/) const {}
    // Every tracked point passes through here first.
    virtual void ApplyConstraint(RRealPoint& /*point*/) {}

    bool IsTracking() const { return m_fTracking; }
    const RRealPoint& GetTrackingStart() const { return m_Start; }
    const RRealPoint& GetTrackingPoint() const { return m_Current; }

protected:
    RRealPoint m_Start;
    RRealPoint m_Current;
    unsigned m_Flags = 0;
    bool m_fTracking = false;
};

class RSelectionTracker : public RMouseTracker
{
public:
    explicit RSelectionTracker(RCompositeSelection* selection) : m_pSelection(selection) {}

    void EndTracking(const RRealPoint& point, unsigned flags) override;
    // Draws the frames the selection would take.
    void Render(RDrawingSurface& surface, const R2dTransform& transform) const override;
    // Where the selection would stand now, one frame per component.
    virtual std::vector<RRealVectorRect> GetFeedbackFrames() const = 0;
    RRealRect GetFeedbackBoundingRect() const;

protected:
    // The undo step of a completed track, or null when nothing changes.
    virtual bool SendChange() = 0;
    bool SendFrames(const RMBCString& name, std::uint16_t undoId, std::uint16_t redoId);

    RCompositeSelection* m_pSelection;
};

// Moves the selection by the distance dragged.
class RDragSelectionTracker : public RSelectionTracker
{
public:
    using RSelectionTracker::RSelectionTracker;
    std::vector<RRealVectorRect> GetFeedbackFrames() const override;
    RRealSize GetOffset() const { return m_Current - m_Start; }

protected:
    bool SendChange() override;
};

// Resizes the selection by the handle grabbed at BeginTracking, about the
// opposite handle.
class RResizeSelectionTracker : public RSelectionTracker
{
public:
    using RSelectionTracker::RSelectionTracker;
    void BeginTracking(const RRealPoint& point, unsigned flags) override;
    void ContinueTracking(const RRealPoint& point, unsigned flags) override;
    std::vector<RRealVectorRect> GetFeedbackFrames() const override;
    // Every proposed pair of factors passes through here. The framework's
    // keeps each factor at least kMinScaleFactor and, with shift or on a
    // corner handle, both equal to the smaller.
    virtual void ConstrainScaleFactor(RRealSize& factor);
    const RRealSize& GetScaleFactor() const { return m_ScaleFactor; }
    int GetHandle() const { return m_Handle; }

    static constexpr float kMinScaleFactor = 0.01f;

protected:
    bool SendChange() override;
    RRealSize ProposedScaleFactor() const;

    int m_Handle = 0;
    RRealSize m_ScaleFactor = RRealSize(1, 1);
};

// Turns the selection about its centre by the angle swept around it.
class RRotateSelectionTracker : public RSelectionTracker
{
public:
    using RSelectionTracker::RSelectionTracker;
    void ContinueTracking(const RRealPoint& point, unsigned flags) override;
    std::vector<RRealVectorRect> GetFeedbackFrames() const override;
    // Every proposed angle (radians) passes through here; the framework's
    // snaps to 15 degrees with shift.
    virtual float ConstrainAngle(float angle);
    float GetAngle() const { return m_Angle; }

protected:
    bool SendChange() override;

    float m_Angle = 0;
};
