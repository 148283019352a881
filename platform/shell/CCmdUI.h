// The update object of a command: routed with CN_UPDATE_COMMAND_UI to the
// same targets as the command, it lets a handler enable, check or relabel the
// element that shows the command. Update handlers get it in the message's
// lParam (CommandUIOf). A WM_COMMAND without a control handle is asked as an
// update first and dropped when disabled.
#pragma once

#include "platform/window/CWnd.h"

#include <functional>

class CMenu;

// The help command of the frame and the application.
inline constexpr UINT ID_HELP = 57670;

class CCmdUI
{
public:
    virtual ~CCmdUI() = default;

    // The command id; an updater may change it while it updates.
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // A window that shows the command (a bar's button), or null.
    CWnd* m_pOther = nullptr;
    // The menu whose item shows the command, or null.
    CMenu* m_pMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;

    // The base acts on m_pOther: enabled state, button check, window text.
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const char* text);

    // Routes the update to target. With disableIfNoHandler, an element whose
    // update nobody handled is enabled exactly when a command handler exists.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

inline CCmdUI* CommandUIOf(const MSG& message)
{
    return reinterpret_cast<CCmdUI*>(message.lParam);
}

#define ON_UPDATE_COMMAND_UI(id, function)                                                                   \
    AFX_MSGMAP_ENTRY{WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (id), AFX_HANDLER(function)},
#define ON_UPDATE_COMMAND_UI_RANGE(firstId, lastId, function)                                                \
    AFX_MSGMAP_ENTRY{WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (firstId), (lastId),               \
                     AFX_HANDLER(function)},

// Whether the command's update leaves it enabled when routed from target.
bool IsCommandEnabled(CWnd& target, UINT id);
// Makes every WM_COMMAND without a control handle ask IsCommandEnabled
// first; the application and frame shells call it when they are made.
void InstallCommandUpdateCheck();
