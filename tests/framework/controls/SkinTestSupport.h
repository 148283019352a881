// Skinned dialog tests: a program resource library holding a dialog
// template, solid and patterned PNG bitmaps and the font strings, and pixel
// reads of any window's painted image.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/imaging/PixelCodec.h"
#include "platform/paint/Paint.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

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

class RSkinFixture : public dialog_test::RDialogFixture
{
protected:
    void AddBitmap(WORD id, const std::vector<std::byte>& png)
    {
        Library().Add(ResourceName::FromId(2), ResourceName::FromId(id), png);
    }
};
} // namespace skin_test
