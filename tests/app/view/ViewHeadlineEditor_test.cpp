// The view's headline routine with the real headline editor and the text
// server's headline: a new headline made in the editor is added as one
// undoable step, and editing it again selects the ready-made it came from.
#include "editors/RHeadlineDlg.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/controls/ControlDefs.h"
#include "tests/app/view/ViewFixture.h"

#include <gtest/gtest.h>

namespace
{
// Runs the headline command with dialogs played by scripts, then follows the component it makes
// through reopening and Undo. Scripts are queued in m_Runner before the call that opens their
// dialog, and whatever the runner reports is turned into a test failure. Inside a script
// ChooseReadyMade acts on the editor's grid, and afterwards DataOf reads the finished headline
// back from the component.
class ViewHeadlineEditorTest : public ServerBackedViewTest
{
protected:
    void SetUp() override
    {
        ServerBackedViewTest::SetUp();
        UseServerType("Headline");
    }

    // Returns a copy, because the interface object is destroyed on return. A component without the
    // headline interface gives default data, so the comparison fails instead of the test crashing.
    static RHeadlineData DataOf(RComponentDocument& component)
    {
        std::unique_ptr<RInterface> found = component.GetInterface(kHeadlineInterfaceId);
        auto* headline = dynamic_cast<RHeadlineInterface*>(found.get());
        return headline ? *headline->GetHeadlineData() : RHeadlineData();
    }
    static void ChooseReadyMade(CDialog& dialog, int index)
    {
        auto& editor = static_cast<RHeadlineDlg&>(dialog);
        editor.GetReadyMades().SetCurSel(index);
        // A Windows list box does not notify its parent when code sets the selection, so the
        // notification that follows a user's click is sent by hand.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(RHeadlineDlg::kReadyMadeGrid, LBN_SELCHANGE),
                           LPARAM(editor.GetReadyMades().GetSafeHwnd().id));
    }

    RScriptedModalRunner m_Runner{[](const std::string& message) { ADD_FAILURE() << message; }};
};

TEST_F(ViewHeadlineEditorTest, ANewHeadlineIsOneUndoStepAndReopensOnItsReadyMade)
{
    Project(4, 6);
    m_View.InitialUpdate();
    // The new headline joins the current panel's own components.
    const RComponentCollection& components =
        m_Document.GetProject()->GetCurrentPanel()->GetPanelView()->GetRDocument()->GetComponentCollection();
    // The collection is held by reference, so later counts follow the panel. This count is also
    // the index at which an appended component will be found.
    const std::size_t before = components.Count();
    // Both scripts have to be waiting before the command is sent, as the command returns only
    // after the modal editor has closed.
    m_Runner.Queue(kColorDialogName, RDialogScript().Do(ChooseColour(RGB(0, 120, 0))).Click(IDOK));
    m_Runner.Queue(kHeadlineEditorTemplate, RDialogScript()
                                                .SetText(1000, "Open Day")
                                                .Click(1012)
                                                .Do([](CDialog& dialog) { ChooseReadyMade(dialog, 2); })
                                                .Click(IDOK));
    const int steps = Undo().CountUndoableActions();
    EXPECT_TRUE(Command(8351));
    m_Runner.CheckAllUsed();
    ASSERT_EQ(components.Count(), before + 1);
    EXPECT_EQ(Undo().CountUndoableActions(), steps + 1);
    RComponentDocument* made = components.GetAt(before);
    EXPECT_EQ(made->GetComponentType(), RMBCString("Headline"));
    const RHeadlineData data = DataOf(*made);
    EXPECT_EQ(data.text, RMBCString("Open Day"));
    EXPECT_EQ(data.outlineStyle, 2); // the third ready-made's

    // Editing it again selects that ready-made.
    int selected = -1;
    m_Runner.Queue(kHeadlineEditorTemplate,
                   RDialogScript()
                       .Do([&](CDialog& dialog)
                           { selected = static_cast<RHeadlineDlg&>(dialog).GetReadyMades().GetCurSel(); })
                       .Click(IDCANCEL));
    std::uint16_t undo = 0;
    EXPECT_EQ(m_View.EditComponent(made, kActivateByDoubleClick, RRealPoint(10, 10), undo), nullptr);
    EXPECT_EQ(selected, 2);

    // One Undo is enough to remove the headline, which holds only because the cancelled second
    // edit left no step on top of it.
    Undo().UndoAction();
    EXPECT_EQ(components.Count(), before);
}
} // namespace
