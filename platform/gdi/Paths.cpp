/*
 * Keeps the path bracket in two fields of the device context, under the table lock. BeginPath
 * raises pathOpen and starts an empty path, EndPath lowers the flag but leaves the path, and
 * GetPath answers only after both.
 */
#include "platform/gdi/Paths.h"

#include "platform/gdi/GdiTable.h"

#include <cmath>

using namespace gdi_detail;

BOOL BeginPath(HDC handle)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Table().FindContext(handle.id);
    if (!dc)
        return FALSE;
    dc->pathOpen = true;
    dc->path.emplace();
    return TRUE;
}

BOOL EndPath(HDC handle)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Table().FindContext(handle.id);
    if (!dc || !dc->pathOpen)
        return FALSE;
    dc->pathOpen = false;
    return TRUE;
}

int GetPath(HDC handle, POINT* points, BYTE* types, int count)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Table().FindContext(handle.id);
    if (!dc || dc->pathOpen || !dc->path)
        return -1;
    const QPainterPath& path = *dc->path;
    if (count == 0)
        return int(path.elementCount());
    if (!points || !types || count < path.elementCount())
        return -1;
    // ToDevice only shifts, so subtracting the image of (0, 0) undoes it, using the origins set at
    // the time of this call.
    const QPoint origin = ToDevice(*dc, 0, 0);
    int figureStart = -1;
    for (int i = 0; i < path.elementCount(); ++i)
    {
        const QPainterPath::Element element = path.elementAt(i);
        points[i] = POINT{LONG(std::lround(element.x)) - origin.x(), LONG(std::lround(element.y)) - origin.y()};
        if (element.isMoveTo())
        {
            // Glyph outlines are closed figures: each ends where it began.
            if (figureStart >= 0)
                types[i - 1] |= PT_CLOSEFIGURE;
            figureStart = i;
            types[i] = PT_MOVETO;
        }
        else
        {
            // Qt stores a curve as three elements, none of them a line, which gives the three
            // PT_BEZIERTO points GDI expects.
            types[i] = element.isLineTo() ? PT_LINETO : PT_BEZIERTO;
        }
    }
    // No move follows the last figure, so it is closed here; an empty path skips this.
    if (figureStart >= 0)
        types[path.elementCount() - 1] |= PT_CLOSEFIGURE;
    return int(path.elementCount());
}
