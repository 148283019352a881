// Making another panel of a project current, as an undoable step: Undo goes
// back to the panel the user came from. The status bar's panel buttons
// follow the current panel.
#pragma once

#include "framework/actions/RUndoableAction.h"

#include <functional>

class RProject;

class RSwitchPanelAction : public RUndoableAction
{
public:
    static const RMBCString kActionName;
    static constexpr std::uint16_t kUndoStringId = 5512;
    static constexpr std::uint16_t kRedoStringId = 5513;

    // The old panel is the project's current one now.
    RSwitchPanelAction(RProject* project, int newPanel);

    // False when the project refused the panel; it is on the old one then.
    bool Do() override;
    void Undo() override;
    // Nothing to replay: a switch is part of the project's own state.
    bool WriteScript(RScript&) const override { return true; }

    int GetOldPanel() const { return m_OldPanel; }
    int GetNewPanel() const { return m_NewPanel; }

    // The main frame's status bar sets the check state of a panel button
    // (panel 0 to 2) through this; without it nothing is shown.
    using YCheckPanelButton = std::function<void(int panel, bool check)>;
    static void SetCheckPanelButton(YCheckPanelButton check);
    // Marks exactly the button of current, in the order panel 0, 2, 1.
    static void CheckPanelButtons(int current);

private:
    void ShowCurrentPanel(int current) const;

    RProject* m_pProject;
    int m_OldPanel;
    int m_NewPanel;
};
