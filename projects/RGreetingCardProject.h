// The project of folded greeting cards. A new one is laid out across
// the params' orientation; one from a file keeps it.
#pragma once

#include "projects/ProjectOrientation.h"
#include "projects/RProject.h"

class RGreetingCardProject : public RProject
{
public:
    RGreetingCardProject(RCorvaneDocument* document, const RProjectParams& params, bool keepOrientation)
        : RProject(document, WithOrientationKeptOrInverted(params, keepOrientation))
    {
    }

    // One page per panel of a side, never spread over several sheets.
    RPrintJob* CreatePrintJob() override;
};
