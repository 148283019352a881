/*
 * Keeps a row of picture cells in one screen-compatible bitmap, which stays selected in a memory
 * context for as long as the strip lives. Create must come first, since it fixes the cell size and
 * count and paints the strip white; AddBitmap then fills the cells from left to right, and Draw
 * copies one out.
 */
#include "controls/page/RWindowsImage.h"

#include "framework/controls/BitmapFace.h"
#include "framework/resources/RResourceManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

RWindowsImage::~RWindowsImage()
{
    Free();
}

void RWindowsImage::Free()
{
    if (m_hMemoryDC)
    {
        // A bitmap cannot be deleted while it is selected into a context, so the previous one goes
        // back first.
        SelectObject(m_hMemoryDC, m_hPrevious);
        DeleteDC(m_hMemoryDC);
    }
    if (m_hStrip)
        DeleteObject(m_hStrip);
    m_hMemoryDC = HDC();
    m_hStrip = HBITMAP();
    m_nCellCount = 0;
    m_nNextCell = 0;
    m_CellSize = {0, 0};
}

BOOL RWindowsImage::Create(int count, UINT bitmapId)
{
    Free();
    if (count <= 0)
        return FALSE;
    // Loaded only to be measured; the first cell stays white until AddBitmap.
    const HBITMAP first = RResourceManager::GetResourceManager().GetResourceBitmap(bitmapId);
    const SIZE size = BitmapSize(first);
    if (first)
        DeleteObject(first);
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    const HDC screen = GetDC(HWND());
    m_hStrip = CreateCompatibleBitmap(screen, size.cx * count, size.cy);
    m_hMemoryDC = CreateCompatibleDC(screen);
    ReleaseDC(HWND(), screen);
    if (!m_hStrip || !m_hMemoryDC)
    {
        Free();
        return FALSE;
    }
    m_hPrevious = SelectObject(m_hMemoryDC, m_hStrip);
    const RECT all{0, 0, size.cx * count, size.cy};
    FillRect(m_hMemoryDC, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    m_CellSize = size;
    m_nCellCount = count;
    return TRUE;
}

BOOL RWindowsImage::AddBitmap(UINT bitmapId)
{
    if (m_nNextCell >= m_nCellCount)
        return FALSE;
    // The cell is used up even when the load below fails, so later pictures keep their places: if
    // the second of three does not load, the third still lands in cell 2.
    const int cell = m_nNextCell++;
    const HBITMAP bitmap = RResourceManager::GetResourceManager().GetResourceBitmap(bitmapId);
    if (!bitmap)
        return FALSE;
    const SIZE size = BitmapSize(bitmap);
    const HDC source = CreateCompatibleDC(m_hMemoryDC);
    const HGDIOBJ previous = SelectObject(source, bitmap);
    SetStretchBltMode(m_hMemoryDC, COLORONCOLOR); // a picture drops pixels rather than darken
    StretchBlt(m_hMemoryDC, cell * m_CellSize.cx, 0, m_CellSize.cx, m_CellSize.cy, source, 0, 0, size.cx,
               size.cy, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(bitmap);
    return TRUE;
}

void RWindowsImage::Draw(HDC dc, int x, int y, int cell) const
{
    if (cell < 0 || cell >= m_nCellCount)
        return;
    BitBlt(dc, x, y, m_CellSize.cx, m_CellSize.cy, m_hMemoryDC, cell * m_CellSize.cx, 0, SRCCOPY);
}
