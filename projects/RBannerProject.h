// The project of banners: one long panel printed over several sheets.
#pragma once

#include "projects/RProject.h"

class RBannerProject : public RProject
{
public:
    RBannerProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}
};
