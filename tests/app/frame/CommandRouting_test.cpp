// Commands sent to the main frame reach the frame's own handlers and, past
// the bars, frames and views, the application's.
#include "commconfig/CommConfigDialog.h"
#include "tests/app/frame/FrameTestSupport.h"

using namespace frame_test;

namespace
{
// Passing a handler info to OnCmdMsg asks, as in MFC, who would take the command without running
// it, so no dialog or web page opens here. For the frame's own commands the target must be the
// frame; for the others it is enough that a handler is found further on.
TEST_F(RFrameTest, EveryCommandOfTheFrameAndTheApplicationFindsItsHandlerThroughTheFrame)
{
    ASSERT_TRUE(started);
    const struct
    {
        UINT id;
        bool fFrame; // the frame's own, else further on
    } cases[] = {
        {kCmdAbout, true},
        {kCmdOpenReadme, true},
        {kCmdOpenWebSite1, true},
        {kCmdOpenWebSite2, true},
        {kCmdCloseAll, true},
        {kCmdReserved, true},
        {RCorvaneApplication::kOpenWebPageCommand, false},
        {RCorvaneApplication::kConfigureConnectionCommand, false},
        {RCorvaneApplication::kStartupDialogModeCommand, false},
        {9001, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.id);
        AFX_CMDHANDLERINFO info;
        ASSERT_TRUE(frame->OnCmdMsg(test.id, CN_COMMAND, nullptr, &info));
        if (test.fFrame)
        {
            EXPECT_EQ(info.target, static_cast<CCmdTarget*>(frame));
        }
    }
    // An id nobody handles must be refused, or the successes above would prove nothing.
    AFX_CMDHANDLERINFO info;
    EXPECT_FALSE(frame->OnCmdMsg(65000, CN_COMMAND, nullptr, &info));
}

TEST_F(RFrameTest, TheConnectionSettingsCommandSentToTheFrameOpensTheSettingsDialog)
{
    ASSERT_TRUE(started);
    bool shown = false;
    // The script is queued before the command is sent, because the modal dialog runs inside
    // SendMessage.
    m_Runner.Queue(kCommConfigDialogName, RDialogScript().Do([&](CDialog&) { shown = true; }).End(IDCANCEL));
    frame->SendMessage(WM_COMMAND, RCorvaneApplication::kConfigureConnectionCommand);
    EXPECT_TRUE(shown);
}
} // namespace
