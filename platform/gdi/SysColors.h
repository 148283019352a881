// The program's system colours: a fixed classic table that SetSysColors may
// change for this program only, telling the window layer through a hook.
#pragma once

#include "platform/WinTypes.h"

#include <functional>

inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int kSysColorCount = 25;

// The colour of an index; 0 for an index outside the table.
COLORREF GetSysColor(int index);

// A solid brush of the index's colour, owned by the system: DeleteObject
// leaves it alone, and it follows SetSysColors. Null for an unknown index.
HBRUSH GetSysColorBrush(int index);

// Changes this program's table (never the desktop's), then calls the hook.
// Fails, changing nothing, when an index is outside the table.
BOOL SetSysColors(int count, const int* indices, const COLORREF* colours);

// Called after SetSysColors changed the table; the window layer sends
// WM_SYSCOLORCHANGE from it. Called without the drawing layer's lock held.
// Answers the hook it replaces.
std::function<void()> SetSysColorChangeHook(std::function<void()> hook);
