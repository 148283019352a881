// Styles, states, ids and records shared by the control bars: the CBRS_
// bits (kept in the bar, not in the window style), toolbar button styles
// and states, status pane styles, the standard bar ids and the tool record
// that hit tests fill.
#pragma once

#include "platform/WinTypes.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"

#include <cstdint>

using INT_PTR = std::intptr_t;

inline constexpr DWORD CBRS_FLOATING = 0x0001;
inline constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
inline constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
// The bits a bar keeps for itself; the rest go to the window style.
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;

// Standard bar ids.
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_DIALOGBAR = 0xE805;
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;
// The text of the message pane while no prompt shows.
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// The bars' fly-by timers: the wait before a prompt shows, and the check
// that takes it away once the mouse has left.
inline constexpr UINT_PTR kBarWaitTimer = 0xE000;
inline constexpr UINT_PTR kBarCheckTimer = 0xE001;
inline constexpr UINT kBarWaitMs = 300;
inline constexpr UINT kBarCheckMs = 200;

// Toolbar button styles and states.
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKBOX = 0x0002;
inline constexpr UINT TBBS_GROUP = 0x0004;
inline constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
inline constexpr BYTE TBSTATE_CHECKED = 0x01;
inline constexpr BYTE TBSTATE_PRESSED = 0x02;
inline constexpr BYTE TBSTATE_ENABLED = 0x04;
inline constexpr BYTE TBSTATE_HIDDEN = 0x08;
// wParam the command, lParam the state: answers TRUE when a button has it.
inline constexpr UINT TB_SETSTATE = WM_USER + 17;
// wParam the command: answers its state, or -1 without such a button.
inline constexpr UINT TB_GETSTATE = WM_USER + 18;

// Status pane styles.
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x0400;
inline constexpr UINT SBPS_STRETCH = 0x0800;

// What a hit test fills for the tool under the mouse; the size is not read.
struct TOOLINFO
{
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd;
    UINT_PTR uId = 0;
    RECT rect{};
    HINSTANCE hinst;
    const char* lpszText = nullptr;
};
