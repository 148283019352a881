// The project of banners: one long panel printed over several sheets, a
// horizontal banner when wide and a vertical one when tall. While active it
// offers the banner length and headline selection commands in the Edit menu.
#pragma once

#include "framework/core/StringSource.h"
#include "projects/RProject.h"

#include <vector>

class RBannerPanel;

class RBannerProject : public RProject
{
public:
    static constexpr YResourceId kBannerLengthMenuText = 19501;
    static constexpr YCommandId kHeadlineSelectableCommand = 40289;
    static constexpr YResourceId kHeadlineSelectableMenuText = 19504;

    RBannerProject(RCorvaneDocument* document, const RProjectParams& params) : RProject(document, params) {}

    RPrintJob* CreatePrintJob() override;
    // The banner panel's sheets across and down; (1, 1) without it.
    RIntSize GetTileGrid() const override;
    // One record: the banner's cross extent over its headline's.
    void SavePanelScales(YPanelPrintableAreaScaleCollection& out) const override;
    // The components other than the headline grow or shrink with that ratio.
    void RestorePanelScales(const YPanelPrintableAreaScaleCollection& scales) override;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
    void ActivateProjectUI() override;
    void DeactivateProjectUI() override;

    RBannerPanel* GetBannerPanel() const;

private:
    // The banner's cross extent over the headline's cross size; 0 without a headline.
    float GetScaleRatio() const;

    // What activation added to the Edit menu, so deactivation takes only that away.
    std::vector<YCommandId> m_AddedCommands;
};
