/*
 * Edits a headline's outline style, width and colour together with the component's soft glow.
 * LoadFrom fills the members and, once the window exists, the controls; the handlers change the
 * members and call NotifyChange, and SaveTo writes the members back. The styles accepted by
 * UsesAltOutline keep their visible colour in the headline's alternative colour, so loading and
 * saving both have to choose the slot by style. SaveTo also clears shadow or projection effects
 * for styles 5, 9 and 10.
 */
#include "editors/headline/RHeadlindOutlinePage.h"

#include "editors/headline/HeadlinePresets.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/graphics/RWinColorDlg.h"
#include "platform/bitmaps/BitmapResources.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

namespace
{
constexpr float kNewGlowOpacity = 0.7f;
constexpr float kNewGlowSoftness = 0.19f;

bool UsesAltOutline(int style)
{
    return style == 4 || style == 7;
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlindOutlinePage, RHeadlinePresetPage)
ON_CONTROL(BN_CLICKED, RHeadlinePresetPage::kColorButton, &RHeadlindOutlinePage::OnColorButton)
ON_CONTROL(BN_CLICKED, RHeadlindOutlinePage::kGlowCheck, &RHeadlindOutlinePage::OnGlowCheck)
END_MESSAGE_MAP()

RHeadlindOutlinePage::RHeadlindOutlinePage() : RHeadlinePresetPage(kTemplateId, kPresetType, kChanged, false)
{
}

void RHeadlindOutlinePage::DoDataExchange(CDataExchange* exchange)
{
    RHeadlinePresetPage::DoDataExchange(exchange);
    DDX_Control(exchange, kColorButton, m_ColorButton);
    DDX_Check(exchange, kGlowCheck, m_nGlow);
}

// The strip is shown before a preset is selected in it, and if that fails the dialog is destroyed.
// m_GlowPicture is a member because BM_SETIMAGE does not hand over ownership: the bitmap must last
// as long as the check box shows it.
BOOL RHeadlindOutlinePage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!ShowStrip(kStrip, kPresetCount))
    {
        DestroyWindow();
        return FALSE;
    }
    m_ColorButton.SetColor(RColor(m_OutlineColor));
    // The check box shows a glowing word; without its picture it keeps its text.
    if (m_GlowPicture.LoadBitmap(kGlowPicture))
        SendDlgItemMessage(kGlowCheck, BM_SETIMAGE, IMAGE_BITMAP,
                           LPARAM(static_cast<HBITMAP>(m_GlowPicture).id));
    SelectMatchingPreset();
    EnableColorButton();
    return TRUE;
}

bool RHeadlindOutlinePage::IsColorButtonEnabled(int style, bool glow)
{
    // Style 1 without a glow disables the button; with a glow the colour is needed again, because
    // the glow takes the outline colour.
    const bool colourless = style == 1 || style == 5 || style == 9 || style == 10 || style == 17;
    return !colourless || glow;
}

void RHeadlindOutlinePage::EnableColorButton() const
{
    EnableControl(kColorButton, IsColorButtonEnabled(m_nStyle, m_nGlow != 0));
}

void RHeadlindOutlinePage::LoadFrom(RHeadlineInterface* headline, RComponentDocument* component, int)
{
    headline->GetOutlineStyle(m_nStyle);
    headline->GetOutlineWidth(m_nWidth);
    if (UsesAltOutline(m_nStyle))
        headline->GetAltOutlineColor(m_OutlineColor);
    else
        headline->GetOutlineColor(m_OutlineColor);
    m_nGlow = component->GetGlowSettings().on ? 1 : 0;
    m_ColorButton.SetColor(RColor(m_OutlineColor));
    // LoadFrom may run before the dialog is created; OnInitDialog then does the selecting and
    // enabling from the same members.
    if (!HasWindow())
        return;
    UpdateData(FALSE);
    SelectMatchingPreset();
    EnableColorButton();
}

void RHeadlindOutlinePage::SaveTo(RHeadlineInterface* headline, RComponentDocument* component) const
{
    // The old colour must be read before the setters below overwrite it, and from the slot that
    // the old style uses, not the new one.
    int oldStyle = 0;
    RSolidColor oldColor;
    headline->GetOutlineStyle(oldStyle);
    if (UsesAltOutline(oldStyle))
        headline->GetAltOutlineColor(oldColor);
    else
        headline->GetOutlineColor(oldColor);
    headline->SetOutlineColor(m_OutlineColor);
    headline->SetAltOutlineColor(m_AltOutlineColor);
    headline->SetOutlineStyle(m_nStyle);
    headline->SetOutlineWidth(m_nWidth);
    const bool glow = m_nGlow != 0;
    // The glow is rewritten when it is switched or when the outline colour changes, since a glow
    // that stays on has to follow that colour.
    if (glow != component->GetGlowSettings().on || !(m_OutlineColor == oldColor))
    {
        RSoftGlowSettings settings = component->GetGlowSettings();
        if (glow)
        {
            settings.color = m_OutlineColor;
            // settings.on still holds the old state here, so only a glow that was off gets the
            // starting opacity and softness; one already on keeps its own. That is why the new
            // state is assigned after this test.
            if (!settings.on)
            {
                settings.opacity = kNewGlowOpacity;
                settings.softness = kNewGlowSoftness;
            }
        }
        settings.on = glow;
        component->SetGlowSettings(settings);
    }
    // Styles 4 and 7 swap the two slots set above: the chosen colour goes to the alternative one
    // and m_AltOutlineColor to the normal one.
    if (UsesAltOutline(m_nStyle))
    {
        headline->SetOutlineColor(m_AltOutlineColor);
        headline->SetAltOutlineColor(m_OutlineColor);
    }
    // The depth page does the reverse: saving a shadow there sets outline styles 5, 9 and 10 back
    // to 1.
    if (m_nStyle == 5)
        headline->SetShadowEffect(0);
    if (m_nStyle == 9 || m_nStyle == 10)
    {
        headline->SetShadowEffect(0);
        headline->SetProjectionEffect(0);
    }
}

void RHeadlindOutlinePage::SelectMatchingPreset()
{
    SelectFirstMatch([&](std::span<const std::byte> record)
                     { return MatchOutlinePreset(ReadOutlinePreset(record), m_nStyle, m_nWidth); });
}

void RHeadlindOutlinePage::OnPresetSelected(int item)
{
    // A preset carries only style and width; the colour and the glow stay as they were. The new
    // style may need the colour button switched.
    const ROutlinePreset preset = ReadOutlinePreset(ReadPresetRecord(kPresetType, item));
    m_nStyle = preset.style;
    m_nWidth = preset.width;
    EnableColorButton();
    NotifyChange();
}

LRESULT RHeadlindOutlinePage::OnColorButton(const MSG&)
{
    RWinColorDlg dialog(this, 0);
    dialog.SetColor(RColor(m_OutlineColor));
    // Cancelling leaves the colour alone and reports no change.
    if (dialog.DoModal() != IDOK)
        return 0;
    m_OutlineColor = dialog.SelectedSolidColor();
    m_ColorButton.SetColor(RColor(m_OutlineColor));
    NotifyChange();
    return 0;
}

LRESULT RHeadlindOutlinePage::OnGlowCheck(const MSG&)
{
    m_nGlow = IsDlgButtonChecked(kGlowCheck) ? 1 : 0;
    EnableColorButton();
    NotifyChange();
    return 0;
}
