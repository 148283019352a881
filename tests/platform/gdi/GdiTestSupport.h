// Fixtures for the drawing tests: memory contexts over fresh bitmaps and
// small helpers to fill and read them.
#pragma once

#include "platform/gdi/Gdi.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

// A memory context with its own bitmap selected, both released at the end.
struct RTestSurface
{
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;

    RTestSurface(int width, int height, bool mono)
        : dc(CreateCompatibleDC(HDC())), bitmap(CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr))
    {
        previous = SelectObject(dc, bitmap);
    }
    ~RTestSurface()
    {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    RTestSurface(const RTestSurface&) = delete;
    RTestSurface& operator=(const RTestSurface&) = delete;

    void Fill(COLORREF colour) const
    {
        const HBRUSH brush = CreateSolidBrush(colour);
        BITMAP info;
        GetObject(bitmap, sizeof(info), &info);
        const RECT all{0, 0, info.bmWidth, info.bmHeight};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    // Reads the bitmap itself, whatever the context's origins and clipping.
    COLORREF Raw(int x, int y) const
    {
        const QImage image = BitmapToImage(bitmap);
        const QRgb pixel = image.pixel(x, y);
        return RGB(BYTE(qRed(pixel)), BYTE(qGreen(pixel)), BYTE(qBlue(pixel)));
    }
    std::vector<COLORREF> Pixels() const
    {
        BITMAP info;
        GetObject(bitmap, sizeof(info), &info);
        std::vector<COLORREF> out;
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x)
                out.push_back(GetPixel(dc, x, y));
        return out;
    }
};

// A mono 8 x 8 bitmap from eight row bytes (most significant bit leftmost).
inline HBITMAP MonoPattern(const std::vector<BYTE>& rows)
{
    std::vector<BYTE> bits(16, 0);
    for (std::size_t y = 0; y < rows.size() && y < 8; ++y)
        bits[y * 2] = rows[y];
    return CreateBitmap(8, 8, 1, 1, bits.data());
}

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
