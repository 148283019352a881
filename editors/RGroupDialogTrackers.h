// The selection trackers of the image editor's crop view: they keep crop
// shapes inside a bounding rectangle (the picture) while the shapes are
// dragged, resized and turned.
#pragma once

#include "editors/ImageEditGeometry.h"
#include "framework/selection/RMouseTracker.h"

class RGroupDialogDragSelectionTracker : public RDragSelectionTracker
{
public:
    RGroupDialogDragSelectionTracker(RCompositeSelection* selection, const RRealRect& bounds);
    void ApplyConstraint(RRealPoint& point) override;

private:
    RDragMargins m_Margins;
};

class RGroupDialogResizeSelectionTracker : public RResizeSelectionTracker
{
public:
    RGroupDialogResizeSelectionTracker(RCompositeSelection* selection, const RRealRect& bounds,
                                       bool constrain);
    void ApplyConstraint(RRealPoint& point) override;
    void ConstrainScaleFactor(RRealSize& factor) override;

private:
    bool m_fConstrain;
    RRealRect m_Bounds;
};

class RGroupDialogRotateSelectionTracker : public RRotateSelectionTracker
{
public:
    RGroupDialogRotateSelectionTracker(RCompositeSelection* selection, const RRealRect& bounds);
    void BeginTracking(const RRealPoint& point, unsigned flags) override;
    float ConstrainAngle(float angle) override;

private:
    RRealRect m_Bounds;
    RRotateLimit m_Limit;
};
