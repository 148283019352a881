/*
 * Turns a component into separate effect layers and composites them onto a canvas. The component
 * is drawn over white and over black, the difference yields its alpha, and the vignette and mask
 * then reshape that alpha together with the premultiplied content. Shadow, glow and outline are
 * all derived from the reshaped alpha, so they follow the visible shape. The layers share one
 * extent, clipped to the target's bounds, whose top left corner is pixel (0, 0) of each plane.
 */
#include "framework/effects/RSoftEffectsRenderer.h"

#include "framework/components/RComponentDocument.h"
#include "framework/effects/RSoftEffectPixels.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"

#include <algorithm>
#include <cmath>

namespace
{
// A view of the image's own memory, not a copy: writing through it changes the image, and it must
// not outlive the image's buffer.
RPixelRows RowsOf(RBitmapImage& image)
{
    return RPixelRows{image.GetImageData(), int(image.GetWidthInPixels()), int(image.GetHeightInPixels()),
                      int(image.GetBytesPerRow())};
}

// The component drawn alone on a plain background of the extent's size.
void DrawOver(const RComponentDocument& component, RBitmapImage& image, const RSolidColor& background,
              const R2dTransform& transform)
{
    ROffscreenDrawingSurface surface;
    surface.SetImage(&image);
    const RIntRect all(0, 0, LONG(image.GetWidthInPixels()), LONG(image.GetHeightInPixels()));
    surface.SetPenColor(RColor());
    surface.SetFillColor(RColor(background));
    surface.FillRectangle(all);
    surface.ResetPen();
    // Between the two calls for one component only the background may differ, because
    // AlphaFromPair takes every difference for transparency.
    component.Render(surface, transform, all, component.GetSize());
    surface.ReleaseImage();
}

// Distance of a frame point from the nearest side, in frame units; negative outside.
float EdgeDistance(const RRealPoint& p, const RRealSize& size)
{
    return std::min(std::min(p.x, size.width - p.x), std::min(p.y, size.height - p.y));
}

// Stretches the mask over the whole frame and reads the pixel under p. Points outside the frame
// take the nearest border pixel; the lower limit comes before the cast because a negative float
// has no unsigned value. The mask must not be empty, as mw - 1 would wrap. The weights add up to
// 100, so white gives 255 and pure red 76.
std::uint8_t MaskGrey(const RBitmapImage& mask, const RRealPoint& p, const RRealSize& size)
{
    const auto mw = mask.GetWidthInPixels();
    const auto mh = mask.GetHeightInPixels();
    const auto mx =
        std::min<std::uint32_t>(mw - 1, std::uint32_t(std::max(0.0f, p.x / size.width * float(mw))));
    const auto my =
        std::min<std::uint32_t>(mh - 1, std::uint32_t(std::max(0.0f, p.y / size.height * float(mh))));
    const RSolidColor c = mask.GetPixelColor(mx, my);
    return std::uint8_t((c.GetRed() * 30 + c.GetGreen() * 59 + c.GetBlue() * 11) / 100);
}

// The outline's band and pattern for styles 0-7.
RAlphaPlane OutlinePlane(const RAlphaPlane& alpha, int style, int pixel)
{
    // The band lies inside the shape: it takes the pixels at least half covered whose eroded value
    // falls below half. That makes it width pixels deep along each edge, holes included, and
    // either 0 or 255.
    const auto band = [&](int width)
    {
        RAlphaPlane inner = alpha;
        ErodeAlpha(inner, width);
        RAlphaPlane result(alpha.width, alpha.height);
        for (std::size_t i = 0; i < result.alpha.size(); ++i)
            result.alpha[i] = alpha.alpha[i] >= 128 && inner.alpha[i] < 128 ? 255 : 0;
        return result;
    };
    switch (style)
    {
    case 1: // medium
        return band(2 * pixel);
    case 2: // thick
        return band(4 * pixel);
    case 3: // double: two thin lines with a gap
    {
        // The bands nest, so the wide one without the gap one leaves just the third ring. With
        // pixel 1, ring 1 is set, ring 2 stays clear and ring 3 is set.
        RAlphaPlane outer = band(pixel);
        const RAlphaPlane wide = band(3 * pixel);
        const RAlphaPlane gap = band(2 * pixel);
        for (std::size_t i = 0; i < outer.alpha.size(); ++i)
            if (wide.alpha[i] != 0 && gap.alpha[i] == 0)
                outer.alpha[i] = 255;
        return outer;
    }
    case 4: // dotted
    case 5: // dashed
    {
        RAlphaPlane line = band(2 * pixel);
        // Counting along x + y breaks up horizontal and vertical sides alike. With pixel 1, dots
        // are 2 on and 2 off, dashes 6 on and 6 off.
        const int period = style == 4 ? 4 * pixel : 12 * pixel;
        for (int y = 0; y < line.height; ++y)
            for (int x = 0; x < line.width; ++x)
                if ((x + y) % period >= period / 2)
                    line.At(x, y) = 0;
        return line;
    }
    case 6: // soft
    {
        RAlphaPlane line = band(3 * pixel);
        // The blur makes this the one style with values between 0 and 255.
        BlurAlpha(line, 2 * pixel);
        return line;
    }
    case 7: // rough: a thick line with a fixed ragged pattern
    {
        RAlphaPlane line = band(3 * pixel);
        for (int y = 0; y < line.height; ++y)
            for (int x = 0; x < line.width; ++x)
            {
                // The hash depends only on the cell's place in the plane, so drawing again gives
                // the same gaps. Dividing by pixel makes each gap a whole cell, which lets the
                // pattern grow with the resolution.
                const unsigned hash = (unsigned(x / pixel) * 73856093u) ^ (unsigned(y / pixel) * 19349663u);
                if (hash % 5 == 0)
                    line.At(x, y) = 0;
            }
        return line;
    }
    default: // thin
        return band(pixel);
    }
}
} // namespace

bool HasSoftEffects(const RComponentDocument& component)
{
    const RComponentEffects& effects = component.GetEffects();
    // The mask has no switch of its own; having one counts as on.
    return effects.shadow.on || effects.glow.on || effects.vignette.on || effects.outline.on ||
           !effects.mask.IsEmpty();
}

// Distance and softness are fractions of side, the frame's shorter side in target pixels, so the
// shadow scales with the component. For side 200, distance 0.25, angle 0 and softness 0.5, the
// offset is (50, 0) and the blur 10. The angle is in radians, and since rows run downwards a
// quarter turn puts the shadow below.
RShadowGeometry ComputeShadowGeometry(const RComponentDocument& component, float side)
{
    const RSoftShadowSettings& shadow = component.GetShadowSettings();
    const float distance = std::clamp(shadow.distance, 0.0f, 1.0f) * side;
    return RShadowGeometry{distance * std::cos(shadow.angle), distance * std::sin(shadow.angle),
                           std::clamp(shadow.softness, 0.0f, 1.0f) * 0.1f * side};
}

RSoftEffectLayers MakeSoftEffectLayers(const RComponentDocument& component, const R2dTransform& toTarget,
                                       int dpi, const RIntRect& bounds)
{
    RSoftEffectLayers layers;
    const RRealVectorRect& frame = component.GetFrame();
    const R2dTransform toDevice = frame.m_Transform * toTarget;
    // The square root of the determinant is the mean scale, whatever the rotation: factors of 1
    // and 4 along the axes give 2.
    const float scale = std::sqrt(std::fabs(toDevice.a * toDevice.d - toDevice.b * toDevice.c));
    const float side = std::min(frame.m_Size.width, frame.m_Size.height) * scale;
    const RComponentEffects& effects = component.GetEffects();

    const RShadowGeometry shadow = ComputeShadowGeometry(component, side);
    const int shadowBlur = effects.shadow.on ? int(std::lround(shadow.blur)) : 0;
    const int glowGrow = effects.glow.on ? std::max(1, int(std::lround(0.05f * side))) : 0;
    const int glowBlur =
        effects.glow.on ? int(std::lround(std::clamp(effects.glow.softness, 0.0f, 1.0f) * 0.1f * side)) : 0;
    // Room for the glow's growth and its blur, which reaches three radii, plus two spare pixels.
    // With side 200 and softness 0.5 that is 2 + 10 + 30 = 42. A shadow offset by 50 with blur 10
    // needs 82, and the larger of the two is used.
    int margin = 2 + glowGrow + 3 * glowBlur;
    if (effects.shadow.on)
        margin = std::max(margin, 2 + int(std::ceil(std::max(std::fabs(shadow.dx), std::fabs(shadow.dy)))) +
                                      3 * shadowBlur);

    // The extent: the component's device bounds grown by what the effects reach.
    RRealRect reach(1e9f, 1e9f, -1e9f, -1e9f);
    // All four corners are needed, because under a rotation any of them can be the outermost.
    for (const RRealPoint& corner :
         {RRealPoint(0, 0), RRealPoint(frame.m_Size.width, 0), RRealPoint(0, frame.m_Size.height),
          RRealPoint(frame.m_Size.width, frame.m_Size.height)})
        reach.AddPoint(corner * toDevice);
    layers.extent = RIntRect(std::max<LONG>(bounds.left, LONG(std::floor(reach.left)) - margin),
                             std::max<LONG>(bounds.top, LONG(std::floor(reach.top)) - margin),
                             std::min<LONG>(bounds.right, LONG(std::ceil(reach.right)) + margin),
                             std::min<LONG>(bounds.bottom, LONG(std::ceil(reach.bottom)) + margin));
    // Nothing falls within the bounds; the planes stay without pixels, which callers can tell from
    // the empty extent.
    if (layers.extent.IsEmpty())
        return layers;
    const int width = int(layers.extent.Width());
    const int height = int(layers.extent.Height());
    R2dTransform local = toDevice;
    local.PostTranslate(-float(layers.extent.left), -float(layers.extent.top));

    RBitmapImage overWhite;
    overWhite.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
    layers.content.Initialize(std::uint32_t(width), std::uint32_t(height), 24);
    DrawOver(component, overWhite, RSolidColor(kColorWhite), local);
    // The drawing over black is kept as the content, since it equals the component's colour
    // multiplied by its alpha.
    DrawOver(component, layers.content, RSolidColor(kColorBlack), local);
    RPixelRows content = RowsOf(layers.content);
    // Stays as drawn while layers.alpha is reshaped; the content is later rescaled by the ratio of
    // the two.
    const RAlphaPlane drawn = AlphaFromPair(RowsOf(overWhite), content);
    layers.alpha = drawn;
    RAlphaPlane& alpha = layers.alpha;

    // Vignette and mask reshape the component's own alpha, in frame units.
    const bool vignette = effects.vignette.on;
    const RBitmapImage* mask = effects.mask.image.get();
    if (vignette || (mask != nullptr && !mask->IsEmpty()))
    {
        R2dTransform toFrame = local;
        // Without an inverse, pixels cannot be traced back to the frame, so vignette and mask are
        // left out and reshaped stays false.
        if (toFrame.Invert())
        {
            layers.reshaped = true;
            const float smaller = std::min(frame.m_Size.width, frame.m_Size.height);
            // Level 1 makes the fall-off reach the middle of the shorter side. In a frame of 100
            // by 60, level 0.5 gives 15 units, and a pixel 5 units from the side keeps a third of
            // its alpha.
            const float fallOff = std::clamp(effects.vignette.level, 0.0f, 1.0f) * 0.5f * smaller;
            const float edgeBand = 0.25f * smaller;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    std::uint8_t& a = alpha.At(x, y);
                    if (a == 0)
                        continue;
                    // Half a pixel is added to test the pixel's centre and not its corner.
                    const RRealPoint p = RRealPoint(float(x) + 0.5f, float(y) + 0.5f) * toFrame;
                    const float d = EdgeDistance(p, frame.m_Size);
                    float factor = 1.0f;
                    // Level 0 skips the division and leaves the factor at 1. With a fall-off,
                    // points outside the frame have a negative distance and become clear.
                    if (vignette && fallOff > 0)
                        factor = std::clamp(d / fallOff, 0.0f, 1.0f);
                    // The edge mask acts only within a quarter of the shorter side from the
                    // border; other kinds act on the whole frame.
                    if (mask != nullptr && !mask->IsEmpty() &&
                        (effects.mask.kind != kSpecialEdgeEdgeMask || d < edgeBand))
                        factor *= float(MaskGrey(*mask, p, frame.m_Size)) / 255.0f;
                    a = std::uint8_t(float(a) * factor + 0.5f);
                }
            // The content is premultiplied: it follows its alpha.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (drawn.At(x, y) != alpha.At(x, y) && drawn.At(x, y) != 0)
                        for (int c = 0; c < 3; ++c)
                        {
                            std::uint8_t& v =
                                content.data[std::ptrdiff_t(y) * content.bytesPerRow + x * 3 + c];
                            v = std::uint8_t(v * alpha.At(x, y) / drawn.At(x, y));
                        }
        }
    }

    if (effects.shadow.on)
    {
        // Shifted before it is blurred; the opacity comes last, so the blur works on full 8-bit
        // values and loses less to rounding.
        layers.shadow = ShiftAlpha(alpha, int(std::lround(shadow.dx)), int(std::lround(shadow.dy)));
        BlurAlpha(layers.shadow, shadowBlur);
        ScaleAlpha(layers.shadow, std::clamp(effects.shadow.opacity, 0.0f, 1.0f));
        layers.shadowColor = effects.shadow.color;
    }
    if (effects.glow.on)
    {
        layers.glow = alpha;
        // Growing first pushes the edge outwards, so the glow still shows around the shape after
        // the blur has thinned its rim.
        DilateAlpha(layers.glow, glowGrow);
        BlurAlpha(layers.glow, glowBlur);
        ScaleAlpha(layers.glow, std::clamp(effects.glow.opacity, 0.0f, 1.0f));
        layers.glowColor = effects.glow.color;
    }
    if (effects.outline.on)
    {
        const int style = std::clamp(int(std::lround(effects.outline.style)), 0, 7);
        // Line widths follow the resolution in whole steps of 96 dpi: 200 dpi gives 2, and the
        // medium style is then 4 pixels wide. Below 96 the division gives 0, which would leave no
        // band and make the patterns divide by zero, hence the minimum of 1.
        layers.outline = OutlinePlane(alpha, style, std::max(1, dpi / 96));
        layers.outlineColor = effects.outline.color;
    }
    return layers;
}

// Composites straight into the canvas's pixels, on top of what is already there. The component
// comes from the content layer and is not rendered again. When it lies wholly off the canvas, the
// planes have no rows and the compositing loops do nothing.
void RenderComponentWithSoftEffects(const RComponentDocument& component, RBitmapImage& canvas,
                                    const R2dTransform& toCanvas, int dpi)
{
    const RIntRect all(0, 0, LONG(canvas.GetWidthInPixels()), LONG(canvas.GetHeightInPixels()));
    RSoftEffectLayers layers = MakeSoftEffectLayers(component, toCanvas, dpi, all);
    RPixelRows rows = RowsOf(canvas);
    // The planes count from the extent's corner, so this offset puts them back in their place on
    // the canvas.
    const int x0 = int(layers.extent.left);
    const int y0 = int(layers.extent.top);
    VisitSoftEffectLayers(
        layers, kAllLayers,
        [&](const RAlphaPlane& plane, const RSolidColor& color)
        { CompositeColor(rows, plane, x0, y0, color); },
        [&](const RAlphaPlane& plane, const RPixelRows& content)
        { CompositeContent(rows, plane, content, x0, y0); });
}
