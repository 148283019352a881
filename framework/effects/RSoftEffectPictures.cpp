/*
 * Draws a component and its effects onto a surface by way of pictures with masks. The effect
 * layers are made at a limited resolution, merged in floating point into one premultiplied buffer,
 * and then split into a colour picture and a grey mask that are scaled back to device units.
 * Normally the layers under the component are drawn first, then the component itself, then the
 * layers over it. When the layers report that the component was reshaped, one picture holding all
 * layers replaces the three steps.
 */
#include "framework/effects/RSoftEffectPictures.h"

#include "framework/components/RComponentDocument.h"
#include "framework/effects/RSoftEffectsRenderer.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// One pixel's colour premultiplied by its coverage, and the coverage, 0 to 1.
struct RPremultiplied
{
    float channel[3] = {}; // blue, green, red
    float alpha = 0;

    // Both the source and the stored colour are already multiplied by their coverage, so the
    // source is added whole. Coverage 0.5 laid over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    void Over(const float (&source)[3], float sourceAlpha)
    {
        for (int c = 0; c < 3; ++c)
            channel[c] = source[c] + channel[c] * (1 - sourceAlpha);
        alpha = sourceAlpha + alpha * (1 - sourceAlpha);
    }
};

// The smallest rectangle that holds every pixel the plane covers; empty when none.
RIntRect CoveredBounds(const RAlphaPlane& plane)
{
    // Starts inside out, so the first covered pixel sets all four sides and a plane with none
    // stays empty. Right and bottom lie one past the last covered pixel.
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

// The chosen layers as one picture with its transparency. They are laid over
// each other premultiplied, in floating point, so a layer of one colour keeps
// that colour exactly wherever it shows, and the picture stays small.
void DrawLayers(RSoftEffectLayers& layers, unsigned which, RDrawingSurface& surface, float toDevice)
{
    const int width = int(layers.extent.Width());
    const int height = int(layers.extent.Height());
    std::vector<RPremultiplied> pixels(std::size_t(width) * std::size_t(height));
    // The first callback lays one colour through a plane and has to multiply it by the coverage.
    // The second lays the component's own pixels, which were drawn over black and so carry that
    // factor already; multiplying again would darken them.
    VisitSoftEffectLayers(
        layers, which,
        [&](const RAlphaPlane& plane, const RSolidColor& color)
        {
            const float channel[3] = {float(color.GetBlue()) / 255, float(color.GetGreen()) / 255,
                                      float(color.GetRed()) / 255};
            for (std::size_t i = 0; i < pixels.size(); ++i)
                if (const float a = float(plane.alpha[i]) / 255; a > 0)
                    pixels[i].Over({channel[0] * a, channel[1] * a, channel[2] * a}, a);
        },
        [&](const RAlphaPlane& plane, const RPixelRows& content)
        {
            for (int y = 0; y < height; ++y)
            {
                const std::uint8_t* row = content.data + std::ptrdiff_t(y) * content.bytesPerRow;
                for (int x = 0; x < width; ++x)
                    if (const float a = float(plane.At(x, y)) / 255; a > 0)
                        pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)].Over(
                            {float(row[x * 3]) / 255, float(row[x * 3 + 1]) / 255,
                             float(row[x * 3 + 2]) / 255},
                            a);
            }
        });
    RAlphaPlane coverage(width, height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        coverage.alpha[i] = std::uint8_t(std::lround(pixels[i].alpha * 255));
    // The effects' reach is generous; the picture keeps only what they cover.
    const RIntRect covered = CoveredBounds(coverage);
    if (covered.IsEmpty())
        return;

    RBitmapImage picture;
    RBitmapImage mask;
    picture.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
    mask.Initialize(std::uint32_t(width), std::uint32_t(height), 8);
    std::uint8_t* colours = picture.GetImageData();
    std::uint8_t* grey = mask.GetImageData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            grey[std::size_t(y) * mask.GetBytesPerRow() + std::size_t(x)] = coverage.alpha[i];
            std::uint8_t* colour = colours + std::size_t(y) * picture.GetBytesPerRow() + std::size_t(x) * 3;
            // Dividing by the coverage turns the premultiplied colour back into a plain one, since
            // the mask carries the coverage separately. The cap at 255 catches rounding that
            // leaves a channel slightly above its coverage; uncovered pixels skip the division by
            // zero.
            for (int c = 0; c < 3; ++c)
                colour[c] = pixels[i].alpha > 0
                                ? std::uint8_t(std::min(
                                      255L, std::lround(pixels[i].channel[c] / pixels[i].alpha * 255)))
                                : 0;
        }
    // Adds the extent's origin before scaling, so positions count from the surface's own origin.
    // At 600 dpi with pictures at 200, toDevice is 3, and pixel 10 of an extent starting at 5
    // lands at 45.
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
    // At least 1, because toPicture divides by it.
    const int dpi = std::max<LONG>(1, surface.GetDPI().width);
    const int pictureDpi = std::min(dpi, kSoftEffectPictureDpi);
    const float toPicture = float(pictureDpi) / float(dpi);
    R2dTransform toPixels = transform;
    toPixels.PostScale(toPicture, toPicture);
    // Rounded outwards so that the pictures cover the whole clip: at a third of the resolution,
    // 100 to 200 becomes 33 to 67.
    const RIntRect bounds(
        LONG(std::floor(float(clip.left) * toPicture)), LONG(std::floor(float(clip.top) * toPicture)),
        LONG(std::ceil(float(clip.right) * toPicture)), LONG(std::ceil(float(clip.bottom) * toPicture)));
    RSoftEffectLayers layers = MakeSoftEffectLayers(component, toPixels, pictureDpi, bounds);
    const float toDevice = 1.0f / toPicture;
    // The content layer already shows the component with its reshaped edges; rendering it again
    // would paint the removed parts back.
    if (layers.reshaped)
    {
        if (!layers.extent.IsEmpty())
            DrawLayers(layers, kAllLayers, surface, toDevice);
        return;
    }
    if (!layers.extent.IsEmpty() && (!layers.shadow.alpha.empty() || !layers.glow.alpha.empty()))
        DrawLayers(layers, kLayersUnder, surface, toDevice);
    // Uses the caller's transform and not toPixels, so the component keeps the surface's full
    // resolution. It comes between the two DrawLayers calls because each later drawing covers the
    // earlier one.
    component.Render(surface, component.GetFrame().m_Transform * transform, clip, component.GetSize());
    if (!layers.extent.IsEmpty() && !layers.outline.alpha.empty())
        DrawLayers(layers, kLayersOver, surface, toDevice);
}
