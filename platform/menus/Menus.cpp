/*
 * Keeps the menus in one table keyed by handle id and carries out the menu calls on it. A handle
 * is just an id that is looked up again on use, so a stale one is not found and the call fails.
 * Calls that address an item take the lock, find the item by position or command, and then read or
 * change the stored record. A submenu counts the items that hold it: inserting adds a holder, and
 * deleting the last holding item destroys the submenu with everything it alone holds.
 */
#include "platform/menus/Menus.h"

#include "platform/resources/Resources.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace
{
// Other bits, such as MF_BYPOSITION, say how a call addresses an item and are not kept with it.
constexpr UINT kStoredFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                              MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR;
// As a position this lies past the end of a menu, so Insert falls back to appending.
constexpr UINT kAppend = 0xFFFFFFFF;
// Deeper nesting is refused when searching; no menu nests this far.
constexpr int kMaxDepth = 32;

struct RMenuRecord
{
    bool popup = false;
    std::vector<RMenuItemInfo> items;
    int holders = 0; // items of live menus that hold this one as their submenu
};

struct RMenuTable
{
    std::recursive_mutex lock;
    std::unordered_map<std::uint32_t, RMenuRecord> menus;
    // Ids count upwards and are not reused when a menu is destroyed, so an old handle does not
    // come to mean a newer menu unless the counter wraps.
    std::uint32_t nextId = 0x10001;
};

RMenuTable& Table()
{
    // The table is never deleted, so objects destroyed at program exit can still reach it.
    static RMenuTable* table = new RMenuTable;
    return *table;
}

using RLock = std::lock_guard<std::recursive_mutex>;

// Call with the lock held. The pointer survives the adding of other menus, as unordered_map does
// not move its elements, but not the destruction of this one.
RMenuRecord* Find(HMENU menu)
{
    const auto found = Table().menus.find(menu.id);
    return found == Table().menus.end() ? nullptr : &found->second;
}

HMENU Add(bool popup)
{
    RLock lock(Table().lock);
    const HMENU handle(Table().nextId++);
    Table().menus[handle.id].popup = popup;
    return handle;
}

void Destroy(HMENU menu);

// One holder fewer; the last one gone takes the submenu with it.
void Release(HMENU submenu)
{
    RMenuRecord* record = Find(submenu);
    // The record can be gone already, because DestroyMenu destroys a submenu even while an item
    // holds it.
    if (record && --record->holders <= 0)
        Destroy(submenu);
}

void Destroy(HMENU menu)
{
    const auto found = Table().menus.find(menu.id);
    if (found == Table().menus.end())
        return;
    // The items are moved out and the record erased before any submenu is released, so a lookup
    // during the recursion no longer finds this menu and cannot destroy it twice.
    const std::vector<RMenuItemInfo> items = std::move(found->second.items);
    Table().menus.erase(found);
    for (const RMenuItemInfo& item : items)
        if (item.IsPopup())
            Release(item.popup);
}

// Whether target is menu or lies below it.
bool Contains(HMENU menu, HMENU target, int depth = 0)
{
    if (menu == target)
        return true;
    const RMenuRecord* record = Find(menu);
    if (!record || depth > kMaxDepth)
        return false;
    for (const RMenuItemInfo& item : record->items)
        if (item.IsPopup() && Contains(item.popup, target, depth + 1))
            return true;
    return false;
}

struct RPlace
{
    HMENU menu;
    RMenuRecord* record = nullptr;
    std::size_t index = 0;
};

// By command: depth first, each menu's own items before its submenus'.
std::optional<RPlace> FindCommand(HMENU menu, UINT id, int depth)
{
    RMenuRecord* record = Find(menu);
    if (!record)
        return std::nullopt;
    // Popup items and separators are not commands and are skipped whatever id is asked for.
    for (std::size_t i = 0; i < record->items.size(); ++i)
        if (!record->items[i].IsPopup() && !record->items[i].IsSeparator() && record->items[i].id == id)
            return RPlace{menu, record, i};
    if (depth > kMaxDepth)
        return std::nullopt;
    for (const RMenuItemInfo& item : record->items)
        if (item.IsPopup())
            if (auto place = FindCommand(item.popup, id, depth + 1))
                return place;
    return std::nullopt;
}

// A position refers to this menu alone, while a command may be found in a submenu. Callers
// therefore work on the record in the answer, not on the menu they passed in, and only while they
// hold the lock.
std::optional<RPlace> Locate(HMENU menu, UINT item, UINT flags)
{
    RMenuRecord* record = Find(menu);
    if (!record)
        return std::nullopt;
    if (flags & MF_BYPOSITION)
    {
        if (item >= record->items.size())
            return std::nullopt;
        return RPlace{menu, record, item};
    }
    return FindCommand(menu, item, 0);
}

// The item the flags describe; fails for a submenu that is not a live menu
// or would hold the menu it goes into.
std::optional<RMenuItemInfo> MakeItem(HMENU into, UINT flags, std::uintptr_t id, LPCSTR text)
{
    RMenuItemInfo item;
    item.flags = flags & kStoredFlags;
    if (flags & MF_SEPARATOR)
    {
        // The remaining flags, MF_POPUP among them, are dropped, and id and text are ignored, so a
        // separator never holds a submenu.
        item.flags &= MF_SEPARATOR | MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW;
        return item;
    }
    if (flags & MF_POPUP)
    {
        item.popup = HMENU(static_cast<std::uint32_t>(id));
        // If B lies below A, putting A into B would close a circle that the recursive walks would
        // follow round. Putting a menu into itself is refused by the same test.
        if (!Find(item.popup) || Contains(item.popup, into))
            return std::nullopt;
    }
    else
        item.id = static_cast<UINT>(id);
    // For an owner-drawn item the text pointer is the caller's own value: it is stored as a number
    // and not read as a string.
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<std::uintptr_t>(text);
    else if (text)
        item.text = text;
    return item;
}

void Hold(const RMenuItemInfo& item)
{
    // Find is not checked here: the item must come from MakeItem under the same lock, which has
    // just seen the submenu alive.
    if (item.IsPopup())
        ++Find(item.popup)->holders;
}

BOOL Insert(HMENU menu, UINT position, UINT flags, std::uintptr_t id, LPCSTR text)
{
    RLock lock(Table().lock);
    RMenuRecord* record = Find(menu);
    if (!record)
        return FALSE;
    // The end is the default. In a menu of 3 items, position 1 inserts before the second, and
    // position 9 keeps index 3 and appends. A command inserts before the item that carries it.
    std::size_t index = record->items.size();
    if (!(flags & MF_BYPOSITION) && position != kAppend)
    {
        const auto place = FindCommand(menu, position, 0);
        if (!place)
            return FALSE;
        // The command may sit in a submenu; the new item goes there, and MakeItem must test for
        // circles against that menu.
        menu = place->menu;
        record = place->record;
        index = place->index;
    }
    else if (position < record->items.size())
        index = position;
    auto item = MakeItem(menu, flags, id, text);
    if (!item)
        return FALSE;
    Hold(*item);
    record->items.insert(record->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(*item));
    return TRUE;
}

BOOL Take(HMENU menu, UINT position, UINT flags, bool destroySubmenu)
{
    RLock lock(Table().lock);
    const auto place = Locate(menu, position, flags);
    if (!place)
        return FALSE;
    // Copied because the erase below destroys the stored item, and its submenu is still needed.
    const RMenuItemInfo item = place->record->items[place->index];
    place->record->items.erase(place->record->items.begin() + static_cast<std::ptrdiff_t>(place->index));
    if (item.IsPopup())
    {
        // Deleting may destroy the submenu. Removing only lowers its count, so it lives on without
        // a holder until it is inserted again or destroyed by its handle.
        if (destroySubmenu)
            Release(item.popup);
        else if (RMenuRecord* sub = Find(item.popup))
            --sub->holders;
    }
    return TRUE;
}

void Build(HMENU menu, const std::vector<MenuItemTemplate>& items)
{
    for (const MenuItemTemplate& entry : items)
    {
        // The template marks a submenu with its own bit, which is taken out here; MF_POPUP is
        // added for AppendMenu instead.
        const UINT state = entry.flags & ~MenuItemTemplate::kPopup;
        if (entry.IsPopup())
        {
            const HMENU sub = CreatePopupMenu();
            Build(sub, entry.items);
            // This makes the new item the submenu's one holder, so destroying the top menu takes
            // the whole tree with it.
            AppendMenu(menu, state | MF_POPUP, sub.id, entry.text.c_str());
        }
        else if (entry.IsSeparator())
            AppendMenu(menu, state, 0, nullptr);
        else
            AppendMenu(menu, state, entry.id, entry.text.c_str());
    }
}
} // namespace

HMENU CreateMenu()
{
    return Add(false);
}

HMENU CreatePopupMenu()
{
    return Add(true);
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name)
{
    const auto loaded = LoadMenuTemplate(instance, name);
    // The null handle tells the caller that no template was loaded.
    if (!loaded)
        return HMENU();
    const HMENU menu = CreateMenu();
    Build(menu, loaded->items);
    return menu;
}

BOOL DestroyMenu(HMENU menu)
{
    RLock lock(Table().lock);
    if (!Find(menu))
        return FALSE;
    // Holders are not asked. An item that still refers to this menu keeps a dead handle, for which
    // GetSubMenu answers null.
    Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    RLock lock(Table().lock);
    return Find(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t id, LPCSTR item)
{
    return Insert(menu, kAppend, flags | MF_BYPOSITION, id, item);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t id, LPCSTR item)
{
    return Insert(menu, position, flags, id, item);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t id, LPCSTR text)
{
    RLock lock(Table().lock);
    const auto place = Locate(menu, position, flags);
    if (!place)
        return FALSE;
    RMenuItemInfo& current = place->record->items[place->index];
    // The new item may keep the submenu it already has; any other submenu
    // must not hold the menu it goes into.
    const HMENU old = current.IsPopup() ? current.popup : HMENU();
    // With the same submenu the holder count stays as it is; releasing it first could take the
    // count from 1 to 0 and destroy the menu being kept.
    const bool keepsSubmenu = (flags & MF_POPUP) && old && old.id == id;
    auto item = MakeItem(keepsSubmenu ? HMENU() : place->menu, flags, id, text);
    if (!item)
        return FALSE;
    if (!keepsSubmenu)
        Hold(*item);
    current = std::move(*item);
    // The old submenu goes last: if the new one is also held somewhere below it, the hold taken
    // above keeps the new one alive.
    if (old && !keepsSubmenu)
        Release(old);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return Take(menu, position, flags, false);
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return Take(menu, position, flags, true);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    RLock lock(Table().lock);
    const auto place = Locate(menu, item, flags);
    if (!place)
        return 0xFFFFFFFF;
    UINT& state = place->record->items[place->index].flags;
    const DWORD previous = state & MF_CHECKED;
    state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    RLock lock(Table().lock);
    const auto place = Locate(menu, item, flags);
    if (!place)
        return -1;
    UINT& state = place->record->items[place->index].flags;
    const BOOL previous = static_cast<BOOL>(state & (MF_GRAYED | MF_DISABLED));
    // MF_ENABLED is 0, so passing it clears both bits. A grey, checked item (0x0009) becomes
    // 0x0008, and the answer is 1, its former MF_GRAYED.
    state = (state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    RLock lock(Table().lock);
    const auto place = Locate(menu, item, flags);
    if (!place)
        return 0xFFFFFFFF;
    const RMenuItemInfo& found = place->record->items[place->index];
    if (!found.IsPopup())
        return found.flags;
    const RMenuRecord* sub = Find(found.popup);
    // The cap keeps the count within one byte. A plain submenu item with 5 entries gives 0x0510:
    // the count above, MF_POPUP below.
    const UINT count = sub ? static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 0xFF)) : 0;
    return (count << 8) | (found.flags & 0xFF);
}

UINT GetMenuItemID(HMENU menu, int position)
{
    RLock lock(Table().lock);
    const RMenuRecord* record = Find(menu);
    if (!record || position < 0 || static_cast<std::size_t>(position) >= record->items.size())
        return 0xFFFFFFFF;
    const RMenuItemInfo& item = record->items[static_cast<std::size_t>(position)];
    // A submenu item has no command id and answers the same as a position out of range.
    return item.IsPopup() ? 0xFFFFFFFF : item.id;
}

int GetMenuItemCount(HMENU menu)
{
    RLock lock(Table().lock);
    const RMenuRecord* record = Find(menu);
    // An empty menu answers 0, a handle that is not a menu -1.
    return record ? static_cast<int>(record->items.size()) : -1;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferMax, UINT flags)
{
    RLock lock(Table().lock);
    // Done before the search, so a caller that ignores a failure reads an empty string.
    if (buffer && bufferMax > 0)
        buffer[0] = '\0';
    const auto place = Locate(menu, item, flags);
    if (!place)
        return 0;
    const std::string& text = place->record->items[place->index].text;
    // A null buffer asks for the length, without the terminator.
    if (!buffer)
        return static_cast<int>(text.size());
    if (bufferMax <= 0)
        return 0;
    // One byte is kept for the terminator: a bufferMax of 4 leaves room for at most 3 bytes of
    // text.
    const std::size_t length = Utf8PrefixLength(text, static_cast<std::size_t>(bufferMax) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    RLock lock(Table().lock);
    const RMenuRecord* record = Find(menu);
    if (!record || position < 0 || static_cast<std::size_t>(position) >= record->items.size())
        return HMENU();
    const RMenuItemInfo& item = record->items[static_cast<std::size_t>(position)];
    // The submenu may have been destroyed by its own handle, so it is looked up before it is
    // handed out.
    return item.IsPopup() && Find(item.popup) ? item.popup : HMENU();
}

std::optional<std::vector<RMenuItemInfo>> GetMenuItems(HMENU menu)
{
    RLock lock(Table().lock);
    const RMenuRecord* record = Find(menu);
    if (!record)
        return std::nullopt;
    // The caller gets a copy and can walk it without the lock, even while handlers change the
    // menu.
    return record->items;
}
