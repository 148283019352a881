/*
 * Runs the page where the opacity, softness and colour of a shadow or glow are set by hand. Load
 * puts given settings into the controls, and the user's changes are posted to the parent as
 * UM_SHADOWGLOW_CUSTOM, with the control's id in wParam and the new value in lParam. The page
 * keeps no settings beyond what its controls show. Load must come after OnInitDialog, which resets
 * the sliders to 0 and the colour to black.
 */
#include "editors/shadowglow/RShadowGlowCustomTab.h"

#include "editors/shadowglow/FocusCycle.h"
#include "editors/shadowglow/ShadowGlowMessages.h"
#include "editors/shadowglow/ShadowGlowPreset.h"
#include "framework/graphics/RWinColorDlg.h"
#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

namespace
{
constexpr int kPictureIds[4] = {1179, 1180, 1183, 1184};
// The two picture lists run parallel to kPictureIds: entry i goes into control i.
constexpr UINT kShadowPictures[4] = {23111, 23110, 23109, 23108};
constexpr UINT kGlowPictures[4] = {23113, 23112, 23114, 23115};
constexpr int kLabelIds[5] = {1177, 1005, 1003, 1200, 1201};
// The labels (by place in kLabelIds) a glow words its own way, and their strings.
constexpr std::pair<int, UINT> kGlowLabels[3] = {{4, 4563}, {0, 4564}, {1, 4562}};
constexpr UINT kColorFaces[4] = {23118, 23116, 23117, 23119};
// The first and last ids are buttons of the parent editor, the three between are on this page, so
// the cycle leaves the page at both ends.
constexpr int kCycle[5] = {kShadowGlowCustomButton, kShadowGlowOpacitySlider, kShadowGlowSoftnessSlider,
                           kShadowGlowColorButton, kShadowGlowNoneButton};
} // namespace

BEGIN_MESSAGE_MAP(RShadowGlowCustomTab, RBitmapBackDlg)
ON_WM_CTLCOLOR()
ON_MESSAGE(WM_HSCROLL, &RShadowGlowCustomTab::OnHScroll)
ON_CONTROL(BN_CLICKED, kShadowGlowColorButton, &RShadowGlowCustomTab::OnColor)
END_MESSAGE_MAP()

RShadowGlowCustomTab::RShadowGlowCustomTab(bool fShadow, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, kDefaultDialogBackground, parent), m_fShadow(fShadow)
{
}

void RShadowGlowCustomTab::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, kShadowGlowColorButton, m_ColorButton);
    for (int index = 0; index < 4; ++index)
        DDX_Control(exchange, kPictureIds[index], m_Pictures[index]);
    for (int index = 0; index < 5; ++index)
        DDX_Control(exchange, kLabelIds[index], m_Labels[index]);
}

BOOL RShadowGlowCustomTab::OnInitDialog()
{
    // The base call runs DoDataExchange, which ties the button, pictures and labels to their
    // windows; the steps below need that done.
    RBitmapBackDlg::OnInitDialog();
    // The labels use the font without owning it, so it is a member and lives as long as they do.
    if (CreateDialogFont(m_Font))
        for (RBitmapStatic& label : m_Labels)
            label.SetFont(&m_Font);
    // A glow rewords entries 4, 0 and 1, the controls 1201, 1177 and 1005; 1003 and 1200 keep the
    // template's text.
    if (!m_fShadow)
        for (const auto& [index, text] : kGlowLabels)
            m_Labels[index].SetText(RResourceManager::GetResourceManager().GetResourceString(text).c_str());
    for (int id : {kShadowGlowOpacitySlider, kShadowGlowSoftnessSlider})
        if (CWnd* slider = GetDlgItem(id))
        {
            slider->SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
            slider->SendMessage(TBM_SETTICFREQ, 10);
            slider->SendMessage(TBM_SETPAGESIZE, 0, 10);
            slider->SendMessage(TBM_SETPOS, TRUE, 0);
        }
    m_ColorButton.LoadBitmaps(kColorFaces[0], kColorFaces[1], kColorFaces[2], kColorFaces[3]);
    m_ColorButton.SetColor(RColor(kColorBlack));
    const UINT* pictures = m_fShadow ? kShadowPictures : kGlowPictures;
    for (int index = 0; index < 4; ++index)
    {
        m_Pictures[index].m_fTransparent = TRUE;
        m_Pictures[index].LoadBitmaps(pictures[index], pictures[index], pictures[index]);
    }
    return TRUE;
}

// Both kinds of settings share these three values. TBM_SETPOS raises no WM_HSCROLL, so loading the
// sliders is not reported to the parent as a change by the user.
void RShadowGlowCustomTab::LoadValues(float opacity, float softness, const RSolidColor& color)
{
    if (CWnd* slider = GetDlgItem(kShadowGlowOpacitySlider))
        slider->SendMessage(TBM_SETPOS, TRUE, ToPercent(opacity));
    if (CWnd* slider = GetDlgItem(kShadowGlowSoftnessSlider))
        slider->SendMessage(TBM_SETPOS, TRUE, ToPercent(softness));
    m_ColorButton.SetColor(RColor(color));
}

void RShadowGlowCustomTab::Load(const RSoftShadowSettings& settings)
{
    LoadValues(settings.opacity, settings.softness, settings.color);
}

void RShadowGlowCustomTab::Load(const RSoftGlowSettings& settings)
{
    LoadValues(settings.opacity, settings.softness, settings.color);
}

LRESULT RShadowGlowCustomTab::OnHScroll(const MSG& message)
{
    // TB_ENDTRACK closes a key or mouse action, so the parent hears once per adjustment and not at
    // each step of the thumb.
    if (LOWORD(message.wParam) != TB_ENDTRACK)
        return 0;
    CWnd* sender = CWnd::FromHandle(HWND(static_cast<std::uint32_t>(message.lParam)));
    // A sender other than the opacity slider, even a null one, counts as the softness slider.
    const int id = sender != nullptr && sender->GetDlgCtrlID() == kShadowGlowOpacitySlider
                       ? kShadowGlowOpacitySlider
                       : kShadowGlowSoftnessSlider;
    CWnd* slider = GetDlgItem(id);
    CWnd* parent = GetParent();
    if (slider != nullptr && parent != nullptr)
        parent->PostMessage(UM_SHADOWGLOW_CUSTOM, static_cast<WPARAM>(id), slider->SendMessage(TBM_GETPOS));
    return 0;
}

LRESULT RShadowGlowCustomTab::OnColor(const MSG&)
{
    RWinColorDlg dialog(this, 0);
    dialog.SetColor(m_ColorButton.GetColor());
    // Cancelling leaves the button's colour as it was and tells the parent nothing.
    if (dialog.DoModal() != IDOK)
        return 0;
    const RColor chosen = dialog.SelectedColor();
    m_ColorButton.SetColor(chosen);
    if (CWnd* parent = GetParent())
        parent->PostMessage(UM_SHADOWGLOW_CUSTOM, static_cast<WPARAM>(kShadowGlowColorButton),
                            static_cast<LPARAM>(chosen.GetSolidColor(0.0f).GetValue()));
    return 0;
}

// Takes focus keys before the controls see them, so arrows on a slider move the focus and not its
// thumb. Keys that are no focus move, and focus on a control outside the cycle, go to the base
// class.
BOOL RShadowGlowCustomTab::PreTranslateMessage(MSG* message)
{
    const std::optional<bool> forward = FocusMoveOfKey(*message);
    CWnd* focus = CWnd::GetFocus();
    // The test on forward asks whether there is a move at all; a backward move holds false and
    // still passes.
    if (!forward || focus == nullptr)
        return RBitmapBackDlg::PreTranslateMessage(message);
    const std::optional<int> next = NextInCycle(kCycle, focus->GetDlgCtrlID(), *forward);
    if (!next)
        return RBitmapBackDlg::PreTranslateMessage(message);
    CWnd* parent = GetParent();
    // Right on the colour button leads to the parent's none button, and Left on the opacity slider
    // to its custom button, so those two are looked up in the parent.
    const bool inEditor = *next == kShadowGlowCustomButton || *next == kShadowGlowNoneButton;
    CWnd* target = inEditor ? (parent != nullptr ? parent->GetDlgItem(*next) : nullptr) : GetDlgItem(*next);
    if (target == nullptr)
        return RBitmapBackDlg::PreTranslateMessage(message);
    target->SetFocus();
    return TRUE;
}

LRESULT RShadowGlowCustomTab::OnCtlColor(const MSG& message)
{
    // The sliders keep the class library's colours.
    const HWND control = HWND(static_cast<std::uint32_t>(message.lParam));
    // Trackbars ask for their colours with WM_CTLCOLORSTATIC just as labels do, so only the window
    // handle tells them apart.
    if (message.message == WM_CTLCOLORSTATIC)
        for (int id : {kShadowGlowOpacitySlider, kShadowGlowSoftnessSlider})
            if (CWnd* slider = GetDlgItem(id); slider != nullptr && slider->GetSafeHwnd() == control)
                return Default();
    return RBitmapBackDlg::OnCtlColor(message);
}
