/*
 * Two undoable view changes that work alike: Do refuses a null view, saves the present state and
 * then changes it, and Undo writes the saved state back. The view pointers are not owned and must
 * outlive the actions.
 */
#include "framework/actions/RViewActions.h"

#include "framework/actions/ActionStringIds.h"

RDeactivateComponentAction::RDeactivateComponentAction(IComponentActivation* view)
    : RUndoableAction("RDeactivateComponentAction", kUndoEditComponentStringId, kUndoEditComponentStringId),
      m_pView(view)
{
}

bool RDeactivateComponentAction::Do()
{
    if (m_pView == nullptr)
        return false;
    RUndoableAction::Do();
    // Read before deactivating, as afterwards the view no longer has this component active.
    m_pDeactivated = m_pView->GetActiveComponent();
    m_pView->DeactivateComponent();
    return true;
}

void RDeactivateComponentAction::Undo()
{
    RUndoableAction::Undo();
    // Null when nothing was being edited at Do, in which case undo leaves the view as it is.
    if (m_pDeactivated != nullptr)
        m_pView->ActivateComponent(m_pDeactivated);
}

RChangePaneViewBackgroundColorAction::RChangePaneViewBackgroundColorAction(IBackgroundColorHolder* paneView,
                                                                           const RColor& color)
    : RUndoableAction("RChangePaneViewBackgroundColorAction", kUndoBackgroundColorStringId,
                      kRedoBackgroundColorStringId),
      m_pPaneView(paneView), m_NewColor(color)
{
}

bool RChangePaneViewBackgroundColorAction::Do()
{
    if (m_pPaneView == nullptr)
        return false;
    RUndoableAction::Do();
    // Read on each Do, so after a redo, undo returns to the colour found at that redo.
    m_OldColor = m_pPaneView->GetBackgroundColor();
    m_pPaneView->SetBackgroundColor(m_NewColor);
    return true;
}

void RChangePaneViewBackgroundColorAction::Undo()
{
    RUndoableAction::Undo();
    m_pPaneView->SetBackgroundColor(m_OldColor);
}
