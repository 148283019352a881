// Draws a component with its soft effects (shadow, glow, vignette, edge
// outline, alpha mask) onto a 24-bit canvas: the component is drawn over
// white and over black to learn its alpha, the effects reshape that alpha,
// and the layers are composited onto the canvas pixels.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/effects/RSoftEffectPixels.h"
#include "framework/images/RBitmapImage.h"
#include "framework_templates/RRect.h"

class RComponentDocument;

// True when any effect of the component is on (or it holds a mask).
bool HasSoftEffects(const RComponentDocument& component);

// The shadow's offset in device pixels: distance x the smaller side of the
// component at the shadow's angle (0 along x, growing towards y); blur is
// softness x 0.1 x that side.
struct RShadowGeometry
{
    float dx = 0;
    float dy = 0;
    float blur = 0;
};
RShadowGeometry ComputeShadowGeometry(const RComponentDocument& component, float smallerSideInPixels);

// A component's soft effects in pixels over an extent of the target: what
// falls under it (the shadow, then the glow), the component itself as its
// vignette or mask leave it, and what lies over it (the edge outline). A
// plane of an effect that is off stays empty.
struct RSoftEffectLayers
{
    RIntRect extent; // target pixels
    RAlphaPlane shadow;
    RSolidColor shadowColor;
    RAlphaPlane glow;
    RSolidColor glowColor;
    RAlphaPlane alpha;    // the component's own
    RBitmapImage content; // the component drawn over black: premultiplied by alpha
    RAlphaPlane outline;
    RSolidColor outlineColor;
    bool reshaped = false; // a vignette or mask changed the component's own pixels
};

enum ESoftEffectLayer : unsigned
{
    kLayersUnder = 1,
    kLayerComponent = 2,
    kLayersOver = 4,
    kAllLayers = 7,
};

// toTarget maps the component's parent units onto target pixels; dpi is the
// target's, for outline widths; the extent stays inside bounds.
RSoftEffectLayers MakeSoftEffectLayers(const RComponentDocument& component, const R2dTransform& toTarget,
                                       int dpi, const RIntRect& bounds);
// The chosen layers bottom to top: colour (plane, colour) for the shadow,
// glow and outline, content (plane, premultiplied rows) for the component.
template <class TColour, class TContent>
void VisitSoftEffectLayers(RSoftEffectLayers& layers, unsigned which, TColour colour, TContent content)
{
    if (layers.extent.IsEmpty())
        return;
    if ((which & kLayersUnder) != 0 && !layers.shadow.alpha.empty())
        colour(layers.shadow, layers.shadowColor);
    if ((which & kLayersUnder) != 0 && !layers.glow.alpha.empty())
        colour(layers.glow, layers.glowColor);
    if ((which & kLayerComponent) != 0)
        content(layers.alpha,
                RPixelRows{layers.content.GetImageData(), int(layers.content.GetWidthInPixels()),
                           int(layers.content.GetHeightInPixels()), int(layers.content.GetBytesPerRow())});
    if ((which & kLayersOver) != 0 && !layers.outline.alpha.empty())
        colour(layers.outline, layers.outlineColor);
}

// All layers onto the canvas's own pixels. toCanvas maps the component's
// parent units onto canvas pixels; dpi is the canvas's, for outline widths.
void RenderComponentWithSoftEffects(const RComponentDocument& component, RBitmapImage& canvas,
                                    const R2dTransform& toCanvas, int dpi);
