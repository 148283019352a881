// The view of one component inside a view: what the editors and commands
// ask of a component on screen (its interfaces, the interface of a setting,
// its effects copied in and out) and its drawing, soft effects included.
#pragma once

#include "framework/components/REffectSettings.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework_templates/RVectorRect.h"

#include <map>
#include <memory>
#include <vector>

class R2dTransform;
class RColor;
class RComponentDocument;
class RMergeEntry;
class RView;

class RComponentView
{
public:
    // parentComponent: the view of the group this one is nested in.
    RComponentView(RComponentDocument* component, RView* parentView,
                   RComponentView* parentComponent = nullptr)
        : m_pComponent(component), m_pParentView(parentView), m_pParentComponent(parentComponent)
    {
    }
    ~RComponentView();
    RComponentView(const RComponentView&) = delete;
    RComponentView& operator=(const RComponentView&) = delete;

    RComponentDocument* GetComponentDocument() const { return m_pComponent; }
    RView* GetParentView() const { return m_pParentView; }

    // Views of the components nested in this one (a group's), back to front.
    std::vector<RComponentView*> GetZOrderState();

    // Maps the component's own units (its frame, origin top-left) into the
    // units transform was mapping: through its frame and those of the
    // groups around it.
    void ApplyTransform(R2dTransform& transform, bool fApplyParent, bool fForPrinting) const;
    // The one ink of a single-ink type; false for others.
    bool GetColor(RColor& color) const;
    // What the frame is filled with behind the content (kind none: nothing).
    RColor GetBackgroundColor() const;

    // Scales the frame's place and size about the point (the parent's
    // units), keeping its turn; the content lays itself out again.
    void AlternateScale(const RRealPoint& about, const RRealSize& scale, bool fInvalidate);
    void Offset(const RRealSize& offset, bool fInvalidate);
    // The frame takes the size, unturned, keeping its bounding rectangle's top-left corner.
    void Resize(const RRealSize& size);
    // The frame becomes the parent view's useable area, unturned.
    void FitToParent();
    // The frame keeps its proportions and grows or shrinks until it just
    // covers the parent view's useable area, centred on it, unturned.
    void FitOutsideParent();
    // Whether the type repeats its design across the frame.
    bool IsViewTiled() const;
    // The entry the component's merge fields show (null: their captions);
    // false when the component refuses it.
    bool Associate(const RMergeEntry* entry);

    std::unique_ptr<RInterface> GetInterface(YInterfaceId id) const;
    // The interface that serves a setting (font face and size: 53), or 0
    // when the component has none for it.
    YInterfaceId GetInterfaceId(std::uint32_t settingId) const;

    RRealVectorRect GetFrame() const;
    // Whether the point (the parent view's units) lies on the component.
    bool HitTest(const RRealPoint& point) const;
    // Whether the frame around the component shows while it is edited in
    // place; on unless switched off (a view that is all one component).
    void SetRenderActiveFrame(bool on) { m_fRenderActiveFrame = on; }
    bool GetRenderActiveFrame() const { return m_fRenderActiveFrame; }

    RSoftShadowSettings GetShadowSettings() const;
    void SetShadowSettings(const RSoftShadowSettings& settings);
    RSoftGlowSettings GetGlowSettings() const;
    void SetGlowSettings(const RSoftGlowSettings& settings);
    RSoftVignetteSettings GetVignetteSettings() const;
    void SetVignetteSettings(const RSoftVignetteSettings& settings);
    REdgeOutlineSettings GetEdgeOutlineSettings() const;
    void SetEdgeOutlineSettings(const REdgeOutlineSettings& settings);

private:
    void SetFrameRect(const RRealRect& rect);

    RComponentDocument* m_pComponent;
    RView* m_pParentView;
    RComponentView* m_pParentComponent;
    std::map<const RComponentDocument*, std::unique_ptr<RComponentView>> m_NestedViews;
    bool m_fRenderActiveFrame = true;
};
