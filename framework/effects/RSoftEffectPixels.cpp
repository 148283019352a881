/*
 * Works on planes of 8-bit alpha and on 24-bit rows. Blur, dilation and erosion are split into a
 * pass along the rows and one along the columns, and both kinds of filter slide a window so that a
 * larger radius costs no more per pixel. Whatever lies outside a plane counts as clear. The
 * compositing functions then blend a colour or premultiplied content into the target rows, clipped
 * to them.
 */
#include "framework/effects/RSoftEffectPixels.h"

#include <algorithm>
#include <deque>

namespace
{
// One pass of a running-sum box filter over n values spaced by stride.
void BoxLine(std::uint8_t* values, int n, int stride, int radius, std::vector<int>& scratch)
{
    // The line is filtered in place, so the sums read from this copy; otherwise they would take in
    // values already written. Callers pass the same vector for each line to reuse its memory.
    scratch.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        scratch[std::size_t(i)] = values[std::ptrdiff_t(i) * stride];
    const int window = 2 * radius + 1;
    long sum = 0;
    const auto at = [&](int i) { return i < 0 || i >= n ? 0 : scratch[std::size_t(i)]; };
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < n; ++i)
    {
        // Divides by the full window even at the ends, so alpha fades towards the border. With
        // radius 1, the values 0, 0, 255, 0 become 0, 85, 85, 85.
        values[std::ptrdiff_t(i) * stride] = std::uint8_t((sum + window / 2) / window);
        // Slides the window one place on: the value entering on the right is added and the one
        // leaving on the left is dropped.
        sum += at(i + radius + 1) - at(i - radius);
    }
}

// A running maximum (or minimum) over a window, with a monotone queue.
template <class TBetter>
void ExtremeLine(std::uint8_t* values, int n, int stride, int radius, std::vector<int>& scratch,
                 TBetter better, int outside)
{
    // Copied because the results overwrite the line while later windows still need the old values.
    scratch.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        scratch[std::size_t(i)] = values[std::ptrdiff_t(i) * stride];
    const auto at = [&](int i) { return i < 0 || i >= n ? outside : scratch[std::size_t(i)]; };
    std::deque<int> window; // indices, their values best first
    int next = -radius;
    for (int i = 0; i < n; ++i)
    {
        for (; next <= i + radius; ++next)
        {
            // An older index that is no better than the new one can never win again, as it also
            // leaves the window sooner. Each index enters and leaves the queue at most once, which
            // keeps the cost linear.
            while (!window.empty() && !better(at(window.back()), at(next)))
                window.pop_back();
            window.push_back(next);
        }
        while (window.front() < i - radius)
            window.pop_front();
        values[std::ptrdiff_t(i) * stride] = std::uint8_t(at(window.front()));
    }
}

// The vertical pass of the box filter, row by row so memory is read in order.
void BoxColumns(RAlphaPlane& plane, int radius)
{
    const std::vector<std::uint8_t> source = plane.alpha;
    const int w = plane.width;
    const int h = plane.height;
    const int window = 2 * radius + 1;
    std::vector<long> sums(std::size_t(w), 0);
    const auto row = [&](int y) { return source.data() + std::ptrdiff_t(y) * w; };
    // Loads the window of row 0: the rows above the plane add nothing, and a plane lower than the
    // radius ends the loop early.
    for (int y = 0; y <= std::min(radius, h - 1); ++y)
        for (int x = 0; x < w; ++x)
            sums[std::size_t(x)] += row(y)[x];
    for (int y = 0; y < h; ++y)
    {
        std::uint8_t* out = &plane.At(0, y);
        for (int x = 0; x < w; ++x)
            out[x] = std::uint8_t((sums[std::size_t(x)] + window / 2) / window);
        // The sums move on only after row y is written. A row outside the plane is neither added
        // nor taken away, which matches counting it as zero.
        const int in = y + radius + 1;
        const int away = y - radius;
        if (in < h)
            for (int x = 0; x < w; ++x)
                sums[std::size_t(x)] += row(in)[x];
        if (away >= 0)
            for (int x = 0; x < w; ++x)
                sums[std::size_t(x)] -= row(away)[x];
    }
}

// Calls line with the first value, the count and the step between values. The columns start from
// the finished rows, so the two passes together cover a square window.
template <class TLine>
void EachLine(RAlphaPlane& plane, TLine line)
{
    for (int y = 0; y < plane.height; ++y)
        line(&plane.At(0, y), plane.width, 1);
    for (int x = 0; x < plane.width; ++x)
        line(&plane.At(x, 0), plane.height, plane.width);
}
} // namespace

// A pixel of colour c and coverage a is c * a + 255 * (1 - a) over white and c * a over black, so
// the difference is 255 * (1 - a). Channels of 127 and 0 thus give alpha 128. Both pictures must
// have the same size; the width and height are read from overWhite.
RAlphaPlane AlphaFromPair(const RPixelRows& overWhite, const RPixelRows& overBlack)
{
    RAlphaPlane plane(overWhite.width, overWhite.height);
    for (int y = 0; y < plane.height; ++y)
    {
        const std::uint8_t* white = overWhite.data + std::ptrdiff_t(y) * overWhite.bytesPerRow;
        const std::uint8_t* black = overBlack.data + std::ptrdiff_t(y) * overBlack.bytesPerRow;
        for (int x = 0; x < plane.width; ++x)
        {
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference = std::max(difference, int(white[x * 3 + c]) - int(black[x * 3 + c]));
            plane.At(x, y) = std::uint8_t(255 - std::clamp(difference, 0, 255));
        }
    }
    return plane;
}

void BlurAlpha(RAlphaPlane& plane, int radius)
{
    if (radius <= 0)
        return;
    std::vector<int> scratch;
    // Each pass spreads alpha by radius, so the blur reaches 3 * radius in all; the margin in
    // MakeSoftEffectLayers counts on this.
    for (int pass = 0; pass < 3; ++pass)
    {
        for (int y = 0; y < plane.height; ++y)
            BoxLine(&plane.At(0, y), plane.width, 1, radius, scratch);
        BoxColumns(plane, radius);
    }
}

void DilateAlpha(RAlphaPlane& plane, int radius)
{
    if (radius <= 0)
        return;
    std::vector<int> scratch;
    EachLine(plane, [&](std::uint8_t* v, int n, int s)
             { ExtremeLine(v, n, s, radius, scratch, std::greater<>(), 0); });
}

void ErodeAlpha(RAlphaPlane& plane, int radius)
{
    if (radius <= 0)
        return;
    std::vector<int> scratch;
    EachLine(plane,
             [&](std::uint8_t* v, int n, int s) { ExtremeLine(v, n, s, radius, scratch, std::less<>(), 0); });
}

RAlphaPlane ShiftAlpha(const RAlphaPlane& plane, int dx, int dy)
{
    RAlphaPlane shifted(plane.width, plane.height);
    for (int y = 0; y < plane.height; ++y)
    {
        // Looks up where each target pixel comes from, so positive dx and dy move the plane right
        // and down.
        const int sy = y - dy;
        if (sy < 0 || sy >= plane.height)
            continue;
        for (int x = 0; x < plane.width; ++x)
        {
            const int sx = x - dx;
            if (sx >= 0 && sx < plane.width)
                shifted.At(x, y) = plane.At(sx, sy);
        }
    }
    return shifted;
}

void ScaleAlpha(RAlphaPlane& plane, float opacity)
{
    // The scale ends at 256 and not 255, so that opacity 1 leaves each alpha unchanged after the
    // shift by 8. Opacity 0.5 gives 128, which turns 255 into 127.
    const int scale = std::clamp(int(opacity * 256.0f + 0.5f), 0, 256);
    for (std::uint8_t& a : plane.alpha)
        a = std::uint8_t((a * scale) >> 8);
}

void CompositeColor(RPixelRows& rows, const RAlphaPlane& plane, int x0, int y0, const RSolidColor& color)
{
    const int channel[3] = {color.GetBlue(), color.GetGreen(), color.GetRed()};
    // The loop limits do the clipping: a negative offset skips the plane's first rows, and the
    // loop stops at the last target row. The columns work the same way.
    for (int y = std::max(0, -y0); y < plane.height && y + y0 < rows.height; ++y)
    {
        std::uint8_t* row = rows.data + std::ptrdiff_t(y + y0) * rows.bytesPerRow;
        for (int x = std::max(0, -x0); x < plane.width && x + x0 < rows.width; ++x)
        {
            const int a = plane.At(x, y);
            if (a == 0)
                continue;
            std::uint8_t* pixel = row + (x + x0) * 3;
            // Adding 127 rounds to the nearest value; alpha 255 gives exactly the new colour.
            for (int c = 0; c < 3; ++c)
                pixel[c] = std::uint8_t((channel[c] * a + pixel[c] * (255 - a) + 127) / 255);
        }
    }
}

void CompositeContent(RPixelRows& rows, const RAlphaPlane& plane, const RPixelRows& content, int x0, int y0)
{
    for (int y = std::max(0, -y0); y < plane.height && y + y0 < rows.height; ++y)
    {
        std::uint8_t* row = rows.data + std::ptrdiff_t(y + y0) * rows.bytesPerRow;
        const std::uint8_t* source = content.data + std::ptrdiff_t(y) * content.bytesPerRow;
        for (int x = std::max(0, -x0); x < plane.width && x + x0 < rows.width; ++x)
        {
            const int a = plane.At(x, y);
            if (a == 0)
                continue;
            std::uint8_t* pixel = row + (x + x0) * 3;
            for (int c = 0; c < 3; ++c)
                pixel[c] =
                    std::uint8_t(std::min(255, source[x * 3 + c] + (pixel[c] * (255 - a) + 127) / 255));
        }
    }
}
