#include "framework/views/RComponentView.h"

#include "framework/components/RComponentDocument.h"

std::unique_ptr<RInterface> RComponentView::GetInterface(YInterfaceId id) const
{
    return m_pComponent->GetInterface(id);
}

YInterfaceId RComponentView::GetInterfaceId(std::uint32_t settingId) const
{
    if (settingId != kFontFaceSettingId && settingId != kFontSizeSettingId)
        return 0;
    return m_pComponent->GetInterface(kFontSettingsInterfaceId) != nullptr ? kFontSettingsInterfaceId : 0;
}

RRealVectorRect RComponentView::GetFrame() const
{
    return m_pComponent->GetFrame();
}

bool RComponentView::HitTest(const RRealPoint& point) const
{
    return m_pComponent->GetFrame().PointInRect(point);
}

RSoftShadowSettings RComponentView::GetShadowSettings() const
{
    return m_pComponent->GetShadowSettings();
}
void RComponentView::SetShadowSettings(const RSoftShadowSettings& s)
{
    m_pComponent->SetShadowSettings(s);
}
RSoftGlowSettings RComponentView::GetGlowSettings() const
{
    return m_pComponent->GetGlowSettings();
}
void RComponentView::SetGlowSettings(const RSoftGlowSettings& s)
{
    m_pComponent->SetGlowSettings(s);
}
RSoftVignetteSettings RComponentView::GetVignetteSettings() const
{
    return m_pComponent->GetVignetteSettings();
}
void RComponentView::SetVignetteSettings(const RSoftVignetteSettings& s)
{
    m_pComponent->SetVignetteSettings(s);
}
REdgeOutlineSettings RComponentView::GetEdgeOutlineSettings() const
{
    return m_pComponent->GetEdgeOutlineSettings();
}
void RComponentView::SetEdgeOutlineSettings(const REdgeOutlineSettings& s)
{
    m_pComponent->SetEdgeOutlineSettings(s);
}
