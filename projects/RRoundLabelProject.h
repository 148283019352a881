// Sheets of round labels: laid out as any label sheet, but each label draws
// as an ellipse with a drop shadow, is outlined by an ellipse on screen, and
// keeps new components inside the square inscribed in a circular label.
#pragma once

#include "projects/RLabelProject.h"
#include "projects/RPanelView.h"

class RRoundLabelProject : public RLabelSheetProject
{
public:
    using RLabelSheetProject::RLabelSheetProject;

    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
};

// A round label's view: a round background, and for a circle the inscribed
// square as the area new components go in.
class RRoundPanelView : public RPanelView
{
public:
    // One over the square root of two: the inscribed square's side per diameter.
    static constexpr float kInscribedSquareFactor = 0.7071f;

    using RPanelView::RPanelView;

    RRealRect GetUseableArea(bool fFlag) const override;
    void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip) override;
};

class RRoundLabelPanel : public RLabelPanel
{
public:
    static constexpr LONG kShadowOffset = 108; // 0.075 inch, right and down
    static constexpr COLORREF kShadowColor = RGB(101, 114, 97);

    RRoundLabelPanel(std::uint16_t index, RPrinter* printer, RProject* project, RCorvaneDocument* document, int flag);

    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
    void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
    // No rectangle is ever drawn around a round label.
    void FrameRect(RDrawingSurface&, const R2dTransform&, const RIntRect&) override {}
    void DrawFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
    void RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                          int status) override;

    RRoundPanelView* GetRoundView() const { return m_pRoundView; }

private:
    RRoundPanelView* m_pRoundView; // the panel's own view
};
