// A panel drawn as a page on the desk, its bitmaps, and the reach of the
// editing view's scroll bars.
#include "projects/RPanel.h"

#include "framework/application/RCursor.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework_templates/UnitConversion.h"
#include "platform/gdi/SysColors.h"
#include "projects/RPanelScrolling.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <algorithm>
#include <memory>

namespace
{

R2dTransform LogicalToDevice(RDrawingSurface& surface)
{
    const RRealSize factors = LogicalToPixelsFactors(surface.GetDPI());
    R2dTransform transform;
    transform.PostScale(factors.width, factors.height);
    return transform;
}

// Tells an outer UpdateScrollBars from one made while bars are being set.
int g_ScrollBarNesting = 0;

} // namespace

// The order is the stacking order: the white page is filled first, the components are drawn over
// it, and the guides come last so that no component hides them.
void RPanel::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    RenderBackground(surface, transform, rect);
    RenderComponents(surface, transform, rect, 0);
    RenderOverlays(surface, transform, rect);
}

void RPanel::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&)
{
    // The transform takes coordinates measured from the frame's corner, while the page rectangle
    // is measured from the content's corner, so the page moves back by the frame's position. With
    // the frame at 360, a page starting at 0 is drawn from -360.
    RRealRect page(GetThirdRect());
    page.Offset(RRealSize(static_cast<float>(-m_FrameRect.left), static_cast<float>(-m_FrameRect.top)));
    RIntRect device = TransformedBounds(page, transform);
    // One device pixel is added on each side after the transform. The pen draws inside the
    // rectangle it is given, so the outline falls just outside the page and stays one pixel wide
    // whatever the zoom.
    device = RIntRect(device.left - 1, device.top - 1, device.right + 1, device.bottom + 1);

    surface.SetPenColor(RColor(RSolidColor(GetSysColor(COLOR_3DDKSHADOW))));
    surface.SetFillColor(RColor(kColorWhite));
    surface.SetForegroundMode(kCopyMode);
    surface.SetPenWidth(1);
    surface.SetPenStyle(kInsideFramePen);
    surface.FillRectangle(device);
    surface.FrameRectangle(device);

    surface.SetFillColor(RColor(RSolidColor(kShadowColor)));
    const auto offset = static_cast<float>(kPanelShadowOffset);
    const auto depth = static_cast<float>(kPanelShadowDepth);
    // The shadow is two strips, right and below, which overlap in the lower right corner. They go
    // through the transform, so unlike the outline they grow with the zoom.
    surface.FillRectangle(RRealRect(page.right, page.top + offset, page.right + depth, page.bottom + depth),
                          transform);
    surface.FillRectangle(RRealRect(page.left + offset, page.bottom, page.right + depth, page.bottom + depth),
                          transform);
}

void RPanel::RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    if (!surface.IsPrinting())
        DrawFrame(surface, transform, rect);
}

void RPanel::RenderOverlays(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&)
{
    SetupFramePen(surface);
    const RSheetLayout& layout = m_pProject->GetProjInfo().m_Layout;
    for (const RRealRect& guide : {layout.m_Guide1, layout.m_Guide2})
    {
        if (guide.IsEmpty())
            continue;
        RIntRect rect(InchesToLogicalUnits(guide.left), InchesToLogicalUnits(guide.top),
                      InchesToLogicalUnits(guide.right), InchesToLogicalUnits(guide.bottom));
        rect.Offset(RIntSize(-m_FrameRect.left, -m_FrameRect.top));
        FrameRect(surface, transform, rect);
    }
}

void RPanel::FrameRect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    surface.FrameRectangle(RRealRect(rect), transform);
}

void RPanel::DrawFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&)
{
    if (surface.IsPrinting())
        return;
    SetupFramePen(surface);
    const RRealRect frame(0.0f, 0.0f, static_cast<float>(m_FrameRect.Width()),
                          static_cast<float>(m_FrameRect.Height()));
    surface.FrameRectangle(TransformedBounds(frame, transform));
}

void RPanel::RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                              int)
{
    RWaitCursor wait;
    if (m_pView != nullptr)
        m_pView->RenderPanel(surface, transform, rect, nullptr);
}

void RPanel::SetupFramePen(RDrawingSurface& surface)
{
    surface.ResetPen();
    surface.SetForegroundMode(kCopyMode);
    surface.SetPenStyle(kDottedPen);
    surface.SetPenColor(RColor(kColorBlack));
}

// Returns a new image that the caller must delete. A limit of about zero both ways asks for the
// panel's own size; otherwise the panel is scaled evenly to fit inside the limit.
RBitmapImage* RPanel::CreateBitmap(const RIntSize& max, const RColor& background, std::uint32_t depth)
{
    RRealSize limit(static_cast<float>(max.width), static_cast<float>(max.height));
    ScreenToLogicalUnits(limit);
    const RIntRect panel = GetPanelRect();
    float scale = 1.0f;
    const bool ownSize =
        AreFloatsEqual(limit.width, 0.0f, 0.01f) && AreFloatsEqual(limit.height, 0.0f, 0.01f);
    // The smaller ratio keeps the proportions. A panel of 2880 by 1440 units within 1440 by 1440
    // gives min(0.5, 1.0), so it becomes 1440 by 720. An empty panel keeps scale 1, which avoids a
    // division by zero.
    if (!ownSize && panel.Width() > 0 && panel.Height() > 0)
        scale = std::min(limit.width / static_cast<float>(panel.Width()),
                         limit.height / static_cast<float>(panel.Height()));

    RRealSize fitted(static_cast<float>(panel.Width()) * scale, static_cast<float>(panel.Height()) * scale);
    LogicalToScreenUnits(fitted);
    const auto width = static_cast<std::uint32_t>(std::max(1L, static_cast<long>(RoundToLong(fitted.width))));
    const auto height =
        static_cast<std::uint32_t>(std::max(1L, static_cast<long>(RoundToLong(fitted.height))));

    auto image = std::make_unique<RBitmapImage>();
    image->Initialize(width, height, depth);
    ROffscreenDrawingSurface surface;
    surface.SetImage(image.get());
    R2dTransform fit;
    fit.PreScale(scale, scale);
    const R2dTransform transform = fit * LogicalToDevice(surface);
    const RIntRect bounds(0, 0, static_cast<LONG>(width), static_cast<LONG>(height));
    surface.SetFillColor(background);
    surface.SetPenColor(RColor());
    surface.FillRectangle(bounds);
    RenderComponents(surface, transform, bounds, 0);
    // The surface lets go of the image before ownership passes to the caller. Until then the
    // unique pointer frees the image if drawing throws.
    surface.ReleaseImage();
    return image.release();
}

void RPanel::UpdateScrollBars(RScrollBar& horizontal, RScrollBar& vertical, const RScrollingView& view,
                              int mode)
{
    struct RNesting
    {
        RNesting() { ++g_ScrollBarNesting; }
        ~RNesting() { --g_ScrollBarNesting; }
    } nesting;
    const bool outermost = g_ScrollBarNesting == 1;

    const RIntRect panel = GetSize(true);
    RIntRect content = GetThirdRect();
    const RIntSize viewable = view.GetViewableSize();
    RIntRect components = view.GetBoundingRectOfEmbeddedComponents();
    const RIntRect frame = m_FrameRect;

    RIntRect reach;
    // The reach is built from the components' own coordinates, so this must come before they are
    // moved by the centring offset below.
    reach.Union(content, components);
    reach.Offset(RIntSize(frame.left, frame.top));
    // From here the components lie where a centred panel shows them. With 10000 units in view and
    // a panel 4000 wide they move by 3000, so one starting at -3500 ends up at -500, outside the
    // view.
    components.Offset(RIntSize((viewable.width - panel.Width()) / 2, (viewable.height - panel.Height()) / 2));
    content = RIntRect(content.left - kLogicalQuarterInch, content.top - kLogicalQuarterInch,
                       content.right + kLogicalQuarterInch, content.bottom + kLogicalQuarterInch);
    reach.Union(reach, content);

    const RRealSize pixels = LogicalToPixelsFactors(view.GetDPI());
    // Chooses one bar's range in logical units and hands it over in pixels. If the page with its
    // margins is larger than the view, the range is the whole reach; if the page fits but a
    // component sticks out, it covers the view and that component; otherwise it stays 0 to 0,
    // meaning no bar.
    auto setBar = [&](RScrollBar& bar, LONG viewSize, LONG contentSize, LONG componentsLow,
                      LONG componentsHigh, LONG reachLow, LONG reachHigh, float factor)
    {
        LONG low = 0;
        LONG high = 0;
        if (viewSize < contentSize)
        {
            low = reachLow;
            high = reachHigh;
        }
        else if (componentsLow < 0 || viewSize < componentsHigh)
        {
            low = std::min<LONG>(componentsLow, 0);
            high = std::max(componentsHigh, viewSize);
        }
        const bool needed = low != 0 || high != 0;
        // Mode 3 only clears bars that are no longer needed and leaves the others as they are.
        if (mode == 3 && needed)
            return;
        // A nested call may give a bar a range but does not take one away; that is left to the
        // outermost call.
        if (!outermost && !needed)
            return;
        // A change of content redraws a bar it gives a range at once.
        bar.SetRange(RoundToLong(static_cast<float>(low) * factor),
                     RoundToLong(static_cast<float>(high) * factor),
                     RoundToLong(static_cast<float>(viewSize) * factor), mode == 2 && needed);
    };
    setBar(horizontal, viewable.width, content.Width(), components.left, components.right, reach.left,
           reach.right, pixels.width);
    setBar(vertical, viewable.height, content.Height(), components.top, components.bottom, reach.top,
           reach.bottom, pixels.height);
}
