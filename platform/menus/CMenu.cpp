/*
 * Ties menu handles to CMenu objects through two process-wide maps under one lock. Attach enters
 * an object in the permanent map and Detach takes it out, while FromHandle falls back to a
 * temporary wrapper that it makes and keeps until DeleteTempMap. An attached object destroys its
 * menu with itself; a temporary one must not.
 */
#include "platform/menus/CMenu.h"

#include "platform/menus/PopupTracking.h"
#include "platform/resources/Resources.h"
#include "platform/window/CWnd.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace
{
struct RMenuObjects
{
    std::mutex lock;
    std::unordered_map<std::uint32_t, CMenu*> permanent;
    std::unordered_map<std::uint32_t, std::unique_ptr<CMenu>> temporary;
};

RMenuObjects& Objects()
{
    // Never deleted, so a CMenu destroyed during program exit can still reach the maps.
    static RMenuObjects* objects = new RMenuObjects;
    return *objects;
}
} // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU menu)
{
    std::lock_guard lock(Objects().lock);
    const auto found = Objects().permanent.find(menu.id);
    return found == Objects().permanent.end() ? nullptr : found->second;
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!IsMenu(menu))
        return nullptr;
    // This lookup takes and releases the lock itself; std::mutex is not recursive, so it must come
    // before the lock below.
    if (CMenu* permanent = FromHandlePermanent(menu))
        return permanent;
    std::lock_guard lock(Objects().lock);
    auto& temporary = Objects().temporary[menu.id];
    if (!temporary)
    {
        temporary = std::make_unique<CMenu>();
        temporary->m_hMenu = menu;
    }
    return temporary.get();
}

void CMenu::DeleteTempMap()
{
    std::unordered_map<std::uint32_t, std::unique_ptr<CMenu>> temporary;
    {
        std::lock_guard lock(Objects().lock);
        temporary.swap(Objects().temporary);
    }
    // A temporary object never owned its menu.
    for (auto& [id, object] : temporary)
        object->m_hMenu = HMENU();
}

BOOL CMenu::Attach(HMENU menu)
{
    if (!menu || m_hMenu)
        return FALSE;
    std::lock_guard lock(Objects().lock);
    m_hMenu = menu;
    Objects().permanent[menu.id] = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU menu = m_hMenu;
    if (menu)
    {
        std::lock_guard lock(Objects().lock);
        const auto found = Objects().permanent.find(menu.id);
        // A later Attach of the same handle may have replaced the entry, so only this object's own
        // is erased.
        if (found != Objects().permanent.end() && found->second == this)
            Objects().permanent.erase(found);
    }
    m_hMenu = HMENU();
    return menu;
}

BOOL CMenu::LoadMenu(UINT id)
{
    // A resource id is 16 bits wide; the cast would cut a larger one down to a different id.
    return id <= 0xFFFF && LoadMenu(MAKEINTRESOURCE(static_cast<WORD>(id)));
}

BOOL CMenu::LoadMenu(LPCSTR name)
{
    return Attach(::LoadMenu(AfxFindResourceHandle(name, RT_MENU), name));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach empties the object and the map first, so a second call answers FALSE.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT item, std::string& text, UINT flags) const
{
    // The first call, without a buffer, only measures; the second gets length + 1 to fit the
    // closing zero.
    const int length = ::GetMenuString(m_hMenu, item, nullptr, 0, flags);
    text.assign(static_cast<std::size_t>(length), '\0');
    if (length > 0)
        ::GetMenuString(m_hMenu, item, text.data(), length + 1, flags);
    return length;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* exclude)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : HWND(), exclude);
}

void CMenu::DrawItem(DRAWITEMSTRUCT*)
{
}

void CMenu::MeasureItem(MEASUREITEMSTRUCT*)
{
}
