/*
 * Edits a headline's depth: either the component's soft shadow, held as kind 2, or the headline's
 * own shadow and projection effects. LoadFrom turns whichever is in use into m_State, m_dAngle and
 * m_Color; the preset, colour and angle handlers each replace one of these and call NotifyChange,
 * and SaveTo turns them back into settings. Offsets are held as depths along the angle, so turning
 * the angle control moves the shadow without losing its depths. Selecting the matching preset can
 * change the depths in m_State.
 */
#include "editors/headline/RHeadlineDepthPage.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogWindow.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kPercent = 100.0;

// Soft shadow angles are kept from 0 to a full turn.
float FullTurnAngle(double radians)
{
    constexpr double kTurn = 2 * std::numbers::pi;
    double angle = std::fmod(radians, kTurn);
    // std::fmod keeps the sign of its argument, so a negative angle needs one more turn: -pi/2
    // becomes 3 pi/2.
    if (angle < 0)
        angle += kTurn;
    return float(angle);
}
} // namespace

BEGIN_MESSAGE_MAP(RHeadlineDepthPage, RHeadlinePresetPage)
ON_CONTROL(BN_CLICKED, RHeadlinePresetPage::kColorButton, &RHeadlineDepthPage::OnColorButton)
ON_MESSAGE(RWinAngleCtrl::kAngleChanged, &RHeadlineDepthPage::OnAngleChanged)
END_MESSAGE_MAP()

RHeadlineDepthPage::RHeadlineDepthPage() : RHeadlinePresetPage(kTemplateId, kPresetType, kChanged, false)
{
    // The window class must be registered before OnInitDialog creates the angle control.
    RWinAngleCtrl::RegisterWindowClass();
}

void RHeadlineDepthPage::DoDataExchange(CDataExchange* exchange)
{
    RHeadlinePresetPage::DoDataExchange(exchange);
    DDX_Control(exchange, kColorButton, m_ColorButton);
}

BOOL RHeadlineDepthPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!ShowStrip(kStrip, kPresetCount))
    {
        DestroyWindow();
        return FALSE;
    }
    SelectMatchingPreset();
    CWnd* place = GetDlgItem(kAnglePlace);
    RECT area{};
    if (place != nullptr)
    {
        place->GetWindowRect(&area);
        ScreenToClient(&area);
    }
    // The margins are in dialog units and are mapped to pixels, then taken off each side of the
    // frame, so that the control sits inside it at any dialog font size.
    RECT border{1, 8, 1, 3};
    MapDialogRect(m_hWnd, &border);
    area.left += border.left;
    area.top += border.top;
    area.right -= border.right;
    area.bottom -= border.bottom;
    // Without the frame the area is meaningless, so a missing frame ends the dialog just as a
    // failed creation does.
    if (place == nullptr || !m_AngleControl.Create(WS_CHILD | WS_TABSTOP, area, this, UINT(-1)))
    {
        DestroyWindow();
        return FALSE;
    }
    // Over the frame that names it, which would otherwise paint across it.
    m_AngleControl.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ShowAngle();
    m_ColorButton.SetColor(m_Color);
    EnableColorButton();
    return TRUE;
}

void RHeadlineDepthPage::ShowAngle()
{
    // LoadFrom also calls this, possibly before the control exists; OnInitDialog calls it again
    // once it does.
    if (m_AngleControl.GetSafeHwnd() != nullptr)
        m_AngleControl.SetAngle(m_dAngle);
}

void RHeadlineDepthPage::EnableColorButton() const
{
    // This goes by the strip's current selection, so a caller that loads new state must select the
    // matching preset first.
    EnableControl(kColorButton, m_Grid.GetCurSel() != 0);
}

void RHeadlineDepthPage::LoadFrom(RHeadlineInterface* headline, RComponentDocument* component)
{
    const RSoftShadowSettings& shadow = component->GetShadowSettings();
    // Starting from an empty state keeps values of the previous headline out; the kind stays 0
    // unless a soft shadow is on.
    m_State = RDepthPreset{};
    if (shadow.on)
    {
        m_State.kind = 2;
        m_State.value1 = std::int16_t(RoundPresetValue(shadow.opacity * kPercent));
        m_State.value2 = std::int16_t(RoundPresetValue(shadow.softness * kPercent));
        m_State.value3 = std::int16_t(RoundPresetValue(shadow.distance * kPercent));
        // The soft shadow's angle runs the opposite way to the page's, so it is negated here and
        // again in SaveTo.
        m_dAngle = -shadow.angle;
        m_Color = RColor(shadow.color);
    }
    else
    {
        int mode = 0, shadowEffect = 0, projectionEffect = 0;
        float scale = 0;
        RColor color;
        RRealPoint offset;
        headline->GetShadowMode(mode);
        headline->GetShadowEffect(shadowEffect);
        headline->GetProjectionEffect(projectionEffect);
        headline->GetEffectScale(scale);
        headline->GetShadowColor(color);
        m_State.value1 = std::int16_t(shadowEffect);
        m_State.value2 = std::int16_t(projectionEffect);
        m_State.value3 = std::int16_t(mode);
        m_State.scale = scale;
        // Taken from the shadow colour now, because the projection branch below reuses the same
        // variable for its own colour.
        m_State.gradient = color.GetKind() == EColorKind::kGradient ? 1 : 0;
        headline->GetShadowOffset(offset);
        if (projectionEffect > 0)
        {
            headline->GetProjectionColor(color);
            headline->GetProjectionOffset(offset);
        }
        // The page edits one solid colour. For a gradient it is the colour at position 0, which is
        // also where SaveTo puts it back.
        m_Color = RColor(color.GetSolidColor(0.0f));
        const RDepthAlongAngle depths = DepthsFromOffset(offset.x, offset.y);
        m_dAngle = depths.angle;
        m_State.xDepth = std::int16_t(depths.xDepth);
        m_State.yDepth = std::int16_t(depths.yDepth);
    }
    m_ColorButton.SetColor(m_Color);
    ShowAngle();
    if (!HasWindow())
        return;
    SelectMatchingPreset();
    EnableColorButton();
}

void RHeadlineDepthPage::SaveTo(RHeadlineInterface* headline, RComponentDocument* component) const
{
    if (m_State.kind == 2)
    {
        headline->SetShadowEffect(0);
        RSoftShadowSettings shadow = component->GetShadowSettings();
        shadow.on = true;
        shadow.opacity = float(m_State.value1 / kPercent);
        shadow.softness = float(m_State.value2 / kPercent);
        shadow.distance = float(m_State.value3 / kPercent);
        // An angle of pi/2 on the page is stored as 3 pi/2, since the negated value is brought
        // into a full turn.
        shadow.angle = FullTurnAngle(-m_dAngle);
        shadow.color = m_Color.GetSolidColor(0.0f);
        component->SetShadowSettings(shadow);
    }
    else
    {
        // The soft shadow is switched off before the headline's own effects are written; its other
        // settings are kept.
        if (component->GetShadowSettings().on)
        {
            RSoftShadowSettings shadow = component->GetShadowSettings();
            shadow.on = false;
            component->SetShadowSettings(shadow);
        }
        int x = 0, y = 0;
        // The offset is worked out afresh from the depths: 5 and 5 at an angle whose cosine is 0.6
        // and sine 0.8 give (3, 4). Shadow and projection share it, as they share scale and
        // colour.
        OffsetFromDepths(m_State.xDepth, m_State.yDepth, m_dAngle, x, y);
        const RRealPoint offset{float(x), float(y)};
        headline->SetShadowMode(m_State.value3);
        headline->SetShadowEffect(m_State.value1);
        headline->SetShadowScale(m_State.scale);
        headline->SetShadowOffset(offset);
        headline->SetShadowColor(m_Color);
        headline->SetProjectionEffect(m_State.value2);
        headline->SetProjectionScale(m_State.scale);
        headline->SetProjectionOffset(offset);
        headline->SetProjectionColor(m_Color);
        // Replaces the solid shadow colour set above with a gradient from the page's colour to the
        // shape's, or to white when the shape has none. It applies only if there is a shadow
        // effect.
        if (m_State.gradient != 0 && m_State.value1 > 0)
        {
            RColor shape;
            headline->GetShapeColor(shape);
            const RSolidColor end =
                shape.GetKind() == EColorKind::kNone ? RSolidColor(kColorWhite) : shape.GetSolidColor(0.0f);
            headline->SetShadowColor(RColor::Gradient(EGradientType::kLinear, float(m_dAngle),
                                                      {{0.0f, m_Color.GetSolidColor(0.0f)}, {1.0f, end}}));
        }
    }
    // Outline styles 5, 9 and 10 are those for which the outline page clears the shadow effect, so
    // a shadow chosen here puts the outline back to style 1. Kind 2 is tested apart because its
    // value1 is an opacity, which may be 0.
    if (m_State.value1 > 0 || m_State.kind == 2)
    {
        int style = 0;
        headline->GetOutlineStyle(style);
        if (style == 5 || style == 9 || style == 10)
            headline->SetOutlineStyle(1);
    }
}

void RHeadlineDepthPage::SelectMatchingPreset()
{
    // m_State is passed to be changed: a match of a kind other than 1 and 2 puts the preset's
    // depths into it, and SaveTo then uses those.
    SelectFirstMatch([&](std::span<const std::byte> record)
                     { return MatchDepthPreset(ReadDepthPreset(record), m_State); });
}

void RHeadlineDepthPage::OnPresetSelected(int item)
{
    // The whole state is replaced, depths included, while the angle and colour chosen on the page
    // stay.
    m_State = ReadDepthPreset(ReadPresetRecord(kPresetType, item));
    EnableColorButton();
    NotifyChange();
}

LRESULT RHeadlineDepthPage::OnColorButton(const MSG&)
{
    if (!ChooseColor(m_Color, 0))
        return 0;
    m_ColorButton.SetColor(m_Color);
    NotifyChange();
    return 0;
}

LRESULT RHeadlineDepthPage::OnAngleChanged(const MSG&)
{
    // Only the direction changes; m_State keeps its depths. Depths 5 and 5 turned to angle 0 are
    // saved as offset (5, 0).
    m_dAngle = m_AngleControl.GetAngle();
    NotifyChange();
    return 0;
}
