// A context menu made from a menu resource: it owns the menu it loaded and
// shows the resource's first pull-down.
#pragma once

#include "framework/menus/RMenu.h"

class RPopupMenu
{
public:
    // Invalid when no loaded module holds the menu resource.
    explicit RPopupMenu(YResourceId menuId);
    ~RPopupMenu();
    RPopupMenu(const RPopupMenu&) = delete;
    RPopupMenu& operator=(const RPopupMenu&) = delete;

    bool IsValid() const { return GetPopup().IsValid(); }
    // The pull-down to track.
    RMenu GetPopup() const { return RMenu(m_hMenu).GetSubMenu(0); }

private:
    HMENU m_hMenu;
};
