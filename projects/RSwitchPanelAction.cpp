/*
 * Makes a switch of the current panel undoable and keeps the navigation controls in step with it.
 * Do and Undo set the project's panel first, then update either the label bar or, through a shared
 * hook, the panel buttons.
 */
#include "projects/RSwitchPanelAction.h"

#include "app/frame/RLabelNavigatorDialogBar.h"
#include "projects/RProject.h"

#include <utility>

const RMBCString RSwitchPanelAction::kActionName("RSwitchPanelAction");

namespace
{
// The local static is built on first use, so the hook can be set even during static initialisation
// elsewhere.
RSwitchPanelAction::YCheckPanelButton& CheckPanelButtonHook()
{
    static RSwitchPanelAction::YCheckPanelButton hook;
    return hook;
}
} // namespace

RSwitchPanelAction::RSwitchPanelAction(RProject* project, int newPanel)
    : RUndoableAction(kActionName, kUndoStringId, kRedoStringId), m_pProject(project),
      m_OldPanel(project->GetCurrentPanelIndex()), m_NewPanel(newPanel)
{
}

bool RSwitchPanelAction::Do()
{
    if (!m_pProject->SetCurrentPanel(m_NewPanel))
    {
        // A refused switch puts the old panel back and returns before the base action or the
        // controls are touched.
        m_pProject->SetCurrentPanel(m_OldPanel);
        return false;
    }
    RUndoableAction::Do();
    ShowCurrentPanel(m_NewPanel);
    return true;
}

void RSwitchPanelAction::Undo()
{
    RUndoableAction::Undo();
    m_pProject->SetCurrentPanel(m_OldPanel);
    ShowCurrentPanel(m_OldPanel);
}

// The label bar follows the switch where it shows this project; the status
// bar's panel buttons otherwise.
void RSwitchPanelAction::ShowCurrentPanel(int current) const
{
    RLabelNavigatorDialogBar* bar = GetMainLabelNavigatorDialogBar();
    if (bar && bar->IsShownFor(m_pProject))
        bar->SendMessage(UM_PANEL_SWITCHED, static_cast<WPARAM>(current), 0);
    else
        CheckPanelButtons(current);
}

void RSwitchPanelAction::SetCheckPanelButton(YCheckPanelButton check)
{
    CheckPanelButtonHook() = std::move(check);
}

void RSwitchPanelAction::CheckPanelButtons(int current)
{
    // Without a hook nothing is called. With current 2 the calls are (0, false), (2, true), (1,
    // false).
    if (const YCheckPanelButton& check = CheckPanelButtonHook())
        for (int panel : {0, 2, 1})
            check(panel, panel == current);
}
