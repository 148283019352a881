/*
 * Adds and removes the panel choices of a menu: fixed tables give the command and text for two or
 * three panels, Append records the separator's place and the commands the menu accepted, and
 * Remove works from those records, so it must get the same menu that Append got.
 */
#include "projects/RPanelMenuItems.h"

#include "framework/menus/RMenu.h"
#include "platform/menus/Menus.h"

namespace
{
constexpr YResourceId kFrontText = 19506;
constexpr YResourceId kInsideText = 19507;
constexpr YResourceId kBackText = 19508;

constexpr RPanelChoice kTwoPanels[] = {{0, 8274, kFrontText}, {1, 8275, kBackText}};
// Panel 2 stands between 0 and 1 in the menu.
constexpr RPanelChoice kThreePanels[] = {{0, 8274, kFrontText}, {2, 8276, kInsideText}, {1, 8275, kBackText}};
} // namespace

std::span<const RPanelChoice> RPanelMenuItems::GetChoices(int panelCount)
{
    if (panelCount == 2)
        return kTwoPanels;
    if (panelCount == 3)
        return kThreePanels;
    return {};
}

void RPanelMenuItems::Append(RMenu& menu, int panelCount)
{
    if (panelCount < 2 || IsAppended() || !menu.IsValid())
        return;
    // The count before appending is the index the separator will get.
    const int separatorIndex = menu.GetItemCount();
    if (!menu.AppendSeperator())
        return;
    m_SeparatorIndex = separatorIndex;
    for (const RPanelChoice& choice : GetChoices(panelCount))
        if (menu.AppendItem(choice.command, choice.text))
            m_Commands.push_back(choice.command);
}

void RPanelMenuItems::Remove(RMenu& menu)
{
    if (!IsAppended())
        return;
    for (YCommandId command : m_Commands)
        menu.RemoveItemByCommand(command);
    // The items before ours are the menu's own, so the separator is where it went in.
    if (m_SeparatorIndex < menu.GetItemCount() &&
        (GetMenuState(menu.GetHandle(), UINT(m_SeparatorIndex), MF_BYPOSITION) & MF_SEPARATOR) != 0)
        menu.RemoveItemByIndex(m_SeparatorIndex);
    m_SeparatorIndex = -1;
    m_Commands.clear();
}
