// The main frame's status bar. Pane 1 holds the three panel buttons, which
// switch between the panels of the active project, and the zoom button,
// which shows the active view's zoom as "NN%" and opens the zoom menu.
// Its buttons' commands and updates go straight to the active project.
#pragma once

#include "controls/picture/CPictureButton.h"
#include "controls/picture/CPictureTextButton.h"
#include "framework_templates/RCommandTarget.h"
#include "platform/bars/CStatusBar.h"
#include "platform/menus/CMenu.h"

#include <string>

class CCmdUI;
class RProject;

inline constexpr UINT kPanelButtonA = 8274;
inline constexpr UINT kPanelButtonC = 8275;
inline constexpr UINT kPanelButtonB = 8276;
inline constexpr UINT kZoomButton = 16056;
inline constexpr UINT kZoomMenu = 18523;

class CPictureStatusBar : public CStatusBar
{
public:
    CPictureStatusBar();

    // The zoom menu, then buttons A, B, C and the zoom button, stopping at
    // the first that fails; the panel buttons start hidden.
    virtual BOOL CreateButtons();
    void RecalcLayout(BOOL repaint);
    void UpdateZoomText();

    // Panel index 0 is A (8274), 1 is C (8275), 2 is B (8276).
    CPictureButton* GetPanelButton(int panelIndex);
    void ShowPanelButton(int panelIndex, BOOL show);
    void CheckPanelButton(int panelIndex, BOOL check);
    // The project of the active standalone document, or null.
    RProject* GetActiveProject() const;

    CPictureTextButton& GetZoomButton() { return m_ZoomButton; }
    CMenu& GetZoomMenu() { return m_ZoomMenu; }

    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;

protected:
    LRESULT OnSize(const MSG& message);
    LRESULT OnSysColorChange(const MSG& message);
    LRESULT OnZoomButton(const MSG& message);
    LRESULT OnUpdateZoomButton(const MSG& message);
    LRESULT OnPanelButton(const MSG& message);
    LRESULT OnUpdatePanelButton(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    CPictureButton m_ButtonA;
    CPictureButton m_ButtonB;
    CPictureButton m_ButtonC;
    CPictureTextButton m_ZoomButton;
    CMenu m_ZoomMenu;
};

// The caption of a zoom level: its percentage rounded half away from zero.
std::string FormatZoomCaption(float zoomLevel);

// Moves the focus to the active view, then runs the command through the
// target's command map.
void ExecuteProjectCommand(RCommandTarget& target, YCommandId id);
// Runs the update through the target's command map under id; without a
// target the command is disabled and the answer is false.
bool UpdateProjectCommand(RCommandTarget* target, YCommandId id, CCmdUI& commandUI);
