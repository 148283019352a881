// The dialog window class and its default procedure: the default button,
// WM_NEXTDLGCTL, WM_SETFONT and WM_GETFONT, focus on activation, the close
// box as IDCANCEL and a background in the face colour; and the mapping of
// dialog units to pixels.
#pragma once

#include "platform/WinTypes.h"
#include "platform/window/Messages.h"

inline constexpr const char* kDialogClassName = "#32770";

// Dialog template styles.
inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;

// Registers the dialog class and the basic controls once.
void RegisterDialogClass();
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The base units of a font as GetDialogBaseUnits packs them: the average
// width of the letters (low word) and the character height (high word); the
// system font's for none.
LONG GetFontBaseUnits(HFONT font);
// Dialog units to pixels: a quarter of the average character width and an
// eighth of the character height, of the dialog's font (WM_GETFONT; the
// system font when it has none).
BOOL MapDialogRect(HWND dialog, RECT* rect);
