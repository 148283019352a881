/*
 * Gives editors and commands a handle on one component, passing most requests on to its document.
 * The view stores no geometry: frame changes are computed from the document's current frame and
 * written back to it, after which the parent view, if there is one, can be asked to repaint. Views
 * of nested components are made on demand and kept, linked to this one so that transforms can
 * climb through the surrounding groups.
 */
#include "framework/views/RComponentView.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/RColorInterface.h"
#include "framework/views/RView.h"

#include <algorithm>

// Destroys the nested views the map owns, and theirs in turn. The component and both parents are
// held as plain pointers and are not deleted.
RComponentView::~RComponentView() = default;

std::vector<RComponentView*> RComponentView::GetZOrderState()
{
    const RComponentCollection& nested = m_pComponent->GetComponentCollection();
    // Drops the views of components no longer nested here, so a pointer returned by an earlier
    // call is good only while its component stays in the group.
    std::erase_if(m_NestedViews, [&](const auto& entry)
                  { return nested.IndexOf(entry.first) == RComponentCollection::npos; });
    std::vector<RComponentView*> views;
    for (const auto& component : nested)
    {
        // Indexing adds an empty entry for a component seen for the first time. Known components
        // keep their view, and with it settings such as the active-frame flag.
        auto& view = m_NestedViews[component.get()];
        if (view == nullptr)
            view = std::make_unique<RComponentView>(component.get(), m_pParentView, this);
        views.push_back(view.get());
    }
    return views;
}

void RComponentView::ApplyTransform(R2dTransform& transform, bool fApplyParent, bool fForPrinting) const
{
    // Points multiply from the left, so the factor applied first stands leftmost. For a frame F in
    // a group G the result is F * G * transform, which needs the group's part multiplied in before
    // this frame's.
    if (m_pParentComponent != nullptr)
        m_pParentComponent->ApplyTransform(transform, fApplyParent, fForPrinting);
    transform = m_pComponent->GetFrame().m_Transform * transform;
}

bool RComponentView::GetColor(RColor& color) const
{
    // The caller's color is left untouched when the component offers no color interface.
    const std::unique_ptr<RInterface> ink = m_pComponent->GetInterface(kColorInterfaceId);
    if (ink == nullptr)
        return false;
    color = RColor(static_cast<RColorInterface&>(*ink).GetColor());
    return true;
}

RColor RComponentView::GetBackgroundColor() const
{
    return m_pComponent->GetFrameFillColor();
}

// Builds a fresh frame from the old one's turn, scales and size instead of scaling the old
// transform, since uneven scaling of a turned frame would skew it.
void RComponentView::AlternateScale(const RRealPoint& about, const RRealSize& scale, bool fInvalidate)
{
    const RRealVectorRect& frame = m_pComponent->GetFrame();
    float turn = 0, xScale = 1, yScale = 1;
    frame.m_Transform.Decompose(turn, xScale, yScale);
    const RRealPoint centre = frame.GetCenterPoint();
    // The centre moves in proportion to its distance from the fixed point: about (0, 0), scale 2
    // by 3 takes a centre of (10, 20) to (20, 60).
    const RRealPoint moved(about.x + (centre.x - about.x) * scale.width,
                           about.y + (centre.y - about.y) * scale.height);
    RRealVectorRect scaled;
    // A negative scale mirrors the centre's place, but the size must stay positive.
    scaled.m_Size =
        RRealSize(std::abs(frame.m_Size.width * scale.width), std::abs(frame.m_Size.height * scale.height));
    scaled.m_Transform.PostScale(xScale, yScale);
    scaled.m_Transform.PostRotateAboutPoint(0, 0, turn);
    // Where the new centre lands after scale and turn about the corner. The translation then
    // carries it to its target: an unturned, unscaled 40 by 20 frame has its centre at (20, 10),
    // so a target of (100, 50) needs a shift of (80, 40).
    const RRealPoint origin =
        RRealPoint(scaled.m_Size.width / 2, scaled.m_Size.height / 2) * scaled.m_Transform;
    scaled.m_Transform.PostTranslate(moved.x - origin.x, moved.y - origin.y);
    // The transform was built up directly, so the bounding rectangle has to be brought in line
    // before the component takes the frame.
    scaled.UpdateBoundingRect();
    m_pComponent->SetFrame(scaled);
    if (fInvalidate && m_pParentView != nullptr)
        m_pParentView->Invalidate(false);
}

void RComponentView::Offset(const RRealSize& offset, bool fInvalidate)
{
    m_pComponent->Offset(offset.width, offset.height);
    if (fInvalidate && m_pParentView != nullptr)
        m_pParentView->Invalidate(false);
}

void RComponentView::Resize(const RRealSize& size)
{
    const RRealRect bounds = m_pComponent->GetBoundingRect();
    SetFrameRect(RRealRect(bounds.left, bounds.top, bounds.left + size.width, bounds.top + size.height));
}

// Shared last step of Resize and the two fitting methods. It repaints whenever there is a parent
// view, while AlternateScale and Offset leave that to the caller.
void RComponentView::SetFrameRect(const RRealRect& rect)
{
    m_pComponent->SetFrame(RRealVectorRect(rect));
    if (m_pParentView != nullptr)
        m_pParentView->Invalidate(false);
}

void RComponentView::FitToParent()
{
    if (m_pParentView != nullptr)
        SetFrameRect(m_pParentView->GetUseableArea(false));
}

void RComponentView::FitOutsideParent()
{
    if (m_pParentView == nullptr)
        return;
    const RRealRect area = m_pParentView->GetUseableArea(false);
    const RRealSize size = m_pComponent->GetSize();
    // An empty frame has no proportions to keep and would divide by zero, so it takes the whole
    // area. The negated form also catches NaN.
    if (!(size.width > 0) || !(size.height > 0))
        return SetFrameRect(area);
    // The larger ratio covers the area; the smaller would leave a gap. A 50 by 50 frame over 200
    // by 100 has ratios 4 and 2, becomes 200 by 200 and extends 50 past the top and bottom.
    const float factor = std::max(area.Width() / size.width, area.Height() / size.height);
    const RRealSize covering(size.width * factor, size.height * factor);
    const RRealPoint centre = area.GetCenterPoint();
    SetFrameRect(RRealRect(centre.x - covering.width / 2, centre.y - covering.height / 2,
                           centre.x + covering.width / 2, centre.y + covering.height / 2));
}

bool RComponentView::IsViewTiled() const
{
    const RComponentImplementation* implementation = m_pComponent->GetImplementation();
    return implementation != nullptr && implementation->IsTiled();
}

std::unique_ptr<RInterface> RComponentView::GetInterface(YInterfaceId id) const
{
    return m_pComponent->GetInterface(id);
}

YInterfaceId RComponentView::GetInterfaceId(std::uint32_t settingId) const
{
    if (settingId != kFontFaceSettingId && settingId != kFontSizeSettingId)
        return 0;
    // The interface object is fetched only to learn whether it exists and is destroyed at once;
    // callers get their own through GetInterface.
    return m_pComponent->GetInterface(kFontSettingsInterfaceId) != nullptr ? kFontSettingsInterfaceId : 0;
}

RRealVectorRect RComponentView::GetFrame() const
{
    return m_pComponent->GetFrame();
}

bool RComponentView::HitTest(const RRealPoint& point) const
{
    // The frame decides, not what is painted inside it.
    return m_pComponent->GetFrame().PointInRect(point);
}

// Effect settings are returned by value, so a changed copy reaches the component only through the
// matching setter.
RSoftShadowSettings RComponentView::GetShadowSettings() const
{
    return m_pComponent->GetShadowSettings();
}
void RComponentView::SetShadowSettings(const RSoftShadowSettings& s)
{
    m_pComponent->SetShadowSettings(s);
}
RSoftGlowSettings RComponentView::GetGlowSettings() const
{
    return m_pComponent->GetGlowSettings();
}
void RComponentView::SetGlowSettings(const RSoftGlowSettings& s)
{
    m_pComponent->SetGlowSettings(s);
}
RSoftVignetteSettings RComponentView::GetVignetteSettings() const
{
    return m_pComponent->GetVignetteSettings();
}
void RComponentView::SetVignetteSettings(const RSoftVignetteSettings& s)
{
    m_pComponent->SetVignetteSettings(s);
}
REdgeOutlineSettings RComponentView::GetEdgeOutlineSettings() const
{
    return m_pComponent->GetEdgeOutlineSettings();
}
void RComponentView::SetEdgeOutlineSettings(const REdgeOutlineSettings& s)
{
    m_pComponent->SetEdgeOutlineSettings(s);
}

bool RComponentView::Associate(const RMergeEntry* entry)
{
    return m_pComponent->Associate(entry);
}
