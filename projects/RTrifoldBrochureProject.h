// The project of brochures folded in three: each panel prints on its third of
// the sheet, all three within the narrowest printable extent any of them needs.
#pragma once

#include "projects/RPanel.h"
#include "projects/RProject.h"

class RTrifoldBrochureProject : public RProject
{
public:
    // Brochures keep the params' orientation whether new or from a file.
    RTrifoldBrochureProject(RCorvaneDocument* document, const RProjectParams& params,
                            bool /*keepOrientation*/)
        : RProject(document, params)
    {
    }

    void LayoutPanels(RPrinter* printer, int reason) override;
    RPrintJob* CreatePrintJob() override;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
};

// One third: centred on its place less the bleed on the side of the folds.
class RTrifoldCardPanel : public RPanel
{
public:
    using RPanel::RPanel;

    void Layout(RPrinter* printer, const RIntRect& place, const RIntRect& third) override;
};
