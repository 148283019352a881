// The preview of the effect editors, on a dialog control: it shows the
// first component of its document with its soft effects. In shadow kind,
// once made interactive, a drag in it points the shadow: the angle and the
// distance of the mouse from the centre go onto the preview component.
// Glow and passive kinds ignore the mouse.
#pragma once

#include "framework/components/REffectSettings.h"
#include "framework/views/RControlView.h"

class RComponentView;

inline constexpr int kShadowGlowPassive = 0;
inline constexpr int kShadowGlowShadow = 1;
inline constexpr int kShadowGlowGlow = 2;

class RShadowGlowControlView : public RControlView
{
public:
    static constexpr YResourceId kDragCursorId = 10000;

    RShadowGlowControlView(CDialog* dialog, int controlId, RControlDocument* document, int kind);

    void SetInteractive(bool interactive) { m_fInteractive = interactive; }
    bool IsInteractive() const { return m_fInteractive; }
    int GetKind() const { return m_nKind; }
    float GetInnerRadius() const { return m_InnerRadius; }
    float GetOuterRadius() const { return m_OuterRadius; }

    void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags) override;
    // Black behind a white shadow or glow that is on, so that it shows.
    RColor GetBackgroundColor() const override;

private:
    // The view of the document's first component, or null.
    RComponentDocument* PreviewComponent() const;
    void Press();
    void Track(const RRealPoint& local);

    int m_nKind;
    bool m_fInteractive = false;
    bool m_fDragging = false;
    RComponentView* m_pDraggedView = nullptr;
    RRealPoint m_Centre;
    float m_InnerRadius = 0.0f;
    float m_OuterRadius = 0.0f;
    RSoftShadowSettings m_DragSettings;
};
