// The project of round labels: a sheet of round cells.
#pragma once

#include "projects/RProject.h"

class RRoundLabelProject : public RProject
{
public:
    RRoundLabelProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}
};
