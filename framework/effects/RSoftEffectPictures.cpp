#include "framework/effects/RSoftEffectPictures.h"

#include "framework/components/RComponentDocument.h"
#include "framework/effects/RSoftEffectsRenderer.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
RPixelRows RowsOf(RBitmapImage& image)
{
    return RPixelRows{image.GetImageData(), int(image.GetWidthInPixels()), int(image.GetHeightInPixels()),
                      int(image.GetBytesPerRow())};
}

// The smallest rectangle that holds every pixel the plane covers; empty when none.
RIntRect CoveredBounds(const RAlphaPlane& plane)
{
    RIntRect covered(plane.width, plane.height, 0, 0);
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            if (plane.At(x, y) != 0)
            {
                covered.left = std::min<LONG>(covered.left, x);
                covered.top = std::min<LONG>(covered.top, y);
                covered.right = std::max<LONG>(covered.right, x + 1);
                covered.bottom = std::max<LONG>(covered.bottom, y + 1);
            }
    return covered;
}

// The chosen layers as one picture with its transparency: composited over
// white and over black, their difference is the coverage, and what lies over
// black, divided by that coverage, the colour.
void DrawLayers(RSoftEffectLayers& layers, unsigned which, RDrawingSurface& surface, float toDevice)
{
    const auto width = std::uint32_t(layers.extent.Width());
    const auto height = std::uint32_t(layers.extent.Height());
    RBitmapImage overWhite;
    RBitmapImage picture;
    overWhite.Initialize(width, height, 24);
    picture.Initialize(width, height, 24);
    RPixelRows white = RowsOf(overWhite);
    RPixelRows black = RowsOf(picture);
    std::memset(black.data, 0, std::size_t(black.bytesPerRow) * height);
    CompositeSoftEffectLayers(layers, white, 0, 0, which);
    CompositeSoftEffectLayers(layers, black, 0, 0, which);
    const RAlphaPlane coverage = AlphaFromPair(white, black);
    // The effects' reach is generous; the picture keeps only what they cover.
    const RIntRect covered = CoveredBounds(coverage);
    if (covered.IsEmpty())
        return;

    RBitmapImage mask;
    mask.Initialize(width, height, 8);
    std::uint8_t* maskRows = mask.GetImageData();
    for (int y = 0; y < coverage.height; ++y)
    {
        std::memcpy(maskRows + std::size_t(y) * mask.GetBytesPerRow(),
                    &coverage.alpha[std::size_t(y) * width], width);
        std::uint8_t* row = black.data + std::ptrdiff_t(y) * black.bytesPerRow;
        for (int x = 0; x < coverage.width; ++x)
            if (const int a = coverage.At(x, y); a != 0)
                for (int c = 0; c < 3; ++c)
                    row[x * 3 + c] = std::uint8_t(std::min(255, (row[x * 3 + c] * 255 + a / 2) / a));
    }
    const auto device = [&](LONG pixel, LONG origin)
    { return LONG(std::lround(float(pixel + origin) * toDevice)); };
    const RIntRect destination(
        device(covered.left, layers.extent.left), device(covered.top, layers.extent.top),
        device(covered.right, layers.extent.left), device(covered.bottom, layers.extent.top));
    picture.RenderWithMask(surface, mask, covered, destination);
}
} // namespace

void RenderComponentWithSoftEffectPictures(const RComponentDocument& component, RDrawingSurface& surface,
                                           const R2dTransform& transform, const RIntRect& clip)
{
    const int dpi = std::max<LONG>(1, surface.GetDPI().width);
    const int pictureDpi = std::min(dpi, kSoftEffectPictureDpi);
    const float toPicture = float(pictureDpi) / float(dpi);
    R2dTransform toPixels = transform;
    toPixels.PostScale(toPicture, toPicture);
    const RIntRect bounds(
        LONG(std::floor(float(clip.left) * toPicture)), LONG(std::floor(float(clip.top) * toPicture)),
        LONG(std::ceil(float(clip.right) * toPicture)), LONG(std::ceil(float(clip.bottom) * toPicture)));
    RSoftEffectLayers layers = MakeSoftEffectLayers(component, toPixels, pictureDpi, bounds);
    const float toDevice = 1.0f / toPicture;
    if (layers.reshaped)
    {
        if (!layers.extent.IsEmpty())
            DrawLayers(layers, kAllLayers, surface, toDevice);
        return;
    }
    if (!layers.extent.IsEmpty() && (!layers.shadow.alpha.empty() || !layers.glow.alpha.empty()))
        DrawLayers(layers, kLayersUnder, surface, toDevice);
    component.Render(surface, component.GetFrame().m_Transform * transform, clip, component.GetSize());
    if (!layers.extent.IsEmpty() && !layers.outline.alpha.empty())
        DrawLayers(layers, kLayersOver, surface, toDevice);
}
