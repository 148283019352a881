#include "projects/RPostCardProject.h"

#include "projects/ProjectOrientation.h"

#include <array>

RPostCardProject::RPostCardProject(RCorvaneDocument* document, const RProjectParams& params,
                                   bool keepOrientation)
    : RProject(document, WithOrientationKeptOrInverted(
                             params, keepOrientation || IsSinglePostCardType(params.GetProjectType())))
{
}

bool RPostCardProject::IsSinglePostCardType(EProjType type)
{
    static constexpr std::array<EProjType, 4> kSingleTypes{20, 81, 106, 132};
    for (EProjType single : kSingleTypes)
        if (type == single)
            return true;
    return false;
}
