// Keyboard navigation in dialogs: Tab and Shift+Tab over WS_TABSTOP
// controls, arrow keys within a WS_GROUP run, Enter for the default button,
// Escape for IDCANCEL. Controls keep keys they ask for with WM_GETDLGCODE.
// Children with WS_EX_CONTROLPARENT (child pages) take part with their own
// controls.
#pragma once

#include "platform/WinTypes.h"
#include "platform/window/Messages.h"

inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
// DM_GETDEFID answers MAKELONG(id, DC_HASDEFID) when there is a default button.
inline constexpr WORD DC_HASDEFID = 0x534B;

// The next (or previous) visible, enabled WS_TABSTOP control after control,
// wrapping around; a null control starts at the first.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of control's group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Handles the message when it is for the dialog or one of its controls:
// navigation keys act, anything else is dispatched. Answers whether the
// message was for the dialog.
BOOL IsDialogMessage(HWND dialog, MSG* message);
