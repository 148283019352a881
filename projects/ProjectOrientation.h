// The orientation rule of card projects: a new card is laid out across the
// params' orientation, one read from a file keeps it.
#pragma once

#include "app/RProjectParams.h"

// The params with orientation 0 and 1 exchanged unless keep is set.
inline RProjectParams WithOrientationKeptOrInverted(RProjectParams params, bool keep)
{
    if (!keep)
        params.SetOrientation(params.GetOrientation() == 0 ? 1 : 0);
    return params;
}
