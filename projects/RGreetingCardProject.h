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
    // The project's layout, then each panel's page balanced around its
    // frame: the split hands a card panel a strip of the sheet, and the page
    // is the panel with even margins, not the strip.
    void LayoutPanels(RPrinter* printer, int reason) override;
};
