/*
 * Menu edits and queries go to the platform only after IsValid has accepted the handle; otherwise
 * they answer false, 0, -1 or an invalid menu. Items are found by walking positions, and their
 * text is fetched from the resources at the moment of the call.
 */
#include "framework/menus/RMenu.h"

#include "framework/resources/RResourceManager.h"

namespace
{
std::string ItemText(YResourceId textId)
{
    return RResourceManager::GetResourceManager().GetResourceString(textId).ToStdString();
}
} // namespace

bool RMenu::IsValid() const
{
    return m_hMenu && IsMenu(m_hMenu);
}

RMenu RMenu::GetSubMenu(int index) const
{
    // A null handle makes the result invalid too, so GetSubMenu(0).GetItemCount() ends in 0
    // without a check in between.
    return RMenu(IsValid() ? ::GetSubMenu(m_hMenu, index) : HMENU());
}

int RMenu::GetItemCount() const
{
    return IsValid() ? GetMenuItemCount(m_hMenu) : 0;
}

int RMenu::GetIndexFromCommand(YCommandId command) const
{
    const int count = GetItemCount();
    for (int index = 0; index < count; ++index)
    {
        // Separators answer 0 and pull-downs 0xFFFFFFFF, neither a command.
        const UINT id = GetMenuItemID(m_hMenu, index);
        if (id == command &&
            (GetMenuState(m_hMenu, UINT(index), MF_BYPOSITION) & (MF_SEPARATOR | MF_POPUP)) == 0)
            return index;
    }
    return -1;
}

bool RMenu::AppendItem(YCommandId command, YResourceId textId)
{
    return IsValid() && AppendMenu(m_hMenu, MF_STRING, command, ItemText(textId).c_str()) != FALSE;
}

bool RMenu::AppendSeperator()
{
    return IsValid() && AppendMenu(m_hMenu, MF_SEPARATOR, 0, nullptr) != FALSE;
}

bool RMenu::InsertItemByIndex(int index, YCommandId command, YResourceId textId)
{
    // Negative positions are refused before the cast: -1 would become 0xFFFFFFFF, a position past
    // the end, and the item would be appended.
    if (!IsValid() || index < 0)
        return false;
    return InsertMenu(m_hMenu, UINT(index), MF_BYPOSITION | MF_STRING, command, ItemText(textId).c_str()) !=
           FALSE;
}

bool RMenu::RemoveItemByIndex(int index)
{
    return IsValid() && index >= 0 && DeleteMenu(m_hMenu, UINT(index), MF_BYPOSITION) != FALSE;
}

bool RMenu::RemoveItemByCommand(YCommandId command)
{
    return IsValid() && DeleteMenu(m_hMenu, command, MF_BYCOMMAND) != FALSE;
}
