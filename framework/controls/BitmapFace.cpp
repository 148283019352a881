/*
 * Drawing helpers for controls that sit on a bitmap background. A control first copies its
 * parent's pixels beneath itself, then draws its face centred on top, either whole or through a
 * one-bit mask that leaves out the key colour. A disabled face gets a second masked pass in the
 * button face colour. The GDI objects made along the way are released before each function
 * returns, except the bitmap from LoadFaceBitmap, which goes to the caller.
 */
#include "framework/controls/BitmapFace.h"

#include "framework/resources/RResourceManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"

#include <vector>

namespace
{
// A mono bitmap whose bits are 1 where pixel (x, y) is to be drawn.
HBITMAP MakeMask(int width, int height, auto&& drawn)
{
    // CreateBitmap expects each row padded to 16 bits: a width of 17 gives (32 / 16) * 2 = 4
    // bytes. Within a row the leftmost pixel is the high bit, so x = 10 sets 0x20 in byte 1.
    const int stride = ((width + 15) / 16) * 2;
    std::vector<BYTE> bits(static_cast<std::size_t>(stride * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (drawn(x, y))
                bits[static_cast<std::size_t>(y * stride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
    return CreateBitmap(width, height, 1, 1, bits.data());
}
} // namespace

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

BOOL DrawParentBackground(HWND child, HDC dc)
{
    const HWND parent = GetParent(child);
    if (!parent)
        return FALSE;
    // Pending parent painting must finish first, since the copy below takes whatever pixels are on
    // the screen.
    UpdateWindow(parent);
    RECT area;
    GetWindowRect(child, &area);
    // The child's corner is in screen coordinates, while the parent's context counts from its
    // client corner.
    POINT origin{area.left, area.top};
    ScreenToClient(parent, &origin);
    const HDC source = GetDC(parent);
    if (!source)
        return FALSE;
    const BOOL copied =
        BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, source, origin.x, origin.y, SRCCOPY);
    ReleaseDC(parent, source);
    return copied;
}

bool AnswerSkinnedCtlColor(UINT message, HDC dc, LRESULT& brush)
{
    // On false, brush is left untouched and the caller has to supply its own answer.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLORSCROLLBAR)
        return false;
    SetBkMode(dc, TRANSPARENT);
    brush = static_cast<LRESULT>(GetStockObject(NULL_BRUSH).id);
    return true;
}

BOOL DrawFaceBitmap(HDC dc, const RECT& area, HBITMAP bitmap, EFaceLook look, bool disabled)
{
    const SIZE size = BitmapSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0)
        return FALSE;
    // A face larger than the area gets a negative offset and overhangs evenly: 120 pixels in an
    // area of 100 start 10 to the left.
    const int x = area.left + ((area.right - area.left) - size.cx) / 2;
    const int y = area.top + ((area.bottom - area.top) - size.cy) / 2;
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    HBITMAP mask;
    if (look == EFaceLook::kTransparent)
    {
        const COLORREF key = GetPixel(memory, 0, 0);
        mask = MakeMask(size.cx, size.cy, [&](int px, int py) { return GetPixel(memory, px, py) != key; });
    }
    // A bitmap can be selected into only one memory context at a time, so it is released here
    // before the drawing below needs it.
    SelectObject(memory, previous);
    DeleteDC(memory);
    if (look == EFaceLook::kTransparent)
    {
        DrawMaskedBitmap(dc, x, y, size.cx, size.cy, bitmap, 0, 0, size.cx, size.cy, mask);
        DeleteObject(mask);
    }
    else
    {
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(source, bitmap);
        BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    if (disabled)
    {
        // A checkerboard of the face colour over the image.
        const HBITMAP face = CreateCompatibleBitmap(dc, size.cx, size.cy);
        const HDC faceDc = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(faceDc, face);
        const RECT whole{0, 0, size.cx, size.cy};
        const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(faceDc, &whole, brush);
        DeleteObject(brush);
        SelectObject(faceDc, old);
        DeleteDC(faceDc);
        // Pixels with an odd px + py take the face colour: (0, 0) keeps the image, (1, 0) is
        // covered.
        const HBITMAP checker = MakeMask(size.cx, size.cy, [](int px, int py) { return (px + py) % 2 == 1; });
        DrawMaskedBitmap(dc, x, y, size.cx, size.cy, face, 0, 0, size.cx, size.cy, checker);
        DeleteObject(checker);
        DeleteObject(face);
    }
    return TRUE;
}

HBITMAP LoadFaceBitmap(UINT id)
{
    // The id is unsigned, so -1 arrives as the largest UINT and is compared in that form.
    if (id == 0 || id == static_cast<UINT>(-1))
        return HBITMAP();
    return RResourceManager::GetResourceManager().GetResourceBitmap(id);
}
