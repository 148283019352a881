// The banner length dialog, scripted: the fixed-length controls follow the
// box, lengths outside the range are refused, margins the user left alone
// keep their stored values, and OK is one undoable change of the banner.
#include "printing/RBannerLengthDialog.h"

#include "framework/documents/RUndoManager.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "projects/RSetBannerConfigurationAction.h"
#include "tests/projects/BannerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Runs each dialog from a script queued under its template id. The runner reports a script problem
// as a test failure through the function it is given, and the resource handle points at the loaded
// library while the test runs.
class BannerLengthDialogTest : public BannerTest
{
protected:
    // The template comes from the program's resource library, as in the program.
    BannerLengthDialogTest()
        : m_Runner([](const std::string& message) { ADD_FAILURE() << message; }),
          m_Library(LoadLibrary("Resource.dll")), m_SavedResources(AfxGetResourceHandle())
    {
        AfxSetResourceHandle(m_Library);
    }
    ~BannerLengthDialogTest() override
    {
        // The order matters: scripts left unused are reported first, then posted messages are
        // handled while the library is still loaded. The saved resource handle goes back before
        // FreeLibrary, so the handle does not name a module that has been unloaded.
        m_Runner.CheckAllUsed();
        PumpPostedMessages();
        AfxSetResourceHandle(m_SavedResources);
        FreeLibrary(m_Library);
    }

    static std::string Text(CDialog& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return std::string(text);
    }
    static bool Enabled(CDialog& dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, id)) != 0; }

    RScriptedModalRunner m_Runner;
    HMODULE m_Library;
    HMODULE m_SavedResources;
};

// The three controls are checked on both sides of the click, so the test shows that the box itself
// switches them. The minimum is counted in sheets: 2 inches of margins on an 11-inch sheet give 2.
TEST_F(BannerLengthDialogTest, TickingTheBoxFillsInTheMinimumAndEnablesTheLength)
{
    RBannerProject& project = MakeBanner();
    RBannerLengthDialog dialog(&Panel(project));
    m_Runner.Queue(RBannerLengthDialog::kTemplateId,
                   RDialogScript()
                       .Do([](CDialog& shown)
                           {
                               EXPECT_EQ(Text(shown, RBannerLengthDialog::kHeadMarginEdit), "1");
                               for (int id : {1007, 1008, 1011})
                                   EXPECT_FALSE(Enabled(shown, id)) << id;
                           })
                       .Click(RBannerLengthDialog::kFixedLengthCheck)
                       .Do([](CDialog& shown)
                           {
                               // 1 + 1 inch margins on an 11-inch sheet: the two-sheet minimum.
                               EXPECT_EQ(Text(shown, RBannerLengthDialog::kLengthEdit), "2");
                               for (int id : {1007, 1008, 1011})
                                   EXPECT_TRUE(Enabled(shown, id)) << id;
                           })
                       .Click(IDCANCEL));
    // A cancelled run answers 0 here, not IDCANCEL, and the configuration the dialog hands out
    // still equals the panel's, although the box had been ticked.
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(dialog.GetConfiguration(), Panel(project).GetBannerConfiguration());
}

// The limit is tried from both sides: 36 is refused and 35 is accepted.
TEST_F(BannerLengthDialogTest, ALengthPastTheMaximumIsRefusedAndTheDialogStaysOpen)
{
    RBannerProject& project = MakeBanner();
    RBannerLengthDialog dialog(&Panel(project));
    // The refusal shows a message box inside the script, so its answer must be queued before
    // DoModal starts. The count of one further down proves that the second OK, with 35, raised no
    // box.
    m_Runner.QueueMessageBoxAnswer(IDOK);
    m_Runner.Queue(RBannerLengthDialog::kTemplateId,
                   RDialogScript()
                       .Click(RBannerLengthDialog::kFixedLengthCheck)
                       .SetText(RBannerLengthDialog::kLengthEdit, "36")
                       .Click(IDOK)
                       .Do([](CDialog& shown) { EXPECT_FALSE(shown.IsModalEnded()); })
                       .SetText(RBannerLengthDialog::kLengthEdit, "35")
                       .Click(IDOK));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_Runner.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialog.GetConfiguration().fixedLengthSheets, 35);
    EXPECT_EQ(dialog.GetConfiguration().fixedLength, 1);
}

// The edit shows whole inches, at 1440 stored units to the inch, so a head margin of 720 appears
// as "0". Reading that text back on OK would store 0 and lose the half inch; an untouched margin
// must therefore keep its stored 720. The tail margin is written by the script, so "2" is stored
// as 2 x 1440 = 2880.
TEST_F(BannerLengthDialogTest, MarginsTheUserLeftAloneKeepTheirStoredValues)
{
    RBannerProject& project = MakeBanner();
    BannerConfiguration configuration = Panel(project).GetBannerConfiguration();
    configuration.headMargin = 720.0f;
    // The configuration is set on the panel before the loop, since each pass builds a new dialog
    // from that panel.
    Panel(project).SetBannerConfiguration(configuration, false);
    const struct
    {
        const char* tail;
        float storedTail;
    } cases[] = {{"1", 1440.0f}, {"2", 2880.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tail);
        RBannerLengthDialog dialog(&Panel(project));
        m_Runner.Queue(RBannerLengthDialog::kTemplateId,
                       RDialogScript()
                           .Do([](CDialog& shown)
                               { EXPECT_EQ(Text(shown, RBannerLengthDialog::kHeadMarginEdit), "0"); })
                           .SetText(RBannerLengthDialog::kTailMarginEdit, c.tail)
                           .Click(IDOK));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetConfiguration().headMargin, 720.0f);
        EXPECT_EQ(dialog.GetConfiguration().tailMargin, c.storedTail);
    }
}

// Runs the command twice, first cancelled and then confirmed, to show that only the confirmed run
// leaves something to undo.
TEST_F(BannerLengthDialogTest, TheBannerLengthCommandIsOneUndoStep)
{
    RBannerProject& project = MakeBanner();
    RBannerPanel& panel = Panel(project);
    const BannerConfiguration before = panel.GetBannerConfiguration();
    m_Runner.Queue(RBannerLengthDialog::kTemplateId, RDialogScript().Click(IDCANCEL));
    panel.OnBannerLength();
    EXPECT_FALSE(m_Document.GetUndoManager().CanUndo()) << "Cancel changes nothing";

    m_Runner.Queue(RBannerLengthDialog::kTemplateId,
                   RDialogScript()
                       .Click(RBannerLengthDialog::kFixedLengthCheck)
                       .SetText(RBannerLengthDialog::kLengthEdit, "3")
                       .SetText(RBannerLengthDialog::kHeadMarginEdit, "2")
                       .Click(IDOK));
    // The second run goes through the command map instead of calling the handler directly, so the
    // link from the command id to the handler is covered too.
    EXPECT_TRUE(panel.GetRCommandMap()->DispatchCommand(RBannerPanel::kBannerLengthCommand, &panel, true));
    EXPECT_EQ(panel.GetBannerConfiguration().fixedLengthSheets, 3);
    EXPECT_EQ(panel.GetBannerConfiguration().headMargin, 2880.0f);
    // The tile grid follows the fixed length: three sheets give 3 by 1, where the banner had 2 by
    // 1 before.
    EXPECT_EQ(project.GetTileGrid(), RIntSize(3, 1));
    EXPECT_EQ(m_Document.GetUndoManager().GetUndoStringId(), RSetBannerConfigurationAction::kUndoStringId);

    // Length and head margin were changed in the same dialog, so a single undo has to bring back
    // both of them and the grid.
    m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(panel.GetBannerConfiguration(), before);
    EXPECT_EQ(project.GetTileGrid(), RIntSize(2, 1));
}

} // namespace
