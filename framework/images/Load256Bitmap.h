// Loads a bitmap resource at its own colours (the framework's 256-colour
// load), from the module that holds it: the picker's while it is open, else
// the resource library. The caller deletes the bitmap; null when missing.
#pragma once

#include "platform/WinTypes.h"

HBITMAP Load256Bitmap(UINT bitmapId);
