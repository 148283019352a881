// An action the undo manager keeps: a name and the string ids of its undo
// and redo texts. Derived actions call this class's Do and Undo first.
#pragma once

#include "framework/actions/RAction.h"

#include <cstdint>

class RUndoableAction : public RAction
{
public:
    RUndoableAction(const RMBCString& actionName, std::uint16_t undoStringId, std::uint16_t redoStringId)
        : RAction(actionName), m_UndoStringId(undoStringId), m_RedoStringId(redoStringId)
    {
    }

    bool Do() override
    {
        m_fDone = true;
        return true;
    }
    virtual void Undo() { m_fDone = false; }
    // Performs the action again after an undo.
    virtual void Redo() { Do(); }
    bool IsUndoable() const override { return true; }

    bool IsDone() const { return m_fDone; }
    std::uint16_t GetUndoStringId() const { return m_UndoStringId; }
    std::uint16_t GetRedoStringId() const { return m_RedoStringId; }
    void SetStringIds(std::uint16_t undoStringId, std::uint16_t redoStringId)
    {
        m_UndoStringId = undoStringId;
        m_RedoStringId = redoStringId;
    }

private:
    std::uint16_t m_UndoStringId;
    std::uint16_t m_RedoStringId;
    bool m_fDone = false;
};
