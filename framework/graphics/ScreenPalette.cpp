/*
 * Shares one halftone palette through a function static; callers must not delete it.
 */
#include "framework/graphics/ScreenPalette.h"

#include "platform/gdi/GdiObjects.h"

HPALETTE _tbitGetScreenPalette()
{
    static const HPALETTE palette = CreateHalftonePalette(HDC());
    return palette;
}
