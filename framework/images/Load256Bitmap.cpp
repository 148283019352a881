/*
 * Loads a bitmap resource as a DIB section, at its stored size, and answers null for IDs outside 1
 * to 65535.
 */
#include "framework/images/Load256Bitmap.h"

#include "platform/bitmaps/BitmapResources.h"
#include "platform/resources/Resources.h"

HBITMAP Load256Bitmap(UINT bitmapId)
{
    if (bitmapId == 0 || bitmapId > 0xFFFF)
        return HBITMAP();
    const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(bitmapId));
    return HBITMAP(LoadImage(AfxFindResourceHandle(name, RT_BITMAP), name, IMAGE_BITMAP, 0, 0,
                             LR_CREATEDIBSECTION));
}
