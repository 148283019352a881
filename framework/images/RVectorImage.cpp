/*
 * Turns the size in inches into logical units or SVG pixels and leaves the drawing to the surface
 * and the recording.
 */
#include "framework/images/RVectorImage.h"

#include "framework/surfaces/RDrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kSvgPixelsPerInch = 96.0f;
}

RRealSize RVectorImage::GetSizeInLogicalUnits() const
{
    return RRealSize(m_WidthInches * float(kLogicalUnitsPerInch),
                     m_HeightInches * float(kLogicalUnitsPerInch));
}

void RVectorImage::Render(RDrawingSurface& surface, const RIntRect& destination)
{
    surface.DrawRecording(m_Recording, destination);
}

std::vector<std::byte> RVectorImage::WriteSvg() const
{
    // At least one pixel: 0.004 inches gives 0.384, which rounds to 0 and is raised to 1.
    const int width = std::max(1, int(std::lround(m_WidthInches * kSvgPixelsPerInch)));
    const int height = std::max(1, int(std::lround(m_HeightInches * kSvgPixelsPerInch)));
    return m_Recording.WriteSvg(width, height);
}
