// Fixtures for the menu tests: a program module holding menu templates, and
// an owner window whose messages are recorded.
#pragma once

#include "platform/menus/CMenu.h"
#include "platform/menus/PopupTracking.h"
#include "platform/resources/Modules.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/window/CWnd.h"
#include "tests/platform/window/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace menu_test
{
using MT = MenuItemTemplate;

inline MenuItemTemplate Command(WORD id, std::string text, UINT flags = 0)
{
    MenuItemTemplate item;
    item.id = id;
    item.text = std::move(text);
    item.flags = flags;
    return item;
}

inline MenuItemTemplate Separator()
{
    MenuItemTemplate item;
    item.flags = MT::kSeparator;
    return item;
}

inline MenuItemTemplate Popup(std::string text, std::vector<MenuItemTemplate> items)
{
    MenuItemTemplate item;
    item.flags = MT::kPopup;
    item.text = std::move(text);
    item.items = std::move(items);
    return item;
}

inline std::string StringOf(HMENU menu, UINT item, UINT flags)
{
    char buffer[256];
    GetMenuString(menu, item, buffer, sizeof(buffer), flags);
    return buffer;
}

// Menu templates registered as the program's resources for one test. The
// test runs without the update hook a frame may have installed, which comes
// back afterwards (frames install it only once).
class MenuResourceTest : public testing::Test
{
protected:
    void Register(const std::vector<std::pair<WORD, MenuTemplate>>& menus)
    {
        ResourceLibraryBuilder builder;
        for (const auto& [id, menu] : menus)
            ASSERT_TRUE(builder.Add(ResourceName::FromId(4), ResourceName::FromId(id), menu.Encode()));
        ASSERT_TRUE(ModuleTable::RegisterProgramResources(builder.Write()));
    }

    void TearDown() override
    {
        SetPopupScript({});
        SetMenuUpdateHook(m_savedHook);
        CMenu::DeleteTempMap();
        ModuleTable::RegisterProgramResources(ResourceLibraryBuilder().Write());
    }

    window_test::RWindowFixture windows;

private:
    const RMenuUpdateHook m_savedHook = SetMenuUpdateHook(nullptr);
};
} // namespace menu_test
