// Bitmaps and cursors loaded from a module's resources by name or id. A null
// module is the program's own. Bitmap resources are PNG files, decoded to 32
// bits (1-bit images to mono bitmaps); every colour draws as it is, so
// device-independent sections are the same bitmaps.
#pragma once

#include "platform/gdi/GdiDefs.h"
#include "platform/resources/ResourceName.h"

#include <cstdint>

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;

// What LoadImage answers: the handle of the kind asked for, taken by a cast
// ((HBITMAP)LoadImage(...)); null when nothing loaded.
struct RImageHandle
{
    std::uint32_t id = 0;

    explicit operator bool() const { return id != 0; }
    explicit operator HBITMAP() const { return HBITMAP(id); }
    explicit operator HCURSOR() const { return HCURSOR(id); }
};

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// IMAGE_BITMAP: scaled to cx x cy when they are not 0; LR_LOADMAP3DCOLORS
// maps grey 128, 192 and 223 to COLOR_BTNSHADOW, COLOR_BTNFACE and
// COLOR_3DLIGHT; LR_MONOCHROME makes a mono bitmap; LR_CREATEDIBSECTION
// changes nothing. IMAGE_CURSOR: a new cursor (DestroyCursor frees it),
// scaled likewise. Icons are not resources of ours: null.
RImageHandle LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);

// The bitmap with every colour found in map replaced; without a map, black,
// grey 128, grey 192 and white become the button text, shadow, face and
// highlight colours. flags (0 or CMB_MASKED) change nothing.
HBITMAP CreateMappedBitmap(HINSTANCE instance, std::intptr_t bitmapId, UINT flags, const COLORMAP* map,
                           int mapCount);
