// Lines, shapes, fills and single pixels. On raster targets every pixel is
// exact and aliased: lines leave out their last point, pens and shape fills
// combine with the destination by the context's binary raster operation, and
// FillRect, FrameRect and FloodFill copy their brush.
#pragma once

#include "platform/gdi/GdiDefs.h"

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts every other pixel of the rectangle's edge, so a second call restores
// it. Needs a readable target.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Fills, with the selected brush, the area around (x, y) bounded by pixels of
// the border colour (FLOODFILLBORDER) or made of pixels of that colour
// (FLOODFILLSURFACE). Fails when the start point cannot be filled or the
// target cannot be read.
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type);
BOOL FloodFill(HDC dc, int x, int y, COLORREF border);

// CLR_INVALID outside the clip region or on targets that cannot be read.
COLORREF GetPixel(HDC dc, int x, int y);
// Answers the colour set (black or white on mono targets).
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
