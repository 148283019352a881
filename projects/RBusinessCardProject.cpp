/*
 * Draws the cut marks of a business card sheet and creates its panel, which borrows its guides and
 * item rectangles from the label panel's static helpers.
 */
#include "projects/RBusinessCardProject.h"

#include "projects/RLabelProject.h"

void RBusinessCardProject::RenderCutMarks(RDrawingSurface& surface, const R2dTransform& transform,
                                          RPrinter* printer, int)
{
    // Orientation 0 gives 2 by 5; any other value gives 5 by 2.
    if (WantsCutMarks())
        DrawCutMarks(surface, transform, printer, m_Orientation == 0 ? RIntSize(2, 5) : RIntSize(5, 2));
}

RPanel* RBusinessCardProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    return new RBusinessCardPanel(index, printer, this, GetDocument(), flag);
}

void RBusinessCardPanel::FrameRect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    RLabelPanel::FrameGuide(*this, surface, transform, rect);
}

RIntRect RBusinessCardPanel::GetItemRect(int index) const
{
    return RLabelPanel::ItemRectOf(*this, index);
}
