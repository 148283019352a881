// The image editor's brightness and focus page: brightness and contrast
// through the tone tables, focus as blur or sharpening, with a before and an
// after preview. Each slider change is a step that can be undone; leaving the
// page applies what the after preview shows.
#pragma once

#include "controls/picture/RImagePreviewCtrl.h"
#include "editors/adjust/RImageAdjustPage.h"
#include "editors/adjust/RToneLUTs.h"
#include "framework/actions/RUndoableAction.h"

#include <cstdint>

class RBrightFocusPage : public RImageAdjustPage
{
public:
    static constexpr UINT kTemplateId = 13117;
    enum EControl : int
    {
        kBrightnessSlider = 1000,
        kContrastSlider = 1001,
        kFocusSlider = 1002,
        kBeforeControl = 1003,
        kAfterControl = 1004,
        kCurvedButton = 2004,
        kLinearButton = 2005,
    };
    enum EKind : int
    {
        kBrightness = 1,
        kContrast = 2,
        kFocus = 3,
        kCurve = 4,
    };

    explicit RBrightFocusPage(RTabbedEditImage& editor);

    // Blur (focus < 0) or sharpening (> 0) of image in place; the linear
    // tables add stronger passes. Preview and result both go through here.
    static void ApplyFocus(RBitmapImage& image, std::int16_t focus, bool linear);

    float GetBrightness() const { return m_Tone.GetBrightness(); }
    float GetContrast() const { return m_Tone.GetContrast(); }
    std::int16_t GetFocus() const { return m_Focus; }
    bool IsLinear() const { return m_Tone.GetLinear() != 0; }
    const RBitmapImage* GetAfterPreview() const { return m_pResult.get(); }
    // How many times the tables were built and the previews drawn.
    int GetToneBuildCount() const { return m_ToneBuilds; }
    int GetPreviewCount() const { return m_PreviewCount; }

    // An action's undo: the setting of kind goes back to its old value.
    void UndoBrightFocus(int kind, float brightness, float contrast, std::int16_t focus);

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnShow() override;
    void ApplyToImage() override;
    bool HasChange() const override;
    void ForgetChange() override;
    void StartOver() override;
    int GetFirstControl() const override { return kBrightnessSlider; }

private:
    // Nonzero when the tables are built; unchanged settings rebuild nothing.
    int SetTone(float brightness, float contrast);
    int BuildTone(float brightness, float contrast, int linear);
    void OnEndScroll(HWND slider);
    void OnCurveButton(int linear);
    void RefreshPreviews();
    void SetSlider(int id, int position) const;
    int GetSlider(int id) const;
    void CheckCurveButtons() const;

    RToneLUTs m_Tone{0.0f, 0.0f, 0};
    std::int16_t m_Focus = 0;
    int m_ToneBuilds = 0;
    int m_PreviewCount = 0;
    RImagePreviewCtrl m_BeforeControl;
    RImagePreviewCtrl m_AfterControl;
    std::unique_ptr<RBitmapImage> m_pSource;
    std::unique_ptr<RBitmapImage> m_pResult;
};

// A change of one of the page's settings; undoing it puts the old value back.
class RBrightFocusAction : public RUndoableAction
{
public:
    static const RMBCString kActionName;
    RBrightFocusAction(RBrightFocusPage* page, int kind, float brightness, float contrast, std::int16_t focus);
    void Undo() override;
    bool WriteScript(RScript&) const override { return true; }

private:
    RBrightFocusPage* m_pPage;
    int m_Kind;
    float m_Brightness;
    float m_Contrast;
    std::int16_t m_Focus;
};
