// The framework's drawing target: pens, fills, text, images and clipping
// over a device of some kind (a window, a bitmap, a recording, a printer
// page). Pen and fill settings are held here; the device draws with them.
// Shape coordinates are device units unless a transform comes with them.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/graphics/RClippingPath.h"
#include "framework/graphics/RColor.h"
#include "framework/graphics/RGradientFill.h"
#include "framework/graphics/RPath.h"
#include "framework/surfaces/YFontInfo.h"
#include "framework_templates/RPoint.h"
#include "framework_templates/RRect.h"
#include "platform/gdi/GdiDefs.h"

#include <algorithm>
#include <optional>
#include <vector>

class RVectorRecording;

// The surface modes: how the pen and fills combine with what lies below.
enum EForegroundMode : int
{
    kXorMode = 7,     // exclusive-or: drawing twice restores
    kNotXorMode = 10, // not exclusive-or: white over black stays white
    kCopyMode = 13,   // the colour as it is
};

// The pen styles the program draws with.
enum EPenStyle : int
{
    kSolidPen = 0,
    kDottedPen = 2,
    kInsideFramePen = 6, // a closed figure's outline stays inside it
};

// Flags of PlaceTextInRect.
enum ETextPlacement : unsigned
{
    kPlaceCenterHorizontally = 1,
    kPlaceCenterVertically = 2,
    kPlaceSingleLine = 4, // otherwise long lines break at spaces
    kPlaceClipToRect = 8,
};

class RDrawingSurface
{
public:
    virtual ~RDrawingSurface() = default;
    RDrawingSurface(const RDrawingSurface&) = delete;
    RDrawingSurface& operator=(const RDrawingSurface&) = delete;

    // Printer surfaces are made printing; panel frames skip them.
    bool IsPrinting() const { return m_fPrinting; }
    bool GetFullPanelBitmapPrintingMode() const { return m_fFullPanelBitmap; }
    void SetFullPanelBitmapPrintingMode(bool on) { m_fFullPanelBitmap = on; }

    // Pen: colour (kind none draws no outline), width in device units,
    // style (the platform's PS_ values: 0 solid, 2 dotted, 6 inside frame).
    void SetPenColor(const RColor& color) { m_State.penColor = Tint(color); }
    const RColor& GetPenColor() const { return m_State.penColor; }
    void SetPenWidth(int width) { m_State.penWidth = width; }
    int GetPenWidth() const { return m_State.penWidth; }
    void SetPenStyle(int style) { m_State.penStyle = style; }
    int GetPenStyle() const { return m_State.penStyle; }
    // Black, width 1, solid, copy mode.
    void ResetPen();

    // Fill colour: kind none fills nothing; a gradient colour is laid over
    // the bounds of each shape it fills.
    void SetFillColor(const RColor& color)
    {
        m_State.fillColor = Tint(color);
        m_State.fillGradient.reset();
    }
    const RColor& GetFillColor() const { return m_State.fillColor; }
    // A gradient laid out in device units fills every shape from now on (the
    // fill colour becomes its type and stops), until the next fill is set.
    void SetFillGradient(const RGradientFill& gradient);

    void SetForegroundMode(int mode) { m_State.foregroundMode = mode; }
    int GetForegroundMode() const { return m_State.foregroundMode; }

    void SetFont(const YFontInfo& font) { m_State.font = font; }
    const YFontInfo& GetFont() const { return m_State.font; }
    void SetTextColor(const RSolidColor& color) { m_State.textColor = color.Tinted(m_State.tint); }

    // The tint (percent) of the colours set from now on, on top of the tint
    // in force: a tinted component draws lighter, towards white. Saved and
    // restored with the colours.
    void SetTint(unsigned percent) { m_State.tint = m_State.tint * std::min(percent, 100u) / 100; }
    unsigned GetTint() const { return m_State.tint; }
    const RSolidColor& GetTextColor() const { return m_State.textColor; }

    // Lines leave out their last point, as the platform's do.
    virtual void MoveTo(const RIntPoint& point) = 0;
    virtual void LineTo(const RIntPoint& point) = 0;
    virtual void Polyline(const RIntPoint* points, int count) = 0;
    // Filled with the fill colour, outlined with the pen.
    virtual void Polygon(const RIntPoint* points, int count) = 0;
    virtual void FillRectangle(const RIntRect& rect) = 0;
    virtual void FrameRectangle(const RIntRect& rect) = 0;
    virtual void FillEllipse(const RIntRect& rect) = 0;
    virtual void FrameEllipse(const RIntRect& rect) = 0;

    // The rectangle through the transform: axis-aligned results stay
    // rectangles, turned ones become polygons.
    void FillRectangle(const RRealRect& rect, const R2dTransform& transform);
    void FrameRectangle(const RRealRect& rect, const R2dTransform& transform);
    // The ellipse inside the bounds of the rectangle through the transform.
    void FillEllipse(const RRealRect& rect, const R2dTransform& transform);
    void FrameEllipse(const RRealRect& rect, const R2dTransform& transform);

    // Paths through the transform, curves flattened; figures fill by the
    // even-odd rule and open figures are outlined only.
    virtual void FillPath(const RPath& path, const R2dTransform& transform) = 0;
    virtual void FramePath(const RPath& path, const R2dTransform& transform) = 0;

    // Text in the surface's font and text colour, background left as it is.
    virtual void DrawString(const RIntPoint& topLeft, const RMBCString& text) = 0;
    virtual RIntSize GetActualTextSize(const RMBCString& text) = 0;
    virtual YFontDimensions GetActualFontDimensions() = 0;
    // The text placed in the rectangle mapped through the transform (its
    // bounds); placed answers where the text went when it is given.
    virtual void PlaceTextInRect(const RRealRect& rect, const RMBCString& text, const R2dTransform& transform,
                                 unsigned placement, RIntRect* placed) = 0;

    // Pictures: the source rectangle of the bitmap stretched onto the
    // destination; a mono mask draws where its bit is 1.
    virtual void DrawBitmap(HBITMAP bitmap, const RIntRect& source, const RIntRect& destination) = 0;
    virtual void DrawMaskedBitmap(HBITMAP bitmap, HBITMAP mask, const RIntRect& source,
                                  const RIntRect& destination) = 0;
    virtual void DrawRecording(const RVectorRecording& recording, const RIntRect& destination) = 0;

    // Clipping: every drawing stays inside the clip; none at first.
    virtual void SetClipRect(const RIntRect& rect) = 0;
    virtual void IntersectClipRect(const RIntRect& rect) = 0;
    void IntersectClipRect(const RRealRect& rect, const R2dTransform& transform);
    virtual void IntersectClipPath(const RClippingPath& path, const R2dTransform& transform) = 0;
    virtual RIntRect GetClipRect() = 0;

    // Saves and restores pen, fill, mode, font, text colour and clip.
    virtual void Save() = 0;
    virtual void Restore() = 0;

    // Whether what is drawn can be read back as pixels: a printer or PDF page
    // cannot, nor can a surface that keeps no pixels.
    virtual bool CanReadPixels() { return false; }

    // Device pixels per inch, horizontally and vertically.
    virtual RIntSize GetDPI() = 0;
    virtual int GetBitDepth() = 0;

protected:
    explicit RDrawingSurface(bool isPrinting = false) : m_fPrinting(isPrinting) {}

    struct RState
    {
        RColor penColor = RColor(kColorBlack);
        int penWidth = 1;
        int penStyle = 0;
        RColor fillColor = RColor(kColorBlack);
        std::optional<RGradientFill> fillGradient; // device units; its stops are fillColor's
        int foregroundMode = kCopyMode;
        YFontInfo font;
        RSolidColor textColor;
        unsigned tint = 100;
    };
    RState m_State;

private:
    RColor Tint(const RColor& color) const { return m_State.tint < 100 ? color.Tinted(m_State.tint) : color; }

    bool m_fPrinting = false;
    bool m_fFullPanelBitmap = false;
};

// The device points of a rectangle's corners through a transform, in order
// top-left, top-right, bottom-right, bottom-left.
std::vector<RIntPoint> TransformedCorners(const RRealRect& rect, const R2dTransform& transform);
// The device rectangle that holds the rectangle through the transform.
RIntRect TransformedBounds(const RRealRect& rect, const R2dTransform& transform);
