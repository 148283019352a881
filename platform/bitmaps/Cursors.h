// Cursors as 32-bit handles to Qt cursors. SetCursor puts the cursor on the
// widget of the window that has the mouse (the capturing window, else the
// one under the pointer), which is where a WM_SETCURSOR handler calls it.
#pragma once

#include "platform/WinTypes.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceName.h"

// The standard shapes, loaded with a null module.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)

// A null module with an IDC_ id gives a standard shape; otherwise the
// module's cursor resource. The same module and name give the same shared
// handle every time, so a WM_SETCURSOR handler may load on every call.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// LoadImage's cursor path: a new handle of its own, scaled to cx x cy when
// they are not 0.
HCURSOR LoadCursorImage(HINSTANCE instance, LPCSTR name, int cx, int cy);
// A new handle of its own for a cursor resource already read; null when its
// image does not decode.
HCURSOR CreateCursorFromResource(const CursorResource& resource);
// Shared handles stay; answers FALSE for a handle that is not a cursor.
BOOL DestroyCursor(HCURSOR cursor);

// Answers the previous cursor. A null cursor hides the pointer.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
