// Regions bounded by polygons, for clipping to a path's outline.
#pragma once

#include "platform/gdi/GdiDefs.h"

// counts[i] points of polygon i follow one another in points; each polygon
// closes by itself. ALTERNATE takes the pixels inside an odd number of
// polygons, WINDING those inside any. The pixels are those Polygon fills.
// Null when a count is below 3 or the numbers do not fit.
HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygonCount, int fillMode);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
