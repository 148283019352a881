// The label bar's picture of the whole sheet: the sheet as it prints, with
// the label being edited framed. A click on a label tells the bar to go
// there; the bar tells the picture which label it shows. The picture keeps
// its own current label and never touches the labels' print selection.
#pragma once

#include "framework/printing/RPreviewCtrl.h"

#include <optional>

class RLabelSheetProject;
class RPanel;
class RProject;

// The bar to the picture: frame label wParam.
inline constexpr UINT UM_SELECT_LABEL = WM_USER + 110;
// The picture to the bar: the user clicked label wParam.
inline constexpr UINT UM_LABEL_CLICKED = WM_USER + 111;
// The switch action to the bar: panel wParam is current now.
inline constexpr UINT UM_PANEL_SWITCHED = WM_USER + 112;

class RLabelPanelPreviewCtrl : public RPreviewCtrl
{
public:
    void SetProject(RProject* project, CWnd* navigator);
    RProject* GetProject() const { return m_pProject; }
    int GetCurrentLabel() const { return m_CurrentLabel; }

    virtual int GetPanelCount() const;
    // The first active label under point, or -1.
    int GetLabelAt(const POINT& point) const;
    // Where label index lies in the control; empty without a picture.
    RIntRect GetLabelScreenRect(int index) const;

    void DrawCtrl(RDrawingSurface& surface) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static RIntRect ScreenRectOf(const RPanel* panel, const RIntRect& paper, const RIntRect& image);
    std::optional<int> GetGridLabelAt(const RLabelSheetProject& sheet, const RIntRect& drag, const RIntRect& paper,
                                      const RIntRect& image) const;
    void OnLButtonDown(const POINT& point);
    void SelectLabel(int index);

    RProject* m_pProject = nullptr;
    CWnd* m_pNavigator = nullptr;
    int m_CurrentLabel = 0;
};
