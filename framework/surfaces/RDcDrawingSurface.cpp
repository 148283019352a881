/*
 * Carries out the surface's drawing on a GDI device context, with the colours, pen, font and mode
 * held in m_State. A drawing method takes the context from DC(), selects its tools through small
 * guard objects that put the previous ones back, and makes the GDI call. Paths are first flattened
 * to figures of whole pixels, which then go to FillFigures, Polyline or a clip region. The clip is
 * kept as a region of the surface's own in m_hClip, in device coordinates, and Save and Restore
 * carry it along with m_State and the context's own saved level.
 */
#include "framework/surfaces/RDcDrawingSurface.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PolygonRegion.h"
#include "platform/gdi/VectorRecording.h"

#include <algorithm>
#include <cstring>

namespace
{
// The ternary operation that applies the binary pen operation to pattern and
// destination: bit (2·P + D) of mode − 1 is the result for pattern bit P and
// destination bit D.
DWORD PatternRop(int mode)
{
    // A mode outside 1 to 16 draws as plain copy.
    if (mode < 1 || mode > 16)
        mode = kCopyMode;
    const unsigned table = unsigned(mode - 1);
    unsigned rop = 0;
    for (unsigned i = 0; i < 8; ++i)
    {
        // In a ternary operation, bit i gives the result for pattern in bit 2 of i, source in bit
        // 1 and destination in bit 0. The source is ignored, so both its values get the same
        // result. Mode 13 gives table 12, binary 1100, so bits 4 to 7 are set: 0xF0, the pattern
        // alone.
        const unsigned pattern = (i >> 2) & 1;
        const unsigned destination = i & 1;
        rop |= ((table >> (pattern * 2 + destination)) & 1) << i;
    }
    // GDI expects the ternary code in bits 16 to 23 of the raster operation.
    return DWORD(rop) << 16;
}

LOGFONT ToLogFont(const YFontInfo& font)
{
    LOGFONT logFont;
    logFont.lfHeight = font.height;
    logFont.lfWidth = font.width;
    logFont.lfEscapement = font.escapement;
    // The same angle as the line, so the letters turn together with their baseline.
    logFont.lfOrientation = font.escapement;
    logFont.lfWeight = font.weight;
    logFont.lfItalic = font.italic ? 1 : 0;
    logFont.lfUnderline = font.underline ? 1 : 0;
    const std::string& face = font.faceName.ToStdString();
    std::strncpy(logFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return logFont;
}

// Selects an object for the life of one drawing and frees what it made.
class RSelection
{
public:
    RSelection(HDC dc, HGDIOBJ object, bool owned) : m_DC(dc), m_Object(object), m_fOwned(owned)
    {
        m_Previous = SelectObject(dc, object);
    }
    ~RSelection()
    {
        // The old object goes back first, because GDI does not delete a pen or brush properly
        // while it is still selected in a context.
        SelectObject(m_DC, m_Previous);
        if (m_fOwned)
            DeleteObject(m_Object);
    }
    // A copy would restore and delete the same object a second time.
    RSelection(const RSelection&) = delete;
    RSelection& operator=(const RSelection&) = delete;

private:
    HDC m_DC;
    HGDIOBJ m_Object;
    HGDIOBJ m_Previous;
    bool m_fOwned;
};

// owned tells the caller whether a pen was made here or a stock object was handed out. A pen has a
// single colour, so a gradient colour is drawn with the one GetSolidColor gives, and a width below
// 1 becomes 1.
HGDIOBJ MakePen(const RColor& color, int width, int style, bool& owned)
{
    owned = color.GetKind() != EColorKind::kNone;
    if (!owned)
        return GetStockObject(NULL_PEN);
    return CreatePen(style, std::max(width, 1), color.GetSolidColor().GetValue());
}

// A gradient's brush maps its space straight to the context's device pixels.
HGDIOBJ MakeGradientBrush(const RGradientFill& gradient, POINT deviceOffset)
{
    std::vector<GRADIENTSTOP> stops;
    for (const RGradientStop& stop : gradient.stops)
        stops.push_back(GRADIENTSTOP{stop.position, stop.color.GetValue()});
    const R2dTransform& t = gradient.transform;
    LOGGRADIENT brush;
    brush.type = gradient.type == EGradientType::kRadial ? GRADIENT_RADIAL : GRADIENT_LINEAR;
    brush.spread = gradient.spread == EGradientSpread::kRepeat    ? GRADIENT_REPEAT
                   : gradient.spread == EGradientSpread::kReflect ? GRADIENT_REFLECT
                                                                  : GRADIENT_PAD;
    brush.x1 = gradient.start.x;
    brush.y1 = gradient.start.y;
    brush.x2 = gradient.end.x;
    brush.y2 = gradient.end.y;
    brush.radius = gradient.radius;
    // The gradient's transform ends in logical coordinates, the brush's in device pixels, so the
    // context's offset is added to the translation: tx 5 with an offset of 10 gives 15.
    brush.transform = XFORM{t.a, t.b, t.c, t.d, t.tx + FLOAT(deviceOffset.x), t.ty + FLOAT(deviceOffset.y)};
    // The brush description only points at the stops, so the vector has to live until
    // CreateGradientBrush returns.
    brush.stops = stops.data();
    brush.stopCount = UINT(stops.size());
    return CreateGradientBrush(&brush);
}

// The pen, brush and mode of one drawing.
class RDrawingSetup
{
public:
    RDrawingSetup(HDC dc, HGDIOBJ pen, bool penOwned, HGDIOBJ brush, bool brushOwned, int mode)
        : m_Pen(dc, pen, penOwned), m_Brush(dc, brush, brushOwned), m_DC(dc),
          m_PreviousMode(SetROP2(dc, mode))
    {
    }
    // The mode is put back first; then the members go in reverse order, the brush before the pen.
    ~RDrawingSetup() { SetROP2(m_DC, m_PreviousMode); }

private:
    RSelection m_Pen;
    RSelection m_Brush;
    HDC m_DC;
    int m_PreviousMode;
};

std::vector<POINT> ToPoints(const RIntPoint* points, int count)
{
    std::vector<POINT> out;
    for (int i = 0; i < count; ++i)
        out.push_back(POINT{points[i].x, points[i].y});
    return out;
}

RIntRect Bounds(const std::vector<std::vector<RIntPoint>>& figures)
{
    // The first point sets the box, so the default rectangle has no part in the result; without
    // points it is returned as it is.
    bool first = true;
    RIntRect bounds;
    for (const auto& figure : figures)
        for (const RIntPoint& point : figure)
        {
            if (first)
                bounds = RIntRect(point.x, point.y, point.x + 1, point.y + 1);
            // Right and bottom lie one past the last pixel, so each point counts as a box of one
            // pixel: (0, 0) and (10, 5) give 0, 0, 11, 6.
            bounds.Union(bounds, RIntRect(point.x, point.y, point.x + 1, point.y + 1));
            first = false;
        }
    return bounds;
}

// Flattens a path to figures of whole pixels. A closed figure ends with its first point again, so
// callers can draw it without knowing that it was closed; with closedOnly the open ones are left
// out.
std::vector<std::vector<RIntPoint>> DeviceFigures(const RPath& path, const R2dTransform& transform,
                                                  bool closedOnly)
{
    std::vector<std::vector<RIntPoint>> out;
    for (const RFlatFigure& figure : path.Flatten(transform))
    {
        if (closedOnly && !figure.closed)
            continue;
        std::vector<RIntPoint> points;
        for (const RRealPoint& point : figure.points)
        {
            const RIntPoint rounded(point);
            // Rounding often puts neighbouring points of a curve on the same pixel; only the first
            // of such a run is kept.
            if (points.empty() || !(points.back() == rounded))
                points.push_back(rounded);
        }
        // A closed figure that rounds to a single point becomes that point twice and passes the
        // test below, while an open one of that kind is dropped.
        if (figure.closed && !points.empty())
            points.push_back(points.front());
        if (points.size() >= 2)
            out.push_back(std::move(points));
    }
    return out;
}

// The figures' even-odd region, moved by (dx, dy); none for no area.
HRGN FiguresRegion(const std::vector<std::vector<RIntPoint>>& figures, int dx, int dy)
{
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const auto& figure : figures)
    {
        // Fewer than three points enclose nothing.
        if (figure.size() < 3)
            continue;
        for (const RIntPoint& point : figure)
            points.push_back(POINT{point.x + dx, point.y + dy});
        // The points of all figures lie in one flat list; the counts tell GDI where each figure
        // ends.
        counts.push_back(INT(figure.size()));
    }
    if (counts.empty())
        return HRGN();
    return CreatePolyPolygonRgn(points.data(), counts.data(), int(counts.size()), ALTERNATE);
}
} // namespace

RDcDrawingSurface::RDcDrawingSurface(bool isPrinting) : RDrawingSurface(isPrinting)
{
}

RDcDrawingSurface::RDcDrawingSurface(HDC dc, bool isPrinting) : RDrawingSurface(isPrinting)
{
    Initialize(dc);
}

RDcDrawingSurface::~RDcDrawingSurface()
{
    DetachDCs();
}

void RDcDrawingSurface::Initialize(HDC dc)
{
    // The clip and the saved states belong to the context used so far, so they go before the new
    // one is taken.
    DetachDCs();
    m_hDC = dc;
}

// Lets go of the context without deleting it, since the surface did not create it. The regions in
// m_Saved and m_hClip are the surface's own and are deleted.
void RDcDrawingSurface::DetachDCs()
{
    for (RSaved& saved : m_Saved)
        if (saved.clip)
            DeleteObject(saved.clip);
    m_Saved.clear();
    // A null region takes the clip off the context, which its owner may go on using. m_hDC is used
    // directly, so that letting go does not run PrepareForDrawing.
    if (m_hDC && m_hClip)
        SelectClipRgn(m_hDC, HRGN());
    if (m_hClip)
        DeleteObject(m_hClip);
    m_hClip = HRGN();
    m_hDC = HDC();
}

HDC RDcDrawingSurface::DC()
{
    // Comes before m_hDC is read, so that a context put in place during the preparation is the one
    // returned.
    PrepareForDrawing();
    return m_hDC;
}

namespace
{
// Pictures and snapshots shrink by dropping pixels, as the screen shows them;
// the context's own stretch mode (BLACKONWHITE by default) would darken them.
bool StretchKeepingColours(HDC to, const RIntRect& destination, HDC from, const RIntRect& source, DWORD rop)
{
    const int previous = SetStretchBltMode(to, COLORONCOLOR);
    const BOOL drawn = StretchBlt(to, destination.left, destination.top, destination.Width(),
                                  destination.Height(), from, source.left, source.top, source.Width(),
                                  source.Height(), rop);
    // Zero means the mode could not be set, so there is none to put back.
    if (previous)
        SetStretchBltMode(to, previous);
    return drawn != FALSE;
}
} // namespace

bool RDcDrawingSurface::BlitDrawingSurface(RDcDrawingSurface& source, const RIntRect& sourceRect,
                                           const RIntRect& destination, DWORD rop)
{
    const HDC from = source.DC();
    const HDC to = DC();
    // Equal sizes are copied pixel for pixel. Otherwise the picture is stretched: 100 x 50 drawn
    // on 50 x 25 keeps one pixel in four.
    if (sourceRect.Width() == destination.Width() && sourceRect.Height() == destination.Height())
        return BitBlt(to, destination.left, destination.top, destination.Width(), destination.Height(), from,
                      sourceRect.left, sourceRect.top, rop) != FALSE;
    return StretchKeepingColours(to, destination, from, sourceRect, rop);
}

// Makes the brush for the fill colour; owned is false only for the stock brush of a fill without
// colour. The bounds matter only for a gradient that has no layout of its own in m_State.
HGDIOBJ RDcDrawingSurface::MakeFillBrush(const RIntRect& bounds, bool& owned)
{
    const RColor& color = m_State.fillColor;
    owned = color.GetKind() != EColorKind::kNone;
    if (!owned)
        return GetStockObject(NULL_BRUSH);
    if (color.GetKind() != EColorKind::kGradient)
        return CreateSolidBrush(color.GetSolidColor().GetValue());
    // A layout set in fillGradient wins; else the gradient is spread over the bounds of what is
    // being filled.
    const RGradientFill gradient = m_State.fillGradient ? *m_State.fillGradient
                                                        : RGradientFill::OverBounds(color, RRealRect(bounds));
    const HGDIOBJ brush = MakeGradientBrush(gradient, DeviceOffset());
    if (brush)
        return brush;
    // A gradient without stops or with a collapsed layout has one colour.
    return CreateSolidBrush(color.GetSolidColor().GetValue());
}

void RDcDrawingSurface::MoveTo(const RIntPoint& point)
{
    MoveToEx(DC(), point.x, point.y, nullptr);
}

void RDcDrawingSurface::LineTo(const RIntPoint& point)
{
    // The line starts at the context's current position, left there by MoveTo or by the LineTo
    // before, and moves it to point. GDI does not draw the last pixel, so joined lines do not draw
    // their corners twice.
    const HDC dc = DC();
    bool penOwned = false;
    RDrawingSetup setup(dc, MakePen(m_State.penColor, m_State.penWidth, m_State.penStyle, penOwned), penOwned,
                        GetStockObject(NULL_BRUSH), false, m_State.foregroundMode);
    ::LineTo(dc, point.x, point.y);
}

void RDcDrawingSurface::Polyline(const RIntPoint* points, int count)
{
    if (!points || count < 2)
        return;
    const HDC dc = DC();
    const std::vector<POINT> device = ToPoints(points, count);
    bool penOwned = false;
    // A null brush is selected because the setup covers pen and brush together; Polyline itself
    // fills nothing.
    RDrawingSetup setup(dc, MakePen(m_State.penColor, m_State.penWidth, m_State.penStyle, penOwned), penOwned,
                        GetStockObject(NULL_BRUSH), false, m_State.foregroundMode);
    ::Polyline(dc, device.data(), count);
}

void RDcDrawingSurface::Polygon(const RIntPoint* points, int count)
{
    if (!points || count < 3)
        return;
    std::vector<RIntPoint> closed(points, points + count);
    // GDI's Polyline does not close a figure, so the first point is repeated for the outline.
    closed.push_back(points[0]);
    // Filled before it is outlined, so that the inside does not cover the inner half of a wide
    // pen.
    FillFigures({closed});
    Polyline(closed.data(), int(closed.size()));
}

void RDcDrawingSurface::FillRectangle(const RIntRect& rect)
{
    if (rect.IsEmpty() || m_State.fillColor.GetKind() == EColorKind::kNone)
        return;
    const HDC dc = DC();
    bool brushOwned = false;
    RSelection brush(dc, MakeFillBrush(rect, brushOwned), brushOwned);
    // PatBlt takes its raster operation as an argument and ignores SetROP2, so the mode is
    // translated and a plain brush selection is enough. No pen takes part: exactly Width() x
    // Height() pixels are filled.
    PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), PatternRop(m_State.foregroundMode));
}

void RDcDrawingSurface::FrameRectangle(const RIntRect& rect)
{
    // A rectangle without width or height is one line, both ends drawn.
    if (rect.left == rect.right || rect.top == rect.bottom)
    {
        // GDI leaves out the end point of a line, so the end is moved on by one along the line:
        // left and right 5, top 0 and bottom 10 give a line from (5, 0) to (5, 11), which draws
        // rows 0 to 10.
        const RIntPoint line[2] = {RIntPoint(rect.left, rect.top),
                                   RIntPoint(rect.right + (rect.left == rect.right ? 0 : 1),
                                             rect.bottom + (rect.top == rect.bottom ? 0 : 1))};
        Polyline(line, 2);
        return;
    }
    const HDC dc = DC();
    bool penOwned = false;
    // Rectangle fills as well as outlines; the null brush leaves the inside untouched.
    RDrawingSetup setup(dc, MakePen(m_State.penColor, m_State.penWidth, m_State.penStyle, penOwned), penOwned,
                        GetStockObject(NULL_BRUSH), false, m_State.foregroundMode);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void RDcDrawingSurface::FillEllipse(const RIntRect& rect)
{
    if (rect.IsEmpty() || m_State.fillColor.GetKind() == EColorKind::kNone)
        return;
    const HDC dc = DC();
    bool brushOwned = false;
    // Ellipse draws outline and inside in one call, so the null pen leaves only the fill.
    RDrawingSetup setup(dc, GetStockObject(NULL_PEN), false, MakeFillBrush(rect, brushOwned),
                        brushOwned, m_State.foregroundMode);
    Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void RDcDrawingSurface::FrameEllipse(const RIntRect& rect)
{
    const HDC dc = DC();
    bool penOwned = false;
    // The reverse of FillEllipse: a null brush, so that only the outline is drawn.
    RDrawingSetup setup(dc, MakePen(m_State.penColor, m_State.penWidth, m_State.penStyle, penOwned), penOwned,
                        GetStockObject(NULL_BRUSH), false, m_State.foregroundMode);
    Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// Needs at least one point in each figure, since the first one is read without a test; Polygon and
// FillPath pass four or more.
void RDcDrawingSurface::FillFigures(const RFigures& figures)
{
    if (figures.empty() || m_State.fillColor.GetKind() == EColorKind::kNone)
        return;
    // Several figures become one outline joined through the first point of
    // each; every joining edge is run both ways, so by the even-odd rule the
    // joins add nothing.
    std::vector<POINT> joined;
    for (const auto& figure : figures)
    {
        for (const RIntPoint& point : figure)
            joined.push_back(POINT{point.x, point.y});
        joined.push_back(POINT{figure.front().x, figure.front().y});
    }
    joined.push_back(POINT{figures.front().front().x, figures.front().front().y});
    const HDC dc = DC();
    bool brushOwned = false;
    // The bounds take in all figures together, so a gradient runs once across the whole shape and
    // does not start again in each figure.
    RDrawingSetup setup(dc, GetStockObject(NULL_PEN), false, MakeFillBrush(Bounds(figures), brushOwned),
                        brushOwned, m_State.foregroundMode);
    // ALTERNATE is GDI's even-odd rule. The fill mode is a setting of the context that
    // RDrawingSetup does not cover, so it is put back by hand.
    const int previousFill = SetPolyFillMode(dc, ALTERNATE);
    ::Polygon(dc, joined.data(), int(joined.size()));
    SetPolyFillMode(dc, previousFill);
}

// Fills the closed figures of a path in a single call, so that a figure inside another cuts a hole
// by the even-odd rule. Open figures are left out, as are those that rounding reduced to a line or
// a point.
void RDcDrawingSurface::FillPath(const RPath& path, const R2dTransform& transform)
{
    RFigures figures;
    for (auto& figure : DeviceFigures(path, transform, true))
        if (figure.size() >= 4) // three corners and the return to the first
            figures.push_back(std::move(figure));
    FillFigures(figures);
}

// Outlines open and closed figures alike, each with its own Polyline. The transform moves the
// points only; the pen keeps the width in m_State at any scale.
void RDcDrawingSurface::FramePath(const RPath& path, const R2dTransform& transform)
{
    for (const auto& figure : DeviceFigures(path, transform, false))
        Polyline(figure.data(), int(figure.size()));
}

void RDcDrawingSurface::DrawString(const RIntPoint& topLeft, const RMBCString& text)
{
    const HDC dc = DC();
    const LOGFONT logFont = ToLogFont(m_State.font);
    RSelection font(dc, CreateFontIndirect(&logFont), true);
    const COLORREF previousColour = ::SetTextColor(dc, m_State.textColor.GetValue());
    // Otherwise GDI would fill the box behind the letters with the background colour.
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    TextOut(dc, topLeft.x, topLeft.y, text.c_str(), text.GetDataLength());
    SetBkMode(dc, previousMode);
    ::SetTextColor(dc, previousColour);
}

// Selects the font exactly as DrawString does, so the size measured is that of the text drawn.
RIntSize RDcDrawingSurface::GetActualTextSize(const RMBCString& text)
{
    const HDC dc = DC();
    const LOGFONT logFont = ToLogFont(m_State.font);
    RSelection font(dc, CreateFontIndirect(&logFont), true);
    SIZE size;
    GetTextExtentPoint32(dc, text.c_str(), text.GetDataLength(), &size);
    return RIntSize(size.cx, size.cy);
}

YFontDimensions RDcDrawingSurface::GetActualFontDimensions()
{
    const HDC dc = DC();
    const LOGFONT logFont = ToLogFont(m_State.font);
    RSelection font(dc, CreateFontIndirect(&logFont), true);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    return YFontDimensions{metrics.tmAveCharWidth, metrics.tmAscent, metrics.tmDescent,
                           metrics.tmExternalLeading};
}

void RDcDrawingSurface::PlaceTextInRect(const RRealRect& rect, const RMBCString& text,
                                        const R2dTransform& transform, unsigned placement, RIntRect* placed)
{
    // The text is laid out in the upright box around the transformed corners: a 100 x 20 rectangle
    // turned by 90 degrees gives a box 20 wide and 100 high. The transform does not turn the
    // letters; only the font's escapement does.
    const std::vector<RIntPoint> corners = TransformedCorners(rect, transform);
    RECT box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const RIntPoint& corner : corners)
    {
        box.left = std::min(box.left, corner.x);
        box.top = std::min(box.top, corner.y);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::max(box.bottom, corner.y);
    }
    // Keeps an ampersand in the text as a character; DrawText would otherwise take it as the mark
    // for an underlined letter.
    UINT format = DT_NOPREFIX;
    format |= (placement & kPlaceCenterHorizontally) ? DT_CENTER : DT_LEFT;
    format |= (placement & kPlaceSingleLine) ? DT_SINGLELINE : DT_WORDBREAK;
    if (!(placement & kPlaceClipToRect))
        format |= DT_NOCLIP;
    const HDC dc = DC();
    const LOGFONT logFont = ToLogFont(m_State.font);
    RSelection font(dc, CreateFontIndirect(&logFont), true);
    // Measure first, so the text can be centred vertically in any number of lines.
    RECT measured = box;
    // With DT_CALCRECT nothing is drawn; DrawText changes measured to the size needed. It starts
    // as the box, so lines wrap at the box's width just as they do in the real drawing.
    DrawText(dc, text.c_str(), text.GetDataLength(), &measured, format | DT_CALCRECT);
    RECT target = box;
    // In a box 100 high, text 40 high starts 30 below the top; text 140 high starts 20 above it
    // and sticks out equally at both ends. GDI's own vertical centring works for single lines
    // only, so it is not used.
    if (placement & kPlaceCenterVertically)
        target.top = box.top + ((box.bottom - box.top) - (measured.bottom - measured.top)) / 2;
    const COLORREF previousColour = ::SetTextColor(dc, m_State.textColor.GetValue());
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), text.GetDataLength(), &target, format);
    SetBkMode(dc, previousMode);
    ::SetTextColor(dc, previousColour);
    if (placed)
    {
        const LONG width = measured.right - measured.left;
        // Only the measured width is used for a centred text, and its left edge is worked out from
        // the box: a width of 80 in a box from 0 to 200 gives 60 to 140.
        const LONG left = (placement & kPlaceCenterHorizontally)
                              ? box.left + ((box.right - box.left) - width) / 2
                              : box.left;
        *placed = RIntRect(left, target.top, left + width, target.top + (measured.bottom - measured.top));
    }
}

void RDcDrawingSurface::DrawBitmap(HBITMAP bitmap, const RIntRect& source, const RIntRect& destination)
{
    const HDC dc = DC();
    // GDI copies from a context, not from a bitmap, so the bitmap is selected into a temporary one
    // that matches the target.
    const HDC memory = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    // A mono bitmap draws black and white whatever the target's colours are.
    const COLORREF text = ::SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
    if (source.Width() == destination.Width() && source.Height() == destination.Height())
        BitBlt(dc, destination.left, destination.top, destination.Width(), destination.Height(), memory,
               source.left, source.top, SRCCOPY);
    else
        StretchKeepingColours(dc, destination, memory, source, SRCCOPY);
    SetBkColor(dc, background);
    ::SetTextColor(dc, text);
    // The caller's bitmap must leave the temporary context before that is deleted, as a bitmap can
    // be selected in only one context at a time.
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void RDcDrawingSurface::DrawMaskedBitmap(HBITMAP bitmap, HBITMAP mask, const RIntRect& source,
                                         const RIntRect& destination)
{
    ::DrawMaskedBitmap(DC(), destination.left, destination.top, destination.Width(), destination.Height(),
                       bitmap, source.left, source.top, source.Width(), source.Height(), mask);
}

void RDcDrawingSurface::DrawRecording(const RVectorRecording& recording, const RIntRect& destination)
{
    recording.Play(DC(), RECT(destination));
}

// What has to be added to a logical point to get its device point, as long as the context does not
// scale. With a viewport origin of (10, 20) and a window origin of (3, 0), logical (5, 5) is
// device (12, 25).
POINT RDcDrawingSurface::DeviceOffset()
{
    POINT viewport;
    POINT window;
    GetViewportOrgEx(m_hDC, &viewport);
    GetWindowOrgEx(m_hDC, &window);
    return POINT{viewport.x - window.x, viewport.y - window.y};
}

// Takes over the region and deletes the one held before, so region must not be m_hClip itself. A
// null region removes the clip. GDI keeps a copy of what is selected, so m_hClip stays free to be
// combined, copied and deleted here.
void RDcDrawingSurface::SelectClip(HRGN region)
{
    if (m_hClip)
        DeleteObject(m_hClip);
    m_hClip = region;
    SelectClipRgn(DC(), region);
}

void RDcDrawingSurface::SetClipRect(const RIntRect& rect)
{
    // GDI takes clip regions in device coordinates, while rect is logical like all drawing here,
    // so the offset is added. The new clip replaces the old one, even where it is larger.
    const POINT offset = DeviceOffset();
    SelectClip(CreateRectRgn(rect.left + offset.x, rect.top + offset.y, rect.right + offset.x,
                             rect.bottom + offset.y));
}

void RDcDrawingSurface::IntersectClipRect(const RIntRect& rect)
{
    const POINT offset = DeviceOffset();
    const HRGN added = CreateRectRgn(rect.left + offset.x, rect.top + offset.y, rect.right + offset.x,
                                     rect.bottom + offset.y);
    // Must happen before SelectClip, which deletes m_hClip. A clip from 0 to 50 and a rectangle
    // from 30 to 80 leave 30 to 50; without a clip so far, the rectangle alone is the new one.
    if (m_hClip)
        CombineRgn(added, added, m_hClip, RGN_AND);
    SelectClip(added);
}

void RDcDrawingSurface::IntersectClipPath(const RClippingPath& path, const R2dTransform& transform)
{
    const POINT offset = DeviceOffset();
    // Open figures count too, unlike in FillPath, because a polygon region closes each figure by
    // itself.
    const RFigures figures = DeviceFigures(path, transform, false);
    HRGN added = FiguresRegion(figures, offset.x, offset.y);
    // A path that encloses nothing leaves nothing to draw in.
    if (!added)
        added = CreateRectRgn(0, 0, 0, 0);
    if (m_hClip)
        CombineRgn(added, added, m_hClip, RGN_AND);
    SelectClip(added);
}

RIntRect RDcDrawingSurface::GetClipRect()
{
    RECT box;
    // Gives the box around what the context lets through, in logical coordinates. It can be
    // smaller than the rectangle set, and for a clip path it tells the extent but not the shape.
    GetClipBox(DC(), &box);
    return RIntRect(box);
}

void RDcDrawingSurface::Save()
{
    HRGN copy;
    if (m_hClip)
    {
        // CombineRgn needs an existing region to write to, so an empty one is made and
        // overwritten. The copy is necessary because the next SelectClip deletes m_hClip.
        copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, m_hClip, m_hClip, RGN_COPY);
    }
    // The level SaveDC returns is kept, so that Restore can go back to exactly this point.
    m_Saved.push_back(RSaved{m_State, copy, SaveDC(DC())});
}

void RDcDrawingSurface::Restore()
{
    // A Restore without a matching Save changes nothing.
    if (m_Saved.empty())
        return;
    RSaved saved = m_Saved.back();
    m_Saved.pop_back();
    m_State = saved.state;
    // Naming the level also drops later levels that were saved on the context and not restored.
    RestoreDC(DC(), saved.level);
    // Ownership of the saved region passes to m_hClip; its entry has left m_Saved, so DetachDCs
    // will not delete it a second time.
    SelectClip(saved.clip);
}

bool RDcDrawingSurface::CanReadPixels()
{
    return CanReadDC(m_hDC);
}

RIntSize RDcDrawingSurface::GetDPI()
{
    const HDC dc = DC();
    return RIntSize(GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY));
}

int RDcDrawingSurface::GetBitDepth()
{
    const HDC dc = DC();
    // A device may spread a pixel's bits over several colour planes, so both numbers count: 32
    // bits in 1 plane give 32, 1 bit in 4 planes gives 4.
    return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
}
