/*
 * Turns a mouse drag into the direction of a shadow. The press finds the view of the document's
 * first component and copies its shadow settings; moves and the release write a new angle and
 * distance into that copy, hand it to the view and repaint. The ring radii from the first press go
 * into every distance. The background is worked out afresh from the component's settings at each
 * call.
 */
#include "editors/shadowglow/RShadowGlowControlView.h"

#include "editors/shadowglow/ShadowDirection.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/documents/RControlDocument.h"
#include "framework/graphics/RColor.h"
#include "framework/views/RComponentView.h"

#include <algorithm>

namespace
{
// The drag ring, as fractions of the preview's shorter side.
constexpr float kInnerRadiusFactor = 0.029f;
constexpr float kOuterRadiusFactor = 0.22f;
} // namespace

RShadowGlowControlView::RShadowGlowControlView(CDialog* dialog, int controlId, RControlDocument* document,
                                               int kind)
    : RControlView(dialog, controlId, document), m_nKind(kind)
{
    // The centre is taken from the view's size, so the view must be fitted to its control first.
    SizeToControl();
    m_Centre = RRealPoint(GetSize().width / 2, GetSize().height / 2);
}

RComponentDocument* RShadowGlowControlView::PreviewComponent() const
{
    const RDocument* document = GetRDocument();
    if (document == nullptr || document->GetComponentCollection().IsEmpty())
        return nullptr;
    return document->GetComponentCollection().GetAt(0);
}

void RShadowGlowControlView::OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned)
{
    if (!m_fInteractive || m_nKind != kShadowGlowShadow)
        return;
    const RRealPoint local = ConvertPointToLocalCoordinateSystem(point);
    const HWND handle = GetSafeHwnd();
    switch (message)
    {
    case kLeftButtonDown:
        Press();
        if (m_pDraggedView != nullptr)
        {
            // A drag starts only if Press found a view. The capture keeps moves and the release
            // coming when the mouse leaves the control.
            m_fDragging = true;
            if (handle)
                ::SetCapture(handle);
        }
        break;
    case kMouseMove:
        if (RCursor* cursor = RApplication::m_gsApplicationGlobals.m_pCursor)
            cursor->SetCursor(kDragCursorId);
        if (m_fDragging)
            Track(local);
        break;
    case kLeftButtonUp:
        // The release point counts too, so a click without any move still points the shadow.
        if (m_fDragging)
            Track(local);
        m_fDragging = false;
        m_pDraggedView = nullptr;
        // The capture is given up only if this window still holds it, as another may have taken it
        // during the drag.
        if (handle && ::GetCapture() == handle)
            ::ReleaseCapture();
        break;
    default:
        break;
    }
}

void RShadowGlowControlView::Press()
{
    RComponentDocument* component = PreviewComponent();
    m_pDraggedView = component != nullptr ? GetComponentView(component) : nullptr;
    if (m_pDraggedView == nullptr)
        return;
    m_DragSettings = m_pDraggedView->GetShadowSettings();
    // Only the copy is switched on here; Track hands it over, so a drag also turns on a shadow
    // that was off. Colour and the other settings stay as copied.
    m_DragSettings.on = true;
    // The ring follows the preview as it is at the first press only.
    if (m_InnerRadius == 0.0f)
    {
        const RRealSize sides = component->GetFrame().WidthHeight();
        const float shorter = std::min(sides.width, sides.height);
        // A frame of 2000 by 1000 gives radii of 29 and 220. A zero inner radius means they are
        // not yet set.
        m_InnerRadius = kInnerRadiusFactor * shorter;
        m_OuterRadius = kOuterRadiusFactor * shorter;
    }
}

void RShadowGlowControlView::Track(const RRealPoint& local)
{
    if (m_pDraggedView == nullptr)
        return;
    // Both values are measured from the centre of the view, not of the component.
    m_DragSettings.angle = ShadowAngleOfPoint(m_Centre, local);
    m_DragSettings.distance = ShadowDistanceOfPoint(m_Centre, local, m_InnerRadius, m_OuterRadius);
    m_pDraggedView->SetShadowSettings(m_DragSettings);
    Invalidate(false);
}

RColor RShadowGlowControlView::GetBackgroundColor() const
{
    const RComponentDocument* component = PreviewComponent();
    const RSolidColor white(kColorWhite);
    // Only the effect of the view's own kind counts: a shadow view stays white behind a white
    // glow, and a passive view is white whatever the component has.
    bool whiteEffect = false;
    if (component != nullptr && m_nKind == kShadowGlowShadow)
        whiteEffect = component->GetShadowSettings().on && component->GetShadowSettings().color == white;
    else if (component != nullptr && m_nKind == kShadowGlowGlow)
        whiteEffect = component->GetGlowSettings().on && component->GetGlowSettings().color == white;
    return RColor(whiteEffect ? kColorBlack : kColorWhite);
}
