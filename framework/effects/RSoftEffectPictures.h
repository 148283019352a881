// Soft effects on a surface whose pixels cannot be read back (a printer or
// PDF page): the shadow and glow become one picture of their own bounds with
// its own transparency, under the component, and the edge outline another
// over it. The component draws itself as it always does, so its lines, fills
// and text stay what they are; only a vignette or mask, which reshape the
// component's own pixels, put the component into the picture too.
#pragma once

#include "framework/R2dTransform.h"
#include "framework_templates/RRect.h"

class RComponentDocument;
class RDrawingSurface;

// A blurred picture shows no finer detail at a printer's resolution than at
// this one, and stays small; the full-panel bitmap is capped at the same.
inline constexpr int kSoftEffectPictureDpi = 200;

// transform maps the component's parent units onto the surface's device
// units; clip (device units) bounds the pictures.
void RenderComponentWithSoftEffectPictures(const RComponentDocument& component, RDrawingSurface& surface,
                                           const R2dTransform& transform, const RIntRect& clip);
