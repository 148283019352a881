/*
 * Computes for each pixel how far along the gradient it lies, from 0 to 1, and asks the colour for
 * its solid colour there.
 */
#include "framework/surfaces/GradientPixels.h"

#include <algorithm>
#include <cmath>

std::vector<std::uint32_t> GradientPixels(const RColor& color, int width, int height)
{
    // A negative side counts as 0; the early return for an empty box also keeps radius above 0 for
    // the division below.
    std::vector<std::uint32_t> pixels(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)));
    if (pixels.empty())
        return pixels;
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const double dx = std::cos(double(color.GetGradientAngle()));
    const double dy = std::sin(double(color.GetGradientAngle()));
    // Linear: the projections of the corners on the direction bound the run.
    const double reach = std::abs(dx) * cx + std::abs(dy) * cy;
    const double radius = std::sqrt(cx * cx + cy * cy);
    const bool radial = color.GetGradientType() == EGradientType::kRadial;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Measured from the box's centre to the pixel's centre. For a linear gradient at angle
            // 0 and width 4, reach is 2 and px runs -1.5, -0.5, 0.5, 1.5, giving t 0.125, 0.375,
            // 0.625, 0.875.
            const double px = x + 0.5 - cx;
            const double py = y + 0.5 - cy;
            double t = radial ? std::sqrt(px * px + py * py) / radius
                              : (reach > 0.0 ? ((px * dx + py * dy) / reach + 1.0) / 2.0 : 0.0);
            t = std::clamp(t, 0.0, 1.0);
            const RSolidColor solid = color.GetSolidColor(float(t));
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                0xFF000000u | (std::uint32_t(solid.GetRed()) << 16) | (std::uint32_t(solid.GetGreen()) << 8) |
                solid.GetBlue();
        }
    return pixels;
}
