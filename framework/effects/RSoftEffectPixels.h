// The pixel work of the soft effects, on plain buffers: alpha from a
// component drawn over white and over black, blur, dilation, the alpha
// fall-off of a vignette, the edge band of an outline, and compositing a
// colour through an alpha onto 24-bit rows. Each runs in time linear in the
// pixels, whatever the radius.
#pragma once

#include "framework/graphics/RSolidColor.h"

#include <cstdint>
#include <vector>

struct RAlphaPlane
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha; // row by row, top first

    RAlphaPlane() = default;
    RAlphaPlane(int w, int h) : width(w), height(h), alpha(std::size_t(w) * std::size_t(h), 0) {}
    std::uint8_t& At(int x, int y) { return alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    std::uint8_t At(int x, int y) const
    {
        return alpha[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// 24-bit rows as the bitmap images hold them: blue, green, red, rows padded
// to four bytes.
struct RPixelRows
{
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
};

// Alpha where the two renderings differ: 255 - (white - black), the
// largest difference of the three channels.
RAlphaPlane AlphaFromPair(const RPixelRows& overWhite, const RPixelRows& overBlack);
// A box blur run three times each way (close to a Gaussian of that radius).
void BlurAlpha(RAlphaPlane& plane, int radius);
// Each pixel takes the largest alpha within radius along both axes.
void DilateAlpha(RAlphaPlane& plane, int radius);
// Each pixel takes the smallest alpha within radius along both axes.
void ErodeAlpha(RAlphaPlane& plane, int radius);
// The plane moved by (dx, dy); what comes in is clear.
RAlphaPlane ShiftAlpha(const RAlphaPlane& plane, int dx, int dy);
// Multiplies every alpha by opacity (0-1).
void ScaleAlpha(RAlphaPlane& plane, float opacity);

// colour over the rows through alpha, the plane's (0, 0) at (x0, y0) of the rows.
void CompositeColor(RPixelRows& rows, const RAlphaPlane& plane, int x0, int y0, const RSolidColor& color);
// Premultiplied content (what was drawn over black) over the rows through
// alpha; content has the plane's size.
void CompositeContent(RPixelRows& rows, const RAlphaPlane& plane, const RPixelRows& content, int x0, int y0);
