// The picture the image editor exports when the picture has a clipping
// path: its crop area scaled to the picture's full pixel size, drawn through
// the path on white.
#pragma once

#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/images/RBitmapImage.h"

#include <memory>

// path is in the full picture's pixels; crop as the component holds it.
std::unique_ptr<RBitmapImage> RenderClippedForExport(const RBitmapImage& picture, const RCropSettings& crop,
                                                     const RClippingPath& path);
