// Skinned dialog tests: a program resource library holding a dialog
// template, solid and patterned PNG bitmaps and the font strings, and pixel
// reads of any window's painted image and of bitmaps.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/window/CWnd.h"
#include "platform/imaging/PixelCodec.h"
#include "platform/paint/Paint.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace skin_test
{
// Colours as 0xRRGGBB; COLORREF is 0xBBGGRR.
inline std::uint32_t Argb(COLORREF colour)
{
    return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// A width x height PNG; pixel (x, y) takes colour(x, y).
template <class F>
std::vector<std::byte> Png(int width, int height, F colour)
{
    RPixelImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(Argb(colour(x, y)));
    return EncodePixels(image, EImageFormat::kPng).data;
}

inline std::vector<std::byte> SolidPng(int width, int height, COLORREF colour)
{
    return Png(width, height, [colour](int, int) { return colour; });
}

inline COLORREF PixelOf(HWND window, int x, int y)
{
    UpdateWindow(window);
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// The pixels of a bitmap, row by row, with its size in front.
inline std::vector<COLORREF> PixelsOf(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info))
        return {};
    std::vector<COLORREF> pixels{COLORREF(info.bmWidth), COLORREF(info.bmHeight)};
    const HDC memory = CreateCompatibleDC(HDC());
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, previous);
    DeleteDC(memory);
    return pixels;
}

inline std::vector<COLORREF> PixelsOf(UINT bitmapId)
{
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(bitmapId)) << bitmapId;
    return PixelsOf(HBITMAP(bitmap));
}

// Whether the button window shows the face bitmap, centred on it.
inline bool ShowsFace(CWnd& button, UINT faceId)
{
    const std::vector<COLORREF> face = PixelsOf(faceId);
    if (face.size() < 2)
        return false;
    const int width = int(face[0]), height = int(face[1]);
    RECT client;
    button.GetClientRect(&client);
    const int left = (client.right - width) / 2, top = (client.bottom - height) / 2;
    int compared = 0;
    for (int y = std::max(0, -top); y < height && top + y < client.bottom; ++y)
        for (int x = std::max(0, -left); x < width && left + x < client.right; ++x, ++compared)
            if (PixelOf(button.GetSafeHwnd(), left + x, top + y) != face[2 + std::size_t(y * width + x)])
                return false;
    return compared > 0;
}

class RSkinFixture : public dialog_test::RDialogFixture
{
protected:
    void AddBitmap(WORD id, const std::vector<std::byte>& png)
    {
        Library().Add(ResourceName::FromId(2), ResourceName::FromId(id), png);
    }
};
} // namespace skin_test
