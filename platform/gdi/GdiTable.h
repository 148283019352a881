// Internal to the drawing layer: the one table of drawing objects and device
// contexts behind the 32-bit handles, and the lock every entry point holds,
// so bitmaps and text can be drawn from a worker thread.
#pragma once

#include "platform/gdi/DeviceFacts.h"
#include "platform/gdi/DrawReport.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/GradientBrush.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace gdi_detail
{
// A bitmap: colour bitmaps hold 32-bit pixels (QImage::Format_RGB32); mono
// bitmaps hold one bit per pixel, most significant bit first, rows padded to
// 16 bits, 1 meaning white.
struct RBitmapObject
{
    int width = 0;
    int height = 0;
    bool mono = false;
    QImage colour;
    std::vector<std::uint8_t> bits;
    int monoStride = 0;
    std::uint32_t selectedInto = 0;
    bool lossyOrigin = false; // decoded from a lossy file (JPEG)
};

struct RBrushObject
{
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    // A pattern brush keeps its own copy of the bitmap's pixels.
    int patternWidth = 0;
    int patternHeight = 0;
    bool patternMono = false;
    std::vector<std::uint32_t> pattern; // mono: 0 or 1; colour: 0xFFRRGGBB
    std::shared_ptr<const RGradientBrush> gradient; // BS_GRADIENT
};

struct RPenObject
{
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct RFontObject
{
    LOGFONT logFont;
    // The face named whole when it was longer than logFont's field; else empty.
    std::string face;
};

struct RRegionObject
{
    QRegion region;
};

struct RPaletteObject
{
};

struct RGdiObject
{
    DWORD type = 0;
    bool stock = false;
    int selections = 0;
    std::variant<RBitmapObject, RBrushObject, RPenObject, RFontObject, RRegionObject, RPaletteObject> data;
};

// The attributes SaveDC keeps.
struct RDcState
{
    std::uint32_t bitmap = 0;
    std::uint32_t brush = 0;
    std::uint32_t pen = 0;
    std::uint32_t font = 0;
    std::uint32_t palette = 0;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = 0;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    POINT viewportOrg;
    POINT windowOrg;
    POINT brushOrg;
    POINT position;
    std::optional<QRegion> clip; // device coordinates; none = the whole target
};

enum class EDcKind
{
    Memory,  // draws into the selected bitmap
    Image,   // draws into a QImage it does not own (a window's backing image)
    Painter, // draws through a QPainter; cannot be read back
};

struct RDeviceContext
{
    EDcKind kind = EDcKind::Memory;
    QImage* image = nullptr;
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> ownPainter;
    RDeviceFacts facts;
    std::optional<QRegion> systemClip; // device coordinates (a window's update area ∩ client)
    RDcState state;
    std::vector<RDcState> saved;
    // Told of every drawing call (a test printer's page); usually none.
    RDrawListener drawListener;
    // The path bracket (BeginPath to EndPath): text output inside it adds its
    // glyph outlines, in device coordinates, instead of drawing.
    bool pathOpen = false;
    std::optional<QPainterPath> path;
};

// A raster target or source: 32-bit pixels or packed mono bits.
struct RSurface
{
    bool mono = false;
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    std::uint32_t* ColourRow(int y) const { return reinterpret_cast<std::uint32_t*>(bits + y * stride); }
    bool MonoBit(int x, int y) const { return (bits[y * stride + (x >> 3)] >> (7 - (x & 7))) & 1; }
    void SetMonoBit(int x, int y, bool on) const
    {
        std::uint8_t& byte = bits[y * stride + (x >> 3)];
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
        byte = on ? (byte | mask) : (byte & ~mask);
    }
    // Pixels as words: colour 0xFFRRGGBB, mono all zeros or all ones.
    std::uint32_t Word(int x, int y) const
    {
        return mono ? (MonoBit(x, y) ? 0xFFFFFFFFu : 0u) : ColourRow(y)[x];
    }
    void SetWord(int x, int y, std::uint32_t word) const
    {
        if (mono)
            SetMonoBit(x, y, word & 1);
        else
            ColourRow(y)[x] = word | 0xFF000000u;
    }
};

class RGdiTable
{
public:
    RGdiTable();

    std::recursive_mutex mutex;
    std::unordered_map<std::uint32_t, RGdiObject> objects;
    std::unordered_map<std::uint32_t, RDeviceContext> contexts;
    std::uint32_t stockIds[18] = {};
    std::uint32_t defaultBitmap = 0;
    std::uint32_t sysColourBrushes[25] = {};

    std::uint32_t Add(RGdiObject object);
    std::uint32_t AddContext(RDeviceContext context);
    RGdiObject* Find(std::uint32_t id, DWORD type);
    RDeviceContext* FindContext(std::uint32_t id);

private:
    std::uint32_t nextId_ = 0x10000;
};

RGdiTable& Table();

using RLock = std::lock_guard<std::recursive_mutex>;
inline std::recursive_mutex& Mutex()
{
    return Table().mutex;
}

template <class T>
T* FindData(std::uint32_t id, DWORD type)
{
    RGdiObject* object = Table().Find(id, type);
    return object ? std::get_if<T>(&object->data) : nullptr;
}

// Colour words.
inline std::uint32_t ToWord(COLORREF colour)
{
    return 0xFF000000u | (std::uint32_t(GetRValue(colour)) << 16) | (std::uint32_t(GetGValue(colour)) << 8) |
           GetBValue(colour);
}
inline COLORREF ToColour(std::uint32_t word)
{
    return RGB(BYTE((word >> 16) & 0xFF), BYTE((word >> 8) & 0xFF), BYTE(word & 0xFF));
}
// The nearer of black and white, for colours drawn on mono targets.
inline bool IsLightColour(COLORREF colour)
{
    return GetRValue(colour) * 30 + GetGValue(colour) * 59 + GetBValue(colour) * 11 >= 128 * 100;
}
// A colour as a word of the target's kind.
inline std::uint32_t ToTargetWord(COLORREF colour, bool mono)
{
    return mono ? (IsLightColour(colour) ? 0xFFFFFFFFu : 0u) : ToWord(colour);
}

RSurface BitmapSurface(RBitmapObject& bitmap);
// The surface a raster context draws on; empty for painter contexts.
std::optional<RSurface> ContextSurface(RDeviceContext& dc);
// The pixels a blit reads from a context, never written through. A colour
// picture is not detached for it, so it keeps its cache key and a page writer
// that stores each picture once still knows it at the next blit.
std::optional<RSurface> ContextSourceSurface(RDeviceContext& dc);
// The region a context may draw in, in device coordinates.
QRegion EffectiveClip(const RDeviceContext& dc);
QRect DeviceBounds(const RDeviceContext& dc);

inline QPoint ToDevice(const RDeviceContext& dc, int x, int y)
{
    return {x - dc.state.windowOrg.x + dc.state.viewportOrg.x,
            y - dc.state.windowOrg.y + dc.state.viewportOrg.y};
}
inline QPoint ToLogical(const RDeviceContext& dc, int x, int y)
{
    return {x + dc.state.windowOrg.x - dc.state.viewportOrg.x,
            y + dc.state.windowOrg.y - dc.state.viewportOrg.y};
}
// A logical rectangle (right and bottom exclusive) in device coordinates, normalised.
QRect DeviceRect(const RDeviceContext& dc, int left, int top, int right, int bottom);
// Tells the context's listener, if it has one, of a drawing call over
// bounds (device pixels).
void ReportDraw(const RDeviceContext& dc, const char* call, const QRect& bounds, const QString& text = {});

// The selected brush as words for one target, aligned to the brush origin.
struct RBrushTile
{
    bool none = true;
    int width = 1;
    int height = 1;
    int originX = 0;
    int originY = 0;
    std::vector<std::uint32_t> words;
    // A gradient brush has no words: each pixel takes its own colour.
    std::shared_ptr<const RGradientBrush> gradient;
    bool mono = false;

    // More than one colour, so the operation runs pixel by pixel.
    bool Patterned() const { return gradient != nullptr || words.size() > 1; }
    std::uint32_t At(int x, int y) const
    {
        if (gradient)
        {
            const std::uint32_t word = gradient->WordAt(x - originX, y - originY);
            return mono ? ToTargetWord(ToColour(word), true) : word;
        }
        const int px = ((x - originX) % width + width) % width;
        const int py = ((y - originY) % height + height) % height;
        return words[py * width + px];
    }
    // The words of count pixels from (x, y) along a row, tiled into scratch.
    const std::uint32_t* Run(int x, int y, int count, std::vector<std::uint32_t>& scratch) const
    {
        scratch.resize(std::size_t(count));
        if (gradient)
        {
            for (int i = 0; i < count; ++i)
                scratch[std::size_t(i)] = At(x + i, y);
            return scratch.data();
        }
        const int first = std::min(count, width);
        for (int i = 0; i < first; ++i)
            scratch[std::size_t(i)] = At(x + i, y);
        // One period is in place; double it until the run is full.
        for (int filled = first; filled < count;)
        {
            const int n = std::min(filled, count - filled);
            std::memcpy(scratch.data() + filled, scratch.data(), std::size_t(n) * 4);
            filled += n;
        }
        return scratch.data();
    }
};
RBrushTile ResolveBrush(const RDeviceContext& dc, std::uint32_t brush, bool mono);

// Applies a ternary operation with the given brush to device spans of a
// context (clipped to the context), the source ignored. Painter targets take
// one vector fill; there an operation that reads the destination draws nothing.
void FillRegion(RDeviceContext& dc, const QRegion& region, const RBrushTile& brush, BYTE rop);
// The colour or tiled pattern that an operation reading neither source nor
// destination leaves, as a painter's brush.
QBrush PainterFill(const RBrushTile& brush, BYTE rop);

// Selects the painter state (clip) of a painter context for one operation.
// bounds, when given, are the device pixels the operation can touch: when the
// context's clip holds them all the painter is left unclipped, so a PDF page
// carries no clip path for it.
class RPainterScope
{
public:
    explicit RPainterScope(RDeviceContext& dc, const QRect* bounds = nullptr);
    ~RPainterScope();
    QPainter& Painter() { return *painter_; }

private:
    QPainter* painter_;
};

QImage BrushTileImage(const RBrushTile& brush);
// The font a LOGFONT draws with: its face or the installed one standing in,
// aliased on raster targets.
QFont MakeQFont(const LOGFONT& logFont, bool raster, std::string_view wholeFace = {});
// A font as MakeQFont makes it, measuring runs of text the way its metrics
// do. On the application's thread the widths are kept with the font, so the
// words a merged sheet repeats label after label are shaped once.
class RMeasuringFont
{
public:
    RMeasuringFont(const LOGFONT& logFont, bool raster, std::string_view wholeFace = {});
    const QFont& Font() const { return font_; }
    const QFontMetrics& Metrics() const { return metrics_; }
    int Width(const QString& text) const;

    // Widths measured in one font; a font made anew starts with none.
    struct RWidths;

private:
    QFont font_;
    QFontMetrics metrics_;
    std::shared_ptr<RWidths> widths_;
};
// The pixels whose alpha is at least half, offset into device coordinates.
QRegion RegionFromCoverage(const QImage& coverage, QPoint offset);
// A region of one-pixel-high runs, in any order, none overlapping.
QRegion RegionFromRuns(std::vector<QRect> runs);
// The pixels of the ellipse inscribed in box, symmetric about both axes.
QRegion EllipseRegion(const QRect& box);
// A region of single pixels (each once, whatever the order or repeats).
QRegion RegionFromPoints(std::vector<QPoint> points);
QColor ToQColor(COLORREF colour);
} // namespace gdi_detail
