// The Window menu and the frame's title with several projects open: the menu
// lists them in the order they were opened with the active one ticked, its
// items switch between them, and the title names the active project.
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "platform/menus/Menus.h"
#include "platform/menus/PopupTracking.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CMDIFrameWnd.h"
#include "tests/app/StartupTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
class WindowMenuTest : public StartedProgramTest
{
protected:
    HMENU WindowMenu() const { return m_pFrame->GetWindowMenuPopup(::GetMenu(m_pFrame->GetSafeHwnd())); }

    // The listed projects as the menu shows them when it opens: text and tick.
    std::vector<std::pair<std::string, bool>> Listed()
    {
        const HMENU menu = WindowMenu();
        RunMenuUpdatePass(m_pFrame->GetSafeHwnd(), menu, 0);
        std::vector<std::pair<std::string, bool>> listed;
        const std::vector<RMenuItemInfo> items = GetMenuItems(menu).value_or(std::vector<RMenuItemInfo>{});
        for (const RMenuItemInfo& item : items)
            if (item.id >= AFX_IDM_FIRST_MDICHILD && item.id < AFX_IDM_FIRST_MDICHILD + kMostListedMdiChildren)
                listed.emplace_back(item.text, (item.flags & MF_CHECKED) != 0);
        return listed;
    }

    std::string Title() const
    {
        // The title follows at the idle update, as on screen.
        m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        char text[256] = {};
        ::GetWindowText(m_pFrame->GetSafeHwnd(), text, sizeof text);
        return text;
    }

    static std::string Name(const RCorvaneDocument* document) { return document->GetTitle().Str(); }
};

TEST_F(WindowMenuTest, ListsTheOpenProjectsAndSwitchesBetweenThem)
{
    ASSERT_TRUE(m_fStarted);
    ASSERT_NE(WindowMenu(), HMENU());
    const int itemsBefore = ::GetMenuItemCount(WindowMenu());
    EXPECT_TRUE(Listed().empty());

    RCorvaneDocument* sign = NewProject(0);
    RCorvaneDocument* card = NewProject(11);
    ASSERT_TRUE(sign && card);
    ASSERT_NE(Name(sign), Name(card));
    EXPECT_EQ(Listed(), (std::vector<std::pair<std::string, bool>>{{"&1 " + Name(sign), false},
                                                                    {"&2 " + Name(card), true}}));
    EXPECT_NE(Title().find(Name(card)), std::string::npos);

    m_pFrame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD, 0);
    EXPECT_EQ(m_pFrame->GetActiveFrame()->GetActiveDocument(), sign);
    EXPECT_EQ(Listed(), (std::vector<std::pair<std::string, bool>>{{"&1 " + Name(sign), true},
                                                                    {"&2 " + Name(card), false}}));
    EXPECT_NE(Title().find(Name(sign)), std::string::npos);

    // Opening the menu again lists once; closing every project takes the list and its separator away.
    Listed();
    DiscardChanges(m_Application);
    m_pFrame->CloseAllDocuments();
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(::GetMenuItemCount(WindowMenu()), itemsBefore);
}
} // namespace
