/*
 * Takes a popup from request to result. TrackPopupMenu runs the update pass first, so the owner
 * can still change the menu, then gets a command id from the script or from ShowPopup. Either id
 * is checked against the menu as it stands afterwards before it is returned or posted. The hook,
 * the script and the last scripted point are process-wide state.
 */
#include "platform/menus/PopupTracking.h"

#include "platform/menus/MenuMirror.h"
#include "platform/menus/MenuPopupWindow.h"
#include "platform/menus/Menus.h"
#include "platform/menus/PopupShow.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <QCoreApplication>
#include <QMenu>
#include <QThread>

#include <atomic>
#include <utility>
#include <vector>

namespace
{
std::atomic<RMenuUpdateHook> gUpdateHook{nullptr};

// Created on first use and never destroyed, so a call during static destruction still finds it.
RPopupScript& Script()
{
    static RPopupScript* script = new RPopupScript;
    return *script;
}

// Looks at the menu's own items, not into its submenus; a missing menu answers false.
bool NeedsOwnWindow(HMENU menu)
{
    const auto items = GetMenuItems(menu);
    if (!items)
        return false;
    for (const RMenuItemInfo& item : *items)
        if (item.flags & (MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK))
            return true;
    return false;
}

// The submenus, with their positions, from menu down to the one that holds
// the command, in the order the search by command uses.
bool PathTo(HMENU menu, UINT id, std::vector<std::pair<HMENU, UINT>>& path, int depth)
{
    const auto items = GetMenuItems(menu);
    // The depth limit ends the recursion when a menu contains itself.
    if (!items || depth > 32)
        return false;
    // This level is searched before any submenu: if id 7 is both here and in a submenu, the path
    // gains nothing and this item wins.
    for (const RMenuItemInfo& item : *items)
        if (!item.IsPopup() && !item.IsSeparator() && item.id == id)
            return true;
    for (std::size_t i = 0; i < items->size(); ++i)
    {
        const RMenuItemInfo& item = (*items)[i];
        if (!item.IsPopup())
            continue;
        path.emplace_back(item.popup, static_cast<UINT>(i));
        if (PathTo(item.popup, id, path, depth + 1))
            return true;
        // A dead end leaves the path again. With submenus at 0 and 2 and the command in the
        // second, only position 2 remains.
        path.pop_back();
    }
    return false;
}

// Id 0 means cancelled. The state is read after the choice, so an item greyed or removed meanwhile
// is refused.
bool MayRun(HMENU menu, UINT id)
{
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    return id != 0 && state != 0xFFFFFFFF &&
           (state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR)) == 0;
}

UINT RunScript(const RPopupScript& script, HMENU menu, HWND owner)
{
    const std::optional<UINT> pick = script(menu);
    if (!pick)
        return 0;
    std::vector<std::pair<HMENU, UINT>> path;
    // A pick that is not in the menu counts as a cancel.
    if (!PathTo(menu, *pick, path, 0))
        return 0;
    // As a user would, open each submenu on the way to the item.
    for (const auto& [submenu, position] : path)
        RunMenuUpdatePass(owner, submenu, position);
    return *pick;
}

bool OnQtThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}
} // namespace

UINT ShowPopup(HMENU menu, HWND owner, POINT screenPoint, UINT flags)
{
    if (!OnQtThread())
        return 0;
    if (NeedsOwnWindow(menu))
    {
        RMenuPopupWindow window(menu, owner);
        return window.Run(screenPoint, flags);
    }
    QMenu popup;
    FillQtMenu(popup, menu, owner);
    // Measured after filling, because the size follows the items. QMenu wants its top left corner:
    // at x 300 and 120 wide, centring gives 240 and right alignment 180.
    const QSize size = popup.sizeHint();
    QPoint at(screenPoint.x, screenPoint.y);
    if (flags & TPM_CENTERALIGN)
        at.rx() -= size.width() / 2;
    else if (flags & TPM_RIGHTALIGN)
        at.rx() -= size.width();
    if (flags & TPM_VCENTERALIGN)
        at.ry() -= size.height() / 2;
    else if (flags & TPM_BOTTOMALIGN)
        at.ry() -= size.height();
    const QAction* chosen = popup.exec(at);
    return chosen ? chosen->data().toUInt() : 0;
}

RMenuUpdateHook SetMenuUpdateHook(RMenuUpdateHook hook)
{
    return gUpdateHook.exchange(hook);
}

void RunMenuUpdatePass(HWND owner, HMENU popup, UINT position)
{
    // Sent, not posted, so the owner's changes are in place before the hook runs.
    SendMessage(owner, WM_INITMENUPOPUP, static_cast<WPARAM>(popup.id),
                MAKELPARAM(static_cast<WORD>(position), FALSE));
    if (const RMenuUpdateHook hook = gUpdateHook.load())
        hook(owner, popup);
}

void SetPopupScript(RPopupScript script)
{
    Script() = std::move(script);
}

namespace
{
POINT gScriptedPoint{};
}

POINT LastScriptedPopupPoint()
{
    return gScriptedPoint;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!IsMenu(menu) || !IsWindow(owner))
        return FALSE;
    RunMenuUpdatePass(owner, menu, 0);
    // A copy: the script may set the next one.
    const RPopupScript script = Script();
    // Stored before the script runs, so the script can already read it.
    if (script)
        gScriptedPoint = POINT{x, y};
    UINT chosen = script ? RunScript(script, menu, owner) : ShowPopup(menu, owner, POINT{x, y}, flags);
    if (!MayRun(menu, chosen))
        chosen = 0;
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && !(flags & TPM_NONOTIFY))
        PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}
