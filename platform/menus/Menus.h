// Menus as 32-bit handles into a table of our own: menu bars and popups
// holding items (commands, separators, submenus, owner-drawn items) with
// their MF_ states. By command, an item is found in submenus too. A submenu
// is its own handle: destroying a menu destroys only the submenus that no
// other live menu still holds, so a popup that took over a submenu keeps it.
#pragma once

#include "platform/menus/MenuDefs.h"
#include "platform/resources/ResourceName.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

HMENU CreateMenu();
HMENU CreatePopupMenu();
// A menu bar from a menu resource, popups as submenus; null when missing.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// item is the text (UTF-8), or the item data of an MF_OWNERDRAW item; with
// MF_POPUP, id is the submenu's handle id.
BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t id, LPCSTR item);
// Before the item at a position (past the end or 0xFFFFFFFF appends) or
// before the item with a command id.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t id, LPCSTR item);
// Replaces the item's kind, state, id and text; a submenu it held is
// released as DeleteMenu releases it.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t id, LPCSTR item);
// A submenu item by handle (flags carry MF_POPUP).
inline BOOL AppendMenu(HMENU menu, UINT flags, HMENU popup, LPCSTR item)
{
    return AppendMenu(menu, flags | MF_POPUP, popup.id, item);
}
inline BOOL InsertMenu(HMENU menu, UINT position, UINT flags, HMENU popup, LPCSTR item)
{
    return InsertMenu(menu, position, flags | MF_POPUP, popup.id, item);
}
inline BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, HMENU popup, LPCSTR item)
{
    return ModifyMenu(menu, position, flags | MF_POPUP, popup.id, item);
}

// Takes the item out; its submenu lives on.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Takes the item out and destroys its submenu unless another menu holds it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);

// The previous check state (MF_CHECKED or MF_UNCHECKED), 0xFFFFFFFF when
// there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), -1 when missing.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags; for a submenu item the low byte holds the flags and
// the high byte the submenu's item count. 0xFFFFFFFF when missing.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// The command id at a position; 0xFFFFFFFF for a submenu or no item, 0 for
// a separator.
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// Copies the text as UTF-8, truncated on a character boundary to
// bufferMax - 1 bytes and terminated; answers the bytes copied, or the
// text's length when buffer is null; 0 when missing.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);

// A copy of one item as it stands, for presenting menus.
struct RMenuItemInfo
{
    UINT flags = 0; // kind and state bits, MF_POPUP for a submenu
    UINT id = 0;    // command id; 0 for separators and submenus
    HMENU popup;
    std::string text;
    std::uintptr_t data = 0; // owner-drawn item data

    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsEnabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
};
std::optional<std::vector<RMenuItemInfo>> GetMenuItems(HMENU menu);
