#include "printing/RLabelPanelPreviewCtrl.h"

#include "framework/surfaces/RDrawingSurface.h"
#include "printing/PreviewGeometry.h"
#include "printing/PreviewMarks.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

namespace
{
constexpr LONG kMarkWidth = 3;
} // namespace

void RLabelPanelPreviewCtrl::SetProject(RProject* project, CWnd* navigator)
{
    m_pProject = project;
    m_pNavigator = navigator;
    m_CurrentLabel = 0;
}

int RLabelPanelPreviewCtrl::GetPanelCount() const
{
    return m_pProject ? m_pProject->GetPanelCount() : 0;
}

RIntRect RLabelPanelPreviewCtrl::GetLabelScreenRect(int index) const
{
    return m_pProject
               ? ScreenRectOf(m_pProject->GetPanel(index), m_pProject->GetPaperRect(), GetPreviewImageRect())
               : RIntRect();
}

RIntRect RLabelPanelPreviewCtrl::ScreenRectOf(const RPanel* panel, const RIntRect& paper,
                                              const RIntRect& image)
{
    if (!panel || panel->GetItemInfos().Count() == 0 || !panel->GetItemInfos()[0].IsActive())
        return RIntRect();
    return GetItemScreenRect(panel->GetItemInfos()[0].m_Rect, paper, image);
}

int RLabelPanelPreviewCtrl::GetLabelAt(const POINT& point) const
{
    if (!m_pProject)
        return -1;
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    const RIntRect image = GetPreviewImageRect();
    const RIntRect& paper = m_pProject->GetPaperRect();
    const RIntRect drag = GetDragRect(point, point, RIntRect(client), image);
    // Along the list: a look-up by index walks it, once per label.
    int label = 0;
    for (auto it = m_pProject->GetPanels().Start(); it != m_pProject->GetPanels().End(); ++it, ++label)
        if (IsItemHit(ScreenRectOf(*it, paper, image), drag))
            return label;
    return -1;
}

void RLabelPanelPreviewCtrl::DrawCtrl(RDrawingSurface& surface)
{
    RPreviewCtrl::DrawCtrl(surface);
    const RIntRect frame = GetLabelScreenRect(m_CurrentLabel);
    if (!IsDrawingEnabled() || !GetPreviewBitmap() || frame.IsEmpty())
        return;
    // Three rings, so the mark stands out from the label's own outline.
    InvertRings(surface, frame, 0, kMarkWidth);
}

void RLabelPanelPreviewCtrl::SelectLabel(int index)
{
    m_CurrentLabel = index;
    if (m_hWnd)
        Invalidate(FALSE);
}

void RLabelPanelPreviewCtrl::OnLButtonDown(const POINT& point)
{
    const int label = GetLabelAt(point);
    if (label < 0)
        return; // outside every label the mark stays where it is
    SelectLabel(label);
    if (m_pNavigator && m_pNavigator->GetSafeHwnd())
        m_pNavigator->SendMessage(UM_LABEL_CLICKED, static_cast<WPARAM>(label), 0);
}

LRESULT RLabelPanelPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
        OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case UM_SELECT_LABEL:
        SelectLabel(static_cast<int>(wParam));
        return 0;
    default:
        return RPreviewCtrl::WindowProc(message, wParam, lParam);
    }
}
