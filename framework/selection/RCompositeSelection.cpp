/*
 * Treats the selected components as one frame and works out where its handles lie, what a point
 * hits and how each component's frame would change. Handles are placed in the frame's own units
 * and carried to parent or device units by its transform. OffsetFrames, ScaleFrames and
 * RotateFrames return new frames in selection order and leave the components alone, so callers can
 * match frames to components by index. The component pointers are not owned.
 */
#include "framework/selection/RCompositeSelection.h"

#include "framework/components/RComponentDocument.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace
{
RRealRect UnionRect(const RRealRect& a, const RRealRect& b)
{
    return RRealRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
}

// The bounding box is stored beside the transform, so it has to be recomputed whenever the
// transform is replaced.
RRealVectorRect WithTransform(const RRealVectorRect& frame, const R2dTransform& transform)
{
    RRealVectorRect result = frame;
    result.m_Transform = transform;
    result.UpdateBoundingRect();
    return result;
}
} // namespace

// Y grows downwards, so the rotate handle has a negative y. For a 100 by 40 frame the right handle
// is (100, 20), and with a distance of 15 the rotate handle is (50, -15). Any other value gives
// the centre, which ScaleFrames relies on as its anchor.
RRealPoint HandlePosition(const RRealSize& size, int handle, float rotateDistance)
{
    const float w = size.width;
    const float h = size.height;
    switch (handle)
    {
    case kRotateHandle:
        return RRealPoint(w / 2, -rotateDistance);
    case kLeftHandle:
        return RRealPoint(0, h / 2);
    case kTopHandle:
        return RRealPoint(w / 2, 0);
    case kRightHandle:
        return RRealPoint(w, h / 2);
    case kBottomHandle:
        return RRealPoint(w / 2, h);
    case kTopLeftHandle:
        return RRealPoint(0, 0);
    case kTopRightHandle:
        return RRealPoint(w, 0);
    case kBottomRightHandle:
        return RRealPoint(w, h);
    case kBottomLeftHandle:
        return RRealPoint(0, h);
    default:
        return RRealPoint(w / 2, h / 2);
    }
}

int OppositeHandle(int handle)
{
    switch (handle)
    {
    case kLeftHandle:
        return kRightHandle;
    case kRightHandle:
        return kLeftHandle;
    case kTopHandle:
        return kBottomHandle;
    case kBottomHandle:
        return kTopHandle;
    case kTopLeftHandle:
        return kBottomRightHandle;
    case kBottomRightHandle:
        return kTopLeftHandle;
    case kTopRightHandle:
        return kBottomLeftHandle;
    case kBottomLeftHandle:
        return kTopRightHandle;
    default:
        // HandlePosition turns this into the centre, so such a handle scales about the middle.
        return kNoHandle;
    }
}

void RCompositeSelection::Select(RComponentDocument* component)
{
    if (component != nullptr && !IsSelected(component))
        m_Components.push_back(component);
}

void RCompositeSelection::Unselect(RComponentDocument* component)
{
    std::erase(m_Components, component);
}

bool RCompositeSelection::IsSelected(const RComponentDocument* component) const
{
    return std::find(m_Components.begin(), m_Components.end(), component) != m_Components.end();
}

// A single component keeps its own turn, so its handles follow its sides; several share an upright
// frame whatever their turns.
RRealVectorRect RCompositeSelection::GetVectorRect() const
{
    if (m_Components.empty())
        return RRealVectorRect();
    if (m_Components.size() == 1)
        return m_Components.front()->GetFrame();
    return RRealVectorRect(GetBoundingRect());
}

RRealRect RCompositeSelection::GetBoundingRect() const
{
    if (m_Components.empty())
        return RRealRect();
    // Starting from the first component, not from an empty rectangle, keeps the origin out of the
    // union.
    RRealRect bounds = m_Components.front()->GetBoundingRect();
    for (const RComponentDocument* component : m_Components)
        bounds = UnionRect(bounds, component->GetBoundingRect());
    return bounds;
}

bool RCompositeSelection::IsMovable() const
{
    // all_of is true for an empty range, so the emptiness test is what makes an empty selection
    // not movable. The two tests below work the same way.
    return !m_Components.empty() &&
           std::all_of(m_Components.begin(), m_Components.end(),
                       [](auto* c) { return c->GetComponentAttributes().IsMovable(); });
}

bool RCompositeSelection::IsResizable() const
{
    return !m_Components.empty() &&
           std::all_of(m_Components.begin(), m_Components.end(),
                       [](auto* c) { return c->GetComponentAttributes().IsResizable(); });
}

bool RCompositeSelection::IsRotatable() const
{
    return !m_Components.empty() &&
           std::all_of(m_Components.begin(), m_Components.end(),
                       [](auto* c) { return c->GetComponentAttributes().IsRotatable(); });
}

// Tests corners, then sides, then the rotate handle, then the inside. On a small frame several
// handles can be within tolerance, and this order lets a corner win over a side and any handle win
// over the inside.
int RCompositeSelection::HitTestHandles(const RRealPoint& point, float tolerance, float rotateDistance) const
{
    if (m_Components.empty())
        return kNoHandle;
    const RRealVectorRect frame = GetVectorRect();
    const auto near = [&](int handle)
    {
        // The handle is carried to the parent's units before measuring, so tolerance is in those
        // units and does not grow with the frame's transform.
        return (HandlePosition(frame.m_Size, handle, rotateDistance) * frame.m_Transform).Distance(point) <=
               tolerance;
    };
    if (IsResizable())
    {
        // Both loops depend on the enum's order: corners are 7 to 10 and sides 3 to 6.
        for (int handle = kTopLeftHandle; handle <= kBottomLeftHandle; ++handle)
            if (near(handle))
                return handle;
        for (int handle = kLeftHandle; handle <= kBottomHandle; ++handle)
            if (near(handle))
                return handle;
    }
    if (IsRotatable() && near(kRotateHandle))
        return kRotateHandle;
    return frame.PointInRect(point) ? kInsideHandle : kNoHandle;
}

// Searches from the last selected component back to the first. When the point is in none of them
// the first selected one is returned, so null means an empty selection.
RComponentDocument* RCompositeSelection::GetHitSingleSelection(const RRealPoint& point) const
{
    for (auto it = m_Components.rbegin(); it != m_Components.rend(); ++it)
        if ((*it)->GetFrame().PointInRect(point))
            return *it;
    return m_Components.empty() ? nullptr : m_Components.front();
}

std::vector<RRealVectorRect> RCompositeSelection::OffsetFrames(const RRealSize& by) const
{
    std::vector<RRealVectorRect> frames;
    for (const RComponentDocument* component : m_Components)
    {
        R2dTransform moved = component->GetFrame().m_Transform;
        // The move is applied after the component's own transform, so a turned component still
        // moves along its parent's axes.
        moved.PostTranslate(by.width, by.height);
        frames.push_back(WithTransform(component->GetFrame(), moved));
    }
    return frames;
}

// A component's origin is scaled as a point in the selection's units, while its size is multiplied
// directly. For a selection from x = 10 to 110 and a factor of 2 about the left side, a component
// at 60 with width 50 has its origin go from 50 to 100 inside the selection, so it lands at 110
// with width 100 and ends at the new right side, 210.
std::vector<RRealVectorRect> RCompositeSelection::ScaleFrames(int handle, const RRealSize& factors) const
{
    // The scale acts in the selection frame's own units, about the anchor:
    // the handle opposite to the one dragged (the centre for none).
    const RRealVectorRect selection = GetVectorRect();
    const RRealPoint anchor = HandlePosition(selection.m_Size, OppositeHandle(handle), 0);
    R2dTransform toSelection = selection.m_Transform;
    if (!toSelection.Invert())
        return {};
    R2dTransform scale;
    // Moving the anchor to zero and back keeps it fixed: with the anchor at 100 and a factor of
    // 0.5, x = 0 becomes 50.
    scale.PostTranslate(-anchor.x, -anchor.y);
    scale.PostScale(factors.width, factors.height);
    scale.PostTranslate(anchor.x, anchor.y);
    std::vector<RRealVectorRect> frames;
    for (const RComponentDocument* component : m_Components)
    {
        // The component's size takes the factors and its transform keeps its
        // turn, so a resized frame stays unscaled.
        const RRealVectorRect& frame = component->GetFrame();
        // Read from left to right: the component's origin goes to parent units, into the
        // selection's units, through the scale and back to parent units.
        const RRealPoint origin =
            RRealPoint(0, 0) * frame.m_Transform * toSelection * scale * selection.m_Transform;
        RRealVectorRect result = frame;
        // The absolute value keeps the size from turning negative for a negative factor.
        result.m_Size = RRealSize(frame.m_Size.width * std::fabs(factors.width),
                                  frame.m_Size.height * std::fabs(factors.height));
        // Only the translation is replaced; the rest of the transform, which holds the turn,
        // stays.
        result.m_Transform.tx = 0;
        result.m_Transform.ty = 0;
        result.m_Transform.PostTranslate(origin.x, origin.y);
        result.UpdateBoundingRect();
        frames.push_back(result);
    }
    return frames;
}

std::vector<RRealVectorRect> RCompositeSelection::RotateFrames(float angle) const
{
    // All components turn about this one centre, so their arrangement to each other is kept.
    const RRealPoint centre = GetVectorRect().GetCenterPoint();
    std::vector<RRealVectorRect> frames;
    for (const RComponentDocument* component : m_Components)
    {
        R2dTransform turned = component->GetFrame().m_Transform;
        turned.PostRotateAboutPoint(centre.x, centre.y, angle);
        frames.push_back(WithTransform(component->GetFrame(), turned));
    }
    return frames;
}

void RCompositeSelection::Render(RDrawingSurface& surface, const R2dTransform& transform,
                                 int handleSize) const
{
    if (m_Components.empty())
        return;
    const RRealVectorRect frame = GetVectorRect();
    // Frame units to parent units first, then to the device; swapping the factors would give other
    // positions.
    const R2dTransform toDevice = frame.m_Transform * transform;
    surface.Save();
    surface.ResetPen();
    surface.SetFillColor(RColor(kColorBlack));
    surface.FrameRectangle(RRealRect(frame.m_Size), toDevice);
    // Handle squares have an odd side of 2 * half + 1: a size of 7 gives half 3 and a side of 7, a
    // size of 6 also gives 7, and sizes below 4 give 3.
    const int half = std::max(1, handleSize / 2);
    // The resizable test sits in the loop condition, so a selection that cannot be resized shows
    // its frame without handles.
    for (int handle = kLeftHandle; IsResizable() && handle <= kBottomLeftHandle; ++handle)
    {
        const RRealPoint at = HandlePosition(frame.m_Size, handle, 0) * toDevice;
        // Rounding the centre before adding half gives every handle the same pixel size, and the
        // squares stay upright on a turned frame.
        const RIntPoint centre(LONG(std::lround(at.x)), LONG(std::lround(at.y)));
        surface.FillRectangle(
            RIntRect(centre.x - half, centre.y - half, centre.x + half + 1, centre.y + half + 1));
    }
    surface.Restore();
}
