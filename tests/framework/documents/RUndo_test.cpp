/*
 * Checks how a standalone document performs actions, gathers them into undo steps and tracks
 * whether it is modified. An action sent to the document is performed at once; if that succeeds it
 * goes into the undo history, or into the open bracket if there is one. Closing the outermost
 * bracket turns its actions into a single step, while cancelling undoes them. The shared counter
 * shows the net effect of the actions after each move through the history.
 */
#include "framework/actions/RUndoableAction.h"
#include "framework/documents/RStandaloneDocument.h"

#include <gtest/gtest.h>

namespace
{
// Adds its amount to a counter; fails (changing nothing) when told to.
class RAddAction : public RUndoableAction
{
public:
    RAddAction(int& counter, int amount, bool fail = false, bool* deleted = nullptr)
        : RUndoableAction("RAddAction", 100, 101), m_Counter(counter), m_Amount(amount), m_fFail(fail),
          m_pDeleted(deleted)
    {
    }
    // The flag lets a test see that the document destroyed an action it did not keep. It must
    // outlive the action.
    ~RAddAction() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }
    bool Do() override
    {
        // Failing comes before both the base call and the addition, so a refused action leaves
        // nothing to undo.
        if (m_fFail)
            return false;
        RUndoableAction::Do();
        m_Counter += m_Amount;
        return true;
    }
    // The amount is subtracted without asking whether Do succeeded, so a failed action that got
    // into the history would push the counter too low.
    void Undo() override
    {
        RUndoableAction::Undo();
        m_Counter -= m_Amount;
    }

private:
    int& m_Counter;
    int m_Amount;
    bool m_fFail;
    bool* m_pDeleted;
};
} // namespace

TEST(RStandaloneDocumentUndo, AThreeStepMultiUndoUndoesAndRedoesAsOne)
{
    RStandaloneDocument document;
    int counter = 0;
    document.BeginMultiUndo();
    // The amounts 1, 10 and 100 give each action its own digit, so a total of 111 shows that each
    // ran exactly once.
    for (int amount : {1, 10, 100})
        ASSERT_TRUE(document.SendAction(std::make_unique<RAddAction>(counter, amount)));
    document.EndMultiUndo(5700, 5701);
    RUndoManager& undo = document.GetUndoManager();
    EXPECT_EQ(counter, 111);
    EXPECT_EQ(undo.CountUndoableActions(), 1);
    EXPECT_EQ(undo.GetUndoStringId(), 5700);
    undo.UndoAction();
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(undo.GetRedoStringId(), 5701);
    undo.RedoAction();
    EXPECT_EQ(counter, 111);
    EXPECT_FALSE(undo.CanRedo());
}

TEST(RStandaloneDocumentUndo, NestedBracketsMakeOneStepAndAnEmptyOneNone)
{
    RStandaloneDocument document;
    int counter = 0;
    document.BeginMultiUndo();
    document.SendAction(std::make_unique<RAddAction>(counter, 1));
    document.BeginMultiUndo();
    document.SendAction(std::make_unique<RAddAction>(counter, 2));
    // Closing the inner bracket only returns to the outer one. Its string ids are dropped, and the
    // step takes those of the outermost EndMultiUndo, here 2.
    document.EndMultiUndo(1, 1);
    EXPECT_EQ(document.GetUndoManager().CountUndoableActions(), 0); // still open
    document.EndMultiUndo(2, 2);
    EXPECT_EQ(document.GetUndoManager().CountUndoableActions(), 1);
    document.BeginMultiUndo();
    document.EndMultiUndo(3, 3);
    // The empty bracket adds no step, so the top of the history still carries id 2 and not 3.
    EXPECT_EQ(document.GetUndoManager().CountUndoableActions(), 1);
    EXPECT_EQ(document.GetUndoManager().GetUndoStringId(), 2);
}

TEST(RStandaloneDocumentUndo, CancellingABracketUndoesWhatItGathered)
{
    RStandaloneDocument document;
    int counter = 0;
    document.BeginMultiUndo();
    document.SendAction(std::make_unique<RAddAction>(counter, 5));
    document.SendAction(std::make_unique<RAddAction>(counter, 7));
    document.CancelMultiUndo();
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(document.GetUndoManager().CountUndoableActions(), 0);
    EXPECT_FALSE(document.IsModified());
}

TEST(RStandaloneDocumentUndo, AFailingDoLeavesNoEntryAndTheDocumentUnmodified)
{
    RStandaloneDocument document;
    int counter = 0;
    bool deleted = false;
    EXPECT_FALSE(document.SendAction(std::make_unique<RAddAction>(counter, 3, true, &deleted)));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(document.GetUndoManager().CountUndoableActions(), 0);
    EXPECT_FALSE(document.IsModified());
    // Inside a bracket too: the bracket records only what succeeded.
    document.BeginMultiUndo();
    document.SendAction(std::make_unique<RAddAction>(counter, 1));
    EXPECT_FALSE(document.SendAction(std::make_unique<RAddAction>(counter, 2, true)));
    document.EndMultiUndo(9, 9);
    document.GetUndoManager().UndoAction();
    // Undoing takes back just the 1 that succeeded. Had the failed action been recorded as well,
    // the counter would end at -2.
    EXPECT_EQ(counter, 0);
}

TEST(RStandaloneDocumentUndo, ModifiedFollowsTheHistoryRelativeToTheSave)
{
    RStandaloneDocument document;
    int counter = 0;
    RUndoManager& undo = document.GetUndoManager();
    document.SendAction(std::make_unique<RAddAction>(counter, 1));
    EXPECT_TRUE(document.IsModified());
    document.SetModifiedFlag(FALSE); // saved here
    EXPECT_FALSE(document.IsModified());
    document.SendAction(std::make_unique<RAddAction>(counter, 2));
    EXPECT_TRUE(document.IsModified());
    undo.UndoAction();
    EXPECT_FALSE(document.IsModified());
    // This goes back past the save, so the document differs from its saved state again although
    // nothing new was done.
    undo.UndoAction();
    EXPECT_TRUE(document.IsModified());
    // A new step after undoing past the save leaves the saved state behind.
    undo.RedoAction();
    undo.UndoAction();
    // The redo brings the document to the saved state and the undo leaves it again. Sending 4 now
    // discards the redo branch that led to the save, so no undo or redo can reach the saved state
    // any more.
    document.SendAction(std::make_unique<RAddAction>(counter, 4));
    undo.UndoAction();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(undo.GetUndoActionName(), RMBCString());
    EXPECT_EQ(undo.GetRedoActionName(), RMBCString("RAddAction"));
}
