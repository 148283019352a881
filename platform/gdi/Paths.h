// The path bracket: text output between BeginPath and EndPath adds its glyph
// outlines to the context's path instead of drawing, and GetPath answers the
// path's points, so a caller can fill text as a shape with any brush.
#pragma once

#include "platform/gdi/GdiDefs.h"

// Opens a bracket, discarding any earlier path.
BOOL BeginPath(HDC dc);
// Closes the bracket; its path is kept for GetPath.
BOOL EndPath(HDC dc);
// The closed path's points in logical coordinates and their PT_ types. With
// count 0 it answers the number of points; -1 while a bracket is open, with
// no path, or when count is too small.
int GetPath(HDC dc, POINT* points, BYTE* types, int count);
