/*
 * Keeps the three proportion values as the page's state and shows them as a selected picture.
 * LoadFrom takes the values from a headline and also picks the strip by its warp flag; a click
 * replaces the whole state with the preset's record and notifies the parent, which can then call
 * SaveTo.
 */
#include "editors/headline/RHeadlineProportionPage.h"

#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/core/RAlert.h"

RHeadlineProportionPage::RHeadlineProportionPage()
    : RHeadlinePresetPage(kTemplateId, kPresetType, kChanged, true)
{
}

BOOL RHeadlineProportionPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!ShowStrip(m_StripId, kPresetCount))
    {
        DestroyWindow();
        return FALSE;
    }
    SelectMatchingPreset();
    return TRUE;
}

void RHeadlineProportionPage::LoadFrom(RHeadlineInterface* headline)
{
    int value1 = 0, value2 = 0, value3 = 0;
    headline->GetProportionValue1(value1);
    headline->GetProportionValue2(value2);
    headline->GetProportionValue3(value3);
    m_State = RProportionPreset{std::int16_t(value1), std::int16_t(value2), std::int16_t(value3)};
    std::uint8_t warped = 0;
    headline->GetWarpFlag(warped);
    const UINT strip = warped != 0 ? kWarpedStrip : kStrip;
    // The strip is reloaded only when the warp state has changed. Without a window just the id is
    // remembered, and OnInitDialog shows that strip later.
    if (strip != m_StripId)
    {
        m_StripId = strip;
        if (HasWindow() && !ShowStrip(m_StripId, kPresetCount))
            RAlert::AlertUser(kCannotShowAlert);
    }
    // Needed even when the strip stayed the same, since the three values may differ from those
    // last shown.
    SelectMatchingPreset();
}

void RHeadlineProportionPage::SaveTo(RHeadlineInterface* headline) const
{
    headline->SetProportionValue1(m_State.value1);
    headline->SetProportionValue2(m_State.value2);
    headline->SetProportionValue3(m_State.value3);
}

void RHeadlineProportionPage::SelectMatchingPreset()
{
    SelectFirstMatch([&](std::span<const std::byte> record)
                     { return MatchProportionPreset(ReadProportionPreset(record), m_State); });
}

void RHeadlineProportionPage::OnPresetSelected(int item)
{
    m_State = ReadProportionPreset(ReadPresetRecord(kPresetType, item));
    NotifyChange();
}
