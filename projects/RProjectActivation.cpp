// What a project adds to the main window while it is the active one: the
// status bar's panel buttons and the panel items of the application menu,
// the label bar for label sheets, and the main bar's link to the view.
#include "projects/RProject.h"

#include "app/RCorvaneMainframe.h"
#include "app/frame/RLabelNavigatorDialogBar.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/menus/RMenu.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CWinApp.h"

namespace
{
constexpr EProjCategory kLabelCategory = 6;
constexpr EProjCategory kRoundLabelCategory = 16;
constexpr int kPanelMenu = 2;
constexpr int kPanelButtons[] = {0, 2, 1};

RCorvaneMainframe* MainFrame()
{
    // Null covers a missing main window, one of another class and one whose window is not made
    // yet, so callers need a single test.
    auto* frame = dynamic_cast<RCorvaneMainframe*>(AfxGetMainWnd());
    return frame && frame->GetSafeHwnd() ? frame : nullptr;
}

RMenu PanelMenu()
{
    // With an application of another class the callers get an empty RMenu rather than a failure.
    const auto* application = dynamic_cast<RStandaloneApplication*>(AfxGetApp());
    return application != nullptr ? application->GetApplicationMenu().GetSubMenu(kPanelMenu) : RMenu();
}
} // namespace

void RProject::Activate(bool active)
{
    if (active)
        ActivateProjectUI();
    else
        DeactivateProjectUI();
    // Set after the interface work, so code called during the switch still finds the old value
    // here.
    m_fActive = active;
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        DrawMenuBar(main->GetSafeHwnd());
}

bool RProject::IsLabelProject() const
{
    return m_Category == kLabelCategory || m_Category == kRoundLabelCategory;
}

void RProject::ActivateProjectUI()
{
    RCorvaneMainframe* frame = MainFrame();
    CPictureStatusBar* statusBar = frame ? frame->GetStatusBar() : nullptr;
    // The buttons are cleared first, so those shown for the previous project cannot stay beside
    // this one's.
    if (statusBar)
        for (int button : kPanelButtons)
            statusBar->ShowPanelButton(button, FALSE);
    // A label project gets the label bar in place of panel items, whatever its panel count.
    // Elsewhere a single panel leaves nothing to choose, so items and buttons start at two.
    if (IsLabelProject())
        ActivateLabelBar();
    else if (m_ProjInfo.m_PanelCount >= 2)
    {
        RMenu menu = PanelMenu();
        m_PanelMenuItems.Append(menu, m_ProjInfo.m_PanelCount);
        if (statusBar)
            for (const RPanelChoice& choice : RPanelMenuItems::GetChoices(m_ProjInfo.m_PanelCount))
                statusBar->ShowPanelButton(choice.panel, TRUE);
    }
    if (frame)
    {
        frame->GetMainDialogBar()->OnActivateProject();
        frame->UpdateStatusBarLayout();
    }
}

void RProject::DeactivateProjectUI()
{
    // What activation appended, whatever the record says now.
    RMenu menu = PanelMenu();
    m_PanelMenuItems.Remove(menu);
    // The menu items are already gone at this point, so they are removed even when there is no
    // main frame.
    RCorvaneMainframe* frame = MainFrame();
    if (!frame)
        return;
    for (int button : kPanelButtons)
        frame->GetStatusBar()->ShowPanelButton(button, FALSE);
    frame->GetMainDialogBar()->OnDeactivateProject();
    if (IsLabelProject())
        DeactivateLabelBar();
}

void RProject::ActivateLabelBar()
{
    RCorvaneMainframe* frame = MainFrame();
    RLabelNavigatorDialogBar* bar = frame ? frame->GetLabelNavigatorDialogBar() : nullptr;
    if (!bar)
        return;
    // When Create returns false although the bar has a window, the existing bar is handed to this
    // project and activated here.
    if (!bar->Create(frame, this) && bar->m_hWnd)
    {
        bar->SetProject(this);
        bar->Activate();
    }
    if (!bar->m_hWnd)
        return;
    bar->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
}

void RProject::DeactivateLabelBar()
{
    RCorvaneMainframe* frame = MainFrame();
    RLabelNavigatorDialogBar* bar = frame ? frame->GetLabelNavigatorDialogBar() : nullptr;
    // Another project may have taken the bar over in the meantime; hiding it then would take it
    // from that project.
    if (!bar || !bar->m_hWnd || bar->GetProject() != this)
        return;
    bar->Deactivate();
    bar->ShowWindow(SW_HIDE);
    frame->RecalcLayout();
}
