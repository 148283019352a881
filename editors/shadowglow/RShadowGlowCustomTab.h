// The shadow and glow editor's custom page: opacity and softness sliders
// and a colour button. It keeps no settings: the editor loads it, and each
// finished slider move or confirmed colour is posted to the editor.
#pragma once

#include "framework/components/REffectSettings.h"
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapColorButton.h"
#include "framework/controls/RBitmapStatic.h"

class RShadowGlowCustomTab : public RBitmapBackDlg
{
public:
    static constexpr UINT kTemplateId = 1612;

    RShadowGlowCustomTab(bool fShadow, CWnd* parent);

    void Load(const RSoftShadowSettings& settings);
    void Load(const RSoftGlowSettings& settings);

    RBitmapColorButton& GetColorButton() { return m_ColorButton; }

    BOOL OnInitDialog() override;
    // Tab and the arrows move through the sliders, the colour and the
    // editor's buttons; on a slider the arrows move the focus, not the slider.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT OnHScroll(const MSG& message);
    LRESULT OnColor(const MSG& message);
    LRESULT OnCtlColor(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void LoadValues(float opacity, float softness, const RSolidColor& color);

    RBitmapColorButton m_ColorButton;
    RBitmapButton m_Pictures[4];
    RBitmapStatic m_Labels[5];
    bool m_fShadow;
    CFont m_Font;
};
