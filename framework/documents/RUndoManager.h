// The undo and redo history of a document. Actions enter after they were
// performed; a multi-undo bracket gathers several into one step. The
// manager also knows whether the document differs from its last save.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class RMBCString;
class RUndoableAction;

class RUndoManager
{
public:
    RUndoManager();
    ~RUndoManager();
    RUndoManager(const RUndoManager&) = delete;
    RUndoManager& operator=(const RUndoManager&) = delete;

    // Records a performed action; the redo history goes. Inside a bracket
    // the action joins the bracket's step.
    void AddAction(std::unique_ptr<RUndoableAction> action);

    // Opens a bracket; brackets nest, and only the outermost makes a step.
    void BeginMultiUndo();
    // Closes a bracket. The outermost one records its actions as one step
    // named by the two string ids; an empty bracket records nothing.
    void EndMultiUndo(std::uint16_t undoStringId, std::uint16_t redoStringId);
    // Undoes the actions of the open bracket, newest first, and drops them.
    void CancelMultiUndo();
    bool IsInMultiUndo() const { return m_Depth > 0; }

    bool CanUndo() const;
    bool CanRedo() const;
    // Nothing happens when there is nothing to undo or redo.
    void UndoAction();
    void RedoAction();
    std::uint16_t GetUndoStringId() const;
    std::uint16_t GetRedoStringId() const;
    // The name of the action undo or redo would reverse; empty when none.
    RMBCString GetUndoActionName() const;
    RMBCString GetRedoActionName() const;
    int CountUndoableActions() const { return static_cast<int>(m_Done.size()); }
    int CountRedoableActions() const { return static_cast<int>(m_Undone.size()); }
    void FreeUndoneActions();
    void FreeAllActions();

    // Dirty while the history is not where it was at the last MarkClean.
    bool DocDirty() const;
    void ForceDocDirty() { m_fForcedDirty = true; }
    void MarkClean();

private:
    class RMultiUndoableAction;

    std::vector<std::unique_ptr<RUndoableAction>> m_Done;
    std::vector<std::unique_ptr<RUndoableAction>> m_Undone;
    std::unique_ptr<RMultiUndoableAction> m_pOpen;
    int m_Depth = 0;
    // Steps since the start; the clean point is a step count, or -1 when
    // the saved state can no longer be reached.
    std::uint64_t m_NextSerial = 1;
    std::vector<std::uint64_t> m_DoneSerials;
    std::vector<std::uint64_t> m_UndoneSerials;
    std::uint64_t m_CleanSerial = 0; // serial of the newest done step when clean; 0 none
    bool m_fCleanReachable = true;
    bool m_fForcedDirty = false;
};
