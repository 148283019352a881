/*
 * Checks a thin menu wrapper against the menu functions themselves: items are changed through the
 * wrapper and then inspected through the raw handles, so both views must agree. Command lookups
 * give positions within one menu, and those positions feed insertion and removal. Item text comes
 * from string resources, which the fixture registers before it builds the menus. The last tests
 * cover handles that are null or destroyed, and the menu taken from an application's main window.
 */
#include "framework/menus/RMenu.h"

#include "framework/application/RStandaloneApplication.h"
#include "platform/menus/WindowMenus.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/window/CWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Copies the characters without a terminating null, so the resource is exactly as long as the
// text.
std::vector<std::byte> Bytes(const std::string& text)
{
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    return std::vector<std::byte>(data, data + text.size());
}

// The zeroed buffer yields an empty string for an item without text; text of 64 characters or more
// would be cut.
std::string TextAt(HMENU menu, int index)
{
    char text[64] = {};
    GetMenuString(menu, UINT(index), text, sizeof text, MF_BYPOSITION);
    return text;
}

// A bar with two pull-downs: "File" holding 8001, 8010, a separator, 8008.
class MenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ResourceLibraryBuilder builder;
        builder.Add(ResourceName::FromId(6), ResourceName::FromId(19500), Bytes("Save Copy"));
        builder.Add(ResourceName::FromId(6), ResourceName::FromId(19501), Bytes("Panels"));
        ASSERT_TRUE(ModuleTable::RegisterProgramResources(builder.Write()));
        file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 8001, "Open");
        AppendMenu(file, MF_STRING, 8010, "Save As");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING, 8008, "Exit");
        edit = CreatePopupMenu();
        bar = CreateMenu();
        AppendMenu(bar, MF_STRING, file, "File");
        AppendMenu(bar, MF_STRING, edit, "Edit");
    }
    // Destroying the bar also destroys the pull-downs attached to it, so file and edit must not be
    // destroyed separately.
    void TearDown() override { DestroyMenu(bar); }

    HMENU bar, file, edit;
};

TEST_F(MenuTest, FindsPullDownsAndCommandsByPosition)
{
    const RMenu menu(bar);
    EXPECT_EQ(menu.GetSubMenu(0).GetHandle(), file);
    EXPECT_EQ(menu.GetSubMenu(1).GetHandle(), edit);
    EXPECT_FALSE(menu.GetSubMenu(2).IsValid());
    const RMenu sub = menu.GetSubMenu(0);
    EXPECT_EQ(sub.GetItemCount(), 4);
    EXPECT_EQ(sub.GetIndexFromCommand(8010), 1);
    EXPECT_EQ(sub.GetIndexFromCommand(8008), 3);
    // The separator was appended with id 0, so a lookup comparing ids alone would wrongly answer 2
    // here.
    EXPECT_EQ(sub.GetIndexFromCommand(0), -1) << "a separator is no command";
    EXPECT_EQ(sub.GetIndexFromCommand(8100), -1);
    EXPECT_EQ(menu.GetIndexFromCommand(8010), -1) << "only the menu's own items";
}

TEST_F(MenuTest, ItemsTakeTheirTextFromTheStrings)
{
    RMenu sub = RMenu(bar).GetSubMenu(0);
    // Command 8010 is at index 1, so the new item goes in at index 2, ahead of the separator.
    ASSERT_TRUE(sub.InsertItemByIndex(sub.GetIndexFromCommand(8010) + 1, 8007, 19500));
    EXPECT_EQ(GetMenuItemID(file, 2), 8007u);
    EXPECT_EQ(TextAt(file, 2), "Save Copy");
    ASSERT_TRUE(sub.AppendSeperator());
    ASSERT_TRUE(sub.AppendItem(8150, 19501));
    ASSERT_TRUE(sub.AppendItem(8151, 19999)); // no such string
    // Four original items, one inserted, one separator and two appended make 8; the item whose
    // string is missing still counts, with empty text.
    EXPECT_EQ(sub.GetItemCount(), 8);
    EXPECT_TRUE(GetMenuState(file, 5, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(TextAt(file, 6), "Panels");
    EXPECT_EQ(TextAt(file, 7), "");
    EXPECT_TRUE(sub.InsertItemByIndex(100, 8152, 19500)) << "past the end appends";
    EXPECT_EQ(GetMenuItemID(file, 8), 8152u);
}

TEST_F(MenuTest, RemovesByCommandAndByIndex)
{
    RMenu sub = RMenu(bar).GetSubMenu(0);
    EXPECT_TRUE(sub.RemoveItemByCommand(8010));
    EXPECT_EQ(sub.GetIndexFromCommand(8010), -1);
    EXPECT_FALSE(sub.RemoveItemByCommand(8010));
    // Three items remain, so this removes index 2, "Exit", and leaves "Open" and the separator.
    EXPECT_TRUE(sub.RemoveItemByIndex(sub.GetItemCount() - 1));
    EXPECT_EQ(sub.GetItemCount(), 2);
    EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_FALSE(sub.RemoveItemByIndex(2));
    EXPECT_FALSE(sub.RemoveItemByIndex(-1));
}

TEST(RMenu, AnInvalidMenuRefusesEverything)
{
    RMenu none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetItemCount(), 0);
    EXPECT_FALSE(none.GetSubMenu(0).IsValid());
    EXPECT_EQ(none.GetIndexFromCommand(8001), -1);
    EXPECT_FALSE(none.AppendItem(8001, 1));
    EXPECT_FALSE(none.AppendSeperator());
    EXPECT_FALSE(none.InsertItemByIndex(0, 8001, 1));
    EXPECT_FALSE(none.RemoveItemByIndex(0));
    EXPECT_FALSE(none.RemoveItemByCommand(8001));
    // This handle is not null but no longer names a menu, so a null test alone would not be enough
    // to refuse it.
    const HMENU gone = CreatePopupMenu();
    DestroyMenu(gone);
    EXPECT_FALSE(RMenu(gone).AppendSeperator());
}

TEST(ApplicationMenu, IsTheMainWindowsMenu)
{
    RStandaloneApplication application;
    EXPECT_FALSE(application.GetApplicationMenu().IsValid()) << "no main window";
    CWnd window;
    ASSERT_TRUE(
        window.CreateEx(0, FrameWindowClass(), "Main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, HWND(), HMENU()));
    application.m_pMainWnd = &window;
    EXPECT_FALSE(application.GetApplicationMenu().IsValid()) << "no menu yet";
    const HMENU bar = CreateMenu();
    ASSERT_TRUE(SetMenu(window.GetSafeHwnd(), bar));
    EXPECT_EQ(application.GetApplicationMenu().GetHandle(), bar);
    // Destroying the window also destroys the menu set on it, so the bar needs no call of its own.
    // The pointer is cleared because the local window goes out of scope before the application
    // does.
    window.DestroyWindow();
    application.m_pMainWnd = nullptr;
}
} // namespace
