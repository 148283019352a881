/*
 * Swaps a banner panel between two stored configurations, both applied through the same panel
 * call, so undoing takes the same path as doing.
 */
#include "projects/RSetBannerConfigurationAction.h"

#include "projects/RBannerPanel.h"

const RMBCString RSetBannerConfigurationAction::kActionName("RSetBannerConfigurationAction");

// The old configuration is read here, so the action must be created before the panel is changed.
RSetBannerConfigurationAction::RSetBannerConfigurationAction(RBannerPanel* panel,
                                                             const BannerConfiguration& configuration)
    : RUndoableAction(kActionName, kUndoStringId, kRedoStringId), m_pPanel(panel),
      m_NewConfiguration(configuration), m_OldConfiguration(panel->GetBannerConfiguration())
{
}

bool RSetBannerConfigurationAction::Do()
{
    RUndoableAction::Do();
    m_pPanel->SetBannerConfiguration(m_NewConfiguration, true);
    return true;
}

void RSetBannerConfigurationAction::Undo()
{
    RUndoableAction::Undo();
    m_pPanel->SetBannerConfiguration(m_OldConfiguration, true);
}
