// The key-state table: keyboard and mouse events from Qt keep it up to date,
// tests set it directly. The high bit of an answer means "down", the low bit
// a toggled key (each press flips it).
#pragma once

#include "platform/WinTypes.h"

SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
void SetKeyDown(int virtualKey, bool down);
// Every key up and untoggled.
void ResetKeyStates();
