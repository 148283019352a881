// The undoable steps of the crop view's outline: a point moved by dragging,
// and a change of the whole outline with its edit mode (closing it,
// clearing it).
#pragma once

#include "editors/RCropOutline.h"
#include "framework/actions/RUndoableAction.h"

// What the outline actions work on: the crop view, which holds the outline
// and repaints it.
class ICropOutlineView
{
public:
    virtual ~ICropOutlineView() = default;
    virtual RCropOutline& GetOutline() = 0;
    virtual void InvalidateOutline() = 0;
};

class REditPointAction : public RUndoableAction
{
public:
    static const RMBCString kActionName;
    REditPointAction(ICropOutlineView* view, int index, const RRealPoint& oldPosition,
                     const RRealPoint& newPosition);
    // The drag has already drawn the point where it goes: no repaint.
    bool Do() override;
    void Undo() override;
    bool WriteScript(RScript&) const override { return true; }

private:
    ICropOutlineView* m_pView;
    RRealPoint m_NewPosition;
    RRealPoint m_OldPosition;
    int m_Index;
};

class REditModeAction : public RUndoableAction
{
public:
    static const RMBCString kActionName;
    // The old points and mode are the view's as the action is built.
    REditModeAction(ICropOutlineView* view, const RArray<RRealPoint>& newPoints, ECropEditMode newMode);
    bool Do() override;
    void Undo() override;
    bool WriteScript(RScript&) const override { return true; }

private:
    ICropOutlineView* m_pView;
    RArray<RRealPoint> m_NewPoints;
    RArray<RRealPoint> m_OldPoints;
    ECropEditMode m_NewMode;
    ECropEditMode m_OldMode;
};
