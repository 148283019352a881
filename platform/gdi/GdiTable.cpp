/*
 * Holds the table behind the drawing handles and the shared steps that turn a context, a brush and
 * a region into pixels. A fill resolves its brush to a tile, cuts the region to the context's
 * clip, then either combines pixel rows in memory or hands a QBrush to the context's QPainter.
 * Other helpers build regions from rows of pixels. Apart from the screen facts at the end, nothing
 * here takes the lock, so callers must hold it while they use the table or pointers into it.
 */
#include "platform/gdi/GdiTable.h"

#include "platform/gdi/Rop3.h"
#include "platform/gdi/SysColors.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdi_detail
{
namespace
{
RGdiObject StockBrush(UINT style, COLORREF colour)
{
    // The second field marks the object as stock, which is what stops DeleteObject from removing
    // it.
    RGdiObject object{OBJ_BRUSH, true, 0, RBrushObject{style, colour, 0, 0, false, {}, {}}};
    return object;
}

RGdiObject StockPen(int style, COLORREF colour)
{
    return RGdiObject{OBJ_PEN, true, 0, RPenObject{style, 1, colour}};
}

// Stock fonts name common faces; drawing maps them to installed ones.
RGdiObject StockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face)
{
    RFontObject font;
    font.logFont.lfHeight = height;
    font.logFont.lfWeight = weight;
    font.logFont.lfCharSet = ANSI_CHARSET;
    font.logFont.lfPitchAndFamily = pitchAndFamily;
    // The name array starts zeroed and at most 31 characters are copied, so the last byte stays a
    // terminator even for a long face name.
    std::strncpy(font.logFont.lfFaceName, face, LF_FACESIZE - 1);
    return RGdiObject{OBJ_FONT, true, 0, font};
}
} // namespace

// Runs inside the initialisation of the static in Table(), so nothing called from here may go back
// through Table(). Callers find stock objects by index in stockIds and do not depend on the ids
// themselves.
RGdiTable::RGdiTable()
{
    stockIds[WHITE_BRUSH] = Add(StockBrush(BS_SOLID, RGB(255, 255, 255)));
    stockIds[LTGRAY_BRUSH] = Add(StockBrush(BS_SOLID, RGB(192, 192, 192)));
    stockIds[GRAY_BRUSH] = Add(StockBrush(BS_SOLID, RGB(128, 128, 128)));
    stockIds[DKGRAY_BRUSH] = Add(StockBrush(BS_SOLID, RGB(64, 64, 64)));
    stockIds[BLACK_BRUSH] = Add(StockBrush(BS_SOLID, RGB(0, 0, 0)));
    stockIds[NULL_BRUSH] = Add(StockBrush(BS_NULL, 0));
    stockIds[WHITE_PEN] = Add(StockPen(PS_SOLID, RGB(255, 255, 255)));
    stockIds[BLACK_PEN] = Add(StockPen(PS_SOLID, RGB(0, 0, 0)));
    stockIds[NULL_PEN] = Add(StockPen(PS_NULL, 0));
    const BYTE fixed = FIXED_PITCH | FF_MODERN;
    const BYTE variable = VARIABLE_PITCH | FF_SWISS;
    stockIds[OEM_FIXED_FONT] = Add(StockFont(12, FW_NORMAL, fixed, "Courier New"));
    stockIds[ANSI_FIXED_FONT] = Add(StockFont(12, FW_NORMAL, fixed, "Courier New"));
    stockIds[ANSI_VAR_FONT] = Add(StockFont(12, FW_NORMAL, variable, "Arial"));
    stockIds[SYSTEM_FONT] = Add(StockFont(16, FW_BOLD, variable, "Arial"));
    stockIds[DEVICE_DEFAULT_FONT] = Add(StockFont(16, FW_BOLD, variable, "Arial"));
    stockIds[DEFAULT_PALETTE] = Add(RGdiObject{OBJ_PAL, true, 0, RPaletteObject{}});
    stockIds[SYSTEM_FIXED_FONT] = Add(StockFont(15, FW_NORMAL, fixed, "Courier New"));
    // By LOGFONT's convention a negative height asks for the character height, and the positive
    // ones above for the cell height.
    stockIds[DEFAULT_GUI_FONT] = Add(StockFont(-11, FW_NORMAL, variable, "Arial"));

    // Every memory context starts with a 1 x 1 mono bitmap selected.
    RBitmapObject one;
    one.width = 1;
    one.height = 1;
    one.mono = true;
    // Two bytes make up the single row, and clearing them sets its one pixel to 0.
    one.monoStride = 2;
    one.bits.assign(2, 0);
    defaultBitmap = Add(RGdiObject{OBJ_BITMAP, true, 0, std::move(one)});

    // One brush for each system colour index from 0 to 24, in the colour GetSysColor gives while
    // the table is built.
    for (int index = 0; index < 25; ++index)
        sysColourBrushes[index] = Add(StockBrush(BS_SOLID, GetSysColor(index)));
}

std::uint32_t RGdiTable::Add(RGdiObject object)
{
    // Objects and contexts draw from the same counter, so one id never names both. Ids of deleted
    // entries are not reused before the 32-bit counter wraps, so a stale handle is simply not
    // found.
    const std::uint32_t id = nextId_++;
    objects.emplace(id, std::move(object));
    return id;
}

std::uint32_t RGdiTable::AddContext(RDeviceContext context)
{
    const std::uint32_t id = nextId_++;
    contexts.emplace(id, std::move(context));
    return id;
}

// The pointer leads into the table and holds only until the entry is erased, so use it under the
// lock and don't keep it.
RGdiObject* RGdiTable::Find(std::uint32_t id, DWORD type)
{
    const auto found = objects.find(id);
    if (found == objects.end() || (type != 0 && found->second.type != type))
        return nullptr;
    return &found->second;
}

RDeviceContext* RGdiTable::FindContext(std::uint32_t id)
{
    const auto found = contexts.find(id);
    return found == contexts.end() ? nullptr : &found->second;
}

RGdiTable& Table()
{
    static RGdiTable table;
    return table;
}

RSurface BitmapSurface(RBitmapObject& bitmap)
{
    if (bitmap.mono)
        return {true, bitmap.bits.data(), bitmap.width, bitmap.height, bitmap.monoStride};
    // The non-const bits() first detaches the image from any copy sharing its pixels, so writing
    // through the surface leaves those copies unchanged.
    return {false, bitmap.colour.bits(), bitmap.width, bitmap.height, int(bitmap.colour.bytesPerLine())};
}

// Gives a surface for writing. Painter contexts have no pixels to reach, and their nullopt sends
// FillRegion to the QPainter route; a memory context without a bitmap gives nullopt too and draws
// nothing.
std::optional<RSurface> ContextSurface(RDeviceContext& dc)
{
    switch (dc.kind)
    {
    case EDcKind::Memory:
        if (auto* bitmap = FindData<RBitmapObject>(dc.state.bitmap, OBJ_BITMAP))
            return BitmapSurface(*bitmap);
        return std::nullopt;
    case EDcKind::Image:
        return RSurface{false, dc.image->bits(), dc.image->width(), dc.image->height(),
                        int(dc.image->bytesPerLine())};
    case EDcKind::Painter:
        return std::nullopt;
    }
    return std::nullopt;
}

// Gives a surface for reading only. Its colour pixels may still be shared with other copies of the
// image, so a write through it would change those as well; drawing goes through ContextSurface
// instead.
std::optional<RSurface> ContextSourceSurface(RDeviceContext& dc)
{
    const QImage* image = nullptr;
    if (dc.kind == EDcKind::Memory)
    {
        RBitmapObject* bitmap = FindData<RBitmapObject>(dc.state.bitmap, OBJ_BITMAP);
        if (bitmap == nullptr)
            return std::nullopt;
        if (bitmap->mono)
            return BitmapSurface(*bitmap);
        image = &bitmap->colour;
    }
    else if (dc.kind == EDcKind::Image)
        image = dc.image;
    else
        return std::nullopt;
    // bits() would detach the picture and give it a new cache key.
    return RSurface{false, const_cast<std::uint8_t*>(image->constBits()), image->width(), image->height(),
                    int(image->bytesPerLine())};
}

// A memory context without a bitmap gets an empty rectangle, which makes EffectiveClip empty and
// stops fills early.
QRect DeviceBounds(const RDeviceContext& dc)
{
    switch (dc.kind)
    {
    case EDcKind::Memory:
        if (auto* bitmap = FindData<RBitmapObject>(dc.state.bitmap, OBJ_BITMAP))
            return {0, 0, bitmap->width, bitmap->height};
        return {};
    case EDcKind::Image:
        return dc.image->rect();
    case EDcKind::Painter:
        return {0, 0, dc.facts.width, dc.facts.height};
    }
    return {};
}

// An absent clip sets no limit, while one that is present but empty hides everything. On a 100 x
// 80 bitmap, a clip from (50, 50) to (200, 200) leaves 50 x 30 pixels.
QRegion EffectiveClip(const RDeviceContext& dc)
{
    QRegion region(DeviceBounds(dc));
    if (dc.systemClip)
        region &= *dc.systemClip;
    if (dc.state.clip)
        region &= *dc.state.clip;
    return region;
}

QRect DeviceRect(const RDeviceContext& dc, int left, int top, int right, int bottom)
{
    // Corners are sorted before mapping. With an identity mapping, (10, 5) and (2, 9) give x 2, y
    // 5, width 8, height 4; a mapping that flips an axis would make that size negative, so users
    // of the result must allow for it.
    const QPoint a = ToDevice(dc, std::min(left, right), std::min(top, bottom));
    const QPoint b = ToDevice(dc, std::max(left, right), std::max(top, bottom));
    return {a.x(), a.y(), b.x() - a.x(), b.y() - a.y()};
}

void ReportDraw(const RDeviceContext& dc, const char* call, const QRect& bounds, const QString& text)
{
    if (!dc.drawListener)
        return;
    // Normalising turns negative sizes around. The edges are then built from left plus width,
    // because QRect's own right() is one less than the exclusive edge RECT uses.
    const QRect box = bounds.normalized();
    dc.drawListener(RDrawReport{call, text.toStdString(),
                                RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()}});
}

// Turns a brush into words ready for the target, so the row loops need no further look at the
// context. An unknown or null brush returns early, before none is cleared.
RBrushTile ResolveBrush(const RDeviceContext& dc, std::uint32_t brushId, bool mono)
{
    RBrushTile tile;
    const auto* brush = FindData<RBrushObject>(brushId, OBJ_BRUSH);
    if (!brush || brush->style == BS_NULL)
        return tile;
    tile.none = false;
    tile.originX = dc.state.brushOrg.x;
    tile.originY = dc.state.brushOrg.y;
    // A gradient has no words of its own; the tile shares the gradient and computes colours from
    // it as they are needed.
    if (brush->gradient)
    {
        tile.gradient = brush->gradient;
        tile.mono = mono;
        return tile;
    }
    // A single word stands for the whole plane. A brush with an empty pattern also falls back to
    // its plain colour.
    if (brush->style == BS_SOLID || brush->pattern.empty())
    {
        tile.words.push_back(ToTargetWord(brush->colour, mono));
        return tile;
    }
    tile.width = brush->patternWidth;
    tile.height = brush->patternHeight;
    tile.words.reserve(brush->pattern.size());
    // Mono patterns take the context's colours: 0 the text colour, 1 the background.
    const std::uint32_t zero = ToTargetWord(dc.state.textColour, mono);
    const std::uint32_t one = ToTargetWord(dc.state.bkColour, mono);
    for (const std::uint32_t value : brush->pattern)
    {
        // A mono pattern picks one of the two context colours. A colour pattern goes unchanged to
        // a colour target, but for a mono target each word is first turned back into a COLORREF
        // and then into a mono word.
        if (brush->patternMono)
            tile.words.push_back(value ? one : zero);
        else
            tile.words.push_back(mono ? ToTargetWord(ToColour(value), true) : value);
    }
    return tile;
}

namespace
{
// Combines one row in place. Mono pixels are unpacked to one word each, so both formats run
// through the same operations, and are packed again at the end. The two vectors belong to the
// caller and are reused from row to row to save allocations.
void FillRasterRow(const RSurface& surface, int y, int x0, int count, BYTE rop, const RBrushTile& brush,
                   std::vector<std::uint32_t>& scratch, std::vector<std::uint32_t>& patternRun)
{
    const bool solid = brush.none || !brush.Patterned() || !RopUsesPattern(rop);
    std::uint32_t* row = nullptr;
    if (surface.mono)
    {
        scratch.resize(count);
        for (int i = 0; i < count; ++i)
            scratch[i] = surface.Word(x0 + i, y);
        row = scratch.data();
    }
    else
    {
        row = surface.ColourRow(y) + x0;
    }
    // Colour pixels keep their top byte at 0xFF, whatever the operation does to it; mono words
    // have no such byte to protect.
    const std::uint32_t orMask = surface.mono ? 0u : 0xFF000000u;
    if (solid)
    {
        // The tile can be without words here, for a null brush or for a gradient under an
        // operation that ignores the pattern; 0 then stands in for the colour.
        const std::uint32_t p = brush.words.empty() ? 0 : brush.words[0];
        // A fill has no source, so the row itself serves as both source and destination.
        RopRow(MakeRopTerms(rop, p), row, row, count, orMask);
    }
    else
    {
        RopRowPatterned(rop, brush.Run(x0, y, count, patternRun), row, row, count, orMask);
    }
    // Only the lowest bit is a pixel. An inverting operation can set the higher bits as well, so
    // they are masked off.
    if (surface.mono)
        for (int i = 0; i < count; ++i)
            surface.SetMonoBit(x0 + i, y, row[i] & 1);
}
} // namespace

void FillRegion(RDeviceContext& dc, const QRegion& region, const RBrushTile& brush, BYTE rop)
{
    const QRegion clipped = region & EffectiveClip(dc);
    if (clipped.isEmpty())
        return;
    if (auto surface = ContextSurface(dc))
    {
        std::vector<std::uint32_t> scratch;
        std::vector<std::uint32_t> patternRun;
        // The rectangles of a QRegion do not overlap, so each pixel is combined once; with
        // PATINVERT a second pass would undo the first.
        for (const QRect& rect : clipped)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                FillRasterRow(*surface, y, rect.left(), rect.width(), rop, brush, scratch, patternRun);
        return;
    }
    // The painter route has no destination pixels to combine with, so PATCOPY is drawn but
    // PATINVERT, which needs them, draws nothing.
    if (dc.kind != EDcKind::Painter || RopUsesDestination(rop))
        return;
    if (clipped.rectCount() == 1)
    {
        const QRect rect = clipped.boundingRect();
        // The rectangle is already cut to the clip, and passing it lets the scope see that no clip
        // has to be set.
        RPainterScope scope(dc, &rect);
        scope.Painter().fillRect(rect, PainterFill(brush, rop));
        return;
    }
    // Several rectangles become one path and so a single fill.
    QPainterPath path;
    path.addRegion(clipped);
    RPainterScope scope(dc);
    scope.Painter().fillPath(path, PainterFill(brush, rop));
}

// Applies the operation to the brush's colours beforehand, with source and destination taken as 0.
// PATCOPY keeps the colour, while WHITENESS gives white whatever the brush.
QBrush PainterFill(const RBrushTile& brush, BYTE rop)
{
    if (brush.none || !brush.Patterned() || !RopUsesPattern(rop))
    {
        const std::uint32_t p = brush.words.empty() ? 0 : brush.words[0];
        return QBrush(QColor::fromRgb(ApplyRop3(rop, p, 0, 0) | 0xFF000000u));
    }
    if (brush.gradient)
        return brush.gradient->PainterBrush(QPoint(brush.originX, brush.originY),
                                            [rop](std::uint32_t word) { return ApplyRop3(rop, word, 0, 0); });
    // Works on a copy so that the caller's tile keeps its unmodified words for further fills.
    RBrushTile applied = brush;
    for (std::uint32_t& word : applied.words)
        word = ApplyRop3(rop, word, 0, 0);
    QBrush fill(BrushTileImage(applied));
    // A texture brush starts at (0, 0), so it is moved to the brush origin to line up as it does
    // on bitmaps.
    fill.setTransform(QTransform::fromTranslate(brush.originX, brush.originY));
    return fill;
}

// Saves the painter's state and narrows its clip for the scope's lifetime. The context must have a
// painter.
RPainterScope::RPainterScope(RDeviceContext& dc, const QRect* bounds) : painter_(dc.painter)
{
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    if (!dc.systemClip && !dc.state.clip)
        return;
    const QRegion clip = EffectiveClip(dc);
    // Sets the clip only if some part of the bounds lies outside it, or if no bounds are known:
    // bounds of 10 to 20 within a clip of 0 to 100 leave nothing after the subtraction.
    // Intersecting keeps a clip the painter already had.
    if (bounds == nullptr || !(QRegion(*bounds) - clip).isEmpty())
        painter_->setClipRegion(clip, Qt::IntersectClip);
}

RPainterScope::~RPainterScope()
{
    // Undoes the hint, the clip and whatever else was set on the painter since the matching
    // save().
    painter_->restore();
}

// Needs width * height words in row order: in a tile 8 wide, pixel (3, 2) is word 2 * 8 + 3 = 19.
QImage BrushTileImage(const RBrushTile& brush)
{
    QImage image(brush.width, brush.height, QImage::Format_RGB32);
    for (int y = 0; y < brush.height; ++y)
        for (int x = 0; x < brush.width; ++x)
            image.setPixel(x, y, brush.words[y * brush.width + x] | 0xFF000000u);
    return image;
}

// QRegion::setRects takes its rectangles on trust: sorted by top, then left, without overlap and
// with equal heights along a row. The sort provides the order; callers provide runs one pixel high
// that do not overlap.
QRegion RegionFromRuns(std::vector<QRect> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const QRect& a, const QRect& b)
              { return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left(); });
    QRegion region;
    if (!runs.empty())
        region.setRects(runs.data(), int(runs.size()));
    return region;
}

QRegion RegionFromCoverage(const QImage& coverage, QPoint offset)
{
    const QImage image = coverage.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRect> runs;
    for (int y = 0; y < image.height(); ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width())
        {
            // Pixels count as covered from alpha 128, about half. A row with alphas 0, 200, 255,
            // 90 gives one run at x 1, 2 pixels wide.
            if ((row[x] >> 24) < 128)
            {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && (row[x] >> 24) >= 128)
                ++x;
            runs.emplace_back(offset.x() + start, offset.y() + y, x - start, 1);
        }
    }
    return RegionFromRuns(runs);
}

QRegion EllipseRegion(const QRect& box)
{
    if (box.isEmpty())
        return {};
    const double radiusX = box.width() / 2.0;
    const double radiusY = box.height() / 2.0;
    std::vector<QRect> runs;
    for (int row = 0; row < box.height(); ++row)
    {
        // Measures the ellipse at the middle of each row. In a 4 x 4 box, row 0 has dy -0.75 and
        // half about 1.32, so inset is 1 and the run 2 wide; row 1 has half about 1.94, inset 0
        // and all 4 pixels.
        const double dy = (row + 0.5 - radiusY) / radiusY;
        const double half = radiusX * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // Each row is centred by construction, so the shape mirrors exactly.
        const int inset = int(std::floor(radiusX - half + 0.5));
        const int width = box.width() - 2 * inset;
        // Rows near the tip of a narrow shape can round to nothing: in a box 2 wide, a half below
        // 0.5 gives inset 1 and width 0.
        if (width > 0)
            runs.emplace_back(box.left() + inset, box.top() + row, width, 1);
    }
    return RegionFromRuns(std::move(runs));
}

QRegion RegionFromPoints(std::vector<QPoint> points)
{
    std::sort(points.begin(), points.end(),
              [](const QPoint& a, const QPoint& b)
              { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    // Duplicates must go before the grouping, since a repeated point would end its run and start
    // one that overlaps it.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<QRect> runs;
    std::size_t i = 0;
    while (i < points.size())
    {
        std::size_t j = i + 1;
        // Extends the run while x grows by exactly 1 on the same row: x values 1, 2, 3, 5 become a
        // run of 3 at 1 and a run of 1 at 5.
        while (j < points.size() && points[j].y() == points[i].y() && points[j].x() == points[j - 1].x() + 1)
            ++j;
        runs.emplace_back(points[i].x(), points[i].y(), points[j - 1].x() - points[i].x() + 1, 1);
        i = j;
    }
    return RegionFromRuns(runs);
}

QColor ToQColor(COLORREF colour)
{
    // COLORREF has red in its lowest byte and Qt's packed colour has blue there, so the parts are
    // passed one by one.
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
} // namespace gdi_detail

namespace
{
RDeviceFacts& ScreenFacts()
{
    static RDeviceFacts facts;
    return facts;
}
} // namespace

void SetScreenFacts(const RDeviceFacts& facts)
{
    gdi_detail::RLock lock(gdi_detail::Mutex());
    ScreenFacts() = facts;
}

RDeviceFacts GetScreenFacts()
{
    gdi_detail::RLock lock(gdi_detail::Mutex());
    // The copy is made before the lock is released, so a concurrent SetScreenFacts cannot mix old
    // and new values in it.
    return ScreenFacts();
}
