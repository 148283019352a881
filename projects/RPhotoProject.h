// The project of photo layouts: pictures placed several to a sheet.
#pragma once

#include "projects/RProject.h"

class RPhotoProject : public RProject
{
public:
    RPhotoProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}
};
