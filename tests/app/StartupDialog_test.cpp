#include "framework/actions/RScript.h"
#include "framework/application/RStartupWnd.h"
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
    while (PeekMessage(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        commands.push_back(message.wParam);
    return commands;
}

TEST_F(StartupTest, ACancelledPickerPostsItsPendingCommandOnce)
{
    RCorvaneApplication application;
    std::vector<bool> pickerSawShown;
    auto picker = [&](YCommandId pending)
    {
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

    RStartupWnd::RenderStartupWindow();
    m_Runner.Queue(1705, picker(0));
    application.DoStartupDialog();
    EXPECT_TRUE(TakePostedCommands(main).empty());
    EXPECT_TRUE(RStartupWnd::IsStartupWindowOpen());
    EXPECT_EQ(pickerSawShown, (std::vector<bool>{false, true}));
    application.ExitInstance();
}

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

TEST(ScriptActions, TheNewProjectActionNeverReachesTheFramework)
{
    int frameworkCalls = 0;
    auto maker = [&](RScript&) -> std::unique_ptr<RAction>
    {
        ++frameworkCalls;
        return std::make_unique<RFileNewAction>(RProjectParams(21, 1, 2, RProjInfo()));
    };
    RStandaloneApplication::RegisterScriptAction(RFileNewAction::kActionName, maker);
    RStandaloneApplication::RegisterScriptAction(RMBCString("RSomeFrameworkAction"), maker);

    RScript script;
    // A valid record made here: the program's table is not loaded in this test.
    RProjInfo record;
    record.m_ProjectType = 1;
    RFileNewAction(RProjectParams(1, 1, 2, record)).WriteScript(script);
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
    RStandaloneApplication::RegisterScriptAction(RFileNewAction::kActionName, nullptr);
    RStandaloneApplication::RegisterScriptAction(RMBCString("RSomeFrameworkAction"), nullptr);
}
} // namespace
