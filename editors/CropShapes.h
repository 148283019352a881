// The crop shapes of the image editor: "CROPPATH" resources 14115 to 14123,
// pictures whose clipping paths (1/200 inch) are the shapes' outlines.
#pragma once

#include "framework/graphics/RClippingPath.h"

#include <optional>

inline constexpr int kFirstCropShapeId = 14115;
inline constexpr int kLastCropShapeId = 14123;
inline constexpr int kCropShapeMenuId = 13005;

#include "platform/WinTypes.h"

// The shape's outline from the module; none when the resource is missing,
// empty or carries no defined path.
std::optional<RClippingPath> LoadCropShape(HINSTANCE module, int id);
// The same from the resource module that holds it.
std::optional<RClippingPath> LoadCropShape(int id);
