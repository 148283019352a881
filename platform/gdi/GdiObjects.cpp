/*
 * Keeps brushes, pens, regions and palettes as records in one shared table and hands callers only
 * the ids that name them. A creator checks its arguments, builds the record and adds it; later
 * calls look the id up again and answer a failure value when it names nothing suitable. Code that
 * touches the table holds its lock for the whole call, since the pointers it gets lead straight
 * into the table. Functions built from others, such as CreateBrushIndirect, leave the locking to
 * the ones they call.
 */
#include "platform/gdi/GdiObjects.h"

#include "platform/gdi/GdiTable.h"
#include "platform/gdi/RegionHandles.h"

#include <cstring>

using namespace gdi_detail;

namespace
{
int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The size must cover the whole record, as nothing is written in part: for the 60-byte LOGFONT a
// size of 59 gives 0, while 100 copies 60 bytes and returns 60.
template <class T>
int CopyOut(const T& value, int size, void* buffer)
{
    if (!buffer)
        return int(sizeof(T));
    if (size < int(sizeof(T)))
        return 0;
    std::memcpy(buffer, &value, sizeof(T));
    return int(sizeof(T));
}
} // namespace

HGDIOBJ GetStockObject(int index)
{
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return HGDIOBJ();
    RLock lock(Mutex());
    return HGDIOBJ(Table().stockIds[index]);
}

BOOL DeleteObject(HGDIOBJ handle)
{
    RLock lock(Mutex());
    // Type 0 matches any kind. Contexts sit in a separate map, so a context's handle is not found
    // here.
    RGdiObject* object = Table().Find(handle.id, 0);
    if (!object)
        return FALSE;
    // Stock objects are shared by all callers, so deleting one reports success but leaves it in
    // the table.
    if (object->stock)
        return TRUE;
    if (object->selections > 0)
        return FALSE;
    // A bitmap records its context in selectedInto besides the general selection count, and either
    // one blocks the deletion.
    if (auto* bitmap = std::get_if<RBitmapObject>(&object->data); bitmap && bitmap->selectedInto)
        return FALSE;
    Table().objects.erase(handle.id);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle)
{
    RLock lock(Mutex());
    if (RGdiObject* object = Table().Find(handle.id, 0))
        return object->type;
    return 0;
}

int GetObject(HGDIOBJ handle, int size, void* buffer)
{
    RLock lock(Mutex());
    RGdiObject* object = Table().Find(handle.id, 0);
    if (!object)
        return 0;
    if (auto* bitmap = std::get_if<RBitmapObject>(&object->data))
    {
        BITMAP info;
        info.bmWidth = bitmap->width;
        info.bmHeight = bitmap->height;
        // Colour pixels take 4 bytes each, so a 10-pixel row answers 40; a mono row answers its
        // stored stride.
        info.bmWidthBytes = bitmap->mono ? bitmap->monoStride : bitmap->width * 4;
        info.bmPlanes = 1;
        info.bmBitsPixel = bitmap->mono ? 1 : 32;
        return CopyOut(info, size, buffer);
    }
    // The hatch field is always 0, so a pattern brush does not give back the bitmap it was made
    // from.
    if (auto* brush = std::get_if<RBrushObject>(&object->data))
        return CopyOut(LOGBRUSH{brush->style, brush->colour, 0}, size, buffer);
    if (auto* pen = std::get_if<RPenObject>(&object->data))
        return CopyOut(LOGPEN{UINT(pen->style), POINT{pen->width, 0}, pen->colour}, size, buffer);
    if (auto* font = std::get_if<RFontObject>(&object->data))
        return CopyOut(font->logFont, size, buffer);
    // Regions and palettes have no record to copy and end here.
    return 0;
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    RLock lock(Mutex());
    RBrushObject brush;
    // Keeps the three colour bytes only: 0x02123456 is stored as 0x00123456.
    brush.colour = colour & 0xFFFFFF;
    return HBRUSH(Table().Add(RGdiObject{OBJ_BRUSH, false, 0, brush}));
}

HBRUSH CreatePatternBrush(HBITMAP handle)
{
    RLock lock(Mutex());
    auto* bitmap = FindData<RBitmapObject>(handle.id, OBJ_BITMAP);
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0)
        return HBRUSH();
    RBrushObject brush;
    brush.style = BS_PATTERN;
    brush.patternWidth = bitmap->width;
    brush.patternHeight = bitmap->height;
    brush.patternMono = bitmap->mono;
    const RSurface surface = BitmapSurface(*bitmap);
    brush.pattern.reserve(std::size_t(bitmap->width) * bitmap->height);
    // Copies row by row, so pixel (x, y) lands at y * width + x, the order BrushTileImage reads.
    // Mono pixels are stored as 0 or 1 rather than as colours, because ResolveBrush picks their
    // colours from the context at drawing time.
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x)
            brush.pattern.push_back(bitmap->mono ? (surface.MonoBit(x, y) ? 1u : 0u) : surface.Word(x, y));
    return HBRUSH(Table().Add(RGdiObject{OBJ_BRUSH, false, 0, std::move(brush)}));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return HBRUSH();
    // Answers the shared stock brush instead of a new object; DeleteObject on it succeeds without
    // effect.
    if (brush->lbStyle == BS_NULL)
        return HBRUSH(GetStockObject(NULL_BRUSH));
    if (brush->lbStyle == BS_SOLID)
        return CreateSolidBrush(brush->lbColor);
    // For a pattern, lbHatch carries the id of the bitmap's handle.
    if (brush->lbStyle == BS_PATTERN)
        return CreatePatternBrush(HBITMAP(static_cast<std::uint32_t>(brush->lbHatch)));
    return HBRUSH();
}

HBRUSH CreateGradientBrush(const LOGGRADIENT* gradient)
{
    if (!gradient)
        return HBRUSH();
    // Make checks and converts the gradient before the lock is taken, so a refused one leaves the
    // table untouched.
    std::optional<RGradientBrush> made = RGradientBrush::Make(*gradient);
    if (!made)
        return HBRUSH();
    RLock lock(Mutex());
    RBrushObject brush;
    brush.style = BS_GRADIENT;
    brush.colour = made->FirstColour();
    // Held by shared pointer to const, so ResolveBrush can pass it on to each tile without copying
    // the gradient.
    brush.gradient = std::make_shared<const RGradientBrush>(std::move(*made));
    return HBRUSH(Table().Add(RGdiObject{OBJ_BRUSH, false, 0, std::move(brush)}));
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL &&
        style != PS_INSIDEFRAME)
        return HPEN();
    RLock lock(Mutex());
    // Widths below 1 are raised to 1, so a pen asked for with width 0 draws and reports as 1.
    return HPEN(
        Table().Add(RGdiObject{OBJ_PEN, false, 0, RPenObject{style, std::max(width, 1), colour & 0xFFFFFF}}));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : HPEN();
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // Corners may come in any order. QRect's two-point constructor includes its second corner,
    // hence the - 1: (10, 0) and (0, 5) become pixels 0 to 9 by 0 to 4. Equal edges give an empty
    // region, which is still a valid CombineRgn destination.
    const QRect rect = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                             QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    RLock lock(Mutex());
    return HRGN(Table().Add(RGdiObject{OBJ_REGION, false, 0, RRegionObject{QRegion(rect)}}));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    const QRect rect = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                             QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    RLock lock(Mutex());
    return HRGN(Table().Add(RGdiObject{OBJ_REGION, false, 0, RRegionObject{EllipseRegion(rect)}}));
}

int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode)
{
    RLock lock(Mutex());
    auto* target = FindData<RRegionObject>(destination.id, OBJ_REGION);
    auto* a = FindData<RRegionObject>(first.id, OBJ_REGION);
    auto* b = FindData<RRegionObject>(second.id, OBJ_REGION);
    // RGN_COPY reads only the first region, so its second handle may be null.
    if (!target || !a || (mode != RGN_COPY && !b))
        return RGN_ERROR;
    // The destination may also be one of the sources: each operator builds its result completely
    // before the assignment replaces the target. An unknown mode leaves the target unchanged.
    switch (mode)
    {
    case RGN_AND:
        target->region = a->region & b->region;
        break;
    case RGN_OR:
        target->region = a->region | b->region;
        break;
    case RGN_XOR:
        target->region = a->region ^ b->region;
        break;
    case RGN_DIFF:
        target->region = a->region - b->region;
        break;
    case RGN_COPY:
        target->region = a->region;
        break;
    default:
        return RGN_ERROR;
    }
    return RegionKind(target->region);
}

int GetRgnBox(HRGN handle, RECT* box)
{
    RLock lock(Mutex());
    auto* region = FindData<RRegionObject>(handle.id, OBJ_REGION);
    if (!region || !box)
        return RGN_ERROR;
    // QRect's right and bottom name the last pixel inside, so 1 is added to return to exclusive
    // edges: a region made from 0 to 10 has right() 9 and answers 10.
    const QRect bounds = region->region.boundingRect();
    *box = bounds.isEmpty() ? RECT{}
                            : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    return RegionKind(region->region);
}

// Returns a copy that stays usable after the lock is released. An unknown handle gives nullopt,
// which callers can tell from an empty region.
std::optional<QRegion> RegionOfHandle(HRGN handle)
{
    RLock lock(Mutex());
    const auto* region = FindData<RRegionObject>(handle.id, OBJ_REGION);
    return region ? std::optional<QRegion>(region->region) : std::nullopt;
}

BOOL PtInRegion(HRGN handle, int x, int y)
{
    RLock lock(Mutex());
    auto* region = FindData<RRegionObject>(handle.id, OBJ_REGION);
    // Right and bottom edges lie outside: a region from (0, 0) to (10, 10) contains (9, 9) but not
    // (10, 9).
    return region && region->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

HPALETTE CreateHalftonePalette(HDC)
{
    RLock lock(Mutex());
    return HPALETTE(Table().Add(RGdiObject{OBJ_PAL, false, 0, RPaletteObject{}}));
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Table().FindContext(handle.id);
    // Both handles are checked before the state changes, so a failed call keeps the old palette
    // selected.
    if (!dc || !Table().Find(palette.id, OBJ_PAL))
        return HPALETTE();
    const std::uint32_t previous = dc->state.palette;
    dc->state.palette = palette.id;
    return HPALETTE(previous);
}

UINT RealizePalette(HDC handle)
{
    RLock lock(Mutex());
    // 0 means that no palette entries were remapped.
    return Table().FindContext(handle.id) ? 0 : GDI_ERROR;
}
