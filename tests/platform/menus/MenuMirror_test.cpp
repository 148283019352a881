// Plain menus in Qt: the model is the truth for texts, checks and enabled
// states, and a window's menu bar runs only enabled commands.
#include "platform/menus/MenuMirror.h"

#include "platform/menus/WindowMenus.h"
#include "tests/platform/menus/MenuTestSupport.h"

#include <QMenu>
#include <QMenuBar>

using namespace menu_test;
using namespace window_test;

namespace
{
// A plain copy of what an action shows. The defaulted comparison lets a test check a whole row, or
// a whole menu, in one expectation.
struct RActionView
{
    std::string text;
    bool separator;
    bool enabled;
    bool checked;
    UINT id;
    friend bool operator==(const RActionView&, const RActionView&) = default;
};

// Copies the values out, so a list taken before a refill stays valid whatever happens to the
// actions. The command ID travels in the action's data; an action without data reads as 0.
std::vector<RActionView> ActionsOf(const QWidget& widget)
{
    std::vector<RActionView> views;
    for (const QAction* action : widget.actions())
        views.push_back({action->text().toStdString(), action->isSeparator(), action->isEnabled(),
                         action->isChecked(), action->data().toUInt()});
    return views;
}

class MenuMirror : public MenuResourceTest
{
protected:
    void SetUp() override
    {
        owner = windows.Create(WS_OVERLAPPEDWINDOW);
        // The submenu is made first because the MF_POPUP item below needs its ID. From then on the
        // parent holds it.
        sub = CreatePopupMenu();
        AppendMenu(sub, MF_STRING, 310, "Inner");
        menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING | MF_CHECKED, 300, "&Ruler\tCtrl+R");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING | MF_GRAYED, 301, "Grey");
        AppendMenu(menu, MF_POPUP, sub.id, "More");
    }
    void TearDown() override
    {
        // Destroying the parent takes the submenu with it, so sub needs no call of its own.
        DestroyMenu(menu);
        MenuResourceTest::TearDown();
    }

    HWND owner;
    HMENU menu;
    HMENU sub;
};

TEST_F(MenuMirror, AQtMenuShowsTheModelAsItStands)
{
    QMenu qmenu;
    FillQtMenu(qmenu, menu, owner);
    const std::vector<RActionView> first = ActionsOf(qmenu);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], (RActionView{"&Ruler\tCtrl+R", false, true, true, 300}));
    EXPECT_TRUE(first[1].separator);
    EXPECT_EQ(first[2], (RActionView{"Grey", false, false, false, 301}));
    EXPECT_EQ(first[3].text, "More");

    // The model changes behind the filled Qt menu. The second fill must bring the new states in
    // and replace the old actions, which the count of 4 shows; appending would give 8.
    CheckMenuItem(menu, 300, MF_BYCOMMAND | MF_UNCHECKED);
    EnableMenuItem(menu, 301, MF_BYCOMMAND | MF_ENABLED);
    FillQtMenu(qmenu, menu, owner);
    const std::vector<RActionView> second = ActionsOf(qmenu);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_FALSE(second[0].checked);
    EXPECT_TRUE(second[2].enabled);

    // A submenu gets its update pass, then shows the model.
    QMenu* more = qmenu.actions()[3]->menu();
    ASSERT_NE(more, nullptr);
    // Emitting the signal by hand runs the update pass without opening a popup window. The owner
    // must get one WM_INITMENUPOPUP with the submenu's ID in wParam.
    emit more->aboutToShow();
    const auto initPopup = RWindowFixture::Log(owner, WM_INITMENUPOPUP);
    ASSERT_EQ(initPopup.size(), 1u);
    EXPECT_EQ(initPopup[0].wParam, sub.id);
    EXPECT_EQ(ActionsOf(*more), (std::vector<RActionView>{{"Inner", false, true, false, 310}}));
}

TEST_F(MenuMirror, AWindowsMenuBarPostsOnlyEnabledCommands)
{
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, menu, "View");
    AppendMenu(bar, MF_STRING, 320, "Help");
    ASSERT_TRUE(SetMenu(owner, bar));
    EXPECT_EQ(GetMenu(owner), bar);
    QMenuBar* qbar = RWindowFixture::WidgetOf(owner)->findChild<QMenuBar*>();
    ASSERT_NE(qbar, nullptr);
    ASSERT_EQ(qbar->actions().size(), 2);
    EXPECT_EQ(qbar->actions()[0]->text().toStdString(), "View");
    EXPECT_GT(GetMenuBarHeight(owner), 0);

    QAction* help = qbar->actions()[1];
    // This trigger comes while the item is enabled and is the one that must reach the owner.
    help->trigger();
    // Greyed in the model after the bar was filled: the stale action never runs.
    EnableMenuItem(bar, 320, MF_BYCOMMAND | MF_GRAYED);
    help->trigger();
    // The commands are posted, not sent, so the log is read only after the queue has been pumped.
    PumpAll();
    const auto commands = RWindowFixture::Log(owner, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(320, 0));

    // The action kept its old enabled state until now; DrawMenuBar brings the bar in line with the
    // model.
    EXPECT_TRUE(DrawMenuBar(owner));
    EXPECT_FALSE(qbar->actions()[1]->isEnabled());

    const HWND child = windows.Create(WS_CHILD, owner, 5);
    // A WS_CHILD window cannot have a menu bar, so the call is refused.
    EXPECT_FALSE(SetMenu(child, bar));
    // A null menu takes the bar off the window, and its height goes back to 0.
    EXPECT_TRUE(SetMenu(owner, HMENU()));
    EXPECT_EQ(GetMenu(owner), HMENU());
    EXPECT_EQ(GetMenuBarHeight(owner), 0);
    RemoveMenu(bar, 0, MF_BYPOSITION); // the fixture destroys the View popup
    DestroyMenu(bar);
}

TEST_F(MenuMirror, TheMenuBarOfADisabledWindowTakesNoClicks)
{
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 330, "Help");
    ASSERT_TRUE(SetMenu(owner, bar));
    QMenuBar* qbar = RWindowFixture::WidgetOf(owner)->findChild<QMenuBar*>();
    ASSERT_NE(qbar, nullptr);
    // As while a modal dialog of the window runs.
    EnableWindow(owner, FALSE);
    EXPECT_FALSE(qbar->isEnabled());
    EnableWindow(owner, TRUE);
    EXPECT_TRUE(qbar->isEnabled());
    // The bar is taken off the window before its menu is destroyed, so the window does not keep a
    // dead handle.
    EXPECT_TRUE(SetMenu(owner, HMENU()));
    DestroyMenu(bar);
}
} // namespace
