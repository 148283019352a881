// Sheets of labels: every label of the sheet is a panel of its own, placed on
// its cell of the record's grid (margin, pitch, label size), and the sheet
// prints through the label job.
#pragma once

#include "projects/RPanel.h"
#include "projects/RProject.h"

// What sheets of square and of round labels share: the grid, its layout and
// the label job. The kinds differ in the panel they make.
class RLabelSheetProject : public RProject
{
public:
    RLabelSheetProject(RCorvaneDocument* document, const RProjectParams& params);

    void LayoutPanels(RPrinter* printer, int reason) override;
    RPrintJob* CreatePrintJob() override;
    void ApplyProjectInfo(const RProjInfo& record) override;
    // One cell per panel, row by row; the paper and the wide flag do not
    // change them. A panel past the record's grid gets an empty cell.
    virtual void ComputeLabelRects(const RIntRect& paperRect, int panelCount, bool wide,
                                   RIntRectList& out) const;

    // The record's grid: label r * columns + c lies c pitches right of and
    // r pitches below the first one, on the paper.
    struct RLabelGrid
    {
        int columns = 0;
        int rows = 0;
        RIntSize pitch;
    };
    RLabelGrid GetLabelGrid() const;

private:
    void SetRoundLabelGuides();
};

class RLabelProject : public RLabelSheetProject
{
public:
    using RLabelSheetProject::RLabelSheetProject;

    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
};

// One label: its print scale over its cell alone, centred there, with the
// record's bleed around it.
class RLabelPanel : public RPanel
{
public:
    using RPanel::RPanel;

    void Layout(RPrinter* printer, const RIntRect& cell, const RIntRect& paperRect) override;
    RIntRect GetItemRect(int index) const override;
    void FrameRect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;

    // Shared with business cards: the scaled panel at the item's origin,
    // grown by the view's pane bleed on every side.
    static RIntRect ItemRectOf(const RPanel& panel, int index);
    // Shared with business cards: a round label's guides are circles.
    static void FrameGuide(const RPanel& panel, RDrawingSurface& surface, const R2dTransform& transform,
                           const RIntRect& rect);
};
