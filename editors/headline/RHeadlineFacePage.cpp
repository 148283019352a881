/*
 * Keeps one face colour that LoadFrom fills, presets and the colour dialog change, and SaveTo
 * writes back. A preset reworks the present colour instead of replacing it, and both kinds of
 * change update the button before NotifyChange is called. The outline style is read but not saved.
 */
#include "editors/headline/RHeadlineFacePage.h"

#include "editors/headline/HeadlinePresets.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/graphics/RWinColorDlg.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

#include <numbers>

namespace
{
// The face colour dialog offers gradients and the ready gradient types.
constexpr unsigned short kFaceColorFlags = 5;

// Types 1 and 2 run their colours the other way round from the rest here, which is why
// ApplyFacePreset asks on both the old and the new type.
bool IsRadial(int type)
{
    return type == 1 || type == 2;
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlineFacePage, RHeadlinePresetPage)
ON_CONTROL(BN_CLICKED, RHeadlinePresetPage::kColorButton, &RHeadlineFacePage::OnColorButton)
END_MESSAGE_MAP()

RHeadlineFacePage::RHeadlineFacePage() : RHeadlinePresetPage(kTemplateId, kPresetType, kChanged, false)
{
}

void RHeadlineFacePage::DoDataExchange(CDataExchange* exchange)
{
    RHeadlinePresetPage::DoDataExchange(exchange);
    DDX_Control(exchange, kColorButton, m_ColorButton);
}

BOOL RHeadlineFacePage::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without its strip the page destroys its own window and stops before touching the button or
    // the selection.
    if (!ShowStrip(kStrip, kPresetCount))
    {
        DestroyWindow();
        return FALSE;
    }
    m_ColorButton.SetColor(m_FaceColor);
    SelectMatchingPreset();
    return TRUE;
}

void RHeadlineFacePage::LoadFrom(RHeadlineInterface* headline)
{
    headline->GetFaceColor(m_FaceColor);
    headline->GetOutlineStyle(m_nOutlineStyle);
    m_ColorButton.SetColor(m_FaceColor);
    SelectMatchingPreset();
}

void RHeadlineFacePage::SaveTo(RHeadlineInterface* headline) const
{
    headline->SetFaceColor(m_FaceColor);
}

void RHeadlineFacePage::SelectMatchingPreset()
{
    const int type = RWinColorDlg::GetGradientInfoType(m_FaceColor);
    const double angle = m_FaceColor.GetGradientAngle();
    SelectFirstMatch([&](std::span<const std::byte> record)
                     { return MatchFacePreset(ReadFacePreset(record), type, angle); });
}

RColor RHeadlineFacePage::ApplyFacePreset(const RColor& color, int type, int angleDegrees)
{
    const bool gradient = color.GetKind() == EColorKind::kGradient;
    const int oldType = RWinColorDlg::GetGradientInfoType(color);
    if (type <= 0)
    {
        if (!gradient)
            return color;
        // Going back to solid keeps one end of the gradient: position 1 for types 1 and 2,
        // position 0 for the others. A colour that is not a gradient comes back unchanged.
        return RColor(color.GetSolidColor(IsRadial(oldType) ? 1.0f : 0.0f));
    }
    const float angle = float(angleDegrees * std::numbers::pi / 180.0);
    if (gradient)
    {
        RColor changed = color;
        // The last flag is set only when the change crosses between the two groups: from type 1 to
        // 3 it is true, from 1 to 2 false.
        RWinColorDlg::SetGradientInfo(changed, type, angle, IsRadial(oldType) != IsRadial(type));
        return changed;
    }
    return RWinColorDlg::ColorToWhite(color.GetSolidColor(0.0f), type, angle, IsRadial(type));
}

void RHeadlineFacePage::OnPresetSelected(int item)
{
    const RFacePreset preset = ReadFacePreset(ReadPresetRecord(kPresetType, item));
    m_FaceColor = ApplyFacePreset(m_FaceColor, preset.type, preset.angle);
    m_ColorButton.SetColor(m_FaceColor);
    NotifyChange();
}

LRESULT RHeadlineFacePage::OnColorButton(const MSG&)
{
    if (!ChooseColor(m_FaceColor, kFaceColorFlags))
        return 0;
    m_ColorButton.SetColor(m_FaceColor);
    // Deselected before the search, so the old preset cannot stay marked when the new colour fits
    // none.
    m_Grid.SetCurSel(-1);
    SelectMatchingPreset();
    NotifyChange();
    return 0;
}
