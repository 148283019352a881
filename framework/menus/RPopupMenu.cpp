/*
 * Loads the menu and detaches it, so the handle outlives the local wrapper.
 */
#include "framework/menus/RPopupMenu.h"

#include "platform/menus/CMenu.h"

RPopupMenu::RPopupMenu(YResourceId menuId) : m_hMenu()
{
    CMenu menu;
    if (menu.LoadMenu(menuId))
        m_hMenu = menu.Detach();
}

RPopupMenu::~RPopupMenu()
{
    if (m_hMenu)
        DestroyMenu(m_hMenu);
}
