// The banner project: its panel kind by orientation, and the banner items
// it adds to the Edit menu only while it is active.
#include "projects/RBannerProject.h"

#include "framework/application/RStandaloneApplication.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/window/Window.h"
#include "tests/projects/BannerFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace
{

using BannerProjectTest = BannerTest;

// Applied to a dereferenced panel, typeid gives its run-time class, so a class derived from the
// expected one would fail too.
TEST_F(BannerProjectTest, AWideBannerRunsAcrossAndATallOneDown)
{
    EXPECT_EQ(typeid(*MakeBanner(1).GetPanel(0)), typeid(RHorizontalBannerPanel));
    EXPECT_EQ(typeid(*MakeBanner(0).GetPanel(0)), typeid(RVerticalBannerPanel));
}

TEST_F(BannerProjectTest, TheBannerItemsLiveInTheEditMenuWhileTheBannerIsActive)
{
    RStandaloneApplication application;
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, FrameWindowClass(), "Main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, HWND(), HMENU()));
    application.m_pMainWnd = &frame;
    const HMENU bar = CreateMenu();
    const HMENU file = CreatePopupMenu();
    const HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, 8100, "Undo");
    AppendMenu(edit, MF_SEPARATOR, 0, "");
    AppendMenu(edit, MF_STRING, 8102, "Cut");
    AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(file.id), "File");
    AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(edit.id), "Edit");
    ASSERT_TRUE(SetMenu(frame.GetSafeHwnd(), bar));
    const auto commands = [&]
    {
        std::vector<UINT> ids;
        // GetMenuItemID gives 0 for a separator, which is why zeros stand in the expected lists.
        for (int i = 0; i < GetMenuItemCount(edit); ++i)
            ids.push_back(GetMenuItemID(edit, i));
        return ids;
    };
    const std::vector<UINT> before = commands();
    RBannerProject& banner = MakeBanner();
    RFillingProject& other = MakeProject(MakeRecord(4.0f, 5.0f));
    // Activating twice in a row must add the items only once, and the second round shows that they
    // can return after being removed. The other project's activation must not touch them.
    for (int round = 0; round < 2; ++round)
    {
        banner.Activate(true);
        banner.Activate(true);
        EXPECT_EQ(commands(), (std::vector<UINT>{8100, 0, 8102, 0, 8150, 40289}));
        banner.Activate(false);
        EXPECT_EQ(commands(), before);
        other.Activate(true);
        other.Activate(false);
        EXPECT_EQ(commands(), before);
    }
    // An item the user's menu gained meanwhile stays.
    banner.Activate(true);
    // The new item comes after the banner's own, so removal has to find those items and their
    // separator, not cut the end off the menu. The separator before Cut stays.
    AppendMenu(edit, MF_STRING, 8106, "Select All");
    banner.Activate(false);
    EXPECT_EQ(commands(), (std::vector<UINT>{8100, 0, 8102, 8106}));
    // The application outlives the frame at the end of the scope, so it must let go of the pointer
    // first.
    application.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

} // namespace
