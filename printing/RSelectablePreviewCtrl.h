// A print preview in which the user picks what to print: a click selects
// the item under it alone, Ctrl-click takes one back, a drag selects what it
// covers. The selection lives in the shown panels' item records, so it stays
// with the document whatever the dialog's answer. Selected items are framed
// by inverting, so flipping one frame never needs the whole picture again.
#pragma once

#include "framework/printing/RPreviewCtrl.h"
#include "printing/PreviewSelection.h"

#include <vector>

class RProject;
class RSelectablePreviewPrintDialog;

class RSelectablePreviewCtrl : public RPreviewCtrl
{
public:
    ~RSelectablePreviewCtrl() override = default;

    void SetProject(RProject* project) { m_pProject = project; }
    RProject* GetProject() const { return m_pProject; }
    void SetDialog(RSelectablePreviewPrintDialog* dialog) { m_pDialog = dialog; }

    virtual void SelectAll();
    // Only the first panel shows here.
    virtual int GetPanelCount() const { return 1; }
    // The shown panels' item records in order, with their places on screen.
    virtual std::vector<RShownItem> GetShownItems() const;

    void DrawCtrl(RDrawingSurface& surface) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnLButtonDown(UINT flags, const POINT& point);
    void OnMouseMove(UINT flags, const POINT& point);
    void OnLButtonUp();
    void SelectItemsInRect(const POINT& point, UINT flags);
    RIntRect GetDragRect(const POINT& point) const;
    // Inverts the frames of the changed items on the screen.
    void FlipFrames(const std::vector<RShownItem>& items, const std::vector<int>& changed);
    void DrawItemFrame(RDrawingSurface& surface, const RIntRect& rect) const;
    void DrawDragRect(HDC dc, const POINT& point) const;
    void DrawDragRectNow(const POINT& point);
    void UpdateSelectAll(const std::vector<RShownItem>& items);

    POINT m_ptDown{};
    POINT m_ptLast{};
    bool m_bTracking = false;
    RProject* m_pProject = nullptr;
    RSelectablePreviewPrintDialog* m_pDialog = nullptr;
    bool m_bAllSelected = false;
    bool m_bNoneSelected = false;
    // The selection as a click found it, one flag per shown item.
    std::vector<std::uint8_t> m_SavedStates;
};

// Shows every panel of the project: labels, post cards and banner sheets.
class RMultiplePanelSelectablePreviewCtrl : public RSelectablePreviewCtrl
{
public:
    int GetPanelCount() const override;
};
