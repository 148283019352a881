// The project of photo sheets: one design printed in the fixed cells of its
// type's photo layout, every cell at the scale that fits it to the first
// cell's size, turned cells turned by their group's angle.
#pragma once

#include "projects/RPanel.h"
#include "projects/RProject.h"

struct RPhotoLayout;

class RPhotoProject : public RProject
{
public:
    RPhotoProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}

    // With the flag, the whole sheet's preview; otherwise or failing that, the panel's.
    RBitmapImage* CreateThumbnail(bool wholeSheet) override;
    RPrintJob* CreatePrintJob() override;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
};

class RPhotoPanel : public RPanel
{
public:
    using RPanel::RPanel;

    void GetDeviceTransform(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                            const RIntRect& printableRect, int itemIndex, int extra, bool unclipped) override;
    void Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect) override;
    RIntRect GetItemRect(int index) const override;
    void ComputePrintScale(float aspect, const RIntRect& paperRect, const RIntRect& area,
                           const RIntRectList& rects) override;

private:
    // The fixed cells of the type; null for a free type, one the table lacks
    // or one whose rows sum to nothing: those lay out like a plain panel.
    const RPhotoLayout* FixedLayout() const;
};
