// The shadow and glow editor of the selected components.
#pragma once

#include "framework/components/REffectSettings.h"
#include "platform/dialogs/CDialog.h"

class RCompositeSelection;

class RShadowGlowDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1611;

    // fShadow: shadows, else glows.
    RShadowGlowDlg(RCompositeSelection* selection, bool fShadow, CWnd* parent);

    // Copy the edited settings; true when they must be applied.
    bool GetShadowSettings(RSoftShadowSettings& settings) const;
    bool GetGlowSettings(RSoftGlowSettings& settings) const;

    bool IsShadow() const { return m_fShadow; }

private:
    RCompositeSelection* m_pSelection;
    bool m_fShadow;
};
