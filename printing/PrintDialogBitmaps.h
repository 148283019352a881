// Bitmaps the print and feed dialogs take from the resource library.
#pragma once

#include "platform/gdi/GdiClasses.h"

#include <initializer_list>

// Whether the library has every one of the bitmaps; without them the dialogs keep plain buttons.
bool HasLibraryBitmaps(std::initializer_list<UINT> ids);
// The frame behind a feed picture, its light grey turned into the button face colour.
BOOL LoadFeedFrame(CBitmap& bitmap, UINT id);
