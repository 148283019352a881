// Tracking a popup menu: the update pass before it shows, then a local loop
// until the user chooses a command or cancels. The owner gets the chosen
// command as a posted WM_COMMAND after the popup closed, or, with
// TPM_RETURNCMD, as the answer. Plain popups show as a QMenu mirrored from
// the model; popups with owner-drawn items or column breaks show in our own
// popup window. A disabled or greyed item never runs.
#pragma once

#include "platform/menus/MenuDefs.h"

#include <functional>
#include <optional>

// With TPM_RETURNCMD the chosen command id, 0 when cancelled; otherwise
// TRUE, or FALSE when menu or owner is not there. exclude is not used.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* exclude);

// Runs after WM_INITMENUPOPUP for every popup about to show (submenus and
// the popups of a menu bar too); the frame shells run their command update
// pass here. Answers the previous hook.
using RMenuUpdateHook = void (*)(HWND owner, HMENU popup);
RMenuUpdateHook SetMenuUpdateHook(RMenuUpdateHook hook);

// The update pass of one popup: WM_INITMENUPOPUP to the owner, then the hook.
void RunMenuUpdatePass(HWND owner, HMENU popup, UINT position);

// Test seam: while set, TrackPopupMenu shows nothing; after the update pass
// the script gets the popup and answers the command to choose (one in a
// submenu gets that submenu's update pass first) or nothing to cancel.
using RPopupScript = std::function<std::optional<UINT>(HMENU popup)>;
void SetPopupScript(RPopupScript script);
// The screen point at which the last scripted popup would have shown.
POINT LastScriptedPopupPoint();
