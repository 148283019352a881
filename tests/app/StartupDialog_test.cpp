/*
 * Drives the program's start through scripted modal dialogs and checks what each way through it
 * leaves behind: commands posted to the main window, a pending command, the start-up window, and
 * the documents created. Scripts are queued before the call that opens their dialogs, either
 * InitInstance or DoStartupDialog, and record what they saw into locals of the test, which are
 * compared once that call returns. Further tests cover the picker, the simple list with its
 * orientation step, the reading back of paper texts, and which maker builds an action from a
 * script.
 */
#include "projects/CSelectProjectDialog.h"
#include "projects/CSelectProjectOrientationDialog.h"
#include "app/RCorvaneDocument.h"
#include "app/RProjectParams.h"
#include "platform/controls/ControlDefs.h"
#include "framework/actions/RScript.h"
#include "framework/application/RStartupWnd.h"
#include "framework/config/ProgramConfigurations.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageQueue.h"
#include "projects/RFileNewAction.h"
#include "projects/RProjectPickerDlg.h"
#include "tests/app/StartupTestSupport.h"

namespace
{
// The commands posted to the window, taken off its queue.
std::vector<WPARAM> TakePostedCommands(HWND window)
{
    std::vector<WPARAM> commands;
    MSG message;
    // The filter takes WM_COMMAND alone and leaves other messages queued. PM_REMOVE makes a second
    // call report only what was posted since the first, and PeekMessage returns at once on an
    // empty queue, so no posts gives an empty vector.
    while (PeekMessage(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        commands.push_back(message.wParam);
    return commands;
}

// Two runs over one application. The first picker leaves kOpenCommand pending, so its cancel posts
// that command once, resets the pending value to 0 and finds the start-up window closed. The
// second leaves nothing pending, so nothing is posted and the window stays open.
TEST_F(StartupTest, ACancelledPickerPostsItsPendingCommandOnce)
{
    RCorvaneApplication application;
    std::vector<bool> pickerSawShown;
    auto picker = [&](YCommandId pending)
    {
        // The script runs after this lambda has returned, so pending, its parameter, is captured
        // by value. The application and pickerSawShown belong to the test body and outlive both
        // runs, so references to them are enough.
        return RDialogScript()
            .Do(
                [&, pending](CDialog& dialog)
                {
                    pickerSawShown.push_back(dynamic_cast<RProjectPickerDlg&>(dialog).WasStartupShown());
                    // The picker's file-open entry leaves its command behind.
                    if (pending)
                        application.SetPendingStartupCommand(pending);
                })
            .End(IDCANCEL);
    };
    m_Runner.Queue(1705, picker(RCorvaneApplication::kOpenCommand));
    ASSERT_TRUE(application.InitInstance());
    const HWND main = application.m_pMainWnd->GetSafeHwnd();
    EXPECT_EQ(TakePostedCommands(main), std::vector<WPARAM>{RCorvaneApplication::kOpenCommand});
    EXPECT_EQ(application.GetPendingStartupCommand(), 0u);
    EXPECT_FALSE(RStartupWnd::IsStartupWindowOpen());
    EXPECT_TRUE(application.WasStartupDialogShown());

    // The first run ended with this window closed. It is opened again so that the check below can
    // tell a run that leaves it alone from one that closes it.
    RStartupWnd::RenderStartupWindow();
    m_Runner.Queue(1705, picker(0));
    application.DoStartupDialog();
    EXPECT_TRUE(TakePostedCommands(main).empty());
    EXPECT_TRUE(RStartupWnd::IsStartupWindowOpen());
    EXPECT_EQ(pickerSawShown, (std::vector<bool>{false, true}));
    application.ExitInstance();
}

// With the simple list, cancelling leaves a pending command where it was: kExitCommand is still
// pending afterwards and the main window's queue holds no command. The dialog still counts as
// shown, and no document exists.
TEST_F(StartupTest, TheSimpleListNeverPostsAndMarksTheDialogShown)
{
    RCorvaneApplication application;
    QueueClosedPicker();
    ASSERT_TRUE(application.InitInstance());
    EXPECT_TRUE(
        application.OnCmdMsg(RCorvaneApplication::kStartupDialogModeCommand, CN_COMMAND, nullptr, nullptr));
    ASSERT_TRUE(application.GetStartupDialogMode());
    application.SetPendingStartupCommand(RStandaloneApplication::kExitCommand);
    m_Runner.Queue(1700, RDialogScript().End(IDCANCEL));
    application.DoStartupDialog();
    EXPECT_TRUE(TakePostedCommands(application.m_pMainWnd->GetSafeHwnd()).empty());
    EXPECT_EQ(application.GetPendingStartupCommand(), RStandaloneApplication::kExitCommand);
    EXPECT_TRUE(application.WasStartupDialogShown());
    EXPECT_TRUE(application.GetDocTemplates().front()->GetDocuments().empty());
    application.ExitInstance();
}

struct SimpleListRun
{
    std::vector<std::string> items;
    // Starts true and is and-ed with each item's result, so one mismatch keeps it false. An empty
    // list would leave it true, which is why callers check items as well.
    bool everyItemIsItsOwnEntry = true;
    bool startedTall = false;
};

// Scripts the simple list into run: a double click on the item of type,
// then in the orientation dialog wide, the paper item of text paperText,
// and OK (or Cancel when cancel).
void QueueSimpleList(RScriptedModalRunner& runner, SimpleListRun& run, EProjType type, const std::string& paperText,
                     bool cancel)
{
    runner.Queue(CSelectProjectDialog::kTemplateId,
                 RDialogScript().Do(
                     [&, type](CDialog& dialog)
                     {
                         const int count = static_cast<int>(dialog.SendDlgItemMessage(CSelectProjectDialog::kListId, LB_GETCOUNT));
                         // Stays -1 when no entry has the wanted type, and LB_SETCURSEL with -1
                         // clears the selection. If several entries share the type, the first one
                         // is taken.
                         int chosen = -1;
                         for (int i = 0; i < count; ++i)
                         {
                             char text[256] = {};
                             dialog.SendDlgItemMessage(CSelectProjectDialog::kListId, LB_GETTEXT, WPARAM(i),
                                                       reinterpret_cast<LPARAM>(text));
                             run.items.push_back(text);
                             const auto* entry = reinterpret_cast<const RProjectListInfo*>(
                                 dialog.SendDlgItemMessage(CSelectProjectDialog::kListId, LB_GETITEMDATA, WPARAM(i)));
                             // The null test comes first, so an item without data counts as a
                             // mismatch and is not dereferenced.
                             run.everyItemIsItsOwnEntry &=
                                 entry != nullptr && entry->GetProjInfo().m_SecondName == RMBCString(text);
                             if (entry != nullptr && entry->GetProjInfo().m_ProjectType == type && chosen < 0)
                                 chosen = i;
                         }
                         dialog.SendDlgItemMessage(CSelectProjectDialog::kListId, LB_SETCURSEL, WPARAM(chosen));
                         // LB_SETCURSEL sends the parent no notification, so the double click is
                         // sent by hand: the control's id in the low word, the notification code
                         // in the high word.
                         dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CSelectProjectDialog::kListId, LBN_DBLCLK));
                     }));
    // paperText is copied into the script because a caller may pass a temporary that is gone
    // before the dialog opens, as the authoring test does. run is held by reference and must
    // outlive the dialogs.
    runner.Queue(CSelectProjectOrientationDialog::kTemplateId,
                 RDialogScript().Do(
                     [&, paperText, cancel](CDialog& dialog)
                     {
                         // Read before the next statement clears the button, so it records the
                         // dialog's initial state and not the script's choice.
                         run.startedTall =
                             dialog.IsDlgButtonChecked(CSelectProjectOrientationDialog::kTallId) == BST_CHECKED;
                         dialog.CheckDlgButton(CSelectProjectOrientationDialog::kTallId, BST_UNCHECKED);
                         // Starting from -1 searches the whole list. The match covers the full
                         // text, so an item that merely begins with paperText is not taken.
                         const LRESULT index =
                             dialog.SendDlgItemMessage(CSelectProjectOrientationDialog::kPaperId, CB_FINDSTRINGEXACT,
                                                       WPARAM(-1), reinterpret_cast<LPARAM>(paperText.c_str()));
                         dialog.SendDlgItemMessage(CSelectProjectOrientationDialog::kPaperId, CB_SETCURSEL,
                                                   WPARAM(index));
                         dialog.SendMessage(WM_COMMAND, cancel ? IDCANCEL : IDOK);
                     }));
}

SimpleListRun RunSimpleList(RCorvaneApplication& application, RScriptedModalRunner& runner, EProjType type,
                            const std::string& paperText, bool cancel)
{
    SimpleListRun run;
    QueueSimpleList(runner, run, type, paperText, cancel);
    application.DoStartupDialog();
    return run;
}

TEST_F(StartupTest, TheSimpleListGivesTheChosenTypeThenWideAndThePaper)
{
    RCorvaneApplication application;
    QueueClosedPicker();
    ASSERT_TRUE(application.InitInstance());
    application.OnCmdMsg(RCorvaneApplication::kStartupDialogModeCommand, CN_COMMAND, nullptr, nullptr);
    ASSERT_TRUE(application.GetStartupDialogMode());

    // Type 21 with tall unchecked and the paper text of string 27831 should come back from the
    // document as type 21, orientation 1 and paper size 4.
    const SimpleListRun run = RunSimpleList(application, m_Runner, 21, LibraryString("Resource.dll", 27831), false);
    std::vector<std::string> shown;
    for (const auto& entry : MakeProjectList("."))
        shown.push_back(entry->GetProjInfo().m_SecondName.c_str());
    EXPECT_EQ(run.items, shown);
    EXPECT_TRUE(run.everyItemIsItsOwnEntry);
    EXPECT_TRUE(run.startedTall);
    const auto documents = application.GetDocTemplates().front()->GetDocuments();
    ASSERT_EQ(documents.size(), 1u);
    auto* document = dynamic_cast<RCorvaneDocument*>(documents.front());
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetProjectParams(), nullptr);
    EXPECT_EQ(document->GetProjectParams()->GetProjectType(), 21u);
    EXPECT_EQ(document->GetProjectParams()->GetOrientation(), 1);
    EXPECT_EQ(document->GetProjectParams()->GetPaperSize(), 4);
    // Clearing the flag lets the document close without asking about changes. It has to be closed
    // here, since the cancelled run below expects an empty document list.
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();

    // Cancelling the second step chooses nothing.
    RunSimpleList(application, m_Runner, 21, LibraryString("Resource.dll", 27829), true);
    EXPECT_TRUE(application.GetDocTemplates().front()->GetDocuments().empty());
    application.ExitInstance();
}

// In authoring mode with the simple list stored as the start-up mode, the
// program starts on the list, and OK there creates the chosen document.
TEST_F(StartupTest, AnAuthoringStartOnTheSimpleListCreatesTheChosenDocument)
{
    // The stored mode, the authoring flag and the scripts must all be in place before
    // InitInstance, which opens the list itself. No closed picker is queued, because this start
    // does not show one.
    RMainframeConfiguration().SetLongValue(RMainframeConfiguration::kPath2Project, 5);
    RApplication::m_gsApplicationGlobals.m_fAuthoring = true;
    SimpleListRun run;
    QueueSimpleList(m_Runner, run, 2, LibraryString("Resource.dll", 27832), false);
    RCorvaneApplication application;
    ASSERT_TRUE(application.InitInstance());
    EXPECT_TRUE(application.GetStartupDialogMode());
    // Items are filled only by the list's script, so a non-empty vector shows that the list ran
    // during InitInstance.
    EXPECT_FALSE(run.items.empty());
    const auto documents = application.GetDocTemplates().front()->GetDocuments();
    ASSERT_EQ(documents.size(), 1u);
    auto* document = dynamic_cast<RCorvaneDocument*>(documents.front());
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetProjectParams(), nullptr);
    EXPECT_EQ(document->GetProjectParams()->GetProjectType(), 2u);
    EXPECT_EQ(document->GetProjectParams()->GetPaperSize(), 2);
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();
    application.ExitInstance();
    // The fixture's destructor resets the authoring flag but not this value, so the test deletes
    // what it stored.
    RegDeleteValue(RMainframeConfiguration().GetKey(), RMainframeConfiguration::kPath2Project.c_str());
}

// Each item's text is passed through PaperCodeOfText and must give the item's own index, so the
// seven items yield 0 to 6 in order. A text that matches no item gives 0, the same code as the
// first item.
TEST_F(StartupTest, EveryPaperItemReadsBackAsItsIndex)
{
    RCorvaneApplication application;
    QueueClosedPicker();
    ASSERT_TRUE(application.InitInstance());
    std::vector<std::int32_t> codes;
    m_Runner.Queue(CSelectProjectOrientationDialog::kTemplateId,
                   RDialogScript().Do(
                       [&](CDialog& dialog)
                       {
                           const int count = static_cast<int>(
                               dialog.SendDlgItemMessage(CSelectProjectOrientationDialog::kPaperId, CB_GETCOUNT));
                           for (int i = 0; i < count; ++i)
                           {
                               char text[64] = {};
                               dialog.SendDlgItemMessage(CSelectProjectOrientationDialog::kPaperId, CB_GETLBTEXT,
                                                         WPARAM(i), reinterpret_cast<LPARAM>(text));
                               codes.push_back(CSelectProjectOrientationDialog::PaperCodeOfText(text));
                           }
                           dialog.SendMessage(WM_COMMAND, IDCANCEL);
                       }));
    CSelectProjectOrientationDialog dialog;
    dialog.m_ePaperSize = 2;
    dialog.DoModal();
    EXPECT_EQ(codes, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(CSelectProjectOrientationDialog::PaperCodeOfText("Anything else"), 0);
    application.ExitInstance();
}

// The same counting maker is registered under both names. For RFileNewAction the application must
// build the action from the script itself, leaving the count at 0; for the other name it must fall
// back to the maker, raising it to 1. A name nobody registered gives null.
TEST(ScriptActions, TheNewProjectActionNeverReachesTheFramework)
{
    int frameworkCalls = 0;
    auto maker = [&](RScript&) -> std::unique_ptr<RAction>
    {
        ++frameworkCalls;
        // Type 21 differs from the type 1 written to the script, so the type of the resulting
        // action also tells which side made it.
        return std::make_unique<RFileNewAction>(RProjectParams(21, 1, 2, RProjInfo()));
    };
    RStandaloneApplication::RegisterScriptAction(RFileNewAction::kActionName, maker);
    RStandaloneApplication::RegisterScriptAction(RMBCString("RSomeFrameworkAction"), maker);

    RScript script;
    // A valid record made here: the program's table is not loaded in this test.
    RProjInfo record;
    record.m_ProjectType = 1;
    RFileNewAction(RProjectParams(1, 1, 2, record)).WriteScript(script);
    // Writing leaves the position behind the record, so it is moved back to the start for the
    // action to be read.
    script.GetEntryData().SeekAbsolute(0);
    RCorvaneApplication application;
    const std::unique_ptr<RAction> made = application.CreateScriptAction(RFileNewAction::kActionName, script);
    const auto* action = dynamic_cast<const RFileNewAction*>(made.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetProjectParams().GetProjectType(), 1);
    EXPECT_EQ(action->GetProjectParams().GetPaperSize(), 2);
    EXPECT_EQ(frameworkCalls, 0);

    EXPECT_NE(application.CreateScriptAction(RMBCString("RSomeFrameworkAction"), script), nullptr);
    EXPECT_EQ(frameworkCalls, 1);
    EXPECT_EQ(application.CreateScriptAction(RMBCString("RNobodysAction"), script), nullptr);
    // The registrations outlast this test, while maker refers to the local frameworkCalls. Both
    // names are set back to null before that local goes away.
    RStandaloneApplication::RegisterScriptAction(RFileNewAction::kActionName, nullptr);
    RStandaloneApplication::RegisterScriptAction(RMBCString("RSomeFrameworkAction"), nullptr);
}
} // namespace
