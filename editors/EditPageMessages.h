// The private messages the image editor sends to its current page (wParam
// and lParam 0); each page answers them.
#pragma once

#include "platform/WinTypes.h"

inline constexpr UINT kEditPageSyncImage = 0x4C9;    // before the picture is read: drop any private copy
inline constexpr UINT kEditPageBeforeReset = 0x4CA;  // the working component is about to be rebuilt
inline constexpr UINT kEditPageAfterReset = 0x4CB;   // the new working component is there
inline constexpr UINT kEditPageImageChanged = 0x4CC; // the editor's image copy was replaced
inline constexpr UINT kEditPageCommit = 0x4CD;       // OK: nonzero lets the editor close
inline constexpr UINT kEditPageUndo = 0x4CE;         // Ctrl+Z typed outside the page
inline constexpr UINT kEditPageZoomIn = 0x4CF;       // '+' typed outside the page
inline constexpr UINT kEditPageZoomOut = 0x4D0;      // '-' typed outside the page
