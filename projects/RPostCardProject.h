// The project of post cards: single cards several to a sheet, or two-panel
// cards with a picture side and an address side. Single cards keep the
// params' orientation; a new two-panel card is laid out across it.
#pragma once

#include "projects/RProject.h"

class RPostCardProject : public RProject
{
public:
    RPostCardProject(RCorvaneDocument* document, const RProjectParams& params, bool keepOrientation);

    static bool IsSinglePostCardType(EProjType type);
};
