/*
 * Reads the zoom and scroll position of the current panel's parent view on construction and writes
 * back whichever differ on destruction; with no view it does nothing.
 */
#include "projects/RViewPlaceSaver.h"

#include "framework/views/RView.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

RViewPlaceSaver::RViewPlaceSaver(const RProject& project)
{
    const RPanel* panel = project.GetCurrentPanel();
    const RPanelView* panelView = panel != nullptr ? panel->GetPanelView() : nullptr;
    m_pView = panelView != nullptr ? panelView->GetParentView() : nullptr;
    if (m_pView == nullptr)
        return;
    m_Zoom = m_pView->GetZoomLevel();
    m_Horizontal = m_pView->GetHorizontalScrollBar().GetPosition();
    m_Vertical = m_pView->GetVerticalScrollBar().GetPosition();
}

RViewPlaceSaver::~RViewPlaceSaver()
{
    if (m_pView == nullptr)
        return;
    // Zoom goes first: the scroll position is compared only afterwards, so a shift caused by the
    // zoom is undone too.
    if (m_pView->GetZoomLevel() != m_Zoom)
        m_pView->SetZoomLevel(m_Zoom, true);
    if (m_pView->GetHorizontalScrollBar().GetPosition() != m_Horizontal ||
        m_pView->GetVerticalScrollBar().GetPosition() != m_Vertical)
        m_pView->ScrollTo(m_Horizontal, m_Vertical);
}
