// Drawing objects behind 32-bit handles: stock objects, brushes, pens,
// regions and palettes, with GetObject and DeleteObject for every kind.
#pragma once

#include "platform/gdi/GdiDefs.h"

HGDIOBJ GetStockObject(int index);
// Fails for an object still selected into a context; stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
// Fills BITMAP, LOGBRUSH, LOGPEN or LOGFONT; with a null buffer answers the
// size needed; 0 for an unknown handle or a buffer too small.
int GetObject(HGDIOBJ object, int size, void* buffer);

HBRUSH CreateSolidBrush(COLORREF colour);
// The brush keeps a copy of the bitmap; a mono bitmap draws its 0 bits in
// the context's text colour and its 1 bits in the background colour.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// Stand-in: a brush whose colour runs along a gradient; it keeps a copy of
// the stops. Null for no stops, stops out of order or a transform without
// inverse. Its LOGBRUSH is BS_GRADIENT with the first stop's colour.
HBRUSH CreateGradientBrush(const LOGGRADIENT* gradient);
HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);

// Every colour is drawn as it is, so palettes only answer success.
HPALETTE CreateHalftonePalette(HDC dc);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
