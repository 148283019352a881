// The project of business cards, several to a sheet like labels, with cut
// marks between them. A new one is laid out across the params' orientation;
// one from a file keeps it.
#pragma once

#include "projects/ProjectOrientation.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

class RBusinessCardProject : public RProject
{
public:
    RBusinessCardProject(RCorvaneDocument* document, const RProjectParams& params, bool keepOrientation)
        : RProject(document, WithOrientationKeptOrInverted(params, keepOrientation))
    {
    }

    // 2 x 5 marks tall, 5 x 2 wide, when the preferences ask for them.
    void RenderCutMarks(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                        int further) override;
    RPrintJob* CreatePrintJob() override;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
};

// The sheet of cards: the plain layout, with the label's guides and item rectangles.
class RBusinessCardPanel : public RPanel
{
public:
    using RPanel::RPanel;

    void FrameRect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
    RIntRect GetItemRect(int index) const override;
};
