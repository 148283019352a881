// A menu of the program as the framework's callers edit it: items by command
// id with their text from the resource strings. A view of a platform menu;
// it never destroys the menu it shows.
#pragma once

#include "framework/core/StringSource.h"
#include "framework_templates/RCommandTarget.h"
#include "platform/menus/Menus.h"

class RMenu
{
public:
    // An invalid menu when the handle names no menu.
    explicit RMenu(HMENU menu = HMENU()) : m_hMenu(menu) {}

    HMENU GetHandle() const { return m_hMenu; }
    bool IsValid() const;

    // The pull-down at a position; an invalid menu where there is none.
    RMenu GetSubMenu(int index) const;
    int GetItemCount() const;
    // The position of the command's item in this menu; -1 when it has none.
    int GetIndexFromCommand(YCommandId command) const;

    // A missing text string gives an item without text.
    bool AppendItem(YCommandId command, YResourceId textId);
    bool AppendSeperator();
    // Before the item at the position; past the end appends.
    bool InsertItemByIndex(int index, YCommandId command, YResourceId textId);
    // An item's pull-down goes with it unless another menu still holds it.
    bool RemoveItemByIndex(int index);
    bool RemoveItemByCommand(YCommandId command);

private:
    HMENU m_hMenu;
};
