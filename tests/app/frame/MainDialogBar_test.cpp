#include "app/frame/RMainDialogBar.h"

#include "app/frame/RComponentDialogBar.h"
#include "platform/controls/ControlDefs.h"
#include "platform/menus/MenuDefs.h"
#include "platform/window/Window.h"
#include "tests/app/frame/FrameTestSupport.h"

#include <string>

namespace
{
using RMainDialogBarTest = frame_test::RFrameTest;

std::string TextOf(CWnd& control)
{
    char text[100] = {};
    ::GetWindowText(control.m_hWnd, text, sizeof text);
    return text;
}

TEST_F(RMainDialogBarTest, WithNothingSelectedTheStateButtonsMenusAndBoxesAreDisabled)
{
    ASSERT_TRUE(started);
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    for (int id : {11052, 11053, 11054, 11056, 11057, 11058, 11059, 16085, 16086, 16060, 16062})
    {
        CWnd* control = bar.GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_FALSE(control->IsWindowEnabled()) << id;
    }
    // New and Open are the framework's and always there.
    EXPECT_TRUE(bar.GetDlgItem(8000)->IsWindowEnabled());
    EXPECT_TRUE(bar.GetDlgItem(8001)->IsWindowEnabled());
}

TEST_F(RMainDialogBarTest, TheBoxesHoldThreeAndSixtyFourCharactersAndTheFaceListIsWide)
{
    ASSERT_TRUE(started);
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    const struct
    {
        CWnd* box;
        std::size_t limit;
    } cases[] = {{&bar.GetSizeCombo(), 3}, {&bar.GetFontCombo(), 64}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.limit);
        test.box->EnableWindow(TRUE);
        for (int typed = 0; typed < 70; ++typed)
            test.box->SendMessage(WM_CHAR, '7', 0);
        EXPECT_EQ(TextOf(*test.box), std::string(test.limit, '7'));
    }
    EXPECT_GE(bar.GetFontCombo().SendMessage(CB_GETDROPPEDWIDTH), 150);
    EXPECT_TRUE(bar.GetFontCombo().IsPrimary());
}

TEST_F(RMainDialogBarTest, ReleasingAllButtonsLeavesNoneLitOrPushed)
{
    ASSERT_TRUE(started);
    RMainDialogBar& bar = *frame->GetMainDialogBar();
    auto* bold = dynamic_cast<RFlyoverButton*>(bar.GetDlgItem(11052));
    ASSERT_NE(bold, nullptr);
    bold->m_fHighlight = TRUE;
    bold->SendMessage(BM_SETSTATE, TRUE);
    ASSERT_TRUE(bold->SendMessage(BM_GETSTATE) & BST_PUSHED);
    bar.ReleaseAllButtons();
    EXPECT_FALSE(bold->m_fHighlight);
    EXPECT_FALSE(bold->SendMessage(BM_GETSTATE) & BST_PUSHED);
}
TEST_F(RMainDialogBarTest, APictureMenuIsBuiltOnceFromItsResourceWithItsColumnBreak)
{
    ASSERT_TRUE(started);
    RBitmapTextMenu menu;
    RComponentDialogBar::BuildPictureMenu(menu, 18503);
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_TRUE(menu.GetMenuState(8373, MF_BYCOMMAND) & MF_MENUBREAK);
    EXPECT_FALSE(menu.GetMenuState(8372, MF_BYCOMMAND) & MF_MENUBREAK);
    EXPECT_TRUE(menu.GetMenuState(8371, MF_BYCOMMAND) & MF_OWNERDRAW);
    // Two columns of two.
    const std::uint32_t row = std::uint32_t(menu.GetCaptionHeight() + 82 + 2);
    EXPECT_EQ(menu.GetMenuHeight(), 2 * row + 6);
    RComponentDialogBar::BuildPictureMenu(menu, 18503);
    EXPECT_EQ(menu.GetMenuItemCount(), 4u);
}
} // namespace
