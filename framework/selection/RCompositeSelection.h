// The selected components of one view as a whole: their common frame, its
// handles and their hit test, drawing the handles, and the frame changes the
// trackers make (move, resize about the opposite handle, rotate about the
// centre).
#pragma once

#include "framework/actions/IComponentSelection.h"
#include "framework_templates/RVectorRect.h"

#include <vector>

class R2dTransform;
class RDocument;
class RDrawingSurface;

// What a point hits on a selection: 0 nothing, 1 inside, 2 the rotate
// handle, 3-6 the left, top, right and bottom sides, 7-10 the top-left,
// top-right, bottom-right and bottom-left corners.
enum EHandle : int
{
    kNoHandle = 0,
    kInsideHandle = 1,
    kRotateHandle = 2,
    kLeftHandle = 3,
    kTopHandle = 4,
    kRightHandle = 5,
    kBottomHandle = 6,
    kTopLeftHandle = 7,
    kTopRightHandle = 8,
    kBottomRightHandle = 9,
    kBottomLeftHandle = 10,
};

class RCompositeSelection : public IComponentSelection
{
public:
    // document receives the actions the trackers send.
    explicit RCompositeSelection(RDocument* document) : m_pDocument(document) {}

    std::vector<RComponentDocument*> GetSelectedComponents() const override { return m_Components; }
    void UnselectAll() override { m_Components.clear(); }
    // Selecting twice keeps one entry.
    void Select(RComponentDocument* component) override;
    void Unselect(RComponentDocument* component) override;
    bool IsSelected(const RComponentDocument* component) const;
    bool IsEmpty() const { return m_Components.empty(); }
    std::size_t Count() const { return m_Components.size(); }
    RDocument* GetDocument() const { return m_pDocument; }

    // One component: its frame; several: the axis-aligned rectangle around
    // their bounds; none: an empty rectangle.
    RRealVectorRect GetVectorRect() const;
    RRealRect GetBoundingRect() const;

    // The handle under point (the selection's parent units); tolerance is
    // how near a handle counts, rotateDistance how far above the top side
    // the rotate handle sits. Handles a component does not allow (resize,
    // rotate) are not offered.
    int HitTestHandles(const RRealPoint& point, float tolerance, float rotateDistance) const;
    // The selected component under the point, front first; null for none.
    RComponentDocument* GetHitSingleSelection(const RRealPoint& point) const;

    bool IsMovable() const;
    bool IsResizable() const;
    bool IsRotatable() const;

    // The frames as the selection would stand after a move, a resize by the
    // factors about the handle opposite to handle, or a turn by angle about
    // the centre. Components are not changed; the trackers send actions.
    std::vector<RRealVectorRect> OffsetFrames(const RRealSize& by) const;
    std::vector<RRealVectorRect> ScaleFrames(int handle, const RRealSize& factors) const;
    std::vector<RRealVectorRect> RotateFrames(float angle) const;

    // The frame and its handles.
    void Render(RDrawingSurface& surface, const R2dTransform& transform, int handleSize) const;

private:
    RDocument* m_pDocument;
    std::vector<RComponentDocument*> m_Components;
};

// The points of the handles 3 to 10 and 2 in the frame's own units (origin
// at its top-left corner, before its transform).
RRealPoint HandlePosition(const RRealSize& size, int handle, float rotateDistance);
// The handle that stays where it is while handle is dragged.
int OppositeHandle(int handle);
