// The project of brochures folded in three.
#pragma once

#include "projects/RProject.h"

class RTrifoldBrochureProject : public RProject
{
public:
    // Brochures keep the params' orientation whether new or from a file.
    RTrifoldBrochureProject(RCorvaneDocument* document, const RProjectParams& params, bool /*keepOrientation*/)
        : RProject(document, params)
    {
    }
};
