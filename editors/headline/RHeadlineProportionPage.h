// The proportion page: the three proportion values of the headline's lines,
// from the "HEADLINE_PROPORTION" presets, pictured for straight or warped
// headlines.
#pragma once

#include "editors/headline/HeadlinePresets.h"
#include "editors/headline/RHeadlinePresetPage.h"

class RHeadlineInterface;

class RHeadlineProportionPage : public RHeadlinePresetPage
{
public:
    static constexpr UINT kTemplateId = 14106;
    static constexpr UINT kStrip = 14107;
    static constexpr UINT kWarpedStrip = 14108;
    static constexpr int kPresetCount = 11;
    static constexpr UINT kChanged = WM_USER + 106;
    static constexpr UINT kCannotShowAlert = 10333;
    static constexpr const char* kPresetType = "HEADLINE_PROPORTION";

    RHeadlineProportionPage();

    void LoadFrom(RHeadlineInterface* headline);
    void SaveTo(RHeadlineInterface* headline) const;
    const RProportionPreset& GetState() const { return m_State; }
    UINT GetStripId() const { return m_StripId; }

    BOOL OnInitDialog() override;

protected:
    void OnPresetSelected(int item) override;

private:
    void SelectMatchingPreset();

    RProportionPreset m_State;
    UINT m_StripId = kStrip;
};
