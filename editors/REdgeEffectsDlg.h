// The edge effects editor of the selected components: a soft vignette, an
// edge outline, a special-edge mask, or none.
#pragma once

#include "framework/components/REffectSettings.h"
#include "platform/dialogs/CDialog.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RBitmapImage;
class RCompositeSelection;

// The effect kinds the editor offers.
inline constexpr int kEdgeEffectVignette = 0;
inline constexpr int kEdgeEffectOutline = 1;
inline constexpr int kEdgeEffectEdgeMask = 2;
inline constexpr int kEdgeEffectFullMask = 3;
inline constexpr int kEdgeEffectNone = 4;

class REdgeEffectsDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1614;

    REdgeEffectsDlg(RCompositeSelection* selection, IComponentInfo* info, CWnd* parent);

    // The chosen kind; true when it differs from the selection's effect.
    bool GetChosenEffect(int& kind) const;
    RSoftVignetteSettings GetVignetteSettings() const { return m_Vignette; }
    REdgeOutlineSettings GetEdgeOutlineSettings() const { return m_Outline; }
    // The chosen mask, owned by the caller; null without one.
    std::unique_ptr<RBitmapImage> CreateMaskImage() const;
    std::uint32_t GetSelectedMaskId() const { return 0; }

private:
    RCompositeSelection* m_pSelection;
    IComponentInfo* m_pInfo;
    RSoftVignetteSettings m_Vignette;
    REdgeOutlineSettings m_Outline;
};
