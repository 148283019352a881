// Dialogs run by a dialog procedure instead of a class, for programs written
// without the class library. The procedure sees every message first
// (WM_INITDIALOG carrying the caller's value) and answers TRUE for those it
// handled; the dialog's own handling does the rest, but never ends the
// dialog by itself: a command the procedure leaves alone ends nothing. The
// modal loop, the templates and test scripts are CDialog's.
#pragma once

#include "platform/WinTypes.h"
#include "platform/resources/ResourceName.h"

using INT_PTR = std::intptr_t;
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs template name of instance (null: the program's own) modally over
// parent; answers the EndDialog value, or -1 when the template is missing
// or the dialog cannot be made.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC procedure,
                       LPARAM initParam);
// A modeless dialog, shown when its template says so; it lives until
// destroyed. Null when the template is missing or the dialog cannot be made.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC procedure,
                       LPARAM initParam);
// Ends a modal dialog once its procedure returns (hides a modeless one).
BOOL EndDialog(HWND dialog, INT_PTR result);
