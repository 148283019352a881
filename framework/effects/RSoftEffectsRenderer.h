// Draws a component with its soft effects (shadow, glow, vignette, edge
// outline, alpha mask) onto a 24-bit canvas: the component is drawn over
// white and over black to learn its alpha, the effects reshape that alpha,
// and the layers are composited onto the canvas pixels.
#pragma once

#include "framework/R2dTransform.h"

class RBitmapImage;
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

// toCanvas maps the component's parent units onto canvas pixels; dpi is the
// canvas's, for outline widths.
void RenderComponentWithSoftEffects(const RComponentDocument& component, RBitmapImage& canvas,
                                    const R2dTransform& toCanvas, int dpi);
