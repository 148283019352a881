/*
 * Moves a view's zoom along a table of levels and brings the selection to the middle when the zoom
 * grows. The '+' and '-' keys reach ZoomIn and ZoomOut, which pass the level they find to SetZoom.
 */
#include "editors/RScrollControlView.h"

#include "editors/ImageEditGeometry.h"
#include "framework/selection/RCompositeSelection.h"
#include "framework_templates/Rounding.h"

#include <cmath>

RScrollControlView::RScrollControlView(CDialog* dialog, int controlId, RControlDocument* document)
    : RControlView(dialog, controlId, document), m_Levels(DefaultZoomLevels())
{
}

void RScrollControlView::SetZoom(float zoom, bool updateScrollBars)
{
    // Worked out before SetZoomLevel changes the zoom; a difference within 0.01 does not count as
    // zooming in.
    const bool zoomingIn = GetZoom() < zoom && !AreFloatsEqual(GetZoom(), zoom, 0.01f);
    SetZoomLevel(zoom, updateScrollBars);
    RCompositeSelection* selection = GetSelection();
    if (updateScrollBars && zoomingIn && selection != nullptr && !selection->IsEmpty())
    {
        const RRealPoint centre = selection->GetBoundingRect().GetCenterPoint();
        const float scale = GetScale();
        // Half the viewport is taken off the scaled centre: a centre at 300 with scale 2 in a view
        // 400 wide scrolls to 400.
        ScrollTo(std::lround(centre.x * scale - float(GetViewportSize().width) / 2),
                 std::lround(centre.y * scale - float(GetViewportSize().height) / 2));
        Invalidate(true);
    }
}

void RScrollControlView::ZoomIn()
{
    const RZoomStep step = ZoomInStep(m_Levels, GetZoom(), m_fAtLargest, m_fAtSmallest);
    // Without a level to go to the zoom stays, but both end flags are still updated.
    if (step.zoom)
        SetZoom(*step.zoom, true);
    m_fAtLargest = step.atLargest;
    m_fAtSmallest = step.atSmallest;
}

void RScrollControlView::ZoomOut()
{
    const RZoomStep step = ZoomOutStep(m_Levels, GetZoom(), m_fAtLargest, m_fAtSmallest);
    if (step.zoom)
        SetZoom(*step.zoom, true);
    m_fAtLargest = step.atLargest;
    m_fAtSmallest = step.atSmallest;
}

void RScrollControlView::OnXCharacter(RCharacter character, unsigned flags)
{
    switch (character)
    {
    case 9: // Tab and Enter belong to the page
    case 13:
        return;
    case '+':
        ZoomIn();
        return;
    case '-':
        ZoomOut();
        return;
    default:
        RControlView::OnXCharacter(character, flags);
    }
}
