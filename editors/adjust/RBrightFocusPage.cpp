/*
 * Adjusts brightness, contrast and focus from three sliders, showing the picture before and after.
 * When a slider is released, the old settings go into the history, the new ones go into the tone
 * tables and focus value, and the after preview is redrawn from the unchanged source. Undo
 * restores one setting, moves its slider back and redraws the same way. Applying runs the same
 * tone and focus steps, in the same order, over a copy of the full picture.
 */
#include "editors/adjust/RBrightFocusPage.h"

#include "editors/RTabbedEditImage.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/images/RImageLibrary.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"

#include <cmath>

namespace
{
// Turns slider positions -100 to 100 into settings -1 to 1, so position 35 becomes 0.35.
constexpr float kSliderUnit = 0.01f;
} // namespace

const RMBCString RBrightFocusAction::kActionName("RBrightFocusAction");

// Carries all three values whatever the kind; undoing restores just the one that the kind selects.
RBrightFocusAction::RBrightFocusAction(RBrightFocusPage* page, int kind, float brightness, float contrast,
                                       std::int16_t focus)
    : RUndoableAction(kActionName, kUndoImageStringId, kUndoImageStringId), m_pPage(page), m_Kind(kind),
      m_Brightness(brightness), m_Contrast(contrast), m_Focus(focus)
{
}

void RBrightFocusAction::Undo()
{
    RUndoableAction::Undo();
    if (m_pPage != nullptr)
        m_pPage->UndoBrightFocus(m_Kind, m_Brightness, m_Contrast, m_Focus);
}

RBrightFocusPage::RBrightFocusPage(RTabbedEditImage& editor) : RImageAdjustPage(kTemplateId, editor)
{
}

BOOL RBrightFocusPage::OnInitDialog()
{
    return RImageAdjustPage::OnInitDialog();
}

void RBrightFocusPage::DoDataExchange(CDataExchange* exchange)
{
    RImageAdjustPage::DoDataExchange(exchange);
    DDX_Control(exchange, kBeforeControl, m_BeforeControl);
    DDX_Control(exchange, kAfterControl, m_AfterControl);
}

// Zero leaves the image untouched, linear or not. In linear mode, -1 and -2 get one extra pass of
// -2, -3 gets two, and -4 gets -2 and then another -4, so focus -4 runs -4, -2, -4. Any positive
// focus gets one extra pass of 4.
void RBrightFocusPage::ApplyFocus(RBitmapImage& image, std::int16_t focus, bool linear)
{
    if (focus == 0)
        return;
    RImageLibrary library;
    library.Sharpen(image, focus);
    if (!linear)
        return;
    if (focus < 0)
    {
        library.Sharpen(image, -2);
        if (focus == -3)
            library.Sharpen(image, -2);
        else if (focus == -4)
            library.Sharpen(image, -4);
    }
    else
        library.Sharpen(image, 4);
}

int RBrightFocusPage::BuildTone(float brightness, float contrast, int linear)
{
    ++m_ToneBuilds;
    return m_Tone.Build(brightness, contrast, linear);
}

// Returns 1 for unchanged values too, although nothing is built, so that a change of focus alone
// still makes callers redraw the previews.
int RBrightFocusPage::SetTone(float brightness, float contrast)
{
    if (brightness == m_Tone.GetBrightness() && contrast == m_Tone.GetContrast())
        return 1;
    return BuildTone(brightness, contrast, m_Tone.GetLinear());
}

// Works on a copy, so effects do not build up from one redraw to the next and the before preview
// stays unaltered. Tone comes before focus here and in ApplyToImage; keep the two in step or the
// preview stops matching the result.
void RBrightFocusPage::RefreshPreviews()
{
    if (m_pSource == nullptr)
        return;
    auto result = std::make_unique<RBitmapImage>(*m_pSource);
    ApplyTables(*result, m_Tone);
    ApplyFocus(*result, m_Focus, IsLinear());
    m_BeforeControl.SetImage(m_pSource.get(), false);
    ShowPreview(m_AfterControl, m_pResult, std::move(result));
    ++m_PreviewCount;
}

void RBrightFocusPage::SetSlider(int id, int position) const
{
    if (CWnd* slider = GetDlgItem(id))
        slider->SendMessage(TBM_SETPOS, TRUE, LPARAM(position));
}

// A missing slider reads as 0, the neutral position.
int RBrightFocusPage::GetSlider(int id) const
{
    CWnd* slider = GetDlgItem(id);
    return slider != nullptr ? int(slider->SendMessage(TBM_GETPOS, 0, 0)) : 0;
}

void RBrightFocusPage::CheckCurveButtons() const
{
    CheckDlgButton(kLinearButton, IsLinear() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kCurvedButton, IsLinear() ? BST_UNCHECKED : BST_CHECKED);
}

// Starts with neutral sliders and settings but keeps the linear or curved choice from before.
void RBrightFocusPage::OnShow()
{
    m_Focus = 0;
    for (const int id : {kBrightnessSlider, kContrastSlider})
        if (CWnd* slider = GetDlgItem(id))
        {
            // The limits travel as two 16-bit words, which the trackbar reads as signed, so -100
            // survives the packing.
            slider->SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(WORD(-100), WORD(100)));
            slider->SendMessage(TBM_SETTICFREQ, 100, 0);
            slider->SendMessage(TBM_SETPAGESIZE, 0, 2);
            slider->SendMessage(TBM_SETPOS, TRUE, 0);
        }
    if (CWnd* slider = GetDlgItem(kFocusSlider))
    {
        slider->SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(WORD(-4), WORD(4)));
        for (const int tick : {-4, 4, 0})
            slider->SendMessage(TBM_SETTIC, 0, LPARAM(tick));
        slider->SendMessage(TBM_SETPAGESIZE, 0, 1);
        slider->SendMessage(TBM_SETPOS, TRUE, 0);
    }
    CheckCurveButtons();
    // The tables must be neutral before RefreshPreviews, which runs the source through them.
    BuildTone(0.0f, 0.0f, m_Tone.GetLinear());
    m_pSource = m_Editor.CreatePreview(m_BeforeControl);
    RefreshPreviews();
    UpdateUndoButton();
}

// Runs once a scroll has ended, so a whole drag makes one step. It reads all three sliders, but
// the kind names the one that moved; kind 0, for another control, is ignored by undo.
void RBrightFocusPage::OnEndScroll(HWND slider)
{
    const int brightness = GetSlider(kBrightnessSlider);
    const int contrast = GetSlider(kContrastSlider);
    const int focus = GetSlider(kFocusSlider);
    const int id = ::GetDlgCtrlID(slider);
    const int kind = id == kBrightnessSlider ? kBrightness
                     : id == kContrastSlider ? kContrast
                     : id == kFocusSlider    ? kFocus
                                             : 0;
    // Sent before focus and tone change below, because the action must capture the old values.
    m_History.SendAction(
        std::make_unique<RBrightFocusAction>(this, kind, m_Tone.GetBrightness(), m_Tone.GetContrast(), m_Focus));
    UpdateUndoButton();
    // Set ahead of SetTone and the redraw, since RefreshPreviews reads m_Focus.
    m_Focus = std::int16_t(focus);
    if (SetTone(float(brightness) * kSliderUnit, float(contrast) * kSliderUnit) != 0)
        RefreshPreviews();
}

void RBrightFocusPage::OnCurveButton(int linear)
{
    // A press of the button already on is a step too.
    m_History.SendAction(std::make_unique<RBrightFocusAction>(this, kCurve, 0.0f, 0.0f, 0));
    UpdateUndoButton();
    if (BuildTone(m_Tone.GetBrightness(), m_Tone.GetContrast(), linear) != 0)
        RefreshPreviews();
}

// Restores the setting named by kind and leaves the others at their current values. Moving a
// slider by message sends no scroll notification, so undoing does not record a new step.
void RBrightFocusPage::UndoBrightFocus(int kind, float brightness, float contrast, std::int16_t focus)
{
    int rebuilt = 0;
    switch (kind)
    {
    case kBrightness:
        rebuilt = SetTone(brightness, m_Tone.GetContrast());
        // Dividing a float by 0.01 can land just below a whole number; rounding brings 0.35 back
        // to 35 where truncation could give 34.
        SetSlider(kBrightnessSlider, int(std::lround(m_Tone.GetBrightness() / kSliderUnit)));
        break;
    case kContrast:
        rebuilt = SetTone(m_Tone.GetBrightness(), contrast);
        SetSlider(kContrastSlider, int(std::lround(m_Tone.GetContrast() / kSliderUnit)));
        break;
    case kFocus:
        m_Focus = focus;
        // The tone is unchanged, so this builds nothing and returns 1, which triggers the redraw
        // for the new focus.
        rebuilt = SetTone(m_Tone.GetBrightness(), m_Tone.GetContrast());
        SetSlider(kFocusSlider, m_Focus);
        break;
    case kCurve:
        rebuilt = BuildTone(m_Tone.GetBrightness(), m_Tone.GetContrast(), IsLinear() ? 0 : 1);
        CheckCurveButtons();
        break;
    default:
        return;
    }
    if (rebuilt != 0)
        RefreshPreviews();
}

// The curve choice alone is no change: with brightness and contrast at 0 ApplyToImage skips the
// tables, and with focus 0 there are no passes to strengthen.
bool RBrightFocusPage::HasChange() const
{
    return m_Focus != 0 || m_Tone.GetBrightness() != 0.0f || m_Tone.GetContrast() != 0.0f;
}

void RBrightFocusPage::ApplyToImage()
{
    RBitmapImage* picture = m_Editor.GetImageCopy();
    if (picture == nullptr)
        return;
    auto applied = std::make_unique<RBitmapImage>(*picture);
    if (m_Tone.GetBrightness() != 0.0f || m_Tone.GetContrast() != 0.0f)
        ApplyTables(*applied, m_Tone);
    ApplyFocus(*applied, m_Focus, IsLinear());
    m_Editor.ReplaceImage(std::move(applied));
}

// Neutral settings make HasChange false, while the linear or curved choice is kept; StartOver
// resets that as well.
void RBrightFocusPage::ForgetChange()
{
    m_Focus = 0;
    BuildTone(0.0f, 0.0f, m_Tone.GetLinear());
}

void RBrightFocusPage::StartOver()
{
    BuildTone(0.0f, 0.0f, 0);
}

BOOL RBrightFocusPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kCurvedButton || LOWORD(wParam) == kLinearButton))
    {
        OnCurveButton(LOWORD(wParam) == kLinearButton ? 1 : 0);
        return TRUE;
    }
    return RImageAdjustPage::OnCommand(wParam, lParam);
}

LRESULT RBrightFocusPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a scroll from a trackbar, lParam is the slider's window handle, which OnEndScroll uses
    // to find its id. The base class still receives the message.
    if (message == WM_HSCROLL && LOWORD(wParam) == SB_ENDSCROLL)
        OnEndScroll(HWND(static_cast<std::uint32_t>(lParam)));
    return RImageAdjustPage::WindowProc(message, wParam, lParam);
}
