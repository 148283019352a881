/*
 * Draws lines, shapes, fills and single pixels on a device context. Entry points take the lock,
 * resolve the handle and turn logical coordinates into device ones. Lines and framed shapes then
 * go through DrawShape: on a raster surface the pen and the brush become two pixel regions that
 * FillRegion combines with the target, while a painter target gets a QPen, a QBrush and a Qt draw
 * call. Rectangle fills skip that path and call FillRegion with a brush of their own; focus
 * rectangles, flood fills and pixel reads need a raster surface.
 */
#include "platform/gdi/Drawing.h"

#include "platform/gdi/GdiTable.h"
#include "platform/gdi/Rop3.h"

#include <QPainterPath>
#include <QPolygon>

using namespace gdi_detail;

namespace
{
RDeviceContext* Context(HDC handle)
{
    return Table().FindContext(handle.id);
}

const RPenObject* SelectedPen(const RDeviceContext& dc)
{
    const auto* pen = FindData<RPenObject>(dc.state.pen, OBJ_PEN);
    return pen && pen->style != PS_NULL ? pen : nullptr;
}

bool IsRaster(RDeviceContext& dc)
{
    return ContextSurface(dc).has_value();
}

// On/off run lengths of the dotted and dashed styles, in pixels.
int StyleOn(int style)
{
    // Any style but PS_DOT gets the dash lengths, so callers test the style first. A dot repeats
    // every 6 pixels, a dash every 24.
    return style == PS_DOT ? 3 : 18;
}
int StyleOff(int style)
{
    return style == PS_DOT ? 3 : 6;
}

// The pixels of a one-pixel line without its last point.
void LinePoints(QPoint from, QPoint to, int style, int& phase, std::vector<QPoint>& out)
{
    // Bresenham's algorithm: error tracks how far the walk is from the true line, dy is kept
    // negative, and each step moves in x, y or both. From (0, 0) to (3, 1) error starts at 2 and
    // the pixels are (0, 0), (1, 0) and (2, 1); equal ends give none.
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int stepX = x < to.x() ? 1 : -1;
    const int stepY = y < to.y() ? 1 : -1;
    int error = dx + dy;
    const bool styled = style == PS_DOT || style == PS_DASH;
    while (x != to.x() || y != to.y())
    {
        if (!styled || phase < StyleOn(style))
            out.emplace_back(x, y);
        // phase belongs to the caller, so a pattern runs on across the corners of a polyline. Gaps
        // advance it too: for a dash, 0 to 17 draw and 18 to 23 do not.
        if (styled)
            phase = (phase + 1) % (StyleOn(style) + StyleOff(style));
        const int doubled = 2 * error;
        if (doubled >= dy)
        {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx)
        {
            error += dx;
            y += stepY;
        }
    }
}

// The pixels a pen covers along device points (closed joins the last to the first).
QRegion PenRegion(const RPenObject& pen, const std::vector<QPoint>& points, bool closed)
{
    if (points.size() < 2)
        return {};
    if (pen.width <= 1)
    {
        // Each segment leaves out its end, which the next one starts with. A closed outline is
        // therefore complete, and an open one lacks its last point.
        std::vector<QPoint> pixels;
        int phase = 0;
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            LinePoints(points[i], points[i + 1], pen.style, phase, pixels);
        if (closed)
            LinePoints(points.back(), points.front(), pen.style, phase, pixels);
        return RegionFromPoints(std::move(pixels));
    }
    QPolygon polygon(int(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon[int(i)] = points[i];
    const int margin = pen.width + 2;
    const QRect bounds = polygon.boundingRect().adjusted(-margin, -margin, margin, margin);
    QImage coverage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read. Without antialiasing a pixel
        // is either covered or untouched, and wide pens are drawn solid whatever their style.
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(-bounds.topLeft());
        QPen qpen(Qt::white, pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(qpen);
        if (closed)
            painter.drawPolygon(polygon);
        else
            painter.drawPolyline(polygon);
    }
    return RegionFromCoverage(coverage, bounds.topLeft());
}

RBrushTile PenTile(const RDeviceContext& dc, const RPenObject& pen, bool mono)
{
    RBrushTile tile;
    tile.none = false;
    tile.originX = dc.state.brushOrg.x;
    tile.originY = dc.state.brushOrg.y;
    tile.words.push_back(ToTargetWord(pen.colour, mono));
    return tile;
}

bool TargetMono(RDeviceContext& dc)
{
    const auto surface = ContextSurface(dc);
    return surface && surface->mono;
}

// Painter targets draw pens and brushes whose result needs no destination.
bool PainterColour(const RDeviceContext& dc, COLORREF colour, QColor& out)
{
    // A painter's target cannot be read, so only operations that depend on the pen or brush alone
    // can work: R2_COPYPEN gives the colour itself and R2_NOTCOPYPEN its inverse, while R2_XORPEN
    // is refused. The zeros below only fill the operands that the result does not depend on.
    const BYTE rop = RopIndexFromRop2(dc.state.rop2);
    if (RopUsesDestination(rop))
        return false;
    out = ToQColor(ToColour(ApplyRop3(rop, ToWord(colour), 0, 0)));
    return true;
}

bool PainterPen(const RDeviceContext& dc, QPen& out)
{
    const RPenObject* pen = SelectedPen(dc);
    if (!pen)
    {
        out = Qt::NoPen;
        return true;
    }
    QColor colour;
    if (!PainterColour(dc, pen->colour, colour))
        return false;
    // Width 0 is Qt's cosmetic pen, one device pixel under any scaling. Qt counts dash lengths in
    // pen widths, so for this pen 18 and 6 are pixels.
    out = QPen(colour, pen->width <= 1 ? 0 : pen->width);
    if (pen->style == PS_DOT || pen->style == PS_DASH)
        out.setDashPattern({qreal(StyleOn(pen->style)), qreal(StyleOff(pen->style))});
    return true;
}

bool PainterBrush(const RDeviceContext& dc, QBrush& out)
{
    const RBrushTile tile = ResolveBrush(dc, dc.state.brush, false);
    if (tile.none)
    {
        out = Qt::NoBrush;
        return true;
    }
    if (!tile.Patterned())
    {
        QColor colour;
        if (!PainterColour(dc, ToColour(tile.words[0]), colour))
            return false;
        out = QBrush(colour);
        return true;
    }
    // PainterColour can work an operation out for one colour but not for a whole pattern, so
    // patterned brushes are limited to plain copying.
    if (dc.state.rop2 != R2_COPYPEN)
        return false;
    if (tile.gradient)
    {
        out = tile.gradient->PainterBrush(QPoint(tile.originX, tile.originY),
                                          [](std::uint32_t word) { return word; });
        return true;
    }
    out = QBrush(BrushTileImage(tile));
    out.setTransform(QTransform::fromTranslate(tile.originX, tile.originY));
    return true;
}

// Draws a shape: the pen's region and the brush's region on raster targets,
// the painter call on others.
template <class PainterDraw>
BOOL DrawShape(RDeviceContext& dc, const QRegion& penRegion, const QRegion& fillRegion,
               PainterDraw painterDraw)
{
    if (IsRaster(dc))
    {
        // Brush first, then pen. Callers pass regions that do not overlap, so an operation such as
        // R2_XORPEN touches each pixel once; shared pixels would be combined twice.
        const bool mono = TargetMono(dc);
        const BYTE rop = RopIndexFromRop2(dc.state.rop2);
        const RBrushTile brush = ResolveBrush(dc, dc.state.brush, mono);
        if (!brush.none)
            FillRegion(dc, fillRegion, brush, rop);
        if (const RPenObject* pen = SelectedPen(dc))
            FillRegion(dc, penRegion, PenTile(dc, *pen, mono), rop);
        return TRUE;
    }
    if (dc.kind != EDcKind::Painter)
        return FALSE;
    QPen pen;
    QBrush brush;
    // Both are resolved before the painter is touched, so a refused operation draws nothing at
    // all.
    if (!PainterPen(dc, pen) || !PainterBrush(dc, brush))
        return FALSE;
    RPainterScope scope(dc);
    scope.Painter().setPen(pen);
    scope.Painter().setBrush(brush);
    painterDraw(scope.Painter());
    return TRUE;
}

std::vector<QPoint> DevicePoints(const RDeviceContext& dc, const POINT* points, int count)
{
    std::vector<QPoint> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        out.push_back(ToDevice(dc, points[i].x, points[i].y));
    return out;
}

BOOL DrawPolyline(RDeviceContext& dc, const std::vector<QPoint>& points)
{
    const RPenObject* pen = SelectedPen(dc);
    if (!pen || points.size() < 2)
        return TRUE;
    if (IsRaster(dc))
        return DrawShape(dc, PenRegion(*pen, points, false), {}, [](QPainter&) {});
    QPolygon polygon;
    for (const QPoint& point : points)
        polygon << point;
    return DrawShape(dc, {}, {},
                     [&](QPainter& painter)
                     {
                         painter.setBrush(Qt::NoBrush);
                         painter.drawPolyline(polygon);
                     });
}

// The outer box and inner box of a framed shape, by pen width and style.
void FrameBoxes(const RDeviceContext& dc, const QRect& rect, QRect& outer, QRect& inner, bool& hasPen)
{
    const RPenObject* pen = SelectedPen(dc);
    hasPen = pen != nullptr;
    if (!pen)
    {
        // Without a pen the fill is one pixel smaller, as if a pen were there.
        outer = rect.adjusted(0, 0, -1, -1);
        inner = outer;
        return;
    }
    const int width = pen->width;
    outer = rect;
    // A wide pen is centred on the edge, so the box grows by about half the width: for a pen of 4,
    // a box from 0 to 9 becomes -2 to 10, and the inner box 2 to 6. PS_INSIDEFRAME keeps the
    // outline within the rectangle.
    if (width > 1 && pen->style != PS_INSIDEFRAME)
        outer = rect.adjusted(-(width / 2), -(width / 2), (width - 1) / 2, (width - 1) / 2);
    inner = outer.adjusted(width, width, -width, -width);
}

QRegion ShapeRegion(const QRect& box, int kind, int cornerWidth, int cornerHeight)
{
    if (box.isEmpty())
        return {};
    if (kind == 0)
        return QRegion(box);
    if (kind == 1)
        return EllipseRegion(box);
    // cornerWidth and cornerHeight are the full size of the corner ellipse, while Qt wants radii,
    // hence the halves.
    QPainterPath path;
    path.addRoundedRect(QRectF(box.left(), box.top(), box.width(), box.height()), cornerWidth / 2.0,
                        cornerHeight / 2.0);
    return QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill);
}

BOOL DrawBox(HDC handle, int left, int top, int right, int bottom, int kind, int cornerWidth,
             int cornerHeight)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    const QRect rect = DeviceRect(*dc, left, top, right, bottom);
    // The order must match the kinds that ShapeRegion and the painter code below test: 0
    // rectangle, 1 ellipse, 2 rounded.
    static constexpr const char* kCalls[] = {"Rectangle", "Ellipse", "RoundRect"};
    ReportDraw(*dc, kCalls[kind], rect);
    QRect outer, inner;
    bool hasPen = false;
    FrameBoxes(*dc, rect, outer, inner, hasPen);
    const QRegion outerRegion = ShapeRegion(outer, kind, cornerWidth, cornerHeight);
    // Without a pen both regions are equal, so their difference is empty and the fill covers the
    // whole outer box.
    const QRegion innerRegion = hasPen ? ShapeRegion(inner, kind, cornerWidth, cornerHeight) : outerRegion;
    return DrawShape(*dc, outerRegion - innerRegion, innerRegion,
                     [&](QPainter& painter)
                     {
                         // Half a pixel inwards puts the pen's centre line in the middle of the
                         // border pixels: a box 10 wide at 0 is drawn from 0.5 to 9.5.
                         const QRectF box =
                             hasPen ? QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5) : QRectF(outer);
                         if (kind == 0)
                             painter.drawRect(box);
                         else if (kind == 1)
                             painter.drawEllipse(box);
                         else
                             painter.drawRoundedRect(box, cornerWidth / 2.0, cornerHeight / 2.0);
                     });
}

// The handle is looked up again without a check, so the caller must have resolved it under the
// same lock. A fixed raster operation is passed, which makes these fills independent of SetROP2.
int FillWithBrush(HDC handle, const QRegion& region, HBRUSH brushHandle, const RDeviceContext& dc)
{
    RDeviceContext& target = *Table().FindContext(handle.id);
    const RBrushTile brush = ResolveBrush(dc, brushHandle.id, TargetMono(target));
    if (brush.none)
        return TRUE;
    FillRegion(target, region, brush, 0xF0);
    return TRUE;
}
} // namespace

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = dc->state.position;
    // Kept in logical coordinates and converted in LineTo, so a change of origin in between also
    // shifts the line's start.
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    const QPoint from = ToDevice(*dc, dc->state.position.x, dc->state.position.y);
    const QPoint to = ToDevice(*dc, x, y);
    ReportDraw(*dc, "LineTo", QRect(from, to));
    // A thin line leaves out its end pixel, which the next LineTo starts with; joined lines thus
    // do not draw the shared pixel twice.
    const BOOL done = DrawPolyline(*dc, {from, to});
    dc->state.position = POINT{x, y};
    return done;
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    const std::vector<QPoint> device = DevicePoints(*dc, points, count);
    ReportDraw(*dc, "Polyline", QPolygon(QList<QPoint>(device.begin(), device.end())).boundingRect());
    return DrawPolyline(*dc, device);
}

BOOL Polygon(HDC handle, const POINT* points, int count)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    const std::vector<QPoint> device = DevicePoints(*dc, points, count);
    QPolygon polygon;
    for (const QPoint& point : device)
        polygon << point;
    ReportDraw(*dc, "Polygon", polygon.boundingRect());
    const Qt::FillRule rule = dc->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    const RPenObject* pen = SelectedPen(*dc);
    const QRegion penRegion = pen ? PenRegion(*pen, device, true) : QRegion();
    // The pen's pixels are taken out of the fill to keep DrawShape's two regions apart.
    const QRegion fill = QRegion(polygon, rule) - penRegion;
    return DrawShape(*dc, penRegion, fill, [&](QPainter& painter) { painter.drawPolygon(polygon, rule); });
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return DrawBox(dc, left, top, right, bottom, 0, 0, 0);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return DrawBox(dc, left, top, right, bottom, 1, 0, 0);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    return DrawBox(dc, left, top, right, bottom, 2, cornerWidth, cornerHeight);
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || !rect || !Table().Find(brush.id, OBJ_BRUSH))
        return FALSE;
    const QRect box = DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    ReportDraw(*dc, "FillRect", box);
    return FillWithBrush(handle, QRegion(box), brush, *dc);
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || !rect || !Table().Find(brush.id, OBJ_BRUSH))
        return FALSE;
    const QRect box = DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    ReportDraw(*dc, "FrameRect", box);
    if (box.isEmpty())
        return TRUE;
    // The edge is one pixel thick: the box minus itself shrunk by 1 on each side. A box 1 or 2
    // pixels wide shrinks to nothing and is filled whole.
    return FillWithBrush(handle, QRegion(box) - QRegion(box.adjusted(1, 1, -1, -1)), brush, *dc);
}

BOOL DrawFocusRect(HDC handle, const RECT* rect)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc || !rect)
        return FALSE;
    const auto surface = ContextSurface(*dc);
    if (!surface)
        return FALSE;
    const QRect box = DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
    if (box.isEmpty())
        return TRUE;
    const QRegion edge = (QRegion(box) - QRegion(box.adjusted(1, 1, -1, -1))) & EffectiveClip(*dc);
    // Every second pixel is inverted, chosen by device position rather than by the rectangle's
    // corner. Inverting twice undoes itself, so drawing the same rectangle again under the same
    // clip removes it.
    for (const QRect& part : edge)
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                if (((x + y) & 1) == 0)
                    surface->SetWord(x, y, surface->Word(x, y) ^ 0xFFFFFFFFu);
    return TRUE;
}

BOOL ExtFloodFill(HDC handle, int x, int y, COLORREF colour, UINT type)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    const auto surface = ContextSurface(*dc);
    if (!surface)
        return FALSE;
    const QRegion clip = EffectiveClip(*dc);
    const QPoint start = ToDevice(*dc, x, y);
    const std::uint32_t key = ToTargetWord(colour, surface->mono) & 0xFFFFFF;
    const int width = surface->width;
    std::vector<bool> visited(std::size_t(width) * surface->height, false);
    auto fillable = [&](int px, int py)
    {
        if (px < 0 || py < 0 || px >= width || py >= surface->height || visited[std::size_t(py) * width + px])
            return false;
        const bool same = (surface->Word(px, py) & 0xFFFFFF) == key;
        // FLOODFILLSURFACE spreads over pixels equal to the key; the other type spreads until it
        // meets the key.
        return (type == FLOODFILLSURFACE ? same : !same) && clip.contains(QPoint(px, py));
    };
    if (!fillable(start.x(), start.y()))
        return FALSE;
    // Runs are collected and painted only after the search, because fillable reads the surface and
    // painting on the way would change its answers.
    std::vector<QRect> runs;
    std::vector<QPoint> stack{start};
    while (!stack.empty())
    {
        const QPoint seed = stack.back();
        stack.pop_back();
        // A pixel can be stacked several times, or be covered by a run after it was stacked. In a
        // plain area 5 wide and 3 high, starting in the middle row stacks all 5 pixels of the rows
        // above and below; the first taken from each row covers it and the other 4 stop here.
        if (!fillable(seed.x(), seed.y()))
            continue;
        int left = seed.x();
        while (fillable(left - 1, seed.y()))
            --left;
        int right = seed.x();
        while (fillable(right + 1, seed.y()))
            ++right;
        for (int px = left; px <= right; ++px)
            visited[std::size_t(seed.y()) * width + px] = true;
        runs.emplace_back(left, seed.y(), right - left + 1, 1);
        for (const int row : {seed.y() - 1, seed.y() + 1})
            for (int px = left; px <= right; ++px)
                if (fillable(px, row))
                    stack.emplace_back(px, row);
    }
    const QRegion region = RegionFromRuns(std::move(runs));
    const RBrushTile brush = ResolveBrush(*dc, dc->state.brush, surface->mono);
    if (!brush.none)
        FillRegion(*dc, region, brush, 0xF0);
    return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF border)
{
    return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
}

COLORREF GetPixel(HDC handle, int x, int y)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return CLR_INVALID;
    const auto surface = ContextSurface(*dc);
    const QPoint point = ToDevice(*dc, x, y);
    // A painter target and a point outside the clip both answer CLR_INVALID.
    if (!surface || !EffectiveClip(*dc).contains(point))
        return CLR_INVALID;
    return ToColour(surface->Word(point.x(), point.y()));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return CLR_INVALID;
    const QPoint point = ToDevice(*dc, x, y);
    if (!EffectiveClip(*dc).contains(point))
        return CLR_INVALID;
    if (const auto surface = ContextSurface(*dc))
    {
        // The answer is the colour converted for the target, which on a mono surface can differ
        // from the one asked for. rop2 plays no part here.
        const std::uint32_t word = ToTargetWord(colour, surface->mono);
        surface->SetWord(point.x(), point.y(), word);
        return ToColour(word);
    }
    RPainterScope scope(*dc);
    scope.Painter().fillRect(QRect(point, QSize(1, 1)), ToQColor(colour));
    return colour & 0xFFFFFF;
}
