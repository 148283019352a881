// The position page: where the text sits in its shape, from the
// "HEADLINE_POSITION" presets. Straight, shaped and warped headlines keep
// their shape; the other shape kinds take the preset's.
#pragma once

#include "editors/headline/HeadlinePresets.h"
#include "editors/headline/RHeadlinePresetPage.h"

class RHeadlineInterface;

class RHeadlinePositionPage : public RHeadlinePresetPage
{
public:
    static constexpr UINT kTemplateId = 14105;
    static constexpr UINT kStrip = 14104;
    static constexpr int kPresetCount = 11;
    static constexpr UINT kChanged = WM_USER + 103;
    static constexpr const char* kPresetType = "HEADLINE_POSITION";

    RHeadlinePositionPage();

    void LoadFrom(RHeadlineInterface* headline);
    void SaveTo(RHeadlineInterface* headline) const;
    const RPositionPreset& GetState() const { return m_State; }
    // The state after choosing the preset.
    static RPositionPreset ApplyPositionPreset(const RPositionPreset& state, const RPositionPreset& preset);

    BOOL OnInitDialog() override;

protected:
    void OnPresetSelected(int item) override;

private:
    void SelectMatchingPreset();

    RPositionPreset m_State;
};
