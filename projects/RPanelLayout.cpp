// Where a panel's printable items lie on the sheet, its print scale, and the
// placement of one item when it prints.
#include "projects/RPanel.h"

#include "framework/printing/RPrinter.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework_templates/RVectorRect.h"
#include "projects/RProject.h"

#include <algorithm>
#include <numbers>
#include <utility>

namespace
{

float ToRadians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// The extent of a rectangle of this size turned about its centre.
RRealSize RotatedExtent(const RRealSize& size, float degrees)
{
    RRealVectorRect turned(size);
    turned.m_Transform.PreRotateAboutPoint(size.width * 0.5f, size.height * 0.5f, ToRadians(degrees));
    turned.UpdateBoundingRect();
    return turned.m_BoundingRect.WidthHeight();
}

RIntRect Clipped(const RIntRect& rect, const RIntRect& bounds)
{
    RIntRect clipped;
    clipped.Intersect(rect, bounds);
    return clipped;
}

void MoveTo(RIntRect& rect, const RIntPoint& topLeft)
{
    rect.Offset(RIntSize(topLeft.x - rect.left, topLeft.y - rect.top));
}

template <class T>
void MoveTo(RRect<T>& rect, T left, T top)
{
    rect.Offset(RSize<T>(left - rect.left, top - rect.top));
}

} // namespace

RIntRect RPanel::GetPrintableArea(RPrinter* printer) const
{
    const auto paper = static_cast<RPrinter::EPaperSize>(m_pProject->GetPaperSize());
    const auto orientation = m_pProject->GetOrientation() == 1 ? RPrinter::kLandscape : RPrinter::kPortrait;
    const EProjType type = m_pProject->GetProjectType();
    // Label grids and projects of category 4 take the printer's plain printable area, except for
    // types 77 to 80, which take the adjusted one like the remaining projects. The printer is used
    // in both branches, so it must not be null.
    if ((m_ItemMode == kLabelGrid || m_pProject->GetProjectCategory() == 4) && !(type >= 77 && type <= 80))
        return printer->GetPrintableArea(paper, orientation);
    return printer->GetAdjustedPrintableArea(paper, orientation);
}

// Works in a fixed order: rectangles for the item mode, then the print scale, which reads those
// rectangles, then alignment with the scaled size, and last the bleed, origins and frame. When
// items were placed, the content ends at (0, 0) and the frame is measured from the content's
// corner, while the item origins stay in sheet coordinates.
void RPanel::Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect)
{
    m_ItemOrigins.Empty();
    const RIntRect area = GetPrintableArea(printer);
    m_SheetRect = sheetRect;

    // One step for the whole grid: a sheet of thousands of cells is not regrown 64 at a time.
    RIntRectList rects(std::max(64, static_cast<int>(m_MaxItemCount)));
    switch (m_ItemMode)
    {
    case kOneItem:
        rects.Append(sheetRect);
        m_ContentRect = sheetRect;
        break;
    case kSplitSheet:
        m_MaxItemCount = GetSheetLayout(area, rects, m_ContentRect);
        break;
    case kLabelGrid:
        m_Scale = YFloatPair{1.0f, 1.0f};
        m_MaxItemCount = LayoutLabelGrid(area, rects);
        break;
    case kTiles:
        m_MaxItemCount = LayoutTiles(area, rects);
        break;
    default:
        break;
    }
    if ((m_ItemMode == kLabelGrid || m_ItemMode == kTiles) && rects.Count() > 0)
        m_ContentRect = rects[0];
    if (m_ItemMode != kLabelGrid)
    {
        // Right and bottom stay, so the content now spans from the sheet's corner to the far edge
        // of the first item. A first tile from 360 to 2520 gives a content from 0 to 2520.
        m_ContentRect.left = 0;
        m_ContentRect.top = 0;
    }

    switch (m_ScaleMode)
    {
    case 0:
        m_Scale = YFloatPair{1.0f, 1.0f};
        break;
    case 1:
        ComputePrintScale(0.0f, paperRect, area, rects);
        break;
    case 2:
        ComputePrintScale(m_Aspect, paperRect, area, rects);
        // The new scale changes the item's size and so its centred place in the cell. The list is
        // already filled, so this pass overwrites the rectangles by index.
        if (m_ItemMode == kLabelGrid)
            m_MaxItemCount = LayoutLabelGrid(area, rects);
        break;
    default:
        break;
    }

    if (m_ItemMode != kLabelGrid)
    {
        const RIntRect scaled = GetSize(true);
        for (int i = 0; i < rects.Count(); ++i)
        {
            RIntRect& r = rects[i];
            const RIntRect clip = Clipped(r, area);
            r.right = r.left + scaled.Width();
            r.bottom = r.top + scaled.Height();
            const RRealSize turned = RotatedExtent(
                RRealSize(static_cast<float>(r.Width()), static_cast<float>(r.Height())), m_Angle);
            const LONG turnedWidth = static_cast<LONG>(turned.width);
            const LONG turnedHeight = static_cast<LONG>(turned.height);
            // Half the difference between the plain and the turned size: 2000 by 1000 at 90
            // degrees gives 500 and -500. Adding it to a centred rectangle makes its corner the
            // corner of the turned extent, which is what GetDeviceTransform expects of an origin.
            const LONG dx = static_cast<LONG>((static_cast<float>(r.Width()) - turned.width) / 2.0f);
            const LONG dy = static_cast<LONG>((static_cast<float>(r.Height()) - turned.height) / 2.0f);
            // Shifting by the clip's size less the turned size puts the turned extent against the
            // far edge: 5000 less 1000 moves it by 4000. A code without a case keeps the item at
            // its starting corner.
            switch (m_AlignCode)
            {
            case 1:
            case 8:
                r.Offset(RIntSize(clip.Width() - turnedWidth, 0));
                break;
            case 3:
            case 7:
                r.Offset(RIntSize(0, clip.Height() - turnedHeight));
                break;
            case 6:
                r.Offset(RIntSize(clip.Width() - turnedWidth, clip.Height() - turnedHeight));
                break;
            case 4:
                r.CenterOnRect(clip, true, true);
                r.Offset(RIntSize(dx, dy));
                break;
            case 9:
                r.CenterOnRect(clip, false, true);
                r.Offset(RIntSize(0, dy));
                break;
            case 11:
                r.CenterOnRect(clip, true, false);
                r.Offset(RIntSize(0, dy));
                break;
            case 10:
                r.CenterOnRect(clip, false, true);
                r.Offset(RIntSize(clip.Width() - turnedWidth, dy));
                break;
            case 12:
                r.CenterOnRect(clip, false, true);
                r.Offset(RIntSize(dx, clip.Height() - r.Height()));
                break;
            default:
                break;
            }
            r = Clipped(r, area);
        }
    }

    const RIntSize bleed(InchesToLogicalUnits(m_pProject->GetProjInfo().m_Bleed.x),
                         InchesToLogicalUnits(m_pProject->GetProjInfo().m_Bleed.y));
    const RIntSize grow = m_pProject->GetOrientation() == 0 ? bleed : RIntSize(bleed.height, bleed.width);
    m_ContentRect = RIntRect(m_ContentRect.left - grow.width, m_ContentRect.top - grow.height,
                             m_ContentRect.right + grow.width, m_ContentRect.bottom + grow.height);

    if (rects.Count() == 0)
    {
        PlaceNowhere();
        return;
    }

    // The print scale may have made the panel's first items, each at (0, 0): the origins start afresh.
    m_ItemOrigins.Empty();
    // GetSheetLayout returns the count asked for rather than the pieces made, and for tiles the
    // count is capped at 65535 while the list is not, so the smaller number rules.
    const int origins = std::min(static_cast<int>(m_MaxItemCount), rects.Count());
    for (int i = 0; i < origins; ++i)
        m_ItemOrigins.Append(RIntPoint(rects[i].left, rects[i].top));
    const RIntRect scaled = GetSize(true);
    m_FrameRect =
        RIntRect(rects[0].left, rects[0].top, rects[0].left + scaled.Width(), rects[0].top + scaled.Height());
    // This needs the content's old corner, so it must come before the content is moved to (0, 0).
    // With a bleed of 180 around a content at 0, an item at 360 gets a frame at 540.
    m_FrameRect.Offset(RIntSize(-m_ContentRect.left, -m_ContentRect.top));
    MoveTo(m_ContentRect, RIntPoint(0, 0));
    SetItemCount(1);
}

void RPanel::PlaceNowhere()
{
    m_FrameRect = GetSize(true);
    m_ContentRect = GetSize(true);
    m_MaxItemCount = 0;
    SetItemCount(1);
    DeactivateItems();
}

// Places one item without asking a printer: the given place serves as sheet, paper and printable
// area at once.
void RPanel::PlaceCentredOn(const RIntRect& place, const RIntRect& content, const RIntSize& bleed)
{
    m_SheetRect = place;
    m_ContentRect = content;
    RIntRectList only(1);
    only.Append(place);
    ComputePrintScale(m_Aspect, place, place, only);

    const RIntRect size = GetSize(true);
    const LONG left = place.left + (place.Width() - size.Width()) / 2;
    const LONG top = place.top + (place.Height() - size.Height()) / 2;
    const RIntRect placed(left, top, left + size.Width(), top + size.Height());

    while (m_ItemOrigins.Count() < std::max<int>(1, m_MaxItemCount))
        m_ItemOrigins.Append(RIntPoint(0, 0));
    m_ItemOrigins[0] = RIntPoint(placed.left, placed.top);
    m_FrameRect = placed;
    m_ContentRect = RIntRect(m_ContentRect.left - bleed.width, m_ContentRect.top - bleed.height,
                             m_ContentRect.right + bleed.width, m_ContentRect.bottom + bleed.height);
    const RIntSize back(-m_ContentRect.left, -m_ContentRect.top);
    m_FrameRect.Offset(back);
    m_ContentRect.Offset(back);
}

std::uint16_t RPanel::LayoutLabelGrid(const RIntRect&, RIntRectList& out)
{
    const RSheetLayout& layout = m_pProject->GetProjInfo().m_Layout;
    const RIntRect item = GetSize(true);
    RIntSize cell(InchesToLogicalUnits(layout.m_CardSize.x), InchesToLogicalUnits(layout.m_CardSize.y));
    RIntSize margin = m_Margin;
    RIntSize pitch = m_Pitch;
    int columns = layout.m_Columns;
    int rows = layout.m_Rows;
    // The record's grid is of its tall sheet; on the wide sheet the item is
    // turned, and so are the grid, its cells, pitch and margins.
    if (m_pProject->GetOrientation() == 1)
    {
        std::swap(cell.width, cell.height);
        std::swap(margin.width, margin.height);
        std::swap(pitch.width, pitch.height);
        std::swap(columns, rows);
    }
    // Centres the item in the first cell; the pitch then leads from corner to corner. With a
    // margin of 720, a cell of 2880 and an item of 2000 the corner is 720 + 440 = 1160, and at a
    // pitch of 3000 the third column starts at 7160.
    const RIntPoint corner(margin.width + (cell.width - item.Width()) / 2,
                           margin.height + (cell.height - item.Height()) / 2);
    // Cells are written by index, so the list must be long enough first. If the record has fewer
    // cells than the count, the rest stay as they are appended here.
    while (out.Count() < m_MaxItemCount)
        out.Append(RIntRect());
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            const int index = r * columns + c;
            // A record with more cells than the panel holds gives only the first ones.
            if (index >= m_MaxItemCount)
                return m_MaxItemCount;
            const RIntPoint topLeft(corner.x + c * pitch.width, corner.y + r * pitch.height);
            out[index] = RIntRect(topLeft, item.WidthHeight());
        }
    }
    return m_MaxItemCount;
}

std::uint16_t RPanel::LayoutTiles(const RIntRect& area, RIntRectList& out)
{
    // Here the pitch is the gap between tiles, not the step from corner to corner as in the label
    // grid.
    const RIntSize cell(m_Size.width + m_Pitch.width, m_Size.height + m_Pitch.height);
    if (cell.width <= 0 || cell.height <= 0)
        return 0;
    const RIntRect region = Clipped(m_SheetRect, area);
    // The last tile needs no gap after it, so one gap is added before dividing. A region of 10000
    // with tiles of 3000 and gaps of 500 gives 10500 / 3500 = 3, which fills it exactly.
    const LONG columns = std::max<LONG>(0, (region.Width() + m_Pitch.width) / cell.width);
    const LONG rows = std::max<LONG>(0, (region.Height() + m_Pitch.height) / cell.height);
    for (LONG r = 0; r < rows; ++r)
    {
        for (LONG c = 0; c < columns; ++c)
            out.Append(RIntRect(RIntPoint(region.left + c * cell.width, region.top + r * cell.height), cell));
    }
    return static_cast<std::uint16_t>(std::min<LONG>(rows * columns, 0xFFFF));
}

std::uint16_t RPanel::GetSheetLayout(const RIntRect& area, RIntRectList& out, RIntRect& contentRect)
{
    const int first = out.Count();
    RProject::SplitSheet(m_SheetRect, m_MaxItemCount, area.Width() >= area.Height(), out);
    if (out.Count() > first)
        contentRect = out[first];
    const RIntRect& paper = m_pProject->GetPaperRect();
    // The widest of the four unreachable margins is taken off every side of every piece, so the
    // pieces shrink alike. Margins of 180, 240, 180 and 400 give an inset of 400.
    const LONG inset = std::max({area.left, area.top, paper.right - area.right, paper.bottom - area.bottom});
    for (int i = first; i < out.Count(); ++i)
        out[i] =
            RIntRect(out[i].left + inset, out[i].top + inset, out[i].right - inset, out[i].bottom - inset);
    return m_MaxItemCount;
}

// Finds the extent that the selected items can print and sets the scale that takes the panel's
// size to it. On the way it may exclude items that would lose too much. An aspect of 0 scales
// width and height on their own.
void RPanel::ComputePrintScale(float aspect, const RIntRect& paperRect, const RIntRect& area,
                               const RIntRectList& rects)
{
    if ((m_pProject->GetProjInfo().m_Flags & RProjInfo::kOwnSheetFlag) != 0 ||
        m_pProject->GetProjInfo().m_ScaleMode == 0)
        return;
    const RRealRect areaF(area);
    RRealRect common(paperRect);
    MoveTo(common, 0.0f, 0.0f);
    RRealRect first = rects.Count() > 0 ? RRealRect(rects[0]) : RRealRect();
    if (m_Items.Count() == 0)
    {
        SetItemCount(1);
        SetFlagB(true);
    }
    const float panelWidth = static_cast<float>(m_Size.width);
    const float panelHeight = static_cast<float>(m_Size.height);
    const int checked = std::min(rects.Count(), m_Items.Count());
    for (int i = 0; i < checked; ++i)
    {
        RIInfo& item = m_Items[i];
        if (!item.IsSelected())
            continue;
        const RRealRect r(rects[i]);
        RRealRect reachable;
        reachable.Intersect(r, areaF);
        MoveTo(reachable, 0.0f, 0.0f);
        // Both rectangles start at (0, 0), so the intersection takes the smaller width and height:
        // 4000 by 3000 with 3500 by 3200 leaves 3500 by 3000.
        common.Intersect(common, reachable);

        RRealRect placed = first;
        if (m_ItemMode == kLabelGrid)
            placed.CenterOnRect(r, true, true);
        else
            MoveTo(placed, r.left, r.top);
        // For a width of 4000 of which 3800 can be reached, 200 is lost and the width kept is
        // 3600.
        const RRealSize whole = placed.WidthHeight();
        placed.Intersect(placed, areaF);
        // What the printer cannot reach is taken off once more, so the part
        // kept stays clear of the edge by as much.
        placed.right -= whole.width - placed.Width();
        placed.bottom -= whole.height - placed.Height();

        if (m_FlagB != 0 && panelWidth > 0.0f && panelHeight > 0.0f)
        {
            const float kept = std::min(placed.Width() / panelWidth, placed.Height() / panelHeight);
            // Less than about nine tenths of the panel in either direction excludes the item; 0.85
            // does, while 0.895 is within the tolerance and stays.
            if (kept < 0.9f && !AreFloatsEqual(kept, 0.9f, 0.01f))
            {
                item.m_State = RIInfo::kExcluded;
                m_FlagA = 1;
            }
        }
        // Asked again because the item may just have been excluded; an excluded one does not
        // shrink the size handed to the next.
        if (item.IsSelected())
            first = placed;
    }

    if (aspect != 0.0f)
    {
        const RRealRect shape =
            m_ItemMode == kLabelGrid ? RRealRect(0.0f, 0.0f, first.Width(), first.Height()) : common;
        // Fits a rectangle with this width-to-height ratio. For a shape of 4000 by 3000, ratio 2
        // gives 4000 by 2000, while ratio 1 would need a height of 4000 and so gives 3000 by 3000.
        if (shape.Width() / aspect <= common.Height())
        {
            common.right = shape.right;
            common.bottom = shape.Width() / aspect;
        }
        else
        {
            common.right = shape.Height() * aspect;
            common.bottom = shape.bottom;
        }
    }
    if (panelWidth > 0.0f && panelHeight > 0.0f)
        m_Scale = YFloatPair{common.Width() / panelWidth, common.Height() / panelHeight};
    else
        m_Scale = YFloatPair{1.0f, 1.0f};
}

// Besides building the transform it draws the item: the panel is turned about its centre, the
// corner of its turned extent is put at the item's origin, and the sheet's transform follows. The
// clip set here is not put back, so a caller that draws more must set its own.
void RPanel::GetDeviceTransform(RDrawingSurface& surface, const R2dTransform& transform, RPrinter*,
                                const RIntRect& printableRect, int itemIndex, int extra, bool unclipped)
{
    if (itemIndex < 0 || itemIndex >= m_ItemOrigins.Count())
        return;
    const RIntPoint origin = m_ItemOrigins[itemIndex];
    const RIntRect panel = GetSize(true);
    const RRealSize size(static_cast<float>(panel.Width()), static_cast<float>(panel.Height()));
    const float degrees = m_TurnedA != 0 ? m_pProject->GetProjInfo().m_PanelAngles[1] : m_Angle;
    const RRealSize turned = RotatedExtent(size, degrees);
    const float dx = static_cast<float>(static_cast<LONG>((size.width - turned.width) / 2.0f));
    const float dy = static_cast<float>(static_cast<LONG>((size.height - turned.height) / 2.0f));

    R2dTransform item;
    item.PreRotateAboutPoint(size.width * 0.5f, size.height * 0.5f, ToRadians(degrees));
    item.PostTranslate(static_cast<float>(origin.x) - dx, static_cast<float>(origin.y) - dy);
    item *= transform;

    RRealVectorRect placement(size);
    placement.m_Transform = item;
    placement.UpdateBoundingRect();
    RIntRect clip(placement.m_BoundingRect);
    if (!unclipped)
    {
        // The part of the sheet the printer reaches, where it lies on the surface.
        RRealVectorRect reachable{RRealRect(printableRect)};
        reachable.m_Transform = reachable.m_Transform * transform;
        reachable.UpdateBoundingRect();
        clip.Intersect(clip, RIntRect(reachable.m_BoundingRect));
    }
    surface.SetClipRect(clip);
    RenderComponents(surface, item, clip, extra);
}
