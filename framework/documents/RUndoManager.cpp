/*
 * Keeps a document's history as two stacks of owned actions, each with a parallel stack of serial
 * numbers. Recording pushes onto the done stack and empties the undone one; undo and redo move one
 * action and its serial across. The newest done serial, or 0 when nothing is done, names the
 * present state, and comparing it with the serial noted when the document was last clean tells
 * whether it is dirty. While a bracket is open, new actions collect in it and undo and redo are
 * refused.
 */
#include "framework/documents/RUndoManager.h"

#include "framework/actions/RUndoableAction.h"

// The actions of one multi-undo bracket, undone newest first and redone in
// their order.
class RUndoManager::RMultiUndoableAction : public RUndoableAction
{
public:
    RMultiUndoableAction() : RUndoableAction("RMultiUndoableAction", 0, 0) {}

    void Add(std::unique_ptr<RUndoableAction> action) { m_Actions.push_back(std::move(action)); }
    bool IsEmpty() const { return m_Actions.empty(); }

    bool Do() override { return RUndoableAction::Do(); }
    void Undo() override
    {
        RUndoableAction::Undo();
        for (auto action = m_Actions.rbegin(); action != m_Actions.rend(); ++action)
            (*action)->Undo();
    }
    void Redo() override
    {
        RUndoableAction::Do();
        for (auto& action : m_Actions)
            action->Redo();
    }

private:
    std::vector<std::unique_ptr<RUndoableAction>> m_Actions;
};

RUndoManager::RUndoManager() = default;
RUndoManager::~RUndoManager() = default;

void RUndoManager::AddAction(std::unique_ptr<RUndoableAction> action)
{
    if (action == nullptr)
        return;
    if (m_pOpen != nullptr)
    {
        m_pOpen->Add(std::move(action));
        return;
    }
    // Clean serial 0 needs no search: it names the state before the first step, which undoing
    // everything still reaches. Otherwise, if step 2 was saved and then undone, the new action
    // gets serial 3 and 2 never comes back, so the clean point is lost.
    if (!m_Undone.empty() && m_fCleanReachable && m_CleanSerial != 0)
    {
        // The saved state lay among the undone steps, which go now.
        for (std::uint64_t serial : m_UndoneSerials)
            if (serial == m_CleanSerial)
                m_fCleanReachable = false;
    }
    FreeUndoneActions();
    m_Done.push_back(std::move(action));
    m_DoneSerials.push_back(m_NextSerial++);
}

void RUndoManager::BeginMultiUndo()
{
    if (m_Depth++ == 0)
        m_pOpen = std::make_unique<RMultiUndoableAction>();
}

void RUndoManager::EndMultiUndo(std::uint16_t undoStringId, std::uint16_t redoStringId)
{
    if (m_Depth == 0 || --m_Depth > 0)
        return;
    // The move leaves m_pOpen null, so the AddAction below records the step in the history and not
    // in the bracket.
    std::unique_ptr<RMultiUndoableAction> step = std::move(m_pOpen);
    if (step->IsEmpty())
        return;
    step->SetStringIds(undoStringId, redoStringId);
    // Runs only the base class's Do; the gathered actions were performed before they were added
    // and must not run twice.
    step->Do();
    AddAction(std::move(step));
}

void RUndoManager::CancelMultiUndo()
{
    if (m_Depth == 0)
        return;
    // Drops all nesting levels at once; an EndMultiUndo still to come from an outer level finds
    // depth 0 and returns.
    m_Depth = 0;
    std::unique_ptr<RMultiUndoableAction> step = std::move(m_pOpen);
    step->Undo();
}

bool RUndoManager::CanUndo() const
{
    return !m_Done.empty() && m_pOpen == nullptr;
}

bool RUndoManager::CanRedo() const
{
    return !m_Undone.empty() && m_pOpen == nullptr;
}

void RUndoManager::UndoAction()
{
    if (!CanUndo())
        return;
    std::unique_ptr<RUndoableAction> action = std::move(m_Done.back());
    m_Done.pop_back();
    action->Undo();
    m_Undone.push_back(std::move(action));
    // The serial travels with its action, so undoing or redoing back to the saved step makes the
    // document clean again.
    m_UndoneSerials.push_back(m_DoneSerials.back());
    m_DoneSerials.pop_back();
}

void RUndoManager::RedoAction()
{
    if (!CanRedo())
        return;
    std::unique_ptr<RUndoableAction> action = std::move(m_Undone.back());
    m_Undone.pop_back();
    action->Redo();
    m_Done.push_back(std::move(action));
    m_DoneSerials.push_back(m_UndoneSerials.back());
    m_UndoneSerials.pop_back();
}

std::uint16_t RUndoManager::GetUndoStringId() const
{
    return m_Done.empty() ? 0 : m_Done.back()->GetUndoStringId();
}

std::uint16_t RUndoManager::GetRedoStringId() const
{
    return m_Undone.empty() ? 0 : m_Undone.back()->GetRedoStringId();
}

RMBCString RUndoManager::GetUndoActionName() const
{
    return m_Done.empty() ? RMBCString() : m_Done.back()->GetActionName();
}

RMBCString RUndoManager::GetRedoActionName() const
{
    return m_Undone.empty() ? RMBCString() : m_Undone.back()->GetActionName();
}

void RUndoManager::FreeUndoneActions()
{
    m_Undone.clear();
    m_UndoneSerials.clear();
}

void RUndoManager::FreeAllActions()
{
    FreeUndoneActions();
    // Has to be read before the done serials are cleared, because DocDirty compares the newest of
    // them.
    const bool wasClean = !DocDirty();
    m_Done.clear();
    m_DoneSerials.clear();
    // With no history left, the present state is either the saved one or
    // can never become it again.
    m_CleanSerial = 0;
    m_fCleanReachable = wasClean;
}

bool RUndoManager::DocDirty() const
{
    if (m_fForcedDirty || !m_fCleanReachable)
        return true;
    const std::uint64_t present = m_DoneSerials.empty() ? 0 : m_DoneSerials.back();
    return present != m_CleanSerial;
}

void RUndoManager::MarkClean()
{
    m_CleanSerial = m_DoneSerials.empty() ? 0 : m_DoneSerials.back();
    m_fCleanReachable = true;
    m_fForcedDirty = false;
}
