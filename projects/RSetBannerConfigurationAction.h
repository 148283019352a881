// A change of a banner's configuration (its length and margins), as one
// undoable step: Do and Undo lay the banner out again with the new or the
// old configuration, the movable components kept in their places.
#pragma once

#include "framework/actions/RUndoableAction.h"
#include "projects/BannerConfiguration.h"

class RBannerPanel;

class RSetBannerConfigurationAction : public RUndoableAction
{
public:
    static const RMBCString kActionName;
    static constexpr std::uint16_t kUndoStringId = 5532;
    static constexpr std::uint16_t kRedoStringId = 5533;

    // The old configuration is the panel's present one.
    RSetBannerConfigurationAction(RBannerPanel* panel, const BannerConfiguration& configuration);

    bool Do() override;
    void Undo() override;

private:
    RBannerPanel* m_pPanel;
    BannerConfiguration m_NewConfiguration;
    BannerConfiguration m_OldConfiguration;
};
