// The project of post cards: single cards several to a sheet, or two-panel
// cards with a picture side and a turned address side. Single cards keep the
// params' orientation; a new two-panel card is laid out across it. The print
// dialog switches between the two kinds on the project's own paper.
#pragma once

#include "projects/RPanel.h"
#include "projects/RProject.h"

class RPostCardProject : public RProject
{
public:
    RPostCardProject(RCorvaneDocument* document, const RProjectParams& params, bool keepOrientation);

    static bool IsSinglePostCardType(EProjType type);
    static bool IsTwoPanelPostCardType(EProjType type);

    // The record, then the turned address side's angle of a wide two-panel card.
    void ApplyProjectInfo(const RProjInfo& record) override;
    void RenderCutMarks(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                        int further) override;
    RPrintJob* CreatePrintJob() override;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;

    void ChangeToTwoPanelPostCard();
    void ChangeToPostCard();

private:
    void TurnAddressSide();
};

class RPostCardPanel : public RPanel
{
public:
    using RPanel::RPanel;

    // The A4 single card's area keeps its record margins, equal on each axis.
    RIntRect GetPrintableArea(RPrinter* printer) const override;
    void Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect) override;
    // The A4 single card's four cells lie their margins from the sheet's centre.
    std::uint16_t GetSheetLayout(const RIntRect& area, RIntRectList& out, RIntRect& contentRect) override;

private:
    // Exchanges the two axes of the panel's size, rectangles and scale.
    void ExchangeAxes();
    void ActivateEveryItem();
    // A two-panel card's side prints only in its own half of the sheet.
    void KeepToOwnHalf();
};
