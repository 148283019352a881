/*
 * Cuts a bitmap into equal cells and draws one of them by index, optionally leaving out a
 * transparent colour. Load treats the image as a single row of cells, while Create builds on Load
 * and then divides the height as well. Every failure ends in Clear, so a list is either fully
 * usable or empty.
 */
#include "controls/imagelist/RBitmapImageList.h"

#include "framework/core/ErrorCodes.h"
#include "framework/images/Load256Bitmap.h"
#include "platform/gdi/Gdi.h"

void RBitmapImageList::Clear()
{
    // Resets only the image part of this object; the mask and the cell fields need their own
    // reset. With a cell count of 0, RenderCell refuses each index before it divides by the cell
    // width.
    static_cast<RBitmapImage&>(*this) = RBitmapImage();
    m_Mask = RBitmapImage();
    m_CellWidth = 0;
    m_CellHeight = 0;
    m_fHasMask = false;
    m_CellCount = 0;
}

// 1 (white) where the strip is opaque, 0 where it has the transparent colour.
void RBitmapImageList::BuildMask(COLORREF transparent)
{
    const std::uint32_t width = GetWidthInPixels();
    const std::uint32_t height = GetHeightInPixels();
    m_Mask.Initialize(width, height, 1);
    const RSolidColor clear(transparent);
    const RSolidColor black(RGB(0, 0, 0));
    // Only transparent pixels are written; opaque ones keep the value Initialize gave them.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            if (GetPixelColor(x, y) == clear)
                m_Mask.SetPixelColor(x, y, black);
    m_fHasMask = true;
}

bool RBitmapImageList::Load(UINT bitmapId, std::uint32_t cellWidth, std::uint32_t, COLORREF transparent)
{
    Clear();
    if (cellWidth == 0)
        return false;
    const HBITMAP bitmap = Load256Bitmap(bitmapId);
    if (!bitmap)
        return false;
    const bool read = Initialize(bitmap);
    DeleteObject(bitmap);
    if (!read || IsEmpty())
    {
        Clear();
        return false;
    }
    try
    {
        if (transparent != kNoMaskColor)
            BuildMask(transparent);
    }
    catch (YException)
    {
        // The mask may be half built at this point, so the image is dropped along with it.
        Clear();
        return false;
    }
    m_CellWidth = cellWidth;
    m_CellHeight = GetHeightInPixels();
    // A remainder narrower than a cell is ignored: 100 pixels with cells of 16 make 6 cells.
    m_CellCount = GetWidthInPixels() / cellWidth;
    return true;
}

bool RBitmapImageList::Create(UINT bitmapId, std::uint32_t cellWidth, std::uint32_t cellHeight,
                              std::uint32_t unused, COLORREF transparent)
{
    // Load refuses a cell width of 0 and this test a height of 0, so neither division below can be
    // by zero.
    if (cellHeight == 0 || !Load(bitmapId, cellWidth, unused, transparent))
    {
        Clear();
        return false;
    }
    m_CellHeight = cellHeight;
    // An image of 64 x 32 with cells of 16 x 16 has 4 * 2 = 8 cells.
    m_CellCount = (GetWidthInPixels() / cellWidth) * (GetHeightInPixels() / cellHeight);
    return true;
}

bool RBitmapImageList::RenderCell(RDrawingSurface& surface, int index, const RIntRect& destination,
                                  int maskMode)
{
    if (index < 0 || std::uint32_t(index) >= m_CellCount)
        return false;
    const std::uint32_t columns = GetWidthInPixels() / m_CellWidth;
    // Cells are numbered row by row: with 4 columns of 16 x 16 cells, index 5 is column 1 of row
    // 1, at (16, 16).
    const LONG left = LONG((std::uint32_t(index) % columns) * m_CellWidth);
    const LONG top = LONG((std::uint32_t(index) / columns) * m_CellHeight);
    const RIntRect source(left, top, left + LONG(m_CellWidth), top + LONG(m_CellHeight));
    // Without a mask the mode does not matter and the cell is drawn whole.
    if (!m_fHasMask)
        Render(surface, source, destination);
    else if (maskMode == kPlain)
        Render(surface, source, destination);
    else if (maskMode == kMasked)
        RenderWithMask(surface, m_Mask, source, destination);
    return true;
}
