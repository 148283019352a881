// The path that clips a picture: an RPath in the picture's coordinates,
// usually built from another path carried into them by a transform.
#pragma once

#include "framework/graphics/RPath.h"

class RClippingPath : public RPath
{
public:
    RClippingPath() = default;
    RClippingPath(const RPath& path) : RPath(path) {}
    // The path mapped through the transform; with transformSize its size goes
    // through the transform too, else it keeps the path's size.
    RClippingPath(const RPath& path, const R2dTransform& transform, bool transformSize = true) : RPath(path)
    {
        Transform(transform, transformSize);
    }
};
