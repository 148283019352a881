/*
 * Keeps the status bar's picture buttons placed, captioned and in step with the active project.
 * CreateButtons has to run before a layout can move anything; after that each WM_SIZE goes through
 * RecalcLayout, which refreshes the zoom caption, measures the buttons and moves them. Clicks and
 * updates of the panel buttons look up the project through the main window at that moment and pass
 * to its command map. No project pointer is kept between calls, so a change of document needs no
 * notice here.
 */
#include "controls/statusbar/CPictureStatusBar.h"

#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/RCorvaneView.h"
#include "app/frame/RDialogBar.h"
#include "controls/statusbar/StatusBarLayout.h"
#include "framework/application/RMFCCommandUI.h"
#include "framework/views/RView.h"
#include "framework_templates/Rounding.h"
#include "platform/bars/CDialogBar.h"
#include "platform/shell/CCmdUI.h"
#include "platform/shell/CWinApp.h"
#include "projects/RProject.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CPictureStatusBar, CStatusBar)
ON_WM_SIZE()
ON_MESSAGE(WM_SYSCOLORCHANGE, &CPictureStatusBar::OnSysColorChange)
ON_COMMAND(kZoomButton, &CPictureStatusBar::OnZoomButton)
ON_UPDATE_COMMAND_UI(kZoomButton, &CPictureStatusBar::OnUpdateZoomButton)
ON_COMMAND(kPanelButtonA, &CPictureStatusBar::OnPanelButton)
ON_UPDATE_COMMAND_UI(kPanelButtonA, &CPictureStatusBar::OnUpdatePanelButton)
ON_COMMAND(kPanelButtonC, &CPictureStatusBar::OnPanelButton)
ON_UPDATE_COMMAND_UI(kPanelButtonC, &CPictureStatusBar::OnUpdatePanelButton)
ON_COMMAND(kPanelButtonB, &CPictureStatusBar::OnPanelButton)
ON_UPDATE_COMMAND_UI(kPanelButtonB, &CPictureStatusBar::OnUpdatePanelButton)
END_MESSAGE_MAP()

CPictureStatusBar::CPictureStatusBar()
    : m_ButtonA(22179, 22180, 22181, 22182, kPanelButtonA),
      m_ButtonB(22183, 22184, 22185, 22186, kPanelButtonB),
      m_ButtonC(22187, 22188, 22189, 22190, kPanelButtonC), m_ZoomButton(22191, kZoomButton)
{
}

BOOL CPictureStatusBar::CreateButtons()
{
    RCorvaneMainframe::BuildPopupMenu(&m_ZoomMenu, kZoomMenu);
    BOOL created = FALSE;
    for (CPictureButton* button :
         {&m_ButtonA, &m_ButtonB, &m_ButtonC, static_cast<CPictureButton*>(&m_ZoomButton)})
    {
        // The loop leaves in created the result of the last button tried, which is the method's
        // answer.
        created = button->Create(this);
        if (!created)
            break;
    }
    if (created)
        for (CPictureButton* button : {&m_ButtonA, &m_ButtonB, &m_ButtonC})
            button->ShowWindow(SW_HIDE);
    // After a failed creation this moves nothing, because RecalcLayout returns while one of the
    // four windows is missing.
    RecalcLayout(TRUE);
    return created;
}

namespace
{
// Measures the whole window, borders included, since that is the size MoveWindow sets.
int WidthOf(const CWnd& window)
{
    RECT area;
    window.GetWindowRect(&area);
    return area.right - area.left;
}
} // namespace

void CPictureStatusBar::RecalcLayout(BOOL repaint)
{
    // The caption is refreshed even when the checks below end the layout early.
    UpdateZoomText();
    RECT client;
    GetClientRect(&client);
    // A size message can come before CreateButtons has run, or when the bar has no width, and then
    // there is nothing to place.
    if (!m_ButtonA.m_hWnd || !m_ButtonB.m_hWnd || !m_ButtonC.m_hWnd || !m_ZoomButton.m_hWnd ||
        client.right - client.left <= 0)
        return;
    RStatusBarLayoutInput input;
    input.client = client;
    GetItemRect(0, &input.pane0);
    GetItemRect(1, &input.pane1);
    input.gap = GetDefaultGap();
    input.widthA = WidthOf(m_ButtonA);
    input.widthB = WidthOf(m_ButtonB);
    input.widthC = WidthOf(m_ButtonC);
    input.widthZoom = WidthOf(m_ZoomButton);
    const RStatusBarLayout layout = ComputeStatusBarLayout(input);
    // Top and height come from pane 1, so the buttons fill it vertically while their widths stay
    // as measured.
    const int top = input.pane1.top;
    const int height = input.pane1.bottom - input.pane1.top;
    m_ButtonA.MoveWindow(layout.xA, top, input.widthA, height, repaint);
    m_ButtonB.MoveWindow(layout.xB, top, input.widthB, height, repaint);
    m_ButtonC.MoveWindow(layout.xC, top, input.widthC, height, repaint);
    m_ZoomButton.MoveWindow(layout.xZoom, top, input.widthZoom, height, repaint);
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    // The id and style are read first so that SetPaneInfo changes nothing but the width of pane 0.
    GetPaneInfo(0, id, style, width);
    SetPaneInfo(0, id, style, layout.pane0Width);
}

std::string FormatZoomCaption(float zoomLevel)
{
    // The field width pads a single digit: 0.05 gives " 5%", 1.0 gives "100%". The longest int
    // takes 11 characters, which with the percent sign and the terminator still fits in 16.
    char caption[16];
    std::snprintf(caption, sizeof caption, "%2d%%", static_cast<int>(RoundToLong(zoomLevel * 100.0)));
    return caption;
}

void CPictureStatusBar::UpdateZoomText()
{
    std::string caption;
    // A null at one step carries through to the last, so without a frame, document, project or
    // current panel the button's old caption is cleared rather than left standing.
    auto* frame = dynamic_cast<RMainframe*>(AfxGetMainWnd());
    auto* document = frame ? dynamic_cast<RCorvaneDocument*>(frame->GetActiveStandaloneDocument()) : nullptr;
    RProject* project = document ? document->GetProject() : nullptr;
    // The view that shows the current panel is the document's view.
    RView* view = project && project->GetCurrentPanel() ? document->RDocument::GetActiveView() : nullptr;
    if (view)
        caption = FormatZoomCaption(view->GetZoomLevel());
    m_ZoomButton.SetText(caption);
}

CPictureButton* CPictureStatusBar::GetPanelButton(int panelIndex)
{
    switch (panelIndex)
    {
    case 0:
        return &m_ButtonA;
    case 1:
        return &m_ButtonC;
    case 2:
        return &m_ButtonB;
    // Null tells ShowPanelButton and CheckPanelButton that there is nothing to do.
    default:
        return nullptr;
    }
}

RProject* CPictureStatusBar::GetActiveProject() const
{
    auto* frame = dynamic_cast<RMainframe*>(AfxGetMainWnd());
    auto* document = frame ? dynamic_cast<RCorvaneDocument*>(frame->GetActiveStandaloneDocument()) : nullptr;
    return document ? document->GetProject() : nullptr;
}

void CPictureStatusBar::ShowPanelButton(int panelIndex, BOOL show)
{
    CPictureButton* button = GetPanelButton(panelIndex);
    if (!button || !button->m_hWnd)
        return;
    if (!show)
    {
        button->ShowWindow(SW_HIDE);
        return;
    }
    button->ShowWindow(SW_SHOW);
    // Without an active project the button is still shown, and its check is left as it was.
    if (const RProject* project = GetActiveProject())
        button->SetCheck(panelIndex == project->GetCurrentPanelIndex() ? 1 : 0);
}

void CPictureStatusBar::CheckPanelButton(int panelIndex, BOOL check)
{
    const RProject* project = GetActiveProject();
    CPictureButton* button = GetPanelButton(panelIndex);
    if (!project || !button || !button->m_hWnd)
        return;
    // Only the current panel's button can be checked: with panel 1 current, a call with index 0
    // and TRUE unchecks button A.
    button->SetCheck(check && panelIndex == project->GetCurrentPanelIndex() ? 1 : 0);
}

void CPictureStatusBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    CStatusBar::OnUpdateCmdUI(target, disableIfNoHandler);
    // The picture buttons are the bar's children: their states come from
    // the bar's own updates.
    UpdateDialogControls(*this, target, FALSE);
}

LRESULT CPictureStatusBar::OnSize(const MSG& message)
{
    // The base class goes first, because RecalcLayout reads pane rectangles that depend on the new
    // size.
    const LRESULT result = CStatusBar::OnSize(message);
    RecalcLayout(TRUE);
    return result;
}

LRESULT CPictureStatusBar::OnSysColorChange(const MSG& message)
{
    const LRESULT result = DefWindowProc(message.message, message.wParam, message.lParam);
    for (CPictureButton* button :
         {&m_ButtonA, &m_ButtonB, &m_ButtonC, static_cast<CPictureButton*>(&m_ZoomButton)})
        button->ReloadPictures();
    return result;
}

LRESULT CPictureStatusBar::OnZoomButton(const MSG&)
{
    if (!m_ZoomButton.m_hWnd)
        return 0;
    RECT client;
    m_ZoomButton.GetClientRect(&client);
    // The menu is anchored at the button's top right corner, converted from client to screen
    // coordinates.
    POINT corner{client.right, 0};
    m_ZoomButton.ClientToScreen(&corner);
    if (auto* frame = dynamic_cast<RCorvaneMainframe*>(AfxGetMainWnd()))
        frame->TrackPopupMenu(&m_ZoomMenu, kZoomMenu, &corner, nullptr, frame);
    // Moves the focus off the button so that the keyboard works on the view again.
    if (RCorvaneView* view = GetActiveCorvaneView())
        view->SetFocus();
    return 0;
}

LRESULT CPictureStatusBar::OnUpdateZoomButton(const MSG& message)
{
    CCmdUI* commandUI = CommandUIOf(message);
    const bool hasView = GetActiveRView() != nullptr;
    commandUI->Enable(hasView);
    if (m_ZoomButton.m_hWnd)
    {
        // A hidden window can still be enabled, so without a view the button is both hidden and
        // disabled.
        m_ZoomButton.ShowWindow(hasView ? SW_SHOW : SW_HIDE);
        if (!hasView)
            m_ZoomButton.EnableWindow(FALSE);
    }
    return 0;
}

LRESULT CPictureStatusBar::OnPanelButton(const MSG& message)
{
    // The low word of wParam is the id of the button clicked, which lets one handler serve the
    // three panel buttons.
    if (RProject* project = GetActiveProject())
        ExecuteProjectCommand(*project, LOWORD(message.wParam));
    return 0;
}

LRESULT CPictureStatusBar::OnUpdatePanelButton(const MSG& message)
{
    CCmdUI* commandUI = CommandUIOf(message);
    const UINT id = commandUI->m_nID;
    // False comes back only when there is no project, and then the button with this id is hidden.
    // With a project, its command map decides the button's state.
    if (!UpdateProjectCommand(GetActiveProject(), id, *commandUI))
    {
        for (CPictureButton* button : {&m_ButtonA, &m_ButtonB, &m_ButtonC})
            if (button->GetControlId() == id && button->m_hWnd)
                button->ShowWindow(SW_HIDE);
    }
    return 0;
}

void ExecuteProjectCommand(RCommandTarget& target, YCommandId id)
{
    if (RCorvaneView* view = GetActiveCorvaneView())
        view->SetFocus();
    // A target without a command map drops the command silently, though the focus has already
    // moved.
    if (const RCommandMapBase* map = target.GetRCommandMap())
        map->DispatchCommand(id, &target, true);
}

bool UpdateProjectCommand(RCommandTarget* target, YCommandId id, CCmdUI& commandUI)
{
    if (!target)
    {
        commandUI.Enable(FALSE);
        return false;
    }
    RMFCCommandUI wrapped(commandUI);
    // The map is asked under id, which may differ from the one commandUI carries; the caller's id
    // is put back so that its own update pass goes on unchanged.
    const UINT previous = commandUI.m_nID;
    commandUI.m_nID = id;
    if (const RCommandMapBase* map = target->GetRCommandMap())
        map->DispatchUpdate(wrapped, target);
    commandUI.m_nID = previous;
    // True means that there was a target, not that its map knew the command.
    return true;
}
