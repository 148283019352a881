#include "projects/RSwitchPanelAction.h"

#include "projects/RProject.h"

#include <utility>

const RMBCString RSwitchPanelAction::kActionName("RSwitchPanelAction");

namespace
{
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

// FIXME: with the label navigator bar shown for this project, the bar is
// told the panel instead of the status bar; the bar does not exist yet.
bool RSwitchPanelAction::Do()
{
    if (!m_pProject->SetCurrentPanel(m_NewPanel))
    {
        m_pProject->SetCurrentPanel(m_OldPanel);
        return false;
    }
    RUndoableAction::Do();
    CheckPanelButtons(m_NewPanel);
    return true;
}

void RSwitchPanelAction::Undo()
{
    RUndoableAction::Undo();
    m_pProject->SetCurrentPanel(m_OldPanel);
    CheckPanelButtons(m_OldPanel);
}

void RSwitchPanelAction::SetCheckPanelButton(YCheckPanelButton check)
{
    CheckPanelButtonHook() = std::move(check);
}

void RSwitchPanelAction::CheckPanelButtons(int current)
{
    if (const YCheckPanelButton& check = CheckPanelButtonHook())
        for (int panel : {0, 2, 1})
            check(panel, panel == current);
}
