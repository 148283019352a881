/*
 * Makes two kinds of edit to the crop outline undoable: moving one point, and replacing all points
 * together with the edit mode. Each action holds the state before and after, and applies either
 * one through the view's outline. The view is a plain pointer, so it has to outlive the actions.
 */
#include "editors/REditCropActions.h"

#include "framework/actions/ActionStringIds.h"

const RMBCString REditPointAction::kActionName("REditPointAction");
const RMBCString REditModeAction::kActionName("REditModeAction");

// Both positions come from the caller, because the outline's point has already followed the mouse
// by the time the drag ends.
REditPointAction::REditPointAction(ICropOutlineView* view, int index, const RRealPoint& oldPosition,
                                   const RRealPoint& newPosition)
    : RUndoableAction(kActionName, kUndoImageStringId, kUndoImageStringId), m_pView(view),
      m_NewPosition(newPosition), m_OldPosition(oldPosition), m_Index(index)
{
}

bool REditPointAction::Do()
{
    try
    {
        RUndoableAction::Do();
        m_pView->GetOutline().MovePoint(m_Index, m_NewPosition);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void REditPointAction::Undo()
{
    try
    {
        RUndoableAction::Undo();
        m_pView->GetOutline().MovePoint(m_Index, m_OldPosition);
        m_pView->InvalidateOutline();
    }
    catch (...)
    {
        // an undo has nobody to report to
    }
}

// The old points and mode are read from the outline right here, so construct the action before
// changing what Undo should restore.
REditModeAction::REditModeAction(ICropOutlineView* view, const RArray<RRealPoint>& newPoints,
                                 ECropEditMode newMode)
    : RUndoableAction(kActionName, kUndoImageStringId, kUndoImageStringId), m_pView(view),
      m_NewPoints(newPoints), m_OldPoints(view->GetOutline().GetPoints()), m_NewMode(newMode),
      m_OldMode(view->GetOutline().GetMode())
{
}

bool REditModeAction::Do()
{
    try
    {
        RUndoableAction::Do();
        RCropOutline& outline = m_pView->GetOutline();
        outline.SetMode(m_NewMode);
        outline.SetPoints(m_NewPoints);
        m_pView->InvalidateOutline();
        return true;
    }
    catch (...)
    {
        // An exception becomes false for the caller instead of leaving the action.
        return false;
    }
}

void REditModeAction::Undo()
{
    try
    {
        RUndoableAction::Undo();
        RCropOutline& outline = m_pView->GetOutline();
        outline.SetMode(m_OldMode);
        outline.SetPoints(m_OldPoints);
        m_pView->InvalidateOutline();
    }
    catch (...)
    {
        // an undo has nobody to report to
    }
}
