// The menu model: items, states, addressing by position and by command,
// submenu ownership, and menus built from resources.
#include "platform/menus/Menus.h"

#include "tests/platform/menus/MenuTestSupport.h"

using namespace menu_test;

namespace
{
// One row of the table: what GetMenuState and GetMenuItemID answer for an item addressed by
// position.
struct RStateCase
{
    UINT position;
    UINT state;
    UINT id;
};

TEST(MenuModel, StatesAndIdsByPosition)
{
    const HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 900, "Inner");
    AppendMenu(sub, MF_STRING, 901, "Inner 2");
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 10, "Plain");
    AppendMenu(menu, MF_STRING | MF_MENUBREAK, 11, "Break");
    AppendMenu(menu, MF_STRING | MF_MENUBARBREAK, 12, "Bar break");
    AppendMenu(menu, MF_STRING | MF_CHECKED | MF_GRAYED, 13, "Checked grey");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_POPUP, sub.id, "Sub");
    AppendMenu(menu, MF_OWNERDRAW, 14, reinterpret_cast<LPCSTR>(std::uintptr_t{77}));

    // 0x0040 and 0x0020 are the column break and the bar break. A submenu's state carries its item
    // count in the high byte, here 2 << 8 for two inner items, and it has no command ID, so the ID
    // reads 0xFFFFFFFF. Position 7 is one past the last item and gives 0xFFFFFFFF for both.
    const RStateCase cases[] = {
        {0, 0x0000, 10},       {1, 0x0040, 11},
        {2, 0x0020, 12},       {3, MF_CHECKED | MF_GRAYED, 13},
        {4, MF_SEPARATOR, 0},  {5, (2u << 8) | MF_POPUP, 0xFFFFFFFF},
        {6, MF_OWNERDRAW, 14}, {7, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const RStateCase& row : cases)
    {
        EXPECT_EQ(GetMenuState(menu, row.position, MF_BYPOSITION), row.state) << row.position;
        EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(row.position)), row.id) << row.position;
    }
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    EXPECT_EQ(GetSubMenu(menu, 5), sub);
    EXPECT_EQ(GetSubMenu(menu, 0), HMENU());
    // The last argument of an owner-drawn item is kept as its data, not read as a text.
    EXPECT_EQ(GetMenuItems(menu)->at(6).data, 77u);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(sub)) << "the submenu had no other holder";
    // A destroyed menu answers -1, which keeps it apart from an empty one, which answers 0.
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST(MenuModel, ByCommandReachesSubmenusAndAnswersPreviousStates)
{
    const HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING | MF_CHECKED, 20, "Deep");
    const HMENU menu = CreateMenu();
    AppendMenu(menu, MF_POPUP, sub.id, "Sub");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 21, "Top");

    // The calls answer the state from before the change: this one finds the check set and clears
    // it, so the next one answers MF_UNCHECKED. Command 20 sits in the submenu and is reached
    // through the parent.
    EXPECT_EQ(CheckMenuItem(menu, 20, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 20, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(EnableMenuItem(menu, 21, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 20, MF_BYCOMMAND | MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
    // Enabling and checking are independent bits: disabling the item left the check set two calls
    // earlier in place.
    EXPECT_EQ(GetMenuState(menu, 20, MF_BYCOMMAND), MF_CHECKED | MF_DISABLED);
    EXPECT_EQ(GetMenuState(menu, 21, MF_BYCOMMAND), 0u);
    // An unknown command is told by a value that is no state: 0xFFFFFFFF, or -1 where the result
    // is a signed BOOL.
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND), 0xFFFFFFFF);
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_BYCOMMAND), -1);
    EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), 0xFFFFFFFF);
    EXPECT_TRUE(ModifyMenu(menu, 20, MF_BYCOMMAND | MF_STRING, 20, "Renamed"));
    EXPECT_EQ(StringOf(sub, 0, MF_BYPOSITION), "Renamed");
    // The check and the disabled state are gone because the new flags replace the old ones instead
    // of adding to them.
    EXPECT_EQ(GetMenuState(menu, 20, MF_BYCOMMAND), 0u) << "ModifyMenu sets the state it is given";
    DestroyMenu(menu);
}

TEST(MenuModel, InsertByPositionAndByCommand)
{
    const HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 31, "B");
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 30, "A");
    AppendMenu(menu, MF_POPUP, sub.id, "Sub");

    EXPECT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_STRING, 29, "First"));
    // A position of 0xFFFFFFFF, or one past the end such as 50 in a menu of four, appends the
    // item.
    EXPECT_TRUE(InsertMenu(menu, 0xFFFFFFFF, MF_BYPOSITION | MF_STRING, 33, "Last"));
    EXPECT_TRUE(InsertMenu(menu, 50, MF_BYPOSITION | MF_STRING, 34, "Past the end"));
    // By command, the new item goes before the named one in the menu that holds it, so 32 lands in
    // the submenu and the top level does not grow.
    EXPECT_TRUE(InsertMenu(menu, 31, MF_BYCOMMAND | MF_STRING, 32, "Before B"));
    // With no such command there is no place to insert, and the item is not added anywhere.
    EXPECT_FALSE(InsertMenu(menu, 99, MF_BYCOMMAND | MF_STRING, 35, "Nowhere"));

    std::vector<UINT> top;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        top.push_back(GetMenuItemID(menu, i));
    EXPECT_EQ(top, (std::vector<UINT>{29, 30, 0xFFFFFFFF, 33, 34}));
    EXPECT_EQ(GetMenuItemID(sub, 0), 32u);
    EXPECT_EQ(GetMenuItemID(sub, 1), 31u);
    DestroyMenu(menu);
}

TEST(MenuModel, RemoveKeepsTheSubmenuDeleteDestroysIt)
{
    // Both calls take the item out of the parent; they differ only in what becomes of the submenu.
    for (const bool remove : {true, false})
    {
        const HMENU sub = CreatePopupMenu();
        AppendMenu(sub, MF_STRING, 41, "Inner");
        const HMENU menu = CreatePopupMenu();
        AppendMenu(menu, MF_STRING, 40, "Command");
        AppendMenu(menu, MF_POPUP, sub.id, "Sub");

        EXPECT_TRUE(remove ? RemoveMenu(menu, 1, MF_BYPOSITION) : DeleteMenu(menu, 1, MF_BYPOSITION));
        EXPECT_EQ(GetMenuItemCount(menu), 1);
        EXPECT_EQ(IsMenu(sub), remove ? TRUE : FALSE) << remove;
        EXPECT_TRUE(DeleteMenu(menu, 40, MF_BYCOMMAND));
        // The first call already removed the command, so the second finds nothing.
        EXPECT_FALSE(DeleteMenu(menu, 40, MF_BYCOMMAND));
        EXPECT_EQ(GetMenuItemCount(menu), 0);
        DestroyMenu(menu);
        // After RemoveMenu the submenu has no parent to destroy it, so the test must. After
        // DeleteMenu the handle is already dead and the result is ignored.
        DestroyMenu(sub);
    }
}

TEST(MenuModel, ModifyReplacingASubmenuReleasesIt)
{
    const HMENU sub = CreatePopupMenu();
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_POPUP, sub.id, "Sub");
    // Old and new submenu are the same here. Releasing the old one without regard to the new would
    // leave the item naming a dead menu.
    EXPECT_TRUE(ModifyMenu(menu, 0, MF_BYPOSITION | MF_POPUP, sub.id, "Same sub"));
    EXPECT_TRUE(IsMenu(sub)) << "an item that keeps its submenu keeps it alive";
    // Turning the item into a plain command drops the last hold on the submenu, which destroys it.
    EXPECT_TRUE(ModifyMenu(menu, 0, MF_BYPOSITION | MF_STRING, 50, "Command"));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_EQ(GetMenuItemID(menu, 0), 50u);
    DestroyMenu(menu);
}

TEST(MenuModel, RefusesAMenuInsideItself)
{
    const HMENU outer = CreatePopupMenu();
    const HMENU inner = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(outer, MF_POPUP, inner.id, "Inner"));
    // A loop would give any walk through the submenus, such as the search for a command, no end.
    // It is refused both through another menu and directly, on append and on modify.
    EXPECT_FALSE(AppendMenu(inner, MF_POPUP, outer.id, "Loop"));
    EXPECT_FALSE(AppendMenu(outer, MF_POPUP, outer.id, "Self"));
    EXPECT_FALSE(ModifyMenu(outer, 0, MF_BYPOSITION | MF_POPUP, outer.id, "Self"));
    EXPECT_FALSE(AppendMenu(outer, MF_POPUP, 0xDEAD, "Not a menu"));
    // The refused calls must leave no half-made item behind.
    EXPECT_EQ(GetMenuItemCount(outer), 1);
    DestroyMenu(outer);
    EXPECT_FALSE(IsMenu(inner));
}

TEST(MenuModel, MenuStringsCopyWholeCharactersOnly)
{
    const HMENU menu = CreatePopupMenu();
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // final e is one.
    AppendMenu(menu, MF_STRING, 60,
               "Gr\xC3\xBC\xC3\x9F"
               "e"); // "Grüße": G r ü ß e
    char buffer[5];
    // With no buffer the call answers the full length in bytes without the terminator: G, r and e
    // take one each, ü and ß two each, together 7.
    EXPECT_EQ(GetMenuString(menu, 60, nullptr, 0, MF_BYCOMMAND), 7);
    // Five bytes leave room for four and the terminator. G, r and the two bytes of ü fill them,
    // and no part of ß is copied.
    EXPECT_EQ(GetMenuString(menu, 60, buffer, sizeof(buffer), MF_BYCOMMAND), 4);
    EXPECT_STREQ(buffer, "Gr\xC3\xBC");
    // An unknown command answers 0 and still leaves an empty string in the buffer, clearing the
    // text from the call before.
    EXPECT_EQ(GetMenuString(menu, 61, buffer, sizeof(buffer), MF_BYCOMMAND), 0);
    EXPECT_STREQ(buffer, "");
    DestroyMenu(menu);
}

class MenuFromResource : public MenuResourceTest
{
};

// Copies the resource's top-level items into a new popup, taking its
// submenus over, then destroys the loaded menu, as the bars build theirs.
void BuildPopupMenu(CMenu& target, WORD resource)
{
    target.CreatePopupMenu();
    CMenu loaded;
    // If the resource is missing, the target stays an empty popup.
    if (!loaded.LoadMenu(resource))
        return;
    for (UINT i = 0; i < loaded.GetMenuItemCount(); ++i)
    {
        std::string text;
        loaded.GetMenuString(i, text, MF_BYPOSITION);
        // The ID tells the three kinds of item apart: 0 is a separator, 0xFFFFFFFF an item with a
        // submenu, and anything else a command.
        const UINT id = loaded.GetMenuItemID(static_cast<int>(i));
        if (id == 0)
            target.AppendMenu(MF_SEPARATOR);
        else if (id != 0xFFFFFFFF)
            target.AppendMenu(MF_STRING, id, text.c_str());
        else if (CMenu* sub = loaded.GetSubMenu(static_cast<int>(i)))
            target.AppendMenu(MF_POPUP, sub->Detach().id, text.c_str());
    }
}

TEST_F(MenuFromResource, APopupBuiltFromAResourceKeepsAWorkingSubmenu)
{
    MenuTemplate resource;
    resource.items = {Separator(), Command(101, "One"), Command(102, "Two", MT::kMenuBreak),
                      Popup("More", {Command(103, "Three"), Command(104, "Four", MT::kChecked)})};
    Register({{18523, resource}});

    const HWND owner = windows.Create(WS_OVERLAPPEDWINDOW);
    CMenu popup;
    BuildPopupMenu(popup, 18523);
    // Drops the temporary objects made while copying. The submenu must outlive both them and the
    // loaded menu, since the popup now holds it.
    CMenu::DeleteTempMap();

    ASSERT_EQ(popup.GetMenuItemCount(), 4u);
    EXPECT_EQ(popup.GetMenuItemID(0), 0u);
    EXPECT_EQ(popup.GetMenuItemID(1), 101u);
    EXPECT_EQ(popup.GetMenuItemID(3), 0xFFFFFFFF);
    const HMENU sub = ::GetSubMenu(popup, 3);
    ASSERT_TRUE(IsMenu(sub));
    EXPECT_EQ(StringOf(sub, 1, MF_BYPOSITION), "Four");
    EXPECT_EQ(GetMenuState(sub, 104, MF_BYCOMMAND), MF_CHECKED);

    // The script stands in for the user's choice. Command 104 lies in the submenu.
    SetPopupScript([](HMENU) { return std::optional<UINT>(104); });
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 0, 0, CWnd::FromHandle(owner)), 104);
}

TEST_F(MenuFromResource, LoadedMenusCarryTheResourceStatesAndBreaks)
{
    MenuTemplate resource;
    resource.items = {
        Popup("Pictures", {Command(1, "a"), Command(2, "b"), Command(3, "c"), Command(4, "d", MT::kMenuBreak),
                           Command(5, "e", MT::kMenuBarBreak), Command(6, "f", MT::kMenuBreak | MT::kChecked),
                           Command(7, "g", MT::kGrayed)})};
    Register({{18502, resource}});

    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(18502));
    const HMENU pictures = ::GetSubMenu(menu, 0);
    // One value for each item from a to g: d has a column break, e a bar break, f a break and a
    // check, g is greyed.
    const UINT expected[] = {0, 0, 0, 0x40, 0x20, 0x40 | MF_CHECKED, MF_GRAYED};
    for (UINT i = 0; i < 7; ++i)
        EXPECT_EQ(GetMenuState(pictures, i, MF_BYPOSITION), expected[i]) << i;
    CString text;
    EXPECT_EQ(CMenu::FromHandle(pictures)->GetMenuString(3, text, MF_BYPOSITION), 1);
    EXPECT_EQ(text, "d");
    // Loading again into an object that already has a menu fails instead of replacing it.
    EXPECT_FALSE(menu.LoadMenu(18502)) << "a menu object holds one menu";
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(999));
    EXPECT_FALSE(LoadMenu(HINSTANCE(), MAKEINTRESOURCE(999)));
}

TEST(CMenuObject, AttachedObjectsOwnTheirMenuTemporariesDoNot)
{
    // Declared outside the inner block so that the handles can be checked after both objects are
    // gone.
    HMENU kept;
    HMENU destroyed;
    {
        CMenu first;
        CMenu second;
        ASSERT_TRUE(first.CreatePopupMenu());
        ASSERT_TRUE(second.CreatePopupMenu());
        // After Detach the object no longer owns the menu, so its destructor leaves it alone;
        // second keeps its own and destroys it.
        kept = first.Detach();
        destroyed = second;
        EXPECT_EQ(CMenu::FromHandlePermanent(destroyed), &second);
        EXPECT_EQ(CMenu::FromHandle(destroyed), &second);
        // The permanent lookup finds attached objects only, while FromHandle makes a temporary one
        // and answers the same object when asked again.
        EXPECT_EQ(CMenu::FromHandlePermanent(kept), nullptr);
        CMenu* temporary = CMenu::FromHandle(kept);
        ASSERT_NE(temporary, nullptr);
        EXPECT_EQ(CMenu::FromHandle(kept), temporary);
        // Deletes the temporary object, so the pointer above must not be used after this line.
        CMenu::DeleteTempMap();
    }
    EXPECT_TRUE(IsMenu(kept)) << "neither Detach nor a temporary object destroys the menu";
    EXPECT_FALSE(IsMenu(destroyed));
    // For a handle whose menu is destroyed, FromHandle makes no temporary object.
    EXPECT_EQ(CMenu::FromHandle(destroyed), nullptr);
    DestroyMenu(kept);
}
} // namespace
