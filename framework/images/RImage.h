// A picture that draws itself onto a drawing surface: a device-independent
// bitmap, a bitmap in the device's own form, or a recorded vector drawing.
#pragma once

#include "framework_templates/RPoint.h"
#include "framework_templates/RRect.h"

class RDrawingSurface;

class RImage
{
public:
    virtual ~RImage() = default;

    // The picture's natural size in 1/1440 inch.
    virtual RRealSize GetSizeInLogicalUnits() const = 0;
    // Draws the whole picture scaled onto the destination rectangle.
    virtual void Render(RDrawingSurface& surface, const RIntRect& destination) = 0;

protected:
    RImage() = default;
    RImage(const RImage&) = default;
    RImage& operator=(const RImage&) = default;
};
