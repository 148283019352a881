/*
 * Opens a small pop-up toolbar over an owner dialog and checks its size, the commands it sends and
 * what closes it. The fixture publishes the dialog templates and two toolbars, of eight and of
 * seven buttons, then creates the owner, which records the commands it receives. The tests open a
 * flyout on that owner, click its buttons or send it messages, and compare the owner's record and
 * the flyout's state.
 */
#include "controls/flyout/RFlyout.h"

#include "platform/bars/BarDefs.h"
#include "platform/resources/ToolbarTemplate.h"
#include "tests/framework/controls/SkinTestSupport.h"

#include <gtest/gtest.h>

using namespace skin_test;
using namespace dialog_test;

namespace
{
constexpr WORD kOwnerTemplate = 4801;
constexpr WORD kEight = 4811;
constexpr WORD kSeven = 4812;
constexpr UINT kFirstCommand = 30100;

// The window that opens the flyout, noting the commands it is sent.
class ROwner : public CDialog
{
public:
    ROwner() : CDialog(kOwnerTemplate) {}
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        // Claims the command without passing it to the base class, so recording it is the whole
        // effect.
        return TRUE;
    }
    std::vector<UINT> commands;
};

class FlyoutTest : public RSkinFixture
{
protected:
    FlyoutTest()
    {
        AddDialog(ResourceName::FromId(kOwnerTemplate), Dialog(WS_POPUP | WS_VISIBLE, {}));
        AddDialog(ResourceName::FromId(RFlyout::kTemplateId), Dialog(WS_POPUP | WS_BORDER, {}));
        for (const auto& [id, count] : {std::pair{kEight, 8}, std::pair{kSeven, 7}})
        {
            // The strip has one 16-pixel image for each button, and the toolbar entry under the
            // same id lists as many commands, numbered up from kFirstCommand in button order.
            Library().Add(ResourceName::FromId(2), ResourceName::FromId(id), SolidPng(16 * count, 15, RGB(0, 0, 200)));
            std::vector<WORD> commands;
            for (int i = 0; i < count; ++i)
                commands.push_back(WORD(kFirstCommand + i));
            Library().Add(ResourceName::FromId(241), ResourceName::FromId(id),
                          ToolbarTemplate{ResourceName::FromId(id), 16, 15, commands}.Encode());
        }
        Publish();
        EXPECT_TRUE(owner.Create(kOwnerTemplate));
        // The owner's activation settles before a flyout opens over it.
        PumpPostedMessages();
    }
    ~FlyoutTest() override { owner.DestroyWindow(); }

    static SIZE WindowSize(const CWnd& window)
    {
        RECT rect{};
        window.GetWindowRect(&rect);
        return SIZE{rect.right - rect.left, rect.bottom - rect.top};
    }

    void Click(RFlyout& flyout, int index)
    {
        RECT rect{};
        flyout.Toolbar().GetItemRect(index, &rect);
        // Three pixels inside the button's corner, used for both press and release so that they
        // land on the same button.
        const LPARAM point = MAKELPARAM(WORD(rect.left + 3), WORD(rect.top + 3));
        flyout.Toolbar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
        flyout.Toolbar().SendMessage(WM_LBUTTONUP, 0, point);
        PumpPostedMessages();
    }

    ROwner owner;
};

TEST_F(FlyoutTest, TheFlyoutIsSizedToItsButtonsInRows)
{
    for (const WORD toolbar : {kEight, kSeven})
    {
        RFlyout flyout(2, toolbar, &owner);
        ASSERT_TRUE(flyout.Open()) << toolbar;
        // A button is 7 pixels larger than its 16 x 15 image each way, so 23 x 22. At four to a
        // row, eight and seven buttons both take two rows: 92 wide and 44 high, with 2 more in the
        // bar's own height than in the window's.
        const SIZE button{16 + 7, 15 + 7};
        EXPECT_EQ(flyout.Toolbar().GetButtonsSize(), (SIZE{4 * button.cx, 2 * button.cy + 2})) << toolbar;
        EXPECT_EQ(WindowSize(flyout), (SIZE{4 * button.cx, 2 * button.cy})) << toolbar;
        EXPECT_EQ(flyout.Toolbar().GetBorders(), (RECT{0, 0, 0, 0}));
        EXPECT_TRUE(flyout.IsOpen());
    }
}

TEST_F(FlyoutTest, AClickSendsItsCommandToTheOwnerAndTheFlyoutStays)
{
    RFlyout flyout(2, kEight, &owner);
    ASSERT_TRUE(flyout.Open());
    PumpPostedMessages();
    ASSERT_TRUE(flyout.IsOpen());
    Click(flyout, 2);
    Click(flyout, 5);
    EXPECT_EQ(owner.commands, (std::vector<UINT>{kFirstCommand + 2, kFirstCommand + 5}));
    EXPECT_TRUE(flyout.IsOpen());
    EXPECT_NE(flyout.GetSafeHwnd(), HWND());
    // One group: the last button clicked is the one down.
    EXPECT_FALSE(flyout.Toolbar().GetButtonState(2) & TBSTATE_CHECKED);
    EXPECT_TRUE(flyout.Toolbar().GetButtonState(5) & TBSTATE_CHECKED);
    // SetButtonState takes a command id, while the toolbar's GetButtonState takes a position:
    // command kFirstCommand + 1 is button 1.
    flyout.SetButtonState(kFirstCommand + 1, TBSTATE_ENABLED | TBSTATE_CHECKED);
    EXPECT_TRUE(flyout.Toolbar().GetButtonState(1) & TBSTATE_CHECKED);
}

TEST_F(FlyoutTest, DeactivationEnterAndEscapeCloseIt)
{
    const struct
    {
        const char* what;
        UINT message;
        WPARAM wParam;
    } cases[] = {{"deactivated", WM_ACTIVATE, WA_INACTIVE}, {"Enter", WM_COMMAND, IDOK}, {"Escape", WM_COMMAND, IDCANCEL}};
    for (const auto& test : cases)
    {
        RFlyout flyout(2, kEight, &owner);
        ASSERT_TRUE(flyout.Open());
        flyout.SendMessage(test.message, test.wParam);
        EXPECT_FALSE(flyout.IsOpen()) << test.what;
        // Closing must give up the window handle too, not just hide the window. IDOK and IDCANCEL
        // end at the flyout and do not reach the owner as commands.
        EXPECT_EQ(flyout.GetSafeHwnd(), HWND()) << test.what;
        EXPECT_TRUE(owner.commands.empty()) << test.what;
    }
}

TEST_F(FlyoutTest, AMissingToolbarFailsTheFlyout)
{
    // The fixture publishes no toolbar under 4899, so the flyout must count as closed both before
    // and after Open.
    RFlyout flyout(2, 4899, &owner);
    EXPECT_FALSE(flyout.IsOpen());
    flyout.Open();
    EXPECT_FALSE(flyout.IsOpen());
}
} // namespace
