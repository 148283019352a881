/*
 * Loads a bitmap resource into a memory context and copies cells out of it, deriving its mono
 * masks from the picture. Loading makes the mask of the transparent colour; the mask of the
 * disabled look is made at the first disabled draw and kept until the next load or destruction.
 * Each bitmap is paired with a context, and one pair of helpers fills and frees these pairs.
 */
#include "controls/imagelist/RWindowsImageList.h"

#include "platform/bitmaps/BitmapResources.h"
#include "platform/gdi/Gdi.h"
#include "platform/resources/Resources.h"

namespace
{
// Where the source is set the brush, elsewhere the destination.
constexpr DWORD kBrushWhereSource = 0x00E20746;
} // namespace

RWindowsImageList::~RWindowsImageList()
{
    ReleaseAll();
}

// The initial bitmap goes back first because GDI does not delete a bitmap that is still selected.
// A half-filled pair is accepted, and clearing it at the end makes a second call do nothing.
void RWindowsImageList::Release(RHeldBitmap& held)
{
    if (held.dc)
    {
        if (held.initial)
            SelectObject(held.dc, held.initial);
        DeleteDC(held.dc);
    }
    if (held.bitmap)
        DeleteObject(held.bitmap);
    held = RHeldBitmap{};
}

// Stores the bitmap before anything can fail, so after false the caller must still call Release to
// free what was made.
bool RWindowsImageList::Hold(RHeldBitmap& held, HBITMAP bitmap)
{
    held.bitmap = bitmap;
    if (!bitmap)
        return false;
    held.dc = CreateCompatibleDC(HDC());
    if (!held.dc)
        return false;
    held.initial = SelectObject(held.dc, bitmap);
    return held.initial != HGDIOBJ();
}

void RWindowsImageList::ReleaseAll()
{
    Release(m_Disabled);
    Release(m_Mask);
    Release(m_Image);
    m_nCellWidth = 0;
    m_nCellHeight = 0;
    m_nCellCount = 0;
    m_Transparent = kNoTransparentColor;
}

BOOL RWindowsImageList::Load(LPCSTR name, COLORREF transparent)
{
    ReleaseAll();
    if (!Hold(m_Image, LoadBitmap(AfxGetResourceHandle(), name)))
    {
        ReleaseAll();
        return FALSE;
    }
    BITMAP info{};
    GetObject(m_Image.bitmap, sizeof info, &info);
    if (transparent != kNoTransparentColor)
    {
        // Pixels of the transparent colour become 1 in the mono mask.
        if (!Hold(m_Mask, CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr)))
        {
            ReleaseAll();
            return FALSE;
        }
        // In a colour-to-mono copy, pixels equal to the source context's background colour become
        // 1 and the others 0, so the colour must be set before the copy.
        const COLORREF background = SetBkColor(m_Image.dc, transparent);
        BitBlt(m_Mask.dc, 0, 0, info.bmWidth, info.bmHeight, m_Image.dc, 0, 0, SRCCOPY);
        SetBkColor(m_Image.dc, background);
    }
    m_Transparent = transparent;
    m_nCellWidth = info.bmWidth;
    m_nCellHeight = info.bmHeight;
    m_nCellCount = 1;
    return TRUE;
}

BOOL RWindowsImageList::Create(UINT bitmapId, int cellWidth, COLORREF transparent)
{
    // The width is tested first, so a bad one leaves the loaded strip as it was, while a failed
    // Load has emptied it.
    if (cellWidth <= 0 || !Load(MAKEINTRESOURCE(static_cast<WORD>(bitmapId)), transparent))
        return FALSE;
    // Load left the whole bitmap's width here, so the count comes before the overwrite; 100 pixels
    // cut by 16 give 6 cells, and the last 4 pixels belong to none.
    m_nCellCount = m_nCellWidth / cellWidth;
    m_nCellWidth = cellWidth;
    return TRUE;
}

bool RWindowsImageList::MakeDisabledMask() const
{
    if (m_Disabled.dc)
        return true;
    BITMAP info{};
    GetObject(m_Image.bitmap, sizeof info, &info);
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    // The picture with its transparent parts white, then every white pixel 1.
    RHeldBitmap colour{};
    if (!Hold(colour, CreateCompatibleBitmap(m_Image.dc, width, height)))
    {
        Release(colour);
        return false;
    }
    BitBlt(colour.dc, 0, 0, width, height, m_Image.dc, 0, 0, SRCCOPY);
    if (m_Mask.dc)
    {
        // From a mono source, 1 bits take the background colour and 0 bits the text colour; the OR
        // then whitens transparent pixels and keeps opaque ones as they are.
        SetBkColor(colour.dc, RGB(255, 255, 255));
        SetTextColor(colour.dc, RGB(0, 0, 0));
        BitBlt(colour.dc, 0, 0, width, height, m_Mask.dc, 0, 0, SRCPAINT);
    }
    if (!Hold(m_Disabled, CreateBitmap(width, height, 1, 1, nullptr)))
    {
        Release(m_Disabled);
        Release(colour);
        return false;
    }
    SetBkColor(colour.dc, RGB(255, 255, 255));
    BitBlt(m_Disabled.dc, 0, 0, width, height, colour.dc, 0, 0, SRCCOPY);
    Release(colour);
    return true;
}

BOOL RWindowsImageList::DrawDisabled(HDC dc, int x, int y, int sourceX) const
{
    if (!MakeDisabledMask())
        return FALSE;
    // The mask's 0 bits, the pixels that are not white, become white in the copy and so take the
    // brush; 1 bits become black and leave the target alone.
    const COLORREF background = SetBkColor(dc, RGB(0, 0, 0));
    const COLORREF text = SetTextColor(dc, RGB(255, 255, 255));
    // The highlight goes down first, one pixel right and down, so the shadow drawn over it leaves
    // only a light edge.
    const struct
    {
        int offset;
        int colour;
    } passes[] = {{1, COLOR_BTNHIGHLIGHT}, {0, COLOR_BTNSHADOW}};
    for (const auto& pass : passes)
    {
        const HBRUSH brush = CreateSolidBrush(GetSysColor(pass.colour));
        const HGDIOBJ previous = SelectObject(dc, brush);
        BitBlt(dc, x + pass.offset, y + pass.offset, m_nCellWidth, m_nCellHeight, m_Disabled.dc, sourceX, 0,
               kBrushWhereSource);
        SelectObject(dc, previous);
        DeleteObject(brush);
    }
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    return TRUE;
}

BOOL RWindowsImageList::Draw(HDC dc, int x, int y, int index, UINT flags) const
{
    if (!m_Image.dc || !dc)
        return FALSE;
    const int sourceX = index * m_nCellWidth;
    if (flags & kDrawDisabled)
        return DrawDisabled(dc, x, y, sourceX);
    if ((flags & kDrawMasked) && m_Mask.dc)
    {
        RHeldBitmap cell{};
        cell.bitmap = CreateCompatibleBitmap(dc, m_nCellWidth, m_nCellHeight);
        cell.dc = cell.bitmap ? CreateCompatibleDC(dc) : HDC();
        cell.initial = cell.dc ? SelectObject(cell.dc, cell.bitmap) : HGDIOBJ();
        if (!cell.initial)
        {
            Release(cell);
            return FALSE;
        }
        // The cell with black where it is transparent ...
        BitBlt(cell.dc, 0, 0, m_nCellWidth, m_nCellHeight, m_Image.dc, sourceX, 0, SRCCOPY);
        SetBkColor(cell.dc, RGB(0, 0, 0));
        SetTextColor(cell.dc, RGB(255, 255, 255));
        BitBlt(cell.dc, 0, 0, m_nCellWidth, m_nCellHeight, m_Mask.dc, sourceX, 0, SRCAND);
        // ... onto the target blackened where the cell is opaque.
        const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
        const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
        // An opaque pixel is blackened here and then XORed with its colour, giving that colour; a
        // transparent one is kept and XORed with black, which changes nothing.
        BitBlt(dc, x, y, m_nCellWidth, m_nCellHeight, m_Mask.dc, sourceX, 0, SRCAND);
        BitBlt(dc, x, y, m_nCellWidth, m_nCellHeight, cell.dc, 0, 0, SRCINVERT);
        SetTextColor(dc, text);
        SetBkColor(dc, background);
        Release(cell);
    }
    else
        BitBlt(dc, x, y, m_nCellWidth, m_nCellHeight, m_Image.dc, sourceX, 0, SRCCOPY);
    if (flags & kDrawFocus)
    {
        // A 16 by 16 cell at (0, 0) gets the rectangle (1, 2, 14, 15).
        const RECT focus{x + 1, y + 2, x + m_nCellWidth - 2, y + m_nCellHeight - 1};
        DrawFocusRect(dc, &focus);
    }
    return TRUE;
}
