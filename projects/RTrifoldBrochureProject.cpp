/*
 * Lays out a sheet's panels on its thirds in two passes. The first gives each panel its third and
 * lets the panel's first item narrow a shared area; the second lays the panels out again within
 * the area that is left. RTrifoldCardPanel::Layout runs in both and takes the bleed off the place
 * it is given, by panel index, before centring.
 */
#include "projects/RTrifoldBrochureProject.h"

#include "framework/printing/RPrinter.h"

#include <algorithm>

namespace
{

constexpr int kThirds = 3;

RIntRect Intersection(const RIntRect& first, const RIntRect& second)
{
    RIntRect common;
    common.Intersect(first, second);
    return common;
}

} // namespace

void RTrifoldBrochureProject::LayoutPanels(RPrinter* printer, int reason)
{
    const bool wide = m_Orientation == 1;
    m_PaperRect = RPrinter::CalcPaperRect(static_cast<RPrinter::EPaperSize>(m_PaperSize),
                                          wide ? RPrinter::kLandscape : RPrinter::kPortrait);
    RIntRect area = GetPrintableArea();
    RIntRectList thirds;
    SplitSheet(m_PaperRect, kThirds, wide, thirds);
    // The outer thirds fold over the middle one: panel 1 is the last third, panel 2 the middle.
    if (thirds.Count() == kThirds)
        std::swap(thirds[1], thirds[2]);

    int index = 0;
    for (auto it = m_Panels.Start(); it != m_Panels.End() && index < thirds.Count(); ++it, ++index)
    {
        RPanel& panel = **it;
        panel.Layout(printer, Intersection(thirds[index], area), thirds[index]);
        // A panel with no items has no rectangle 0 to measure, so it leaves the area as it is.
        if (panel.GetItemOrigins().Count() == 0)
            continue;
        const RIntRect item = panel.GetItemRect(0);
        if (wide)
        {
            // max and min let the area shrink but never grow: 50 to 800 with an item at 60 to 820
            // leaves 60 to 800.
            area.top = std::max(area.top, item.top);
            area.bottom = std::min(area.bottom, item.bottom);
        }
        else
        {
            area.left = std::max(area.left, item.left);
            area.right = std::min(area.right, item.right);
        }
    }

    index = 0;
    // Panels early in the first pass were placed before later ones narrowed the area; without this
    // pass they would keep the wider extent.
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it, ++index)
    {
        RPanel& panel = **it;
        if (index < thirds.Count())
        {
            panel.Layout(printer, Intersection(thirds[index], area), thirds[index]);
            panel.FitBackdrop();
            panel.FitBorder();
        }
        else
            LayoutUnplaced(panel, printer, m_PaperRect);
        panel.Activate();
    }
    FinishLayout(printer, reason);
}

RPanel* RTrifoldBrochureProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    return new RTrifoldCardPanel(index, printer, this, GetDocument(), flag);
}

void RTrifoldCardPanel::Layout(RPrinter*, const RIntRect& place, const RIntRect& third)
{
    const YFloatPair& recordBleed = m_pProject->GetProjInfo().m_Bleed;
    RIntSize bleed(InchesToLogicalUnits(recordBleed.x), InchesToLogicalUnits(recordBleed.y));
    // Orientation 1 swaps the two values: a bleed of 10 by 20 units is applied as 20 by 10.
    if (m_pProject->GetOrientation() == 1)
        bleed = RIntSize(bleed.height, bleed.width);
    RIntRect inset = place;
    switch (m_pProject->GetPanelIndex(this))
    {
    case 0:
        inset.right -= bleed.width;
        inset.bottom -= bleed.height;
        break;
    case 1:
        inset.left += bleed.width;
        inset.top += bleed.height;
        break;
    default:
        break;
    }
    PlaceCentredOn(inset, third, bleed);
}
