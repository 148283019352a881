// The class library's menu object: one C++ object attached to a menu handle.
// An attached object destroys its menu when it is destroyed (detach first to
// keep it). Owner-drawn items of an attached menu are measured and drawn by
// its MeasureItem and DrawItem when the owner window leaves the request
// unanswered.
#pragma once

#include "platform/dialogs/CString.h"
#include "platform/menus/Menus.h"
#include "platform/window/Messages.h"

#include <string>

class CWnd;

class CMenu
{
public:
    CMenu() = default;
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu;

    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    // The object attached to a menu; for a menu without one, a temporary
    // object that lives until DeleteTempMap (the idle pass calls it).
    static CMenu* FromHandle(HMENU menu);
    static CMenu* FromHandlePermanent(HMENU menu);
    static void DeleteTempMap();

    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    // From the module that holds the menu resource (AfxFindResourceHandle).
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCSTR name);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, std::uintptr_t id = 0, LPCSTR item = nullptr)
    {
        return ::AppendMenu(m_hMenu, flags, id, item);
    }
    BOOL InsertMenu(UINT position, UINT flags, std::uintptr_t id = 0, LPCSTR item = nullptr)
    {
        return ::InsertMenu(m_hMenu, position, flags, id, item);
    }
    BOOL ModifyMenu(UINT position, UINT flags, std::uintptr_t id = 0, LPCSTR item = nullptr)
    {
        return ::ModifyMenu(m_hMenu, position, flags, id, item);
    }
    BOOL AppendMenu(UINT flags, HMENU popup, LPCSTR item)
    {
        return ::AppendMenu(m_hMenu, flags, popup, item);
    }
    BOOL InsertMenu(UINT position, UINT flags, HMENU popup, LPCSTR item)
    {
        return ::InsertMenu(m_hMenu, position, flags, popup, item);
    }
    BOOL ModifyMenu(UINT position, UINT flags, HMENU popup, LPCSTR item)
    {
        return ::ModifyMenu(m_hMenu, position, flags, popup, item);
    }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    UINT CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
    UINT EnableMenuItem(UINT item, UINT flags)
    {
        return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, flags));
    }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    int GetMenuString(UINT item, LPSTR buffer, int bufferMax, UINT flags) const
    {
        return ::GetMenuString(m_hMenu, item, buffer, bufferMax, flags);
    }
    int GetMenuString(UINT item, std::string& text, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const
    {
        std::string copy;
        const int length = GetMenuString(item, copy, flags);
        text = CString(std::move(copy));
        return length;
    }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }

    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* exclude = nullptr);

    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);
};
