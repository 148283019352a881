#include "projects/RLabelProject.h"

#include "app/RCorvaneDocument.h"
#include "framework/printing/RPrinter.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework_templates/Rounding.h"
#include "printing/RPrintJob.h"
#include "printing/RPrintPrefs.h"
#include "projects/RPanelView.h"

#include <algorithm>

namespace
{

constexpr EProjType kRoundLabelType = 59;

template <class T>
void Prefetch(const T* object)
{
    const auto* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += 64)
        __builtin_prefetch(bytes + offset);
}

} // namespace

RLabelSheetProject::RLabelSheetProject(RCorvaneDocument* document, const RProjectParams& params)
    : RProject(document, params)
{
    SetRoundLabelGuides();
}

void RLabelSheetProject::ApplyProjectInfo(const RProjInfo& record)
{
    RProject::ApplyProjectInfo(record);
    SetRoundLabelGuides();
}

// The round label shows its outer and inner circles whatever its record
// says, also after the record is applied again for a paper or type change.
void RLabelSheetProject::SetRoundLabelGuides()
{
    if (m_ProjectType != kRoundLabelType)
        return;
    RSheetLayout& layout = m_ProjInfo.m_Layout;
    layout.m_Guide1 = RRect<float>(0.01f, 0.01f, 4.5f, 4.5f);
    layout.m_Guide2 = RRect<float>(0.01f + 1.436f, 0.01f + 1.436f, 4.5f - 1.436f, 4.5f - 1.436f);
}

RLabelSheetProject::RLabelGrid RLabelSheetProject::GetLabelGrid() const
{
    const RSheetLayout& layout = m_ProjInfo.m_Layout;
    return {layout.m_Columns, layout.m_Rows,
            RIntSize(InchesToLogicalUnits(layout.m_Pitch.x), InchesToLogicalUnits(layout.m_Pitch.y))};
}

void RLabelSheetProject::ComputeLabelRects(const RIntRect&, int panelCount, bool, RIntRectList& out) const
{
    const RSheetLayout& layout = m_ProjInfo.m_Layout;
    const RLabelGrid grid = GetLabelGrid();
    const LONG mx = InchesToLogicalUnits(layout.m_Margins.x);
    const LONG my = InchesToLogicalUnits(layout.m_Margins.y);
    const LONG w = InchesToLogicalUnits(layout.m_PanelSize.x);
    const LONG h = InchesToLogicalUnits(layout.m_PanelSize.y);
    // A panel the grid has no cell for (a record whose grid differs from the
    // panel count) gets none: it must not print over the first label.
    out.Empty();
    while (out.Count() < panelCount)
        out.Append(RIntRect());
    // Never past the list: a grid larger than the panels fills what there is.
    for (int r = 0; r < grid.rows; ++r)
    {
        for (int c = 0; c < grid.columns; ++c)
        {
            const int index = r * grid.columns + c;
            if (index >= out.Count())
                return;
            const LONG left = mx + c * grid.pitch.width;
            const LONG top = my + r * grid.pitch.height;
            out[index] = RIntRect(left, top, left + w, top + h);
        }
    }
}

void RLabelSheetProject::LayoutPanels(RPrinter* printer, int reason)
{
    const auto paper = static_cast<RPrinter::EPaperSize>(m_PaperSize);
    m_PaperRect =
        RPrinter::CalcPaperRect(paper, m_Orientation == 1 ? RPrinter::kLandscape : RPrinter::kPortrait);
    // One step for the whole sheet: 9801 cells are not regrown 64 at a time.
    RIntRectList cells(std::max(64, GetPanelCount()));
    ComputeLabelRects(m_PaperRect, GetPanelCount(), m_Orientation == 1, cells);
    int index = 0;
    for (auto it = m_Panels.Start(); it != m_Panels.End(); ++it, ++index)
    {
        // A sheet's panels lie apart in memory: the next ones are fetched
        // while this one is laid out, so 9801 labels do not wait on each.
        if (index + 2 < GetPanelCount())
            Prefetch(*(it + 2));
        if (index + 1 < GetPanelCount())
            Prefetch((*(it + 1))->GetPanelView());
        (*it)->Layout(printer, index < cells.Count() ? cells[index] : RIntRect(), m_PaperRect);
        (*it)->Activate();
    }
    FinishLayout(printer, reason);
}

RPrintJob* RLabelSheetProject::CreatePrintJob()
{
    return new RLabelPrintJob;
}

RPanel* RLabelProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    return new RLabelPanel(index, printer, this, GetDocument(), flag);
}

void RLabelPanel::Layout(RPrinter*, const RIntRect& cell, const RIntRect&)
{
    const YFloatPair& recordBleed = m_pProject->GetProjInfo().m_Bleed;
    RIntSize bleed(InchesToLogicalUnits(recordBleed.x), InchesToLogicalUnits(recordBleed.y));
    if (m_pProject->GetOrientation() == 1)
        bleed = RIntSize(bleed.height, bleed.width);
    m_ItemOrigins.Empty();
    m_SheetRect = cell;
    if (cell.IsEmpty())
    {
        PlaceNowhere();
        return;
    }
    PlaceCentredOn(cell, cell, bleed);
    SetItemCount(1);
}

RIntRect RLabelPanel::GetItemRect(int index) const
{
    return ItemRectOf(*this, index);
}

void RLabelPanel::FrameRect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    FrameGuide(*this, surface, transform, rect);
}

RIntRect RLabelPanel::ItemRectOf(const RPanel& panel, int index)
{
    RIntPoint origin = panel.GetItemOrigins()[index];
    const RIntRect scaled = panel.GetPanelRect();
    RRealSize size(static_cast<float>(scaled.Width()), static_cast<float>(scaled.Height()));
    if (const RPanelView* view = panel.GetPanelView(); view != nullptr && view->HasPaneBleed())
    {
        const RRealSize& bleed = view->GetPaneBleed();
        size = RRealSize(size.width + 2.0f * bleed.width, size.height + 2.0f * bleed.height);
        origin = RIntPoint(origin.x - RoundToLong(bleed.width), origin.y - RoundToLong(bleed.height));
    }
    return RIntRect(origin, RIntSize(RoundToLong(size.width), RoundToLong(size.height)));
}

void RLabelPanel::FrameGuide(const RPanel& panel, RDrawingSurface& surface, const R2dTransform& transform,
                             const RIntRect& rect)
{
    if (panel.GetProject()->GetProjectType() == kRoundLabelType)
        surface.FrameEllipse(RRealRect(rect), transform);
    else
        surface.FrameRectangle(RRealRect(rect), transform);
}
