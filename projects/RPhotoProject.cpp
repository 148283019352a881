/*
 * Lays one design out in the fixed cells of a photo sheet and prints it in each cell at that
 * cell's own size and angle. Layout spreads the cells over the printable area and stores their
 * top-left corners; GetItemRect joins a stored corner with the cell size of its group, and
 * GetDeviceTransform compares that rectangle with cell 0's to get the scale. Layout must therefore
 * run before the other two. Wherever FixedLayout gives null, the work goes to the plain panel's
 * methods.
 */
#include "projects/RPhotoProject.h"

#include "framework/graphics/RColor.h"
#include "framework/images/RBitmapImage.h"
#include "framework_templates/Rounding.h"
#include "projects/RPhotoLayout.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr RIntSize kPreviewBitmapSize(202, 213);
constexpr std::uint32_t kThumbnailDepth = 8;

LONG RowSum(const RPhotoLayout& layout)
{
    LONG rows = 0;
    for (const RPhotoLayoutGroup& group : layout.m_Groups)
        rows += static_cast<LONG>(group.m_Rows);
    return rows;
}

} // namespace

RBitmapImage* RPhotoProject::CreateThumbnail(bool wholeSheet)
{
    if (wholeSheet)
    {
        // Without a sheet preview, control falls through to the base class with the flag still
        // set.
        if (RBitmapImage* sheet = GetPreviewBitmap(kPreviewBitmapSize, RColor(kColorWhite), kThumbnailDepth))
            return sheet;
    }
    return RProject::CreateThumbnail(wholeSheet);
}

RPanel* RPhotoProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    return new RPhotoPanel(index, printer, this, GetDocument(), flag);
}

const RPhotoLayout* RPhotoPanel::FixedLayout() const
{
    // The row sum is tested here because Layout divides by it; a non-null result guarantees a
    // divisor above zero.
    const RPhotoLayout* layout = FindPhotoLayout(m_pProject->GetProjectType());
    if (layout == nullptr || layout->IsFree() || RowSum(*layout) == 0)
        return nullptr;
    return layout;
}

void RPhotoPanel::Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect)
{
    RPanel::Layout(printer, sheetRect, paperRect);
    const RPhotoLayout* layout = FixedLayout();
    if (layout == nullptr)
        return;
    // Emptied first, so that laying out again replaces the cells instead of adding to them.
    m_ItemOrigins.Empty();
    const RIntRect area = GetPrintableArea(printer);
    // Tall sheets stack the rows down the page, wide ones across it.
    const bool wide = m_pProject->GetOrientation() == 1;
    const LONG alongStart = wide ? area.left : area.top;
    const LONG alongLength = wide ? area.Width() : area.Height();
    const LONG acrossStart = wide ? area.top : area.left;
    const LONG acrossLength = wide ? area.Height() : area.Width();

    LONG rowsLength = 0;
    for (const RPhotoLayoutGroup& group : layout->m_Groups)
        rowsLength += static_cast<LONG>(group.m_Rows) * static_cast<LONG>(group.m_CellHeight);
    // The spare length is shared equally among the rows, with half a gap before the first. Type
    // 118 has 4 rows taking 4860 + 3 * 2160 = 11340; on a length of 15120 the gap is 3780 / 4 =
    // 945 and the first row starts 472 in.
    const LONG gapRow = (alongLength - rowsLength) / RowSum(*layout);

    LONG along = gapRow / 2 + alongStart;
    for (const RPhotoLayoutGroup& group : layout->m_Groups)
    {
        // An unused group has no columns, and the column gap below divides by their number.
        if (group.IsEmpty())
            continue;
        const auto columns = static_cast<LONG>(group.m_Columns);
        const auto cellWidth = static_cast<LONG>(group.m_CellWidth);
        const auto cellHeight = static_cast<LONG>(group.m_CellHeight);
        const LONG gapColumn = (acrossLength - columns * cellWidth) / columns;
        for (std::uint32_t row = 0; row < group.m_Rows; ++row)
        {
            LONG across = gapColumn / 2 + acrossStart;
            for (LONG column = 0; column < columns; ++column)
            {
                // Cells are appended group by group and row by row, the order in which
                // GetPhotoLayoutGroup counts them; another order would pair corners with the wrong
                // cell sizes.
                m_ItemOrigins.Append(wide ? RIntPoint(along, across) : RIntPoint(across, along));
                across += cellWidth + gapColumn;
            }
            along += cellHeight + gapRow;
        }
    }
    m_MaxItemCount = static_cast<std::uint16_t>(m_ItemOrigins.Count());
    SetItemCount(1);
}

RIntRect RPhotoPanel::GetItemRect(int index) const
{
    const RPhotoLayout* layout = FixedLayout();
    if (layout == nullptr)
        return RPanel::GetItemRect(index);
    // A negative index, or one past the last cell, gives group 3 and so an empty rectangle; the
    // second test covers a call made before the origins are filled.
    const int group = GetPhotoLayoutGroup(*layout, index);
    if (group >= static_cast<int>(layout->m_Groups.size()) || index >= m_ItemOrigins.Count())
        return RIntRect();
    const RPhotoLayoutGroup& cells = layout->m_Groups[static_cast<std::size_t>(group)];
    const auto width = static_cast<LONG>(cells.m_CellWidth);
    const auto height = static_cast<LONG>(cells.m_CellHeight);
    // On a landscape sheet the rows advance along x, so the cell's height becomes its width.
    const RIntSize size = m_pProject->GetOrientation() == 1 ? RIntSize(height, width) : RIntSize(width, height);
    return RIntRect(m_ItemOrigins[index], size);
}

void RPhotoPanel::GetDeviceTransform(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                     const RIntRect& printableRect, int itemIndex, int extra, bool unclipped)
{
    const RPhotoLayout* layout = FixedLayout();
    const int group = layout != nullptr ? GetPhotoLayoutGroup(*layout, itemIndex) : 3;
    if (group >= static_cast<int>(RPhotoLayout{}.m_Groups.size()))
    {
        RPanel::GetDeviceTransform(surface, transform, printer, printableRect, itemIndex, extra, unclipped);
        return;
    }
    // The base is called with this cell's angle and a neutral scale in the members, since the fit
    // to the cell is already in the transform; both are put back afterwards so that the next item
    // starts from the panel's own values.
    const float savedAngle = m_Angle;
    const YFloatPair savedScale = m_Scale;

    const float groupAngle = layout->m_Groups[static_cast<std::size_t>(group)].m_Angle;
    const RIntRect first = GetItemRect(0);
    const RIntRect cell = GetItemRect(itemIndex);
    float width = static_cast<float>(cell.Width());
    float height = static_cast<float>(cell.Height());
    // A turned cell is compared by its sides before turning. In type 120 the second group's 7200
    // by 5040 becomes 5040 by 7200, equal to the first cell, so the scale is 1 and not 0.7.
    if (AreFloatsEqual(groupAngle, 90.0f, 0.01f))
        std::swap(width, height);
    const float scale =
        std::min(width / static_cast<float>(first.Width()), height / static_cast<float>(first.Height()));
    m_Angle = groupAngle;
    m_Scale = YFloatPair{1.0f, 1.0f};

    // The design is scaled about the cell's top-left corner.
    const float offsetX = static_cast<float>(cell.left - RoundToLong(scale * static_cast<float>(cell.left)));
    const float offsetY = static_cast<float>(cell.top - RoundToLong(scale * static_cast<float>(cell.top)));
    // With scale 0.5 and a cell at 1000, the offset is 500: 1000 maps to 500 + 500 = 1000 and
    // stays put, while 3000 moves to 2000.
    R2dTransform scaled = transform;
    scaled.PreTranslate(offsetX, offsetY);
    scaled.PreScale(scale, scale);
    // The base maps the printer's reach through the transform it is given:
    // unscaled here by the same rule, it stays where it lies on the sheet,
    // else a small cell near the sheet's far edges is cut short.
    const auto unscaled = [scale](LONG edge, float offset, auto round)
    { return static_cast<LONG>(round((static_cast<float>(edge) - offset) / scale)); };
    // Left and top round down, right and bottom up, so rounding can't trim the reach. With scale
    // 0.5 and offset 500, a right edge of 3000 becomes 5000. A scale that isn't above zero can't
    // be divided by and leaves the rectangle as it is.
    const RIntRect reach =
        scale > 0.0f ? RIntRect(unscaled(printableRect.left, offsetX, [](float v) { return std::floor(v); }),
                                unscaled(printableRect.top, offsetY, [](float v) { return std::floor(v); }),
                                unscaled(printableRect.right, offsetX, [](float v) { return std::ceil(v); }),
                                unscaled(printableRect.bottom, offsetY, [](float v) { return std::ceil(v); }))
                     : printableRect;
    RPanel::GetDeviceTransform(surface, scaled, printer, reach, itemIndex, extra, unclipped);

    m_Angle = savedAngle;
    m_Scale = savedScale;
}

// Fixed cells skip the base's computation, because GetDeviceTransform works out a scale for each
// cell and sets m_Scale to 1 while it prints.
void RPhotoPanel::ComputePrintScale(float aspect, const RIntRect& paperRect, const RIntRect& area,
                                    const RIntRectList& rects)
{
    if (FixedLayout() == nullptr)
        RPanel::ComputePrintScale(aspect, paperRect, area, rects);
}
