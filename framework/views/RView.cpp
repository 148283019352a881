/*
 * Shows a document's components at a given zoom and scroll position, and turns mouse, key and menu
 * input into selection changes, tracking and undoable actions on that document. Points arrive in
 * device pixels and go through the inverse of the view transform before hit testing, while drawing
 * uses that transform forwards. The selection, the active component and the current tracker are
 * shared state: input handlers set them, drawing and commands read them, and switching documents
 * resets them. Edits go to the document as actions, except that typed text and merge fields change
 * the edited copy which an earlier replace action put in place. A view with a parent takes its
 * transform and resolution from that parent and passes redraw requests up to it.
 */
#include "framework/views/RView.h"

#include "framework/ScreenResolution.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/actions/RComponentActions.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/components/interfaces/RMergeFieldInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/effects/RSoftEffectPictures.h"
#include "framework/effects/RSoftEffectsRenderer.h"
#include "framework/images/RBitmapImage.h"
#include "framework/menus/RPopupMenu.h"
#include "framework/merge/RMergeData.h"
#include "framework/selection/RMouseTracker.h"
#include "framework/storage/RBufferStream.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework/views/RTextFormatAction.h"
#include "framework/views/RWindowView.h"
#include "framework_templates/RCommandUI.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/menus/PopupTracking.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/CWnd.h"
#include "platform/window/Window.h"
#include "platform/ole/DropTarget.h"

#include <algorithm>
#include <cmath>

namespace
{
// These lengths are in local units, not pixels, so the room and offsets they give grow and shrink
// with the zoom.
constexpr float kQuarterInch = 360.0f;
constexpr float kPasteOffset = 360.0f;
// The frame of the component edited in place: dotted grey.
const RSolidColor kActiveFrameColor(128, 128, 128);
constexpr int kActiveFramePenStyle = 2;

// Takes the outermost edge on each side: (0, 0, 10, 10) with (-5, 2, 8, 20) gives (-5, 0, 10, 20).
// Empty rectangles get no special treatment, so even one without area stretches the result to its
// position.
RRealRect UnionRect(const RRealRect& a, const RRealRect& b)
{
    return RRealRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
}
} // namespace

// A view may start without a document; it then stays unregistered until Associate gives it one.
RView::RView(RDocument* document, RView* parentView)
    : m_pDocument(document), m_pParentView(parentView), m_Selection(document)
{
    if (m_pDocument != nullptr)
    {
        m_pDocument->AddRView(this);
        // The listener captures this, so the key must be kept: Associate uses it to take the
        // listener away before the view goes or changes documents.
        m_ListenerKey = m_pDocument->AddInvalidateListener([this](bool fErase) { Invalidate(fErase); });
    }
}

RView::~RView()
{
    // Passing null runs the detaching half of Associate, which removes the listener and the
    // registration. The cast picks the RDocument overload, since a bare nullptr would fit the
    // RMergeEntry one as well.
    Associate(static_cast<RDocument*>(nullptr));
}

// Moves the view to another document, or to none. Leaving the old document comes first, then the
// state tied to its components is dropped, and only then does the view register with the new one.
void RView::Associate(RDocument* document)
{
    // Without this test, associating the same document again would needlessly throw away the
    // selection, the tracker and the cached views.
    if (document == m_pDocument)
        return;
    if (m_pDocument != nullptr)
    {
        // The key was handed out by the old document, so it has to be used before m_pDocument and
        // m_ListenerKey are overwritten.
        m_pDocument->RemoveInvalidateListener(m_ListenerKey);
        m_pDocument->DeleteRView(this);
    }
    m_pDocument = document;
    m_Selection = RCompositeSelection(document);
    // The active component, the tracker and the cached views all refer to components of the old
    // document, so none of them may survive the switch.
    DeactivateComponent();
    m_pTracker.reset();
    m_ComponentViews.clear();
    if (m_pDocument != nullptr)
    {
        m_pDocument->AddRView(this);
        m_ListenerKey = m_pDocument->AddInvalidateListener([this](bool fErase) { Invalidate(fErase); });
    }
}

bool RView::HasMergeFields() const
{
    if (m_pDocument == nullptr)
        return false;
    for (const auto& component : m_pDocument->GetComponentCollection())
        if (component->HasMergeFields())
            return true;
    return false;
}

// Hands the entry to the component views from bottom to top and stops at the first that refuses.
// Views before that one have already been given the entry, and no redraw is requested in that
// case. Without a document there is nothing to refuse, so the answer is true.
bool RView::Associate(RMergeEntry* entry)
{
    if (m_pDocument == nullptr)
        return true;
    for (RComponentView* view : GetZOrderState())
        if (!view->Associate(entry))
            return false;
    // The fields show what they now stand for.
    Invalidate(false);
    return true;
}

// Components lacking the interface are skipped, so a position in the result does not match a
// position in the document's collection.
std::vector<std::unique_ptr<RInterface>> RView::CreateInterfaceCollection(YInterfaceId id)
{
    std::vector<std::unique_ptr<RInterface>> interfaces;
    for (RComponentView* view : GetZOrderState())
        if (std::unique_ptr<RInterface> found = view->GetInterface(id))
            interfaces.push_back(std::move(found));
    return interfaces;
}

// Makes the view on first request and keeps it in the map, which owns it. The returned pointer
// holds until the entry is erased, by RemoveComponentView, by the pruning in GetZOrderState or by
// a change of document.
RComponentView* RView::GetComponentView(RComponentDocument* component)
{
    if (component == nullptr)
        return nullptr;
    // Indexing adds an empty entry for an unknown component, which the next step fills at once.
    auto& view = m_ComponentViews[component];
    if (view == nullptr)
        view = std::make_unique<RComponentView>(component, this);
    return view.get();
}

// The new view is not stored here, because GetComponentView makes views on demand. The call only
// ends editing in place, and asks for a redraw if there was any.
void RView::AddComponentView(RComponentView* /*view*/)
{
    if (m_pActiveComponent == nullptr)
        return;
    DeactivateComponent();
    Invalidate(false);
}

// Clears each reference this view holds to the component. The erase comes last because it destroys
// the cached view, which may be the very object the caller passed in.
void RView::RemoveComponentView(RComponentView* view)
{
    RComponentDocument* component = view != nullptr ? view->GetComponentDocument() : nullptr;
    if (component == nullptr)
        return;
    m_Selection.Unselect(component);
    if (component == m_pActiveComponent)
        DeactivateComponent();
    m_ComponentViews.erase(component);
}

// Returns the views in collection order, which is drawing order: the first lies at the bottom. As
// the call also erases the views of vanished components, view pointers kept from before it may no
// longer be valid.
std::vector<RComponentView*> RView::GetZOrderState()
{
    std::vector<RComponentView*> views;
    if (m_pDocument == nullptr)
        return views;
    const RComponentCollection& components = m_pDocument->GetComponentCollection();
    // Views of components no longer in the document go.
    std::erase_if(m_ComponentViews, [&](const auto& entry)
                  { return components.IndexOf(entry.first) == RComponentCollection::npos; });
    for (const auto& component : components)
        views.push_back(GetComponentView(component.get()));
    return views;
}

// An unknown id needs no test of its own if the lookup yields null, since GetComponentView answers
// null with null.
RComponentView* RView::GetComponentViewWithUniqueId(std::uint32_t uniqueId)
{
    return m_pDocument ? GetComponentView(m_pDocument->GetComponentWithUniqueId(uniqueId)) : nullptr;
}

// Compositing an effect needs the pixels beneath it. On a surface that cannot be read back,
// RenderComponents falls back to drawing effects as pictures.
bool RView::NeedsOffscreenDrawingEnvironment(const RComponentView& view, RDrawingSurface& surface)
{
    return HasSoftEffects(*view.GetComponentDocument()) && surface.CanReadPixels();
}

// One more than the largest id in use: ids 3 and 7 give 8, and an empty document gives 1. Gaps
// left by deleted components are not filled.
std::uint32_t RView::GetUniqueId() const
{
    std::uint32_t largest = 0;
    if (m_pDocument != nullptr)
        for (const auto& component : m_pDocument->GetComponentCollection())
            largest = std::max(largest, component->GetComponentAttributes().GetUniqueId());
    return largest + 1;
}

// Walks the z-order backwards, so where components overlap the topmost one wins. With
// fSelectableOnly set, a component that can't be selected is passed over and does not shield those
// beneath it.
RComponentView* RView::GetHitComponentView(const RRealPoint& point, bool fSelectableOnly)
{
    const std::vector<RComponentView*> views = GetZOrderState();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
    {
        if (fSelectableOnly && !(*it)->GetComponentDocument()->GetComponentAttributes().IsSelectable())
            continue;
        if ((*it)->HitTest(point))
            return *it;
    }
    return nullptr;
}

// Keeps the rule that the edited component is either null or the active one. Activating a
// different component therefore ends the edit step, and typing into it will start a new one.
void RView::ActivateComponent(RComponentDocument* component)
{
    m_pActiveComponent = component;
    if (component != m_pEditedComponent)
        m_pEditedComponent = nullptr;
}

void RView::DeactivateComponent()
{
    m_pActiveComponent = nullptr;
    m_pEditedComponent = nullptr;
}

// Starts from the centre of the visible part of the page and moves a quarter inch right and down
// with each call, so that successive insertions do not cover one another. With a fully visible
// page of 12240 by 15840 and a count of 2, the result is (6120 + 720, 7920 + 720) = (6840, 8640).
RRealPoint RView::GetInsertionPoint(const RRealSize& /*size*/)
{
    const RRealRect visible = GetViewableArea();
    RRealRect area(0, 0, GetSize().width, GetSize().height);
    area.Intersect(area, visible);
    // When the page is scrolled wholly out of sight, its own centre is used instead.
    if (area.IsEmpty())
        area = RRealRect(0, 0, GetSize().width, GetSize().height);
    const RRealPoint centre = area.GetCenterPoint();
    const float step = kQuarterInch * float(m_InsertionCount++);
    return RRealPoint(centre.x + step, centre.y + step);
}

void RView::SetSize(const RRealSize& size)
{
    m_Size = size;
    UpdateScrollBars(kScrollUpdateLayout);
}

// Only the outermost view asks the screen; inner views share its answer.
RIntSize RView::GetDPI() const
{
    if (m_pParentView != nullptr)
        return m_pParentView->GetDPI();
    const SIZE screen = GetScreenResolution();
    return RIntSize(screen.cx, screen.cy);
}

float RView::GetScale() const
{
    return float(GetDPI().width) / kLocalUnitsPerInch * m_Zoom;
}

// With a parent, and when asked to apply it, the parent's transform is used in place of this
// view's zoom and scroll, not in addition to them.
void RView::ApplyTransform(R2dTransform& transform, bool fApplyParent, bool /*fForPrinting*/) const
{
    if (m_pParentView != nullptr && fApplyParent)
    {
        m_pParentView->ApplyTransform(transform, true, false);
        return;
    }
    // Scaling comes before the shift because scroll positions are in pixels. At scale 0.1 and
    // scroll position 44, local x 1440 lands on 144 - 44 = 100.
    transform.PostScale(GetScale(), GetScale());
    transform.PostTranslate(-float(m_HScroll.GetPosition()), -float(m_VScroll.GetPosition()));
}

void RView::GetViewTransform(R2dTransform& transform, bool fForPrinting) const
{
    transform = R2dTransform();
    ApplyTransform(transform, true, fForPrinting);
}

void RView::GetViewTransform(R2dTransform& transform, const RDrawingSurface& surface, bool fForPrinting) const
{
    // Either the caller's flag or the surface itself can declare this a printing transform.
    GetViewTransform(transform, fForPrinting || surface.IsPrinting());
}

R2dTransform RView::GetViewTransform() const
{
    R2dTransform transform;
    GetViewTransform(transform, false);
    return transform;
}

// Undoes the view transform for a device point. If the transform has no inverse, the point comes
// back unchanged, still in device units.
RRealPoint RView::ConvertPointToLocalCoordinateSystem(const RRealPoint& devicePoint) const
{
    R2dTransform inverse = GetViewTransform();
    if (!inverse.Invert())
        return devicePoint;
    return devicePoint * inverse;
}

void RView::SetViewportSize(const RIntSize& pixels)
{
    m_Viewport = pixels;
    UpdateScrollBars(kScrollUpdateLayout);
}

RRealSize RView::GetViewableSize() const
{
    const float scale = GetScale();
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones.
    if (!(scale > 0))
        return RRealSize();
    const RIntSize& viewport = GetViewportSize();
    return RRealSize(float(viewport.width) / scale, float(viewport.height) / scale);
}

// Maps the two opposite corners of the viewport back to local units, so the result follows the
// scroll position, whereas GetViewableSize depends on the scale alone.
RRealRect RView::GetViewableArea() const
{
    const RRealPoint topLeft = ConvertPointToLocalCoordinateSystem(RRealPoint(0, 0));
    const RIntSize& viewport = GetViewportSize();
    const RRealPoint bottomRight =
        ConvertPointToLocalCoordinateSystem(RRealPoint(float(viewport.width), float(viewport.height)));
    return RRealRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// Changes the zoom while keeping the same local point in the middle of the viewport. Without
// fUpdateScrollBars the pixel scroll positions stay as they are, so the caller has to place the
// view itself.
void RView::SetZoomLevel(float zoom, bool fUpdateScrollBars)
{
    // Rejects zero, negative, NaN and infinite zooms, which would leave the view transform without
    // a usable inverse.
    if (!(zoom > 0) || !std::isfinite(zoom))
        return;
    // Has to be read before m_Zoom changes, because the viewable area is worked out from the
    // current zoom.
    const RRealPoint centre = GetViewableArea().GetCenterPoint();
    m_Zoom = zoom;
    if (fUpdateScrollBars)
    {
        // The ranges depend on the zoom, so they are brought up to date before new positions are
        // set on the bars.
        UpdateScrollBars(kScrollUpdateZoom);
        const float scale = GetScale();
        ScrollTo(std::lround(centre.x * scale - float(m_Viewport.width) / 2),
                 std::lround(centre.y * scale - float(m_Viewport.height) / 2));
    }
    Invalidate(true);
}

void RView::ZoomToFit()
{
    const RRealSize size = GetSize();
    ZoomToFitRect(RRealRect(0, 0, size.width, size.height));
}

void RView::ZoomToFitRect(const RRealRect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // Pixels per local unit at zoom 1, whether or not the resolution a view
    // reports already holds its zoom.
    const float perUnit = GetScale() / m_Zoom;
    // The margin is added on both sides, hence twice. With 1/15 pixel per unit, a width of 12240
    // needs (12240 + 720) / 15 = 864 pixels, so a viewport 432 pixels wide gives 0.5. If the
    // height gives 0.75, the smaller value wins and both directions fit.
    const float zx = float(m_Viewport.width) / ((rect.Width() + 2 * kQuarterInch) * perUnit);
    const float zy = float(m_Viewport.height) / ((rect.Height() + 2 * kQuarterInch) * perUnit);
    const float zoom = std::min(zx, zy);
    // A viewport that has no size yet yields a zoom of 0; the current zoom then stays.
    if (!(zoom > 0) || !std::isfinite(zoom))
        return;
    m_Zoom = zoom;
    UpdateScrollBars(kScrollUpdateZoom);
    // Centred: the scroll positions put the rectangle's centre in the middle.
    const float scale = GetScale();
    const RRealPoint centre = rect.GetCenterPoint();
    ScrollTo(std::lround(centre.x * scale - float(m_Viewport.width) / 2),
             std::lround(centre.y * scale - float(m_Viewport.height) / 2));
    Invalidate(true);
}

// The page with its bleed, widened by components that hang over the edge, so that these can still
// be reached by scrolling.
RRealRect RView::GetContentBounds() const
{
    RRealRect bounds(-m_Bleed.width, -m_Bleed.height, m_Size.width + m_Bleed.width,
                     m_Size.height + m_Bleed.height);
    if (m_pDocument != nullptr)
        for (const auto& component : m_pDocument->GetComponentCollection())
            bounds = UnionRect(bounds, component->GetBoundingRect());
    return bounds;
}

// Recomputes both ranges from content, zoom and viewport. It must run after a change to one of
// those three; only a change of content asks the bars to redraw.
void RView::UpdateScrollBars(EScrollUpdateReason reason)
{
    const bool redraw = reason == kScrollUpdateContent;
    // A quarter inch of room around the content, in pixels at this zoom.
    const RRealRect content = GetContentBounds();
    const float scale = GetScale();
    // Both ends round outwards so that the margin is not cut by a fraction of a pixel. At scale
    // 0.5, a left edge of 5 gives -177.5 and becomes -178, and a right edge of 12245 gives 6302.5
    // and becomes 6303. The low end is often negative, since the margin lies outside the page's
    // origin.
    const auto lo = [&](float v) { return long(std::floor((v - kQuarterInch) * scale)); };
    const auto hi = [&](float v) { return long(std::ceil((v + kQuarterInch) * scale)); };
    m_HScroll.SetRange(lo(content.left), hi(content.right), m_Viewport.width, redraw);
    m_VScroll.SetRange(lo(content.top), hi(content.bottom), m_Viewport.height, redraw);
    OnScrollBarsChanged();
}

// Positions are pixels at the current zoom, so callers multiply local coordinates by GetScale
// first.
void RView::ScrollTo(long x, long y)
{
    m_HScroll.SetPosition(x);
    m_VScroll.SetPosition(y);
    OnScrollBarsChanged();
    Invalidate(false);
}

// Draws from back to front: background, components, then the marks for selection, tracking and
// editing on top. The marks belong to the screen and are left out of print.
void RView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip)
{
    RenderBackground(surface, transform, clip);
    RenderComponents(surface, transform, clip);
    if (!surface.IsPrinting())
    {
        RenderSelection(surface, transform, clip);
        RenderActiveTracker(surface, transform);
    }
    // Stands outside the printing test because the method makes that test itself.
    RenderActiveComponent(surface, transform, clip);
}

void RView::RenderActiveComponent(RDrawingSurface& surface, const R2dTransform& transform,
                                  const RIntRect& /*clip*/)
{
    if (m_pActiveComponent == nullptr || surface.IsPrinting())
        return;
    // Looks the view up instead of calling GetComponentView, so drawing does not create one. A
    // component without a cached view still gets its frame; only a view that declines it
    // suppresses it.
    const auto found = m_ComponentViews.find(m_pActiveComponent);
    if (found != m_ComponentViews.end() && !found->second->GetRenderActiveFrame())
        return;
    surface.Save();
    surface.SetPenColor(RColor(kActiveFrameColor));
    surface.SetPenStyle(kActiveFramePenStyle);
    surface.FrameRectangle(m_pActiveComponent->GetBoundingRect(), transform);
    surface.Restore();
}

void RView::RenderBackground(RDrawingSurface& surface, const R2dTransform& /*transform*/,
                             const RIntRect& clip)
{
    surface.Save();
    surface.SetPenColor(RColor());
    surface.SetFillColor(GetBackgroundColor());
    // The clip is already in device pixels, which is why the transform is not needed here.
    surface.FillRectangle(clip);
    surface.Restore();
}

// Draws straight to the surface if it can, and otherwise through a canvas the size of the clip
// area. One component that needs its effects composited is enough to send them all through the
// canvas, because an effect must see exactly what was drawn beneath it.
void RView::RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip)
{
    const std::vector<RComponentView*> views = GetZOrderState();
    const bool onCanvas =
        std::any_of(views.begin(), views.end(),
                    [&](RComponentView* view) { return NeedsOffscreenDrawingEnvironment(*view, surface); });
    if (!onCanvas)
    {
        for (RComponentView* view : views)
        {
            const RComponentDocument& component = *view->GetComponentDocument();
            // On this path a component with effects means that the surface cannot be read back, so
            // the effects are drawn as pictures instead of being blended.
            if (HasSoftEffects(component))
                RenderComponentWithSoftEffectPictures(component, surface, transform, clip);
            else
                component.Render(surface, component.GetFrame().m_Transform * transform, clip,
                                 component.GetSize());
        }
        return;
    }
    // Soft effects blend with what lies below: the clip area is drawn on a
    // canvas, components with effects composited onto its pixels, and the
    // canvas copied to the surface once.
    if (clip.IsEmpty())
        return;
    RBitmapImage canvas;
    canvas.Initialize(std::uint32_t(clip.Width()), std::uint32_t(clip.Height()), 24);
    // The canvas starts at the clip's top left corner. With clip.left at 200, something at device
    // x 250 belongs at canvas x 50.
    R2dTransform toCanvas = transform;
    toCanvas.PostTranslate(-float(clip.left), -float(clip.top));
    const RIntRect canvasClip(0, 0, clip.Width(), clip.Height());
    {
        ROffscreenDrawingSurface offscreen(surface.IsPrinting(), &surface);
        offscreen.SetImage(&canvas);
        // The canvas needs the backdrop that the effects will blend with. From a device context
        // surface the pixels already drawn are copied; for other surfaces the backdrop is drawn
        // afresh onto the canvas.
        if (auto* below = dynamic_cast<RDcDrawingSurface*>(&surface))
            offscreen.BlitDrawingSurface(*below, clip, canvasClip);
        else
            RenderSurfaceAdornments(offscreen, toCanvas, canvasClip);
        // The image is released and the block closed before the loop starts, so that two drawing
        // surfaces do not hold the canvas at once.
        offscreen.ReleaseImage();
    }
    // A single pass from bottom to top. Drawing the plain components first and the effects later
    // would put effects over components that belong above them.
    for (RComponentView* view : views)
    {
        const RComponentDocument& component = *view->GetComponentDocument();
        if (HasSoftEffects(component))
        {
            RenderComponentWithSoftEffects(component, canvas, toCanvas, int(surface.GetDPI().width));
            continue;
        }
        // A fresh surface is set up for each plain component, because a component with effects
        // works on the canvas itself in between.
        ROffscreenDrawingSurface offscreen(surface.IsPrinting(), &surface);
        offscreen.SetImage(&canvas);
        component.Render(offscreen, component.GetFrame().m_Transform * toCanvas, canvasClip,
                         component.GetSize());
        offscreen.ReleaseImage();
    }
    canvas.Render(surface, canvasClip, clip);
}

void RView::RenderSelection(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& /*clip*/)
{
    // While a tracker exists it draws the outline instead, so the handles disappear for the length
    // of a drag.
    if (m_pTracker == nullptr)
        m_Selection.Render(surface, transform, kHandleSizePixels);
}

void RView::RenderActiveTracker(RDrawingSurface& surface, const R2dTransform& transform)
{
    if (m_pTracker != nullptr && m_pTracker->IsTracking())
        m_pTracker->Render(surface, transform);
}

// The trackers get the address of m_Selection, not a copy, and so act on whatever is selected at
// the time. This is why Associate drops the tracker when it replaces the selection.
std::unique_ptr<RMouseTracker> RView::GetResizeTracker()
{
    return std::make_unique<RResizeSelectionTracker>(&m_Selection);
}

std::unique_ptr<RMouseTracker> RView::GetRotateTracker()
{
    return std::make_unique<RRotateSelectionTracker>(&m_Selection);
}

std::unique_ptr<RMouseTracker> RView::GetDragTracker()
{
    return std::make_unique<RDragSelectionTracker>(&m_Selection);
}

// Runs the press, move and release cycle. A press settles the selection and creates a tracker,
// moves feed it, and the release ends it. The point is in device pixels and is converted once
// here; the context menu gets the original, as it does its own conversion.
void RView::OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags)
{
    const RRealPoint local = ConvertPointToLocalCoordinateSystem(point);
    switch (message)
    {
    case kLeftButtonDown:
    {
        // Local units per pixel, so that the handles stay equally easy to hit at each zoom. At
        // scale 0.1, one pixel of tolerance is 10 units.
        const float perPixel = 1.0f / GetScale();
        const int handle = m_Selection.HitTestHandles(local, kHandleTolerancePixels * perPixel,
                                                      kRotateHandlePixels * perPixel);
        // Handles are tested before components, so a handle lying over another component still
        // resizes or rotates. A press inside the selection counts as a press on whichever
        // component is topmost there.
        if (handle == kNoHandle || handle == kInsideHandle)
        {
            RComponentView* hit = GetHitComponentView(local, true);
            if (hit == nullptr)
            {
                // A press beside everything also ends the editing in place.
                m_Selection.UnselectAll();
                DeactivateComponent();
                Invalidate(false);
                return;
            }
            // Pressing a component that is already selected leaves the selection alone, so several
            // components can be dragged together. Otherwise the press replaces the selection, or
            // adds to it while Shift is held.
            if (!m_Selection.IsSelected(hit->GetComponentDocument()))
            {
                if ((flags & kTrackShift) == 0)
                    m_Selection.UnselectAll();
                m_Selection.Select(hit->GetComponentDocument());
            }
            m_pTracker = GetDragTracker();
        }
        else if (handle == kRotateHandle)
            m_pTracker = GetRotateTracker();
        else
            m_pTracker = GetResizeTracker();
        // Checked once the selection is settled: editing in place continues only while its
        // component remains selected.
        if (m_pActiveComponent != nullptr && !m_Selection.IsSelected(m_pActiveComponent))
            DeactivateComponent();
        m_pTracker->BeginTracking(local, flags);
        Invalidate(false);
        return;
    }
    case kMouseMove:
        if (m_pTracker != nullptr && m_pTracker->IsTracking())
        {
            m_pTracker->ContinueTracking(local, flags);
            Invalidate(false);
        }
        return;
    case kLeftButtonUp:
        if (m_pTracker != nullptr)
        {
            // The tracker is taken out of the member first, so anything that calls back into the
            // view while the drag is being finished finds no tracker active.
            std::unique_ptr<RMouseTracker> tracker = std::move(m_pTracker);
            tracker->EndTracking(local, flags);
            Invalidate(false);
        }
        return;
    case kLeftButtonDoubleClick:
        // The result is not needed: a component that cannot be edited simply stays as it is.
        if (RComponentView* hit = GetHitComponentView(local, true))
            CallEditComponent(hit->GetComponentDocument(), kActivateByDoubleClick, local);
        return;
    case kContextMenuRequest:
        OnXContextMenu(point);
        return;
    default:
        return;
    }
}

// Returning null makes OnXContextMenu end before it touches the selection.
std::unique_ptr<RPopupMenu> RView::GetContextMenu() const
{
    return nullptr;
}

// Finds the menu and both windows before changing anything, so that a menu which cannot be shown
// leaves the selection as it was.
void RView::OnXContextMenu(const RRealPoint& point)
{
    std::unique_ptr<RPopupMenu> menu = GetContextMenu();
    if (menu == nullptr || !menu->IsValid())
        return;
    // The window is the one of the view this view sits in.
    CWnd* window = nullptr;
    // Inner views have no window of their own, so the search climbs the parents and takes the
    // nearest RWindowView that yields one.
    for (const RView* view = this; view != nullptr && window == nullptr; view = view->m_pParentView)
        if (const auto* windowView = dynamic_cast<const RWindowView*>(view))
            window = windowView->GetCWnd();
    // The main window owns the menu, so Windows sends the chosen command there.
    CWnd* owner = AfxGetMainWnd();
    if (window == nullptr || owner == nullptr)
        return;
    // The menu's commands act on what was pressed on.
    if (RComponentView* hit = GetHitComponentView(ConvertPointToLocalCoordinateSystem(point), true);
        hit != nullptr && !m_Selection.IsSelected(hit->GetComponentDocument()))
    {
        // This happens only for a press on an unselected component. A press on a selected one
        // keeps the whole selection for the menu to act on, and so does a press on empty space.
        m_Selection.UnselectAll();
        m_Selection.Select(hit->GetComponentDocument());
        if (m_pActiveComponent != nullptr && !m_Selection.IsSelected(m_pActiveComponent))
            DeactivateComponent();
        Invalidate(false);
    }
    POINT at{static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))};
    // TrackPopupMenu expects screen coordinates, while the point is relative to the window's
    // client area.
    ClientToScreen(window->GetSafeHwnd(), &at);
    ::TrackPopupMenu(menu->GetPopup().GetHandle(), TPM_LEFTALIGN, at.x, at.y, 0, owner->GetSafeHwnd(), nullptr);
}

void RView::OnXSetCursor(const RRealPoint& point, unsigned /*flags*/)
{
    RCursor* cursor = RApplication::m_gsApplicationGlobals.m_pCursor;
    // A drag keeps the shape it began with.
    if (cursor == nullptr || (m_pTracker != nullptr && m_pTracker->IsTracking()))
        return;
    const YResourceId shape = GetCursorIdAt(ConvertPointToLocalCoordinateSystem(point));
    // The arrow stands for nothing special under the pointer, so the cursor is cleared instead of
    // being set to a shape.
    if (shape == kArrowCursorId)
        cursor->ClearCursor();
    else
        cursor->SetCursor(shape);
}

// Follows the same order and tolerances as a left press in OnXMouseMessage, so the shape foretells
// what a press would do. Change the two together.
YResourceId RView::GetCursorIdAt(const RRealPoint& local)
{
    const float perPixel = 1.0f / GetScale();
    switch (
        m_Selection.HitTestHandles(local, kHandleTolerancePixels * perPixel, kRotateHandlePixels * perPixel))
    {
    case kRotateHandle:
        return kCrossCursorId;
    case kLeftHandle:
    case kRightHandle:
        return kSizeWeCursorId;
    case kTopHandle:
    case kBottomHandle:
        return kSizeNsCursorId;
    case kTopLeftHandle:
    case kBottomRightHandle:
        return kSizeNwseCursorId;
    case kTopRightHandle:
    case kBottomLeftHandle:
        return kSizeNeswCursorId;
    // The inside of the selection is handled like no handle at all, and the component under the
    // pointer decides.
    default:
        break;
    }
    RComponentView* hit = GetHitComponentView(local, true);
    if (hit == nullptr)
        return kArrowCursorId;
    RComponentDocument* component = hit->GetComponentDocument();
    // Typing goes into the component being edited in place.
    if (component == m_pActiveComponent && component->GetInterface(kTextInterfaceId) != nullptr)
        return kTextCursorId;
    return component->GetComponentAttributes().IsMovable() ? kSizeAllCursorId : kArrowCursorId;
}

void RView::CancelTracking()
{
    if (m_pTracker == nullptr)
        return;
    // Cleared before the call, as when a drag ends normally, so callbacks see a view that is no
    // longer tracking.
    std::unique_ptr<RMouseTracker> tracker = std::move(m_pTracker);
    tracker->CancelTracking();
    Invalidate(false);
}

// Prepares an edited copy and leaves the original untouched; CallEditComponent then swaps the two.
// Null means that the component is not edited this way: it is missing, not editable, or offers
// neither text nor headline. undoStringId is written only on success.
std::unique_ptr<RComponentDocument> RView::EditComponent(RComponentDocument* component,
                                                         EActivationMethod /*method*/,
                                                         const RRealPoint& /*point*/,
                                                         std::uint16_t& undoStringId)
{
    if (component == nullptr || !component->GetComponentAttributes().IsEditable())
        return nullptr;
    const bool text = component->GetInterface(kTextInterfaceId) != nullptr;
    const bool headline = component->GetInterface(kHeadlineInterfaceId) != nullptr;
    if (!text && !headline)
        return nullptr;
    // The edited copy goes through the component's own stored form.
    RBufferStream stream;
    {
        RChunkStorage writer(stream, 1);
        writer.AddChunk(kComponentTag);
        component->Write(writer, kWriteClipboard);
        // The storage is closed, and its scope left, before the stream is read, so the reader gets
        // a finished chunk.
        writer.Close();
    }
    // Writing left the stream at its end; reading has to begin at the start.
    stream.SeekAbsolute(0);
    RChunkStorage reader(stream, 0);
    RChunkStorage::RChunkSearcher found = reader.Start(kComponentTag, 0);
    if (found.End())
        return nullptr;
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr)
        return nullptr;
    // The manager supplies a component of the same type, which then fills itself from the stored
    // chunk.
    std::unique_ptr<RComponentDocument> copy =
        manager->CreateComponentForReading(component->GetComponentType());
    copy->Read(reader, kReadClipboard);
    undoStringId = kUndoEditComponentStringId;
    return copy;
}

// Replaces the component by its edited copy in one undoable action and makes the copy active. On
// success the caller's pointer names the replaced component, so callers must go on with
// m_pActiveComponent.
bool RView::CallEditComponent(RComponentDocument* component, EActivationMethod method,
                              const RRealPoint& point)
{
    std::uint16_t undoId = 0;
    // The window's view decides how a component is edited, whichever of its
    // inner views the user works in.
    RView* decides = this;
    while (decides->m_pParentView != nullptr)
        decides = decides->m_pParentView;
    std::unique_ptr<RComponentDocument> edited = decides->EditComponent(component, method, point, undoId);
    if (edited == nullptr || m_pDocument == nullptr)
        return false;
    // The raw pointer is taken now because the next call moves ownership into the action.
    RComponentDocument* editedComponent = edited.get();
    // Components with a headline interface are the ones whose effects are not carried over by the
    // replacement.
    const bool fKeepEffects = editedComponent->GetInterface(kHeadlineInterfaceId) == nullptr;
    if (!m_pDocument->SendAction(std::make_unique<RReplaceComponentAction>(
            &m_Selection, component, std::move(edited), undoId, true, fKeepEffects)))
        return false;
    ActivateComponent(editedComponent);
    // Marks the undo step as open: OnXCharacter and OnInsertMergeField change this component
    // directly, without sending another replace action.
    m_pEditedComponent = editedComponent;
    return true;
}

// Undo and redo can swap the active component out of its document while the view still points at
// it. Handlers that use the active component call this first so that they do not change one that
// is no longer shown.
void RView::ForgetActiveComponentOutsideDocument()
{
    if (m_pActiveComponent == nullptr)
        return;
    const RDocument* parent = m_pActiveComponent->GetParentDocument();
    if (parent == nullptr ||
        parent->GetComponentCollection().IndexOf(m_pActiveComponent) == RComponentCollection::npos)
        DeactivateComponent();
}

// Sends a character to the active component. The first one opens an undo step by way of
// CallEditComponent, and later ones join it, so one undo takes back the whole run of typing.
void RView::OnXCharacter(RCharacter character, unsigned /*flags*/)
{
    ForgetActiveComponentOutsideDocument();
    if (m_pActiveComponent == nullptr || m_pDocument == nullptr)
        return;
    // Escape ends the editing but keeps what was typed; taking it back is left to undo.
    if (character == kEscapeCharacter)
    {
        DeactivateComponent();
        Invalidate(false);
        return;
    }
    // Backspace is recognised ahead of the filter for control characters so that it gets through.
    const bool fBackspace = character == kBackspaceCharacter;
    if (!fBackspace && (character < 32 || character == 127))
        return; // other control characters type nothing
    // A component activated without its edit step gets one first, so the
    // typing can be undone.
    if (m_pActiveComponent != m_pEditedComponent &&
        !CallEditComponent(m_pActiveComponent, kActivateByKey, RRealPoint()))
        return;
    // Works on its own copy of the text. Typing s after Cat gives Cats, and a backspace then gives
    // Cat again; a backspace on empty text leaves it empty.
    const auto edit = [&](RMBCString text)
    {
        if (fBackspace)
            return text.IsEmpty() ? text : text.Left(text.GetStringLength() - 1);
        text += character;
        return text;
    };
    // The interface is fetched only now, because the call above may have put a new component into
    // m_pActiveComponent. Headline is asked first, so it wins in a component that offers both.
    if (auto headline = m_pActiveComponent->GetInterface(kHeadlineInterfaceId))
    {
        auto& face = static_cast<RHeadlineInterface&>(*headline);
        RMBCString text;
        face.GetText(text);
        face.SetText(edit(text));
        face.ApplyChanges();
    }
    else if (auto body = m_pActiveComponent->GetInterface(kTextInterfaceId))
    {
        auto& face = static_cast<RTextInterface&>(*body);
        face.SetText(edit(face.GetText(0)), 0);
    }
    // Typing after a save still changes the file's contents.
    if (auto* top = dynamic_cast<RStandaloneDocument*>(m_pDocument->GetTopLevelDocument()))
        top->SetModifiedFlag(TRUE);
    Invalidate(false);
}

// Counts the request and hands it on, so it climbs to the outermost view and raises the count of
// each view on its way.
void RView::Invalidate(bool fErase)
{
    ++m_InvalidateCount;
    if (m_pParentView != nullptr)
        m_pParentView->Invalidate(fErase);
}

// Accepts data in either of the two component formats. The point is passed on unconverted, and
// local is left untouched when the answer is null.
RView* RView::GetLowestViewSupportingData(const COleDataObject& data, const RRealPoint& point,
                                          RRealPoint& local)
{
    if (!data.IsDataAvailable(kComponentDragDropFormat) && !data.IsDataAvailable(kComponentClipboardFormat))
        return nullptr;
    local = point;
    return this;
}

void RView::XUpdateAllViews(EUpdateTypes type, std::uint32_t value)
{
    // A view without a document has no siblings to tell, so it updates itself alone.
    if (m_pDocument == nullptr)
        return OnXUpdateView(type, value);
    // A copy: an update may change the document's views.
    const std::vector<RView*> views = m_pDocument->GetViews();
    for (RView* view : views)
        view->OnXUpdateView(type, value);
}

// An inner view leaves the work to its parent, so scroll bars and redraw are handled by the
// outermost view.
void RView::OnXUpdateView(EUpdateTypes type, std::uint32_t value)
{
    if (m_pParentView != nullptr)
        return m_pParentView->OnXUpdateView(type, value);
    if (type == kUpdateLayout)
        UpdateScrollBars(kScrollUpdateContent);
    Invalidate(true);
}

// Stores each selected component as a chunk of its own, in the form that ReadComponentData walks
// through.
std::vector<std::uint8_t> RView::WriteSelectionData() const
{
    RBufferStream stream;
    {
        RChunkStorage storage(stream, 1);
        for (RComponentDocument* component : m_Selection.GetSelectedComponents())
        {
            storage.AddChunk(kComponentTag);
            component->Write(storage, kWriteClipboard);
            // Steps back out of the chunk just written, so the next component becomes its
            // neighbour and not its child.
            storage.SelectParentChunk();
        }
        storage.Close();
    }
    // The bytes are copied out because the buffer belongs to the stream, which ends with this
    // method.
    return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetSize());
}

// Rebuilds components from stored bytes for pasting and dropping. An empty result covers missing
// data, a missing manager and data that fails to read, so callers need just one test.
std::vector<std::unique_ptr<RComponentDocument>>
RView::ReadComponentData(const std::vector<std::uint8_t>& data) const
{
    std::vector<std::unique_ptr<RComponentDocument>> components;
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr || data.empty())
        return components;
    try
    {
        RBufferStream stream(data.data(), std::uint32_t(data.size()));
        RChunkStorage storage(stream, 0);
        for (RChunkStorage::RChunkSearcher found = storage.Start(kComponentTag, 0); !found.End(); ++found)
        {
            // The type is taken from the stored data first, because the manager needs it to create
            // the object that then reads the rest.
            std::unique_ptr<RComponentDocument> component =
                manager->CreateComponentForReading(RComponentDocument::PeekComponentType(storage));
            component->Read(storage, kReadClipboard);
            components.push_back(std::move(component));
        }
    }
    catch (YException)
    {
        components.clear(); // a damaged clipboard pastes nothing
    }
    return components;
}

// Pastes dropped components at the given device point and returns true if at least one was
// accepted. The data is read before the undo group opens, so unreadable data changes neither the
// selection nor the undo history.
bool RView::DropComponentData(const std::vector<std::uint8_t>& data, const RRealPoint& point)
{
    std::vector<std::unique_ptr<RComponentDocument>> components = ReadComponentData(data);
    if (components.empty() || m_pDocument == nullptr)
        return false;
    const RRealPoint local = ConvertPointToLocalCoordinateSystem(point);
    m_pDocument->BeginMultiUndo();
    m_Selection.UnselectAll();
    bool any = false;
    // The |= operator does not short-circuit, so the remaining components are still sent once one
    // has succeeded.
    for (auto& component : components)
        any |= m_pDocument->SendAction(std::make_unique<RPasteComponentHereAction>(
            m_pDocument, std::move(component), local, &m_Selection));
    m_pDocument->EndMultiUndo(kUndoPasteStringId, kRedoPasteStringId);
    return any;
}

namespace
{
// A local static is built at the first call, so makers can be registered during static
// initialisation whatever the order of the source files.
std::map<RMBCString, RView::YScriptActionMaker>& ViewScriptActionMakers()
{
    static std::map<RMBCString, RView::YScriptActionMaker> makers;
    return makers;
}
} // namespace

std::unique_ptr<RAction> RView::CreateScriptAction(const RMBCString& actionName, RScript& script)
{
    const auto& makers = ViewScriptActionMakers();
    // Uses find because indexing would add an empty maker for each unknown name.
    const auto maker = makers.find(actionName);
    return maker == makers.end() ? nullptr : maker->second(*this, script);
}

// The table is shared by all views. A second registration under the same name replaces the first,
// and an empty maker removes the entry.
void RView::RegisterScriptAction(const RMBCString& actionName, YScriptActionMaker maker)
{
    if (maker)
        ViewScriptActionMakers()[actionName] = std::move(maker);
    else
        ViewScriptActionMakers().erase(actionName);
}

// The history belongs to the top-level document, so views of nested documents share one. Null if
// there is no document or its top level is not a standalone one.
RUndoManager* RView::GetUndoManager() const
{
    if (m_pDocument == nullptr)
        return nullptr;
    auto* top = dynamic_cast<RStandaloneDocument*>(m_pDocument->GetTopLevelDocument());
    return top ? &top->GetUndoManager() : nullptr;
}

void RView::OnUndo()
{
    if (RUndoManager* undo = GetUndoManager(); undo && undo->CanUndo())
    {
        undo->UndoAction();
        // The undone step may have been the one that brought in the active component, so this
        // check comes after it.
        ForgetActiveComponentOutsideDocument();
        Invalidate(false);
    }
}

void RView::OnRedo()
{
    if (RUndoManager* undo = GetUndoManager(); undo && undo->CanRedo())
    {
        undo->RedoAction();
        ForgetActiveComponentOutsideDocument();
        Invalidate(false);
    }
}

void RView::OnUpdateUndo(RCommandUI& ui)
{
    RUndoManager* undo = GetUndoManager();
    // The conditional binds more loosely than &&, so a missing undo manager disables the command.
    undo && undo->CanUndo() ? ui.Enable() : ui.Disable();
}

void RView::OnUpdateRedo(RCommandUI& ui)
{
    RUndoManager* undo = GetUndoManager();
    undo && undo->CanRedo() ? ui.Enable() : ui.Disable();
}

void RView::OnCopy()
{
    // With nothing selected, the clipboard keeps its former contents.
    if (!m_Selection.IsEmpty())
        SetClipboardBytes(kComponentClipboardFormat, WriteSelectionData());
}

void RView::OnCut()
{
    // Copying has to come first, as it reads the selection that OnDelete removes.
    OnCopy();
    OnDelete();
}

// Adds the stored components as one undo step and selects them. The earlier selection is dropped
// only once there is something to paste.
void RView::Paste(bool fInPlace)
{
    std::vector<std::unique_ptr<RComponentDocument>> components =
        ReadComponentData(GetClipboardBytes(kComponentClipboardFormat));
    if (components.empty() || m_pDocument == nullptr)
        return;
    m_pDocument->BeginMultiUndo();
    m_Selection.UnselectAll();
    for (auto& component : components)
    {
        // Shifts the copies a little so that they do not lie exactly over their originals.
        if (!fInPlace)
            component->Offset(kPasteOffset, kPasteOffset);
        // Kept because the action takes ownership; the pointer is used for selecting only if the
        // document accepted the action.
        RComponentDocument* pasted = component.get();
        if (m_pDocument->SendAction(std::make_unique<RNewComponentAction>(std::move(component), m_pDocument,
                                                                          nullptr, kUndoPasteStringId)))
            m_Selection.Select(pasted);
    }
    m_pDocument->EndMultiUndo(kUndoPasteStringId, kRedoPasteStringId);
}

void RView::OnPaste()
{
    Paste(false);
}
void RView::OnPasteInPlace()
{
    Paste(true);
}

void RView::OnUpdatePaste(RCommandUI& ui)
{
    // Looks only at whether the format is present. The data is not read, so the command can be
    // enabled and still paste nothing.
    IsClipboardFormatAvailable(kComponentClipboardFormat) ? ui.Enable() : ui.Disable();
}

void RView::OnUpdateNeedsSelection(RCommandUI& ui)
{
    m_Selection.IsEmpty() ? ui.Disable() : ui.Enable();
}

// One deletable component in the selection is enough; the others need not be.
void RView::OnUpdateDelete(RCommandUI& ui)
{
    const auto selected = m_Selection.GetSelectedComponents();
    std::any_of(selected.begin(), selected.end(),
                [](auto* c) { return c->GetComponentAttributes().IsDeletable(); })
        ? ui.Enable()
        : ui.Disable();
}

void RView::OnSelectAll()
{
    m_Selection.UnselectAll();
    for (RComponentView* view : GetZOrderState())
        if (view->GetComponentDocument()->GetComponentAttributes().IsSelectable())
            m_Selection.Select(view->GetComponentDocument());
    Invalidate(false);
}

void RView::OnSelectNone()
{
    m_Selection.UnselectAll();
    DeactivateComponent();
    Invalidate(false);
}

void RView::OnDelete()
{
    if (m_pDocument == nullptr || m_Selection.IsEmpty())
        return;
    // The active component is let go before it is deleted, so the view does not keep pointing at
    // something outside the document.
    if (m_pActiveComponent != nullptr && m_Selection.IsSelected(m_pActiveComponent))
        DeactivateComponent();
    m_pDocument->SendAction(std::make_unique<RDeleteSelectionAction>(&m_Selection));
}

void RView::OnEdit()
{
    if (m_Selection.Count() == 1)
        CallEditComponent(m_Selection.GetSelectedComponents().front(), kActivateByCommand, RRealPoint());
}

// Repeats the conditions of EditComponent so that the command is offered when an edit can begin.
// Change the two together.
void RView::OnUpdateEdit(RCommandUI& ui)
{
    if (m_Selection.Count() != 1)
        return ui.Disable();
    RComponentDocument* component = m_Selection.GetSelectedComponents().front();
    const bool editable =
        component->GetComponentAttributes().IsEditable() &&
        (component->GetInterface(kTextInterfaceId) || component->GetInterface(kHeadlineInterfaceId));
    editable ? ui.Enable() : ui.Disable();
}

void RView::OnFitToWindow()
{
    ZoomToFit();
}

void RView::OnTextStyle(YCommandId id)
{
    // The distance from the bold command is the format itself, so the command ids must run in the
    // same order as the EFormat values.
    const auto format = RTextFormatAction::EFormat(int(id - kBoldCommand));
    const auto selected = m_Selection.GetSelectedComponents();
    if (selected.empty() || m_pDocument == nullptr)
        return;
    // The first component's state decides: on for all when it is off.
    int value = 1;
    // A negative state means that the component lacks this format, and the next one is asked. A
    // first answer of 1 gives value 0 and turns the style off for the whole selection, even where
    // others had it off already.
    for (RComponentDocument* component : selected)
        if (const int state = RTextFormatAction::GetValue(*component, format); state >= 0)
        {
            value = state == 0;
            break;
        }
    m_pDocument->SendAction(std::make_unique<RTextFormatAction>(selected, format, value));
}

// Shows the state of the first component that has the format, the same one that decides in
// OnTextStyle, so a checked item means that the command will switch the style off.
void RView::OnUpdateTextStyle(RCommandUI& ui)
{
    const auto format = RTextFormatAction::EFormat(int(ui.GetCommandId() - kBoldCommand));
    for (RComponentDocument* component : m_Selection.GetSelectedComponents())
        if (const int state = RTextFormatAction::GetValue(*component, format); state >= 0)
        {
            ui.Enable();
            ui.SetCheck(state != 0);
            return;
        }
    ui.Disable();
}

// The distance from the left command is the justification value, so left is 0 and the ids must
// keep the order of the values.
void RView::OnJustification(YCommandId id)
{
    if (m_pDocument != nullptr && !m_Selection.IsEmpty())
        m_pDocument->SendAction(std::make_unique<RTextFormatAction>(m_Selection.GetSelectedComponents(),
                                                                    RTextFormatAction::kJustification,
                                                                    int(id - kJustifyLeftCommand)));
}

void RView::OnUpdateJustification(RCommandUI& ui)
{
    const int wanted = int(ui.GetCommandId() - kJustifyLeftCommand);
    for (RComponentDocument* component : m_Selection.GetSelectedComponents())
        if (const int value = RTextFormatAction::GetValue(*component, RTextFormatAction::kJustification);
            value >= 0)
        {
            ui.Enable();
            // The handler runs for each command of the range, and the one matching the first
            // answering component is checked.
            ui.SetCheck(value == wanted);
            return;
        }
    ui.Disable();
}

// Prefers the component being edited, and otherwise takes a single selected one. It must be
// editable and offer both text and merge fields. The call can also end the editing of a component
// that has left the document.
RComponentDocument* RView::GetMergeFieldTarget()
{
    ForgetActiveComponentOutsideDocument();
    RComponentDocument* target = m_pActiveComponent;
    if (target == nullptr && m_Selection.Count() == 1)
        target = m_Selection.GetSelectedComponents().front();
    if (target == nullptr || !target->GetComponentAttributes().IsEditable() ||
        target->GetInterface(kTextInterfaceId) == nullptr ||
        target->GetInterface(kMergeFieldInterfaceId) == nullptr)
        return nullptr;
    return target;
}

void RView::OnInsertMergeField()
{
    RComponentDocument* target = GetMergeFieldTarget();
    auto* top = m_pDocument != nullptr
                    ? dynamic_cast<RStandaloneDocument*>(m_pDocument->GetTopLevelDocument())
                    : nullptr;
    // Both are tested before the choice of a field is put to the user, so nobody chooses one that
    // has nowhere to go.
    if (target == nullptr || top == nullptr)
        return;
    RMergeData* data = top->GetMergeData(true);
    RArray<unsigned char> numbers(64);
    // Leaves before an edit step is opened, so giving up the choice adds nothing to the undo
    // history.
    if (data == nullptr || !data->ChooseField(numbers))
        return;
    // The field joins the edit step of the text, as typing does.
    if (target != m_pEditedComponent && !CallEditComponent(target, kActivateByKey, RRealPoint()))
        return;
    // Uses the active component and not target, because the edit call may have replaced target
    // with its copy. If target was already being edited, the two are the same.
    if (auto fields = m_pActiveComponent->GetInterface(kMergeFieldInterfaceId))
        static_cast<RMergeFieldInterface&>(*fields).AppendMergeField(numbers,
                                                                     data->GetFieldsCaption(numbers));
    // The field is appended directly and not through an action of its own, so the document is
    // marked as changed here, as after typing.
    top->SetModifiedFlag(TRUE);
    Invalidate(false);
}

void RView::OnUpdateInsertMergeField(RCommandUI& ui)
{
    GetMergeFieldTarget() != nullptr ? ui.Enable() : ui.Disable();
}

// Ties command ids to handlers and to the methods that enable their menu items. Cut borrows the
// test of delete, since it must remove as well as copy, while copy needs no more than a selection.
// The ranges pass the id to a shared handler that works out the format from it, so their ids must
// be consecutive.
const RView::YCommandMap RView::m_CommandMap{
    YCommandMap::HandleAndUpdateCommand(kUndoCommand, &RView::OnUndo, &RView::OnUpdateUndo),
    YCommandMap::HandleAndUpdateCommand(kRedoCommand, &RView::OnRedo, &RView::OnUpdateRedo),
    YCommandMap::HandleAndUpdateCommand(kCutCommand, &RView::OnCut, &RView::OnUpdateDelete),
    YCommandMap::HandleAndUpdateCommand(kCopyCommand, &RView::OnCopy, &RView::OnUpdateNeedsSelection),
    YCommandMap::HandleAndUpdateCommand(kPasteCommand, &RView::OnPaste, &RView::OnUpdatePaste),
    YCommandMap::HandleAndUpdateCommand(kPasteInPlaceCommand, &RView::OnPasteInPlace, &RView::OnUpdatePaste),
    YCommandMap::HandleCommand(kSelectAllCommand, &RView::OnSelectAll),
    YCommandMap::HandleAndUpdateCommand(kSelectNoneCommand, &RView::OnSelectNone,
                                        &RView::OnUpdateNeedsSelection),
    YCommandMap::HandleAndUpdateCommand(kDeleteCommand, &RView::OnDelete, &RView::OnUpdateDelete),
    YCommandMap::HandleAndUpdateCommand(kEditCommand, &RView::OnEdit, &RView::OnUpdateEdit),
    YCommandMap::HandleCommand(kFitCommand, &RView::OnFitToWindow),
    YCommandMap::HandleAndUpdateCommandRange(kBoldCommand, kUnderlineCommand, &RView::OnTextStyle,
                                             &RView::OnUpdateTextStyle),
    YCommandMap::HandleAndUpdateCommandRange(kJustifyLeftCommand, kJustifyFullCommand,
                                             &RView::OnJustification, &RView::OnUpdateJustification),
    YCommandMap::HandleAndUpdateCommand(kInsertMergeFieldCommand, &RView::OnInsertMergeField,
                                        &RView::OnUpdateInsertMergeField),
};
