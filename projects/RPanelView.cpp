/*
 * Draws one panel's components on screen and in print, stores and loads them, and lets the panel
 * react when a border, backdrop or banner headline is added. RenderPanel either draws straight to
 * the surface or goes through a bitmap; the bitmap path calls the direct path again with an
 * offscreen surface and a transform of its own. The choice for a print run and the preferences
 * shared by views made together live in static maps keyed by project. An RProjectScope must be
 * open for a project before the first question, or the answer is not kept.
 */
#include "projects/RPanelView.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/ErrorCodes.h"
#include "framework/documents/RPaneDocument.h"
#include "framework/images/RBitmapImage.h"
#include "framework/menus/RPopupMenu.h"
#include "framework/printing/RPrinterStatus.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/gdi/SysColors.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

// A print run's automatic answer: whether its panels go through one bitmap.
struct RFullPanelBitmapDecision
{
    bool fullPanel = false;
};

// The stored preferences a panel view keeps; unset ones keep its defaults.
struct RViewPreferences
{
    std::optional<std::uint32_t> fullPanelBitmapPrinting;
    std::optional<std::uint32_t> hiResPhoto;

    static RViewPreferences Read()
    {
        const RCorvaneUserPreferences preferences;
        RViewPreferences read;
        std::uint32_t value = 0;
        if (preferences.GetLongValue(RCorvaneUserPreferences::kFullPanelBitmapPrinting, value))
            read.fullPanelBitmapPrinting = value;
        if (preferences.GetLongValue(RCorvaneUserPreferences::kHiResPhoto, value))
            read.hiResPhoto = value;
        return read;
    }
};

namespace
{
constexpr float kFitTolerance = 0.01f;

// What the open scopes of one kind keep, by project.
template <class Kept>
struct ROpenScope
{
    // Counts the scopes open at the moment for one project; the entry and what it keeps go when it
    // drops to zero.
    int depth = 0;
    std::optional<Kept> kept;
};
template <class Kept>
std::map<const RProject*, ROpenScope<Kept>>& OpenScopes()
{
    static std::map<const RProject*, ROpenScope<Kept>> scopes;
    return scopes;
}

// The preferences for a view of the project: read again unless a read is
// open for it, which reads them for its first view only.
RViewPreferences PreferencesFor(const RProject* project)
{
    auto& reads = OpenScopes<RViewPreferences>();
    auto open = reads.find(project);
    if (open == reads.end())
        return RViewPreferences::Read();
    if (!open->second.kept)
        open->second.kept = RViewPreferences::Read();
    return *open->second.kept;
}

bool IsGradient(const RColor& color)
{
    return color.GetKind() == EColorKind::kGradient;
}

// Whole device units, halves away from the origin's side as the printer
// driver rounds them.
LONG RoundEdge(float value)
{
    // The cast cuts towards zero, so 2.5 becomes 3.0001 and then 3, while -2.5 becomes -2.9999 and
    // then -2. Halves thus go towards the right or bottom on both sides of 0.
    return static_cast<LONG>(value >= 0.0f ? value + 0.5001f : value - 0.4999f);
}

RIntRect RoundRect(const RRealRect& rect)
{
    return RIntRect(RoundEdge(rect.left), RoundEdge(rect.top), RoundEdge(rect.right), RoundEdge(rect.bottom));
}

RRealRect MappedBounds(const RRealRect& rect, const R2dTransform& transform)
{
    const RRealPoint corners[] = {
        RRealPoint(rect.left, rect.top) * transform, RRealPoint(rect.right, rect.top) * transform,
        RRealPoint(rect.left, rect.bottom) * transform, RRealPoint(rect.right, rect.bottom) * transform};
    RRealRect bounds(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const RRealPoint& corner : corners)
    {
        bounds.left = std::min(bounds.left, corner.x);
        bounds.top = std::min(bounds.top, corner.y);
        bounds.right = std::max(bounds.right, corner.x);
        bounds.bottom = std::max(bounds.bottom, corner.y);
    }
    return bounds;
}

RRealRect Intersection(const RRealRect& a, const RRealRect& b)
{
    // Areas that do not meet give a rectangle with its sides crossed, so the result must be tested
    // before it is used.
    return RRealRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom));
}

bool IsEmptyArea(const RRealRect& rect)
{
    return !(rect.right > rect.left) || !(rect.bottom > rect.top);
}

// Device units per inch along each device axis; a hair above the true value
// so that 600 computed as 599.99997 stays 600.
RIntSize TransformResolution(const R2dTransform& transform)
{
    // Takes the length of the matrix column that feeds one device axis, so the result holds under
    // rotation: at a quarter turn a is 0 and c carries the scale.
    const auto perInch = [](float p, float q)
    { return static_cast<LONG>(std::sqrt(p * p + q * q) * kLocalUnitsPerInch + 0.001f); };
    return RIntSize(perInch(transform.a, transform.c), perInch(transform.b, transform.d));
}
} // namespace

template <class Kept>
RProjectScope<Kept>::RProjectScope(const RProject* project) : m_pProject(project)
{
    ++OpenScopes<Kept>()[m_pProject].depth;
}

template <class Kept>
RProjectScope<Kept>::~RProjectScope()
{
    auto found = OpenScopes<Kept>().find(m_pProject);
    // The last scope out erases the entry with its kept answer, so the next run or read asks
    // afresh.
    if (found != OpenScopes<Kept>().end() && --found->second.depth <= 0)
        OpenScopes<Kept>().erase(found);
}

// The templates are defined in this file, so a new kind of scope needs its own line here to link.
template class RProjectScope<RFullPanelBitmapDecision>;
template class RProjectScope<RViewPreferences>;

RPanelView::RPanelView(RPanel* panel, RDocument* document, RView* parentView)
    : RPaneView(document, parentView), m_pPanel(panel)
{
    const RViewPreferences preferences = PreferencesFor(panel != nullptr ? panel->GetProject() : nullptr);
    if (preferences.fullPanelBitmapPrinting)
        m_FullPanelBitmapPrinting = *preferences.fullPanelBitmapPrinting;
    // Only the low byte is kept: a stored 256 counts as 0.
    if (preferences.hiResPhoto)
        m_HiResPhoto = static_cast<std::uint8_t>(*preferences.hiResPhoto & 0xFF);
}

void RPanelView::OnFrameComponent(RComponentView* view)
{
    if (view == nullptr ||
        view->GetComponentDocument()->GetComponentAttributes().GetUniqueId() != kBannerHeadlineUniqueId)
        return;
    m_pPanel->Activate();
    Invalidate(true);
}

void RPanelView::AddComponentView(RComponentView* view)
{
    RPaneView::AddComponentView(view);
    if (view == nullptr)
        return;
    switch (view->GetComponentDocument()->GetComponentAttributes().GetUniqueId())
    {
    case kBorderUniqueId:
        m_pPanel->FitBorder();
        break;
    case kBackdropUniqueId:
        m_pPanel->FitBackdrop();
        break;
    case kBannerHeadlineUniqueId:
        m_pPanel->Activate();
        break;
    default:
        break;
    }
}

// On screen this adds the place of the panel in its parent view; for printing the item's transform
// from the panel already holds the place, so nothing is added.
void RPanelView::ApplyTransform(R2dTransform& transform, bool fApplyParent, bool fForPrinting) const
{
    RPaneView::ApplyTransform(transform, fApplyParent, fForPrinting);
    if (fForPrinting || GetParentView() == nullptr)
        return;
    const RRealRect content(m_pPanel->GetThirdRect());
    const RRealRect frame(m_pPanel->GetFrameRect());
    // Only the size: the parent's area may itself be read through this transform.
    const RRealSize viewable = GetParentView()->GetViewableSize();
    const auto centring = [](float contentSize, float contentStart, float viewSize)
    {
        // The page is centred only if it fits with a quarter inch to spare on both sides. With
        // 10000 in view and a page of 4000 starting at -100, the shift is 3000 + 100 = 3100. A
        // page that does not fit gets no centring shift.
        const float needed = contentSize + 2.0f * static_cast<float>(RPanel::kLogicalQuarterInch);
        if (needed < viewSize || AreFloatsEqual(needed, viewSize, kFitTolerance))
            return (viewSize - contentSize) / 2.0f - contentStart;
        return 0.0f;
    };
    const float x = centring(content.Width(), content.left, viewable.width);
    const float y = centring(content.Height(), content.top, viewable.height);
    // Put in front of the transform, so the shift is in panel units and scales with the zoom.
    transform.PreTranslate(x + frame.left, y + frame.top);
}

RColor RPanelView::GetBackgroundColor() const
{
    if (HasBackgroundColor())
        return RPaneView::GetBackgroundColor();
    return RColor(RSolidColor(GetSysColor(COLOR_WINDOW)));
}

RRealSize RPanelView::GetSize() const
{
    const RIntRect panel = m_pPanel->GetPanelRect();
    return RRealSize(static_cast<float>(panel.Width()), static_cast<float>(panel.Height()));
}

RRealRect RPanelView::GetUseableArea(bool) const
{
    return RRealRect(m_pPanel->GetPanelRect());
}

RRealRect RPanelView::GetPanelArea() const
{
    RRealRect area(m_pPanel->GetPanelRect());
    if (HasPaneBleed())
    {
        const RRealSize& bleed = GetPaneBleed();
        area = RRealRect(area.left - bleed.width, area.top - bleed.height, area.right + bleed.width,
                         area.bottom + bleed.height);
    }
    return area;
}

void RPanelView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                                  const RIntRect& clip)
{
    // Only the panel's own area: the desk and the page's shadow around it stay.
    const RRealRect area = Intersection(MappedBounds(GetPanelArea(), transform), RRealRect(clip));
    if (IsEmptyArea(area))
        return;
    surface.Save();
    surface.SetPenColor(RColor());
    surface.SetFillColor(GetBackgroundColor());
    surface.FillRectangle(RoundRect(area));
    surface.Restore();
}

void RPanelView::RenderSurfaceAdornments(RDrawingSurface& surface, const R2dTransform& transform,
                                         const RIntRect& rect)
{
    // From back to front: the parent's background, then on screen the white page with its shadow,
    // then the panel's own colour. A printed sheet gets no drawn page, since the paper is the
    // page.
    if (GetParentView() != nullptr)
        GetParentView()->RenderBackground(surface, transform, rect);
    if (!surface.IsPrinting())
        m_pPanel->RenderBackground(surface, transform, rect);
    RenderBackground(surface, transform, rect);
}

void RPanelView::Write(RChunkStorage& storage) const
{
    RPaneView::Write(storage);
    storage.AddChunk(kComponentDataTag);
    if (GetRDocument() != nullptr)
        GetRDocument()->Write(storage, kWriteFile);
    storage.SelectParentChunk();
}

void RPanelView::Read(RChunkStorage& storage)
{
    auto* components = dynamic_cast<RPaneDocument*>(GetRDocument());
    if (components == nullptr)
        ThrowException(kDataFormatInvalid);
    // The components first, held aside: the pane's record is read only when
    // they are whole, and the pane's Read changes nothing when it fails.
    RComponentCollection read;
    {
        RChunkStorage::RChunkSearcher found = storage.Start(kComponentDataTag, 0);
        if (found.End())
            ThrowException(kDataFormatInvalid);
        try
        {
            read = components->ReadPaneComponents(storage, kReadFile);
        }
        catch (...)
        {
            // The storage must be back at the parent chunk on failure too, or the caller would go
            // on reading at the wrong level.
            storage.SelectParentChunk();
            throw;
        }
        storage.SelectParentChunk();
    }
    RPaneView::Read(storage);
    // Nothing may point at the components that go.
    GetSelection()->UnselectAll();
    DeactivateComponent();
    // The swap comes after both reads have succeeded, so a damaged record throws while the present
    // components are still in place.
    components->TakePaneComponents(std::move(read));
    Invalidate(true);
}

std::unique_ptr<RPopupMenu> RPanelView::GetContextMenu() const
{
    return std::make_unique<RPopupMenu>(kContextMenuId);
}

void RPanelView::PrepareImagesForPrinting()
{
    // Works through a stack instead of recursion and adds nested views as it meets them, so images
    // at any depth are prepared.
    std::vector<RComponentView*> pending = GetZOrderState();
    while (!pending.empty())
    {
        RComponentView* view = pending.back();
        pending.pop_back();
        for (RComponentView* nested : view->GetZOrderState())
            pending.push_back(nested);
        const std::unique_ptr<RInterface> found = view->GetInterface(kImageInterfaceId);
        // The pointer belongs to the interface held above and is good for this round only; a view
        // without an image gives null and is skipped.
        auto* image = dynamic_cast<RImageInterface*>(found.get());
        if (image != nullptr && !image->IsImageReady())
            image->PrepareImage();
    }
}

void RPanelView::RenderPanel(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                             RPrinterStatus* status)
{
    if (!NeedsFullPanelBitmap(surface, transform))
        return RenderDirect(surface, transform, rect, status);
    RenderThroughBitmap(surface, transform, rect, status);
}

// Answers in order from the run's kept decision, the stored preference and a search through the
// project's panels. Screen drawing never uses the bitmap.
bool RPanelView::NeedsFullPanelBitmap(RDrawingSurface& surface, const R2dTransform& transform)
{
    if (!surface.IsPrinting())
        return false;
    // One answer for a whole run: every panel and sheet of it asks again.
    RProject* project = m_pPanel->GetProject();
    auto& runs = OpenScopes<RFullPanelBitmapDecision>();
    auto run = runs.find(project);
    if (run != runs.end() && run->second.kept.has_value())
        return run->second.kept->fullPanel;
    std::uint32_t mode = m_FullPanelBitmapPrinting;
    std::uint32_t stored = 0;
    // Read again here, so a stored value outranks the one taken when the view was made.
    if (RCorvaneUserPreferences().GetLongValue(RCorvaneUserPreferences::kFullPanelBitmapPrinting, stored))
        mode = stored;
    bool decision = mode == kAlwaysFullPanelBitmap;
    // The search covers the panels of the whole project, not just this one, because the run shares
    // one answer. It is skipped if the mode already says yes or no, and ends after the panel that
    // gives the first yes.
    for (int p = 0; mode != kNeverFullPanelBitmap && p < project->GetPanelCount() && !decision; ++p)
    {
        RPanelView* view = project->GetPanel(p)->GetPanelView();
        if (view == nullptr)
            continue;
        if (IsGradient(view->GetBackgroundColor()))
            decision = true;
        for (RComponentView* component : view->GetZOrderState())
            if (!decision && view->ComponentNeedsFullPanelBitmap(*component, surface, transform))
                decision = true;
    }
    // Without an open scope nothing is kept, and the next call searches again.
    if (run != runs.end())
        run->second.kept = RFullPanelBitmapDecision{decision};
    return decision;
}

// One reason is enough: a nested view that needs it, a need for offscreen drawing, an image that
// is cut by a path or turned, or a gradient in the colour, background or headline.
bool RPanelView::ComponentNeedsFullPanelBitmap(RComponentView& view, RDrawingSurface& surface,
                                               const R2dTransform& transform)
{
    for (RComponentView* nested : view.GetZOrderState())
        if (ComponentNeedsFullPanelBitmap(*nested, surface, transform))
            return true;
    if (NeedsOffscreenDrawingEnvironment(view, surface))
        return true;
    if (const std::unique_ptr<RInterface> found = view.GetInterface(kEditImageInterfaceId))
    {
        if (static_cast<REditImageInterface&>(*found).GetClipPath().has_value())
            return true;
        // A copy, because the view adds its own transform to it; the test then sees the rotation
        // of the view and the panel together.
        R2dTransform placed = transform;
        view.ApplyTransform(placed, false, surface.IsPrinting());
        float rotation = 0.0f, xScale = 0.0f, yScale = 0.0f;
        placed.Decompose(rotation, xScale, yScale);
        if (rotation != 0.0f)
            return true;
    }
    if (RColor color; view.GetColor(color) && IsGradient(color))
        return true;
    if (IsGradient(view.GetBackgroundColor()))
        return true;
    if (const std::unique_ptr<RInterface> found = view.GetInterface(kHeadlineInterfaceId))
    {
        const auto& headline = static_cast<RHeadlineInterface&>(*found);
        RColor face, shadow;
        headline.GetFaceColor(face);
        headline.GetShadowColor(shadow);
        if (IsGradient(face) || IsGradient(shadow))
            return true;
    }
    return false;
}

void RPanelView::RenderDirect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                              RPrinterStatus* status)
{
    RenderBackground(surface, transform, rect);
    if (status != nullptr)
        status->PrintElement();
    RenderComponents(surface, transform, rect);
    // In the bitmap pass the frame is left out here; RenderThroughBitmap draws it on the real
    // surface afterwards.
    if (!surface.GetFullPanelBitmapPrintingMode())
        m_pPanel->RenderFrame(surface, transform, rect);
    RenderActiveTracker(surface, transform);
    RenderActiveComponent(surface, transform, rect);
}

void RPanelView::RenderThroughBitmap(RDrawingSurface& surface, const R2dTransform& transform,
                                     const RIntRect& rect, RPrinterStatus* status)
{
    const RRealRect area = GetPanelArea();
    const RRealRect covered = Intersection(RRealRect(rect), MappedBounds(area, transform));
    R2dTransform inverse = transform;
    // With nothing to cover, or a transform that cannot be undone, the frame alone is drawn.
    if (IsEmptyArea(covered) || !inverse.Invert())
        return m_pPanel->RenderFrame(surface, transform, rect);
    const RIntRect destination = RoundRect(covered);

    R2dTransform toBitmap = transform;
    toBitmap.PostTranslate(-covered.left, -covered.top);
    const RIntSize resolution = TransformResolution(transform);
    const int cap = m_HiResPhoto != 0 ? kHiResBitmapDpiCap : kBitmapDpiCap;
    // Each axis is held to the cap by itself. Were the cap 300, a device of 600 by 1200 would be
    // scaled by 0.5 and 0.25, and a 2 by 3 inch area would need 600 by 900 pixels instead of 1200
    // by 3600.
    if (resolution.width > cap)
        toBitmap.PostScale(static_cast<float>(cap) / static_cast<float>(resolution.width), 1.0f);
    if (resolution.height > cap)
        toBitmap.PostScale(1.0f, static_cast<float>(cap) / static_cast<float>(resolution.height));

    // The caller's rectangle goes back to panel units and from there into bitmap pixels. If the
    // panel is turned, taking bounds twice makes the result larger, so it is cut to the panel's
    // area below.
    const RIntRect update = RoundRect(MappedBounds(MappedBounds(RRealRect(rect), inverse), toBitmap));
    const RRealRect bitmapArea = Intersection(RRealRect(update), MappedBounds(area, toBitmap));
    const LONG width = RoundEdge(bitmapArea.Width());
    const LONG height = RoundEdge(bitmapArea.Height());
    if (width <= 0 || height <= 0)
        return m_pPanel->RenderFrame(surface, transform, rect);

    // Initialize makes every byte 0xFF: white under what the panel draws.
    RBitmapImage bitmap;
    bitmap.Initialize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24, 0);
    {
        // The offscreen surface takes over the printing state, so components draw as they would on
        // paper.
        ROffscreenDrawingSurface offscreen(surface.IsPrinting(), &surface);
        offscreen.SetFullPanelBitmapPrintingMode(true);
        offscreen.SetImage(&bitmap);
        RenderDirect(offscreen, toBitmap, update, status);
        offscreen.ReleaseImage();
    }
    ++m_FullPanelBitmapCount;
    m_LastBitmapSize = RIntSize(width, height);
    // Stretches the bitmap over the covered area, which makes up for any reduction by the cap.
    bitmap.Render(surface, RIntRect(0, 0, width, height), destination);
    m_pPanel->RenderFrame(surface, transform, rect);
}

void RPanelView::ScaleAndOffsetComponents(const YFloatPair& offset, const YFloatPair& scale, float)
{
    for (RComponentView* view : GetZOrderState())
    {
        const RMBCString& type = view->GetComponentDocument()->GetComponentType();
        if (type == RMBCString("SpecialHeadline") || type == RMBCString("VerticalSpecialHeadline"))
            continue;
        // Scaling comes first, so the offset is not scaled with it: a point at 1000 with scale 0.5
        // and offset 200 goes to 700, not 600. The two special headline types keep their place and
        // size.
        view->AlternateScale(RRealPoint(0, 0), RRealSize(scale.x, scale.y), true);
        view->Offset(RRealSize(offset.x, offset.y), true);
    }
}
