// Interface 2: the one ink of a single-ink graphic, read and replaced.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/graphics/RSolidColor.h"

class RColorInterface : public RInterface
{
public:
    virtual RSolidColor GetColor() const = 0;
    virtual void SetColor(const RSolidColor& color) = 0;
};
