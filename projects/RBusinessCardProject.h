// The project of business cards, several to a sheet. A new one is laid out across
// the params' orientation; one from a file keeps it.
#pragma once

#include "projects/ProjectOrientation.h"
#include "projects/RProject.h"

class RBusinessCardProject : public RProject
{
public:
    RBusinessCardProject(RCorvaneDocument* document, const RProjectParams& params, bool keepOrientation)
        : RProject(document, WithOrientationKeptOrInverted(params, keepOrientation))
    {
    }
};
