/*
 * Builds one region from a list of polygons, merging them piece by piece, and files it in the
 * shared object table behind a new handle.
 */
#include "platform/gdi/PolygonRegion.h"

#include "platform/gdi/GdiTable.h"

#include <QPolygon>

using namespace gdi_detail;

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygonCount, int fillMode)
{
    if (!points || !counts || polygonCount <= 0)
        return HRGN();
    const Qt::FillRule rule = fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    QRegion region;
    // Runs on across polygons, since their points lie end to end.
    std::size_t next = 0;
    for (int i = 0; i < polygonCount; ++i)
    {
        if (counts[i] < 3)
            return HRGN();
        QPolygon polygon;
        for (int k = 0; k < counts[i]; ++k, ++next)
            polygon << QPoint(points[next].x, points[next].y);
        const QRegion piece(polygon, rule);
        // Where two squares overlap, the union keeps the shared pixels and the exclusive or drops
        // them.
        region = fillMode == WINDING ? region.united(piece) : region.xored(piece);
    }
    RLock lock(Mutex());
    return HRGN(Table().Add(RGdiObject{OBJ_REGION, false, 0, RRegionObject{region}}));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}
