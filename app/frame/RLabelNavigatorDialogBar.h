// The bar that label projects show at the right of the main frame to move
// between the labels of a sheet: the current label's number and the count,
// Previous and Next (wrapping round), and Copy, Paste, Paste to all and
// Clear of a label's contents and background colour, each change undoable.
#pragma once

#include "app/frame/RBitmapDialogBar.h"
#include "framework/graphics/RColor.h"
#include "framework_templates/RCommandTarget.h"

class CFrameWnd;
class RProject;

// The switch action to the bar: panel wParam is current now.
inline constexpr UINT UM_SELECT_LABEL = WM_USER + 110;
inline constexpr UINT UM_LABEL_CLICKED = WM_USER + 111;
inline constexpr UINT UM_PANEL_SWITCHED = WM_USER + 112;

class RLabelNavigatorDialogBar : public RBitmapDialogBar
{
public:
    static constexpr UINT kTemplateId = 26030;
    static constexpr UINT kBarId = 26030;
    static constexpr UINT kBackgroundBitmap = 26001;
    static constexpr UINT kPreviousButton = 1254;
    static constexpr UINT kNextButton = 1115;
    static constexpr UINT kCopyButton = 1116;
    static constexpr UINT kPasteButton = 1117;
    static constexpr UINT kPasteToAllButton = 1257;
    static constexpr UINT kClearButton = 1261;
    static constexpr UINT kLabelNumber = 1255;
    static constexpr UINT kLabelCount = 1260;
    static constexpr UINT kPasteQuestion = 10154;
    static constexpr UINT kPasteToAllQuestion = 10155;

    // FALSE when the bar belongs to this frame already or the window fails.
    BOOL Create(CFrameWnd* frame, RProject* project);
    void SetProject(RProject* project);
    // The project's current panel becomes the current label.
    void Activate();
    void Deactivate();
    // Shown and navigating project.
    bool IsShownFor(const RProject* project) const;

    int GetCurrentLabel() const { return m_CurrentLabel; }
    RProject* GetProject() const { return m_pProject; }

private:
    void GoToLabel(int index);
    void ShowLabelNumber();
    void SendToMainWindow(YCommandId command) const;
    void ClearLabel(int index);
    void ApplyRememberedColor(int index);
    bool CurrentLabelHasComponents() const;

    LRESULT OnPrevious(const MSG& message);
    LRESULT OnNext(const MSG& message);
    LRESULT OnCopy(const MSG& message);
    LRESULT OnPaste(const MSG& message);
    LRESULT OnPasteToAll(const MSG& message);
    LRESULT OnClear(const MSG& message);
    LRESULT OnUpdateButton(const MSG& message);
    LRESULT OnLabelClicked(const MSG& message);
    LRESULT OnPanelSwitched(const MSG& message);
    DECLARE_MESSAGE_MAP()

    CFrameWnd* m_pFrame = nullptr;
    RProject* m_pProject = nullptr;
    int m_CurrentLabel = 0;
    RColor m_RememberedColor;
};

// The main frame's label bar, null without the program's main frame.
RLabelNavigatorDialogBar* GetMainLabelNavigatorDialogBar();
