// Calls on a dialog's controls by control id: texts, numbers, check states
// and messages. They work on any parent window, as the platform's do.
#pragma once

#include "platform/WinTypes.h"
#include "platform/window/Messages.h"

BOOL SetDlgItemText(HWND dialog, int id, const char* text);
// Copies the text, cut on a character boundary to fit size - 1 bytes;
// answers the bytes copied.
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The text as a number: blanks around it allowed, nothing else. translated
// answers whether it was one that fits; 0 when not.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks one button of first..last and clears the others.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
