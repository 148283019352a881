// Tracking popups by script: the update pass, the command the owner gets,
// and items that must never run.
#include "platform/menus/PopupTracking.h"

#include "tests/platform/menus/MenuTestSupport.h"

using namespace menu_test;
using namespace window_test;

namespace
{
// Each test gets a fresh menu of six items, with Sub at position 4. Items 210 and 211 sit only
// inside Sub, so choosing 210 takes tracking through a second popup. A script makes the choice in
// place of mouse or keyboard.
class PopupTracking : public MenuResourceTest
{
protected:
    void SetUp() override
    {
        owner = windows.Create(WS_OVERLAPPEDWINDOW);
        sub = CreatePopupMenu();
        AppendMenu(sub, MF_STRING, 210, "Deep");
        AppendMenu(sub, MF_STRING | MF_GRAYED, 211, "Deep grey");
        menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, 200, "Enabled");
        AppendMenu(menu, MF_STRING | MF_GRAYED, 201, "Grey");
        AppendMenu(menu, MF_STRING | MF_DISABLED, 202, "Disabled");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_POPUP, sub.id, "Sub");
        AppendMenu(menu, MF_STRING | MF_CHECKED, 203, "Checked");
    }
    void TearDown() override
    {
        // Only the parent is destroyed: by the Win32 rule, DestroyMenu takes attached submenus
        // such as sub with it.
        DestroyMenu(menu);
        MenuResourceTest::TearDown();
    }

    static void Choose(std::optional<UINT> id)
    {
        // The id is captured by value because the script runs later, inside TrackPopupMenu.
        // nullopt stands for a popup closed without a choice.
        SetPopupScript([id](HMENU) { return id; });
    }

    // The commands the owner got once the posted messages were delivered.
    std::vector<WPARAM> Commands() const
    {
        // The command is posted, so it reaches the log only once the queue is pumped.
        PumpAll();
        std::vector<WPARAM> commands;
        for (const MSG& message : RWindowFixture::Log(owner, WM_COMMAND))
            commands.push_back(message.wParam);
        return commands;
    }

    HWND owner;
    HMENU menu;
    HMENU sub;
};

TEST_F(PopupTracking, TheOwnerGetsTheChosenCommandAfterThePopupCloses)
{
    Choose(200);
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 10, 10, 0, owner, nullptr));
    EXPECT_TRUE(RWindowFixture::Log(owner, WM_COMMAND).empty()) << "posted, not sent while tracking";
    const auto initPopup = RWindowFixture::Log(owner, WM_INITMENUPOPUP);
    ASSERT_EQ(initPopup.size(), 1u);
    EXPECT_EQ(initPopup[0].wParam, menu.id);
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(200, 0)}));
}

TEST_F(PopupTracking, ReturnCommandAnswersTheIdInstead)
{
    Choose(203);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 203);
    Choose(std::nullopt);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    Choose(200);
    // TPM_NONOTIFY still returns TRUE but posts nothing, so the one check below covers all three
    // calls.
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_NONOTIFY, 0, 0, 0, owner, nullptr));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(PopupTracking, NothingRunsForItemsThatCannotBeChosen)
{
    struct RCase
    {
        const char* what;
        std::optional<UINT> pick;
    };
    const RCase cases[] = {
        {"cancel", std::nullopt}, {"greyed", 201u},  {"disabled", 202u},
        {"separator", 0u},        {"missing", 999u}, {"greyed in a submenu", 211u},
    };
    // Each pick is tracked in both modes. Plain tracking returns TRUE even when nothing was
    // chosen, so the empty log is the proof there. For the separator, whose id is itself 0, a
    // returned 0 could mean either, and only the log tells a choice from none.
    for (const RCase& row : cases)
    {
        Choose(row.pick);
        EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr)) << row.what;
        EXPECT_TRUE(Commands().empty()) << row.what;
        Choose(row.pick);
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0) << row.what;
    }
}

TEST_F(PopupTracking, TheUpdatePassDecidesBeforeTheChoiceCounts)
{
    // The owner greys 200 while the popup gets ready, as a command update does.
    RWindowFixture::On(
        owner, WM_INITMENUPOPUP,
        [](HWND, WPARAM popup, LPARAM)
        {
            // wParam carries the popup's handle. 200 starts enabled and is greyed here, so a
            // choice judged by the earlier state would return 200 below instead of 0.
            EnableMenuItem(HMENU(static_cast<std::uint32_t>(popup)), 200, MF_BYCOMMAND | MF_GRAYED);
            EnableMenuItem(HMENU(static_cast<std::uint32_t>(popup)), 201, MF_BYCOMMAND | MF_ENABLED);
            return LRESULT{0};
        });
    Choose(200);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    Choose(201);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 201);
}

// Kept at namespace scope because the hook lambda that fills it captures nothing.
std::vector<std::pair<HWND, HMENU>> gHookCalls;

TEST_F(PopupTracking, TheHookRunsAfterEachPopupsInitMessageSubmenusOnTheWayIncluded)
{
    gHookCalls.clear();
    SetMenuUpdateHook([](HWND hookOwner, HMENU popup) { gHookCalls.emplace_back(hookOwner, popup); });
    std::optional<UINT> seenState;
    SetPopupScript(
        [&](HMENU popup)
        {
            seenState = GetMenuState(popup, 200, MF_BYCOMMAND);
            return std::optional<UINT>(210);
        });
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 210);
    EXPECT_EQ(gHookCalls, (std::vector<std::pair<HWND, HMENU>>{{owner, menu}, {owner, sub}}));
    const auto initPopup = RWindowFixture::Log(owner, WM_INITMENUPOPUP);
    ASSERT_EQ(initPopup.size(), 2u);
    EXPECT_EQ(initPopup[1].wParam, sub.id);
    // The separator counts as a position: Enabled 0, Grey 1, Disabled 2, separator 3, Sub 4. The
    // FALSE half says this is not the window menu.
    EXPECT_EQ(initPopup[1].lParam, MAKELPARAM(4, FALSE)) << "the submenu's position in its parent";
    // State 0 is an enabled, unchecked string item, which also shows that the script was handed
    // the outer menu, where 200 lives.
    EXPECT_EQ(seenState, 0u);
}

TEST_F(PopupTracking, FailsWithoutAMenuOrAnOwner)
{
    Choose(200);
    EXPECT_FALSE(TrackPopupMenu(HMENU(0xBAD), 0, 0, 0, 0, owner, nullptr));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, HWND(), nullptr));
    EXPECT_TRUE(Commands().empty());
}
} // namespace
