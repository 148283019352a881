/*
 * Supplies a banner project with its single panel, carries the contents' scale across a save and
 * restore, and adds and removes the banner commands in the Edit menu. The panel is built for the
 * project's orientation and later found again as panel 0; tile and scale queries go through it and
 * fall back to neutral values when it is absent. Activation and deactivation share the list of
 * added commands.
 */
#include "projects/RBannerProject.h"

#include "framework/application/RStandaloneApplication.h"
#include "framework/components/RComponentDocument.h"
#include "framework/menus/RMenu.h"
#include "framework/views/RComponentView.h"
#include "platform/menus/Menus.h"
#include "platform/shell/CWinApp.h"
#include "projects/RBannerPanel.h"

#include <utility>

namespace
{
RMenu EditPullDown()
{
    // Any other kind of application yields a default RMenu, so both callers test IsValid before
    // touching the menu.
    const auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
    return application != nullptr ? application->GetApplicationMenu().GetSubMenu(1) : RMenu();
}
} // namespace

RBannerPanel* RBannerProject::GetBannerPanel() const
{
    return dynamic_cast<RBannerPanel*>(GetPanel(0));
}

RPanel* RBannerProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    if (GetOrientation() == 1)
        return new RHorizontalBannerPanel(index, printer, this, GetDocument(), flag);
    return new RVerticalBannerPanel(index, printer, this, GetDocument(), flag);
}

RIntSize RBannerProject::GetTileGrid() const
{
    const RBannerPanel* panel = GetBannerPanel();
    return panel != nullptr ? panel->GetTileGrid() : RIntSize(1, 1);
}

float RBannerProject::GetScaleRatio() const
{
    const RBannerPanel* panel = GetBannerPanel();
    const RComponentView* headline = panel != nullptr ? panel->GetHeadlineView() : nullptr;
    if (headline == nullptr)
        return 0.0f;
    const RIntRect frame = panel->GetFrameRect();
    const RRealSize size = headline->GetComponentDocument()->GetSize();
    const bool wide = GetOrientation() == 1;
    const float cross = wide ? size.height : size.width;
    // A zero cross size would divide by zero below; the 0 returned instead tells saving and
    // restoring that there is no ratio.
    if (cross <= 0.0f)
        return 0.0f;
    // A horizontal banner with a frame 3000 high and a headline 1500 high gives 2.0.
    return float(wide ? frame.Height() : frame.Width()) / cross;
}

void RBannerProject::SavePanelScales(YPanelPrintableAreaScaleCollection& out) const
{
    out.Empty();
    const float ratio = GetScaleRatio();
    if (ratio > 0.0f)
        out.Append(RPanelPrintableAreaScale(YFloatPair{0.0f, 0.0f}, YFloatPair{ratio, ratio}, YFloatPair{}));
}

void RBannerProject::RestorePanelScales(const YPanelPrintableAreaScaleCollection& scales)
{
    RBannerPanel* panel = GetBannerPanel();
    const float ratio = GetScaleRatio();
    auto record = scales.Start();
    if (panel == nullptr || ratio <= 0.0f || record == scales.End() || record->scale.x <= 0.0f ||
        record->scale.y <= 0.0f)
        return;
    // The contents scale by the change in ratio, not by the ratio itself: saved at 2.0 and now
    // 3.0, they grow by 1.5.
    panel->ScaleContents(YFloatPair{0.0f, 0.0f}, YFloatPair{ratio / record->scale.x, ratio / record->scale.y},
                         0.0f);
}

void RBannerProject::ActivateProjectUI()
{
    RProject::ActivateProjectUI();
    RMenu menu = EditPullDown();
    // Either a filled list or a command already in the menu means the items are in place.
    // AppendSeperator is tested last because it changes the menu.
    if (!menu.IsValid() || !m_AddedCommands.empty() ||
        menu.GetIndexFromCommand(RBannerPanel::kBannerLengthCommand) >= 0 || !menu.AppendSeperator())
        return;
    for (const auto& [command, text] : {std::pair{RBannerPanel::kBannerLengthCommand, kBannerLengthMenuText},
                                        std::pair{kHeadlineSelectableCommand, kHeadlineSelectableMenuText}})
        if (menu.AppendItem(command, text))
            m_AddedCommands.push_back(command);
    // With no item added, the separator just appended is the last entry and would be left
    // dangling.
    if (m_AddedCommands.empty())
        menu.RemoveItemByIndex(menu.GetItemCount() - 1);
}

void RBannerProject::DeactivateProjectUI()
{
    RProject::DeactivateProjectUI();
    RMenu menu = EditPullDown();
    if (!menu.IsValid() || m_AddedCommands.empty())
        return;
    // The separator went in just before the first item.
    const int separator = menu.GetIndexFromCommand(m_AddedCommands.front()) - 1;
    // The separator's index had to be found while the first item was still there. It lies before
    // the items, so removing them does not shift it.
    for (YCommandId command : m_AddedCommands)
        menu.RemoveItemByCommand(command);
    if (separator >= 0 && (GetMenuState(menu.GetHandle(), UINT(separator), MF_BYPOSITION) & MF_SEPARATOR) != 0)
        menu.RemoveItemByIndex(separator);
    // An empty list is what allows the next activation to add the items again.
    m_AddedCommands.clear();
}
