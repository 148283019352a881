/*
 * Builds the panels of a round label sheet and draws them as ellipses. CreatePanel makes a panel,
 * whose constructor creates the component document, then a view onto it, and keeps a typed pointer
 * to that view beside the base's owning one. Render paints in layers, the background, then the
 * components through the view, then the overlays, so that later ones lie on top. The background
 * and the outline are placed relative to the panel's frame, whose top left corner counts as 0,0.
 */
#include "projects/RRoundLabelProject.h"

#include "app/RCorvaneDocument.h"
#include "framework/application/RCursor.h"
#include "framework/documents/RPaneDocument.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework_templates/UnitConversion.h"
#include "platform/gdi/SysColors.h"
#include "projects/RProject.h"

RPanel* RRoundLabelProject::CreatePanel(std::uint16_t index, RPrinter*, int)
{
    // Neither the printer nor the flag is passed on, as the panel's constructor uses neither.
    return new RRoundLabelPanel(index, nullptr, this, GetDocument(), 0);
}

RRealRect RRoundPanelView::GetUseableArea(bool fFlag) const
{
    RRealRect area = RPanelView::GetUseableArea(fFlag);
    if (fFlag || area.right != area.bottom)
        return area;
    // A circle: the square inscribed in it.
    const float side = area.right * kInscribedSquareFactor;
    // A circle 1000 units across gives a side of 707.1 and an inset of 146.45, so the square runs
    // from 146.45 to 853.55 both ways.
    const float inset = (area.right - side) / 2.0f;
    return RRealRect(inset, inset, inset + side, inset + side);
}

void RRoundPanelView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip)
{
    RenderRoundBackground(surface, transform, clip);
}

RRoundLabelPanel::RRoundLabelPanel(std::uint16_t index, RPrinter*, RProject* project, RCorvaneDocument* document,
                                   int)
    : RLabelPanel(project)
{
    m_pComponents = std::make_unique<RPaneDocument>(document);
    auto view = std::make_unique<RRoundPanelView>(this, m_pComponents.get(),
                                                  document != nullptr ? document->RDocument::GetViewByIndex(0)
                                                                      : nullptr);
    // Taken before the move below, which leaves the local pointer empty.
    m_pRoundView = view.get();
    const RProjInfo& record = project->GetProjInfo();
    // The bleed is doubled before conversion: 0.125 inch in the record becomes 0.25 inch.
    if (record.HasBleed() != 0)
        view->SetPaneBleed(RRealSize(static_cast<float>(InchesToLogicalUnits(2.0f * record.m_Bleed.x)),
                                     static_cast<float>(InchesToLogicalUnits(2.0f * record.m_Bleed.y))));
    m_pView = std::move(view);
    InitializeFromProject(index);
}

void RRoundLabelPanel::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    RenderBackground(surface, transform, rect);
    m_pRoundView->RenderDirect(surface, transform, rect, nullptr);
    RenderOverlays(surface, transform, rect);
}

void RRoundLabelPanel::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&)
{
    RRealRect label(GetThirdRect());
    // Makes the label relative to the frame: a left edge at 500 in a frame starting at 400 moves
    // to 100.
    label.Offset(RRealSize(static_cast<float>(-GetFrameRect().left), static_cast<float>(-GetFrameRect().top)));
    RIntRect device = TransformedBounds(label, transform);
    device = RIntRect(device.left - 1, device.top - 1, device.right + 1, device.bottom + 1);

    surface.SetPenColor(RColor(RSolidColor(GetSysColor(COLOR_3DDKSHADOW))));
    surface.SetForegroundMode(kCopyMode);
    surface.SetPenWidth(1);
    surface.SetPenStyle(kInsideFramePen);
    surface.SetFillColor(RColor(RSolidColor(kShadowColor)));
    // The shadow is filled first so that the label covers all but its lower right edge. Its offset
    // is in logical units and scales with the transform, unlike the one unit margin added to the
    // device rectangle.
    RRealRect shadow = label;
    shadow.Offset(RRealSize(static_cast<float>(kShadowOffset), static_cast<float>(kShadowOffset)));
    surface.FillEllipse(shadow, transform);
    surface.SetFillColor(RColor(RSolidColor(GetSysColor(COLOR_WINDOW))));
    surface.FillEllipse(device);
    surface.FrameEllipse(device);
}

void RRoundLabelPanel::DrawFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&)
{
    if (surface.IsPrinting())
        return;
    SetupFramePen(surface);
    const RRealRect frame(0.0f, 0.0f, static_cast<float>(GetFrameRect().Width()),
                          static_cast<float>(GetFrameRect().Height()));
    surface.FrameEllipse(TransformedBounds(frame, transform));
}

void RRoundLabelPanel::RenderComponents(RDrawingSurface& surface, const R2dTransform& transform,
                                        const RIntRect& rect, int)
{
    RWaitCursor wait;
    m_pRoundView->RenderPanel(surface, transform, rect, nullptr);
}
