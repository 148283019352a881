/*
 * Checks that resource bitmaps exist and loads frames recoloured to the current system colours.
 */
#include "printing/PrintDialogBitmaps.h"

#include "framework/resources/RResourceManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>

bool HasLibraryBitmaps(std::initializer_list<UINT> ids)
{
    // Stops at the first missing bitmap; an empty list answers true.
    return std::all_of(ids.begin(), ids.end(),
                       [](UINT id)
                       {
                           const HBITMAP bitmap = RResourceManager::GetResourceManager().GetResourceBitmap(id);
                           if (!bitmap)
                               return false;
                           // Only existence is asked, so the handle is released at once and does
                           // not leak.
                           DeleteObject(bitmap);
                           return true;
                       });
}

BOOL LoadFeedFrame(CBitmap& bitmap, UINT id)
{
    const COLORMAP map{RGB(192, 192, 192), GetSysColor(COLOR_BTNFACE)};
    return bitmap.LoadMappedBitmap(id, 0, &map, 1);
}
