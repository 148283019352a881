// The online greeting as a user reaches it: the program started as it
// starts, a greeting made, and its send command found in the File menu.
#include "online/REGreetingProject.h"
#include "online/ROnlineGreetingsDialog.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "printing/RPrintCommand.h"
#include "tests/app/StartupTestSupport.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr EProjType kOnlineGreetingType = 74;
constexpr EProjType kCardType = 11;

class OnlineGreetingMenuTest : public StartedProgramTest
{
protected:
    std::vector<UINT> FileCommands() const
    {
        const HMENU file = GetSubMenu(GetMenu(m_pFrame->GetSafeHwnd()), 0);
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(file); ++i)
            ids.push_back(GetMenuItemID(file, i));
        return ids;
    }
};

TEST_F(OnlineGreetingMenuTest, TheFileMenuSendsTheGreetingWhileItIsActive)
{
    ASSERT_TRUE(m_fStarted);
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_NE(NewProject(kOnlineGreetingType), nullptr);

    std::vector<UINT> commands = FileCommands();
    const auto print = std::find(commands.begin(), commands.end(), kFilePrintCommand);
    ASSERT_NE(print, commands.end());
    ASSERT_NE(print + 1, commands.end());
    EXPECT_EQ(*(print + 1), REGreetingProject::kOnlineGreetingCommand);
    char text[64] = "";
    GetMenuString(GetSubMenu(GetMenu(m_pFrame->GetSafeHwnd()), 0), REGreetingProject::kOnlineGreetingCommand, text,
                  sizeof text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), ResourceString(REGreetingProject::kOnlineGreetingMenuText));

    // The command, as the menu sends it, opens the send dialog.
    bool opened = false;
    m_Runner.Queue(ROnlineGreetingsDialog::kTemplate, RDialogScript()
                                                          .Do([&](CDialog&) { opened = true; })
                                                          .Click(IDCANCEL));
    m_pFrame->SendMessage(WM_COMMAND, REGreetingProject::kOnlineGreetingCommand, 0);
    EXPECT_TRUE(opened);

    // Another kind of project takes the command away.
    ASSERT_NE(NewProject(kCardType), nullptr);
    commands = FileCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), REGreetingProject::kOnlineGreetingCommand), 0);
}
} // namespace
