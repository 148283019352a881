#include "printing/RLabelPanelPreviewCtrl.h"

#include "framework/surfaces/RDrawingSurface.h"
#include "printing/PreviewGeometry.h"
#include "printing/PreviewMarks.h"
#include "projects/RLabelProject.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

namespace
{
constexpr LONG kMarkWidth = 3;

// The first of places 0 to count - 1 where holds, which once true stays
// true; count when it never holds.
template <class Holds>
int FirstWhere(int count, const Holds& holds)
{
    int low = 0;
    int high = count;
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (holds(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}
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
    if (const auto* sheet = dynamic_cast<const RLabelSheetProject*>(m_pProject))
        if (const std::optional<int> label = GetGridLabelAt(*sheet, drag, paper, image))
            return *label;
    int label = 0;
    for (auto it = m_pProject->GetPanels().Start(); it != m_pProject->GetPanels().End(); ++it, ++label)
        if (IsItemHit(ScreenRectOf(*it, paper, image), drag))
            return label;
    return -1;
}

// The sheet lays every label out alike, one pitch from the one before, so
// the columns and rows whose labels reach the drag rectangle follow from the
// first label's place, and only their labels are tested, in sheet order: a
// click costs the same on 30 labels as on 9801. Nothing when the grid cannot
// answer; then every label is tested.
std::optional<int> RLabelPanelPreviewCtrl::GetGridLabelAt(const RLabelSheetProject& sheet, const RIntRect& drag,
                                                          const RIntRect& paper, const RIntRect& image) const
{
    const RLabelSheetProject::RLabelGrid grid = sheet.GetLabelGrid();
    const RPanel* first = sheet.GetPanel(0);
    if (grid.columns <= 0 || grid.rows <= 0 || grid.pitch.width < 0 || grid.pitch.height < 0 || !first ||
        first->GetItemInfos().Count() == 0)
        return std::nullopt;
    if (image.IsEmpty() || paper.IsEmpty() || drag.left > drag.right || drag.top > drag.bottom)
        return -1;
    const RIntRect origin = first->GetItemInfos()[0].m_Rect;
    // Screen places only grow with the column (row), so the columns whose
    // label starts before the drag's right edge and ends after its left edge
    // are one run.
    const auto column = [&](int c) {
        return GetItemScreenRect(RIntRect(origin.left + c * grid.pitch.width, origin.top,
                                          origin.right + c * grid.pitch.width, origin.bottom),
                                 paper, image);
    };
    const auto row = [&](int r) {
        return GetItemScreenRect(RIntRect(origin.left, origin.top + r * grid.pitch.height, origin.right,
                                          origin.bottom + r * grid.pitch.height),
                                 paper, image);
    };
    const int firstColumn = FirstWhere(grid.columns, [&](int c) { return column(c).right > drag.left; });
    const int endColumn = FirstWhere(grid.columns, [&](int c) { return column(c).left >= drag.right; });
    const int firstRow = FirstWhere(grid.rows, [&](int r) { return row(r).bottom > drag.top; });
    const int endRow = FirstWhere(grid.rows, [&](int r) { return row(r).top >= drag.bottom; });
    const int labels = sheet.GetPanelCount();
    for (int r = firstRow; r < endRow; ++r)
    {
        for (int c = firstColumn; c < endColumn; ++c)
        {
            const int index = r * grid.columns + c;
            if (index >= labels)
                return -1;
            if (IsItemHit(ScreenRectOf(sheet.GetPanel(index), paper, image), drag))
                return index;
        }
    }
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
