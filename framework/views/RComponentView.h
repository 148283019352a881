// The view of one component inside a view: what the editors and commands
// ask of a component on screen (its interfaces, the interface of a setting,
// its effects copied in and out) and its drawing, soft effects included.
#pragma once

#include "framework/components/REffectSettings.h"
#include "framework/components/interfaces/RInterface.h"
#include "framework_templates/RVectorRect.h"

#include <memory>

class RComponentDocument;
class RView;

// Settings whose interface a component names through GetInterfaceId.
inline constexpr std::uint32_t kFontFaceSettingId = 16060;
inline constexpr std::uint32_t kFontSizeSettingId = 16062;

class RComponentView
{
public:
    RComponentView(RComponentDocument* component, RView* parentView)
        : m_pComponent(component), m_pParentView(parentView)
    {
    }

    RComponentDocument* GetComponentDocument() const { return m_pComponent; }
    RView* GetParentView() const { return m_pParentView; }

    std::unique_ptr<RInterface> GetInterface(YInterfaceId id) const;
    // The interface that serves a setting (font face and size: 53), or 0
    // when the component has none for it.
    YInterfaceId GetInterfaceId(std::uint32_t settingId) const;

    RRealVectorRect GetFrame() const;
    // Whether the point (the parent view's units) lies on the component.
    bool HitTest(const RRealPoint& point) const;

    RSoftShadowSettings GetShadowSettings() const;
    void SetShadowSettings(const RSoftShadowSettings& settings);
    RSoftGlowSettings GetGlowSettings() const;
    void SetGlowSettings(const RSoftGlowSettings& settings);
    RSoftVignetteSettings GetVignetteSettings() const;
    void SetVignetteSettings(const RSoftVignetteSettings& settings);
    REdgeOutlineSettings GetEdgeOutlineSettings() const;
    void SetEdgeOutlineSettings(const REdgeOutlineSettings& settings);

private:
    RComponentDocument* m_pComponent;
    RView* m_pParentView;
};
