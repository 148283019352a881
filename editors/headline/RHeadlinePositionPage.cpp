/*
 * Holds one position preset as the page's state and moves it between a headline, the grid and the
 * owner. LoadFrom replaces the state from a headline and looks for the matching picture; a click
 * merges the chosen preset into the state and notifies the parent. The headline itself is written
 * only by SaveTo, so the owner has to call that after a change.
 */
#include "editors/headline/RHeadlinePositionPage.h"

#include "framework/components/interfaces/RHeadlineInterface.h"

RHeadlinePositionPage::RHeadlinePositionPage() : RHeadlinePresetPage(kTemplateId, kPresetType, kChanged, true)
{
}

BOOL RHeadlinePositionPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!ShowStrip(kStrip, kPresetCount))
    {
        DestroyWindow();
        return FALSE;
    }
    // A LoadFrom that ran before the window existed could not select anything, so the match is
    // made again here.
    SelectMatchingPreset();
    return TRUE;
}

void RHeadlinePositionPage::LoadFrom(RHeadlineInterface* headline)
{
    int mode = 0, kind = 0, param1 = 0, param2 = 0, flag = 0;
    float param3 = 0;
    headline->GetPositionMode(mode);
    headline->GetShapeKind(kind);
    headline->GetShapeParam1(param1);
    headline->GetShapeParam2(param2);
    headline->GetShapeParam3(param3);
    headline->GetPositionFlag(flag);
    // The headline keeps param3 as a fraction and the state keeps it in whole hundredths: 0.25
    // becomes 25, and SaveTo multiplies by 0.01 to return to 0.25.
    m_State = RPositionPreset{std::int16_t(mode),   std::int16_t(kind),
                              std::int16_t(param1), std::int16_t(param2),
                              std::int16_t(RoundPresetValue(param3 * 100.0)), std::int16_t(flag)};
    SelectMatchingPreset();
}

void RHeadlinePositionPage::SaveTo(RHeadlineInterface* headline) const
{
    headline->SetPositionMode(m_State.mode);
    headline->SetPositionFlag(m_State.flag);
    headline->SetShapeKind(m_State.shapeKind);
    headline->SetShapeParam1(m_State.param1);
    headline->SetShapeParam2(m_State.param2);
    headline->SetShapeParam3(float(m_State.param3 * 0.01));
}

void RHeadlinePositionPage::SelectMatchingPreset()
{
    SelectFirstMatch([&](std::span<const std::byte> record)
                     { return MatchPositionPreset(ReadPositionPreset(record), m_State); });
}

RPositionPreset RHeadlinePositionPage::ApplyPositionPreset(const RPositionPreset& state,
                                                           const RPositionPreset& preset)
{
    RPositionPreset chosen = state;
    chosen.mode = preset.mode;
    chosen.flag = preset.flag;
    // The four shape fields travel together or not at all. State kind 1 with preset kind 2 keeps
    // the state's shape; state kind 1 with preset kind 4 takes the preset's kind and all three
    // parameters.
    if (state.shapeKind >= 3 || preset.shapeKind >= 3)
    {
        chosen.shapeKind = preset.shapeKind;
        chosen.param1 = preset.param1;
        chosen.param2 = preset.param2;
        chosen.param3 = preset.param3;
    }
    return chosen;
}

void RHeadlinePositionPage::OnPresetSelected(int item)
{
    m_State = ApplyPositionPreset(m_State, ReadPositionPreset(ReadPresetRecord(kPresetType, item)));
    // The state must be complete by now, because this page sends its message and the parent
    // handles it before the call returns.
    NotifyChange();
}
