// Gradient brushes: bitmaps get the colours the painter's own gradient
// gives, so a gradient looks the same on screen and on a printed page.
#include "tests/platform/gdi/GdiTestSupport.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdlib>

namespace
{
// Checks gradient brushes from three sides: their colours, their use in a filled shape, and the
// descriptions that must be refused. Each colour case sends one LOGGRADIENT down two routes,
// through CreateGradientBrush and FillRect onto a surface, and through PainterPicture onto an
// image. ChannelDistance then compares the two results pixel by pixel. A LOGGRADIENT holds only a
// pointer to its stops, so each test keeps the stop vector alive for as long as its gradients are
// used.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

struct RGradientCase
{
    const char* name;
    LOGGRADIENT gradient;
    POINT brushOrigin;
};

std::vector<GRADIENTSTOP> Stops()
{
    return {{0.0f, RGB(200, 20, 40)}, {0.4f, RGB(250, 240, 10)}, {1.0f, RGB(10, 60, 230)}};
}

// The same gradient drawn by the painter itself.
QImage PainterPicture(const LOGGRADIENT& g, POINT origin)
{
    // A linear gradient uses the two points as its ends. A radial one reads (x1, y1) as the centre
    // and (x2, y2) as the focal point, so equal points give plain concentric rings.
    QGradient gradient = g.type == GRADIENT_LINEAR
                             ? QGradient(QLinearGradient(g.x1, g.y1, g.x2, g.y2))
                             : QGradient(QRadialGradient(QPointF(g.x1, g.y1), g.radius, QPointF(g.x2, g.y2)));
    gradient.setSpread(g.spread == GRADIENT_REFLECT  ? QGradient::ReflectSpread
                       : g.spread == GRADIENT_REPEAT ? QGradient::RepeatSpread
                                                     : QGradient::PadSpread);
    for (UINT i = 0; i < g.stopCount; ++i)
        gradient.setColorAt(g.stops[i].position, QColor(GetRValue(g.stops[i].colour), GetGValue(g.stops[i].colour),
                                                        GetBValue(g.stops[i].colour)));
    QBrush brush(gradient);
    const XFORM& m = g.transform;
    // The origin is added to the translation, so it moves the already transformed gradient by
    // whole pixels and is not itself turned or scaled. With a translation of (30, 4) and an origin
    // of (5, -3), the gradient's own (0, 0) lands on (35, 1).
    brush.setTransform(QTransform(m.eM11, m.eM12, m.eM21, m.eM22, m.eDx + origin.x, m.eDy + origin.y));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), brush);
    return image;
}

// The largest of the three channel differences, so one badly wrong channel cannot hide behind two
// good ones.
int ChannelDistance(COLORREF colour, QRgb pixel)
{
    return std::max({std::abs(GetRValue(colour) - qRed(pixel)), std::abs(GetGValue(colour) - qGreen(pixel)),
                     std::abs(GetBValue(colour) - qBlue(pixel))});
}
} // namespace

TEST(GradientBrush, BitmapsTakeThePaintersOwnGradientColours)
{
    const std::vector<GRADIENTSTOP> stops = Stops();
    auto gradient = [&](UINT type, UINT spread, float x1, float y1, float x2, float y2, float radius, XFORM m)
    {
        LOGGRADIENT g;
        g.type = type;
        g.spread = spread;
        g.x1 = x1;
        g.y1 = y1;
        g.x2 = x2;
        g.y2 = y2;
        g.radius = radius;
        g.transform = m;
        g.stops = stops.data();
        g.stopCount = UINT(stops.size());
        return g;
    };
    const XFORM plain;
    // A pure rotation, as 0.8² + 0.6² = 1, followed by a shift. The end point (30, 10) goes to x =
    // 24 - 6 + 30 = 48 and y = 18 + 8 + 4 = 30.
    const XFORM turned{0.8f, 0.6f, -0.6f, 0.8f, 30, 4};
    // Unequal scaling with a shear turns the circle into a slanted ellipse. The centre (10, 10)
    // goes to (30, 28), and the brush origin (2, 2) then moves it to (32, 30).
    const XFORM squashed{2.0f, 0.3f, 0.0f, 0.5f, 10, 20};
    const RGradientCase cases[] = {
        {"linear", gradient(GRADIENT_LINEAR, GRADIENT_PAD, 8, 0, 56, 0, 0, plain), {0, 0}},
        {"linear turned from the brush origin", gradient(GRADIENT_LINEAR, GRADIENT_PAD, 0, 0, 30, 10, 0, turned), {5, -3}},
        {"linear reflected", gradient(GRADIENT_LINEAR, GRADIENT_REFLECT, 10, 10, 25, 20, 0, plain), {0, 0}},
        {"radial", gradient(GRADIENT_RADIAL, GRADIENT_PAD, 32, 24, 32, 24, 20, plain), {0, 0}},
        {"radial off its focal point", gradient(GRADIENT_RADIAL, GRADIENT_PAD, 32, 24, 24, 30, 22, plain), {0, 0}},
        {"radial squashed", gradient(GRADIENT_RADIAL, GRADIENT_PAD, 10, 10, 12, 8, 12, squashed), {2, 2}},
    };
    for (const RGradientCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RTestSurface surface(kWidth, kHeight, false);
        const HBRUSH brush = CreateGradientBrush(&c.gradient);
        ASSERT_TRUE(brush);
        // The origin has to be set before the fill, since it decides where the gradient is
        // anchored on the surface.
        SetBrushOrgEx(surface.dc, c.brushOrigin.x, c.brushOrigin.y, nullptr);
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(surface.dc, &all, brush);
        DeleteObject(brush);
        const QImage expected = PainterPicture(c.gradient, c.brushOrigin);
        int worst = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                worst = std::max(worst, ChannelDistance(surface.At(x, y), expected.pixel(x, y)));
        // Only the worst pixel is asserted, giving one result per case instead of 3072. The margin
        // of 4 levels leaves room for rounding differences between the two routes.
        EXPECT_LE(worst, 4);
    }
}

TEST(GradientBrush, ShapesFillWithTheGradientInsideTheirOutline)
{
    const std::vector<GRADIENTSTOP> stops{{0.0f, RGB(255, 0, 0)}, {1.0f, RGB(0, 0, 255)}};
    LOGGRADIENT g;
    g.x2 = 40;
    g.stops = stops.data();
    g.stopCount = 2;
    RTestSurface surface(40, 20, false);
    surface.Fill(kWhite);
    const HGDIOBJ previousBrush = SelectObject(surface.dc, CreateGradientBrush(&g));
    // Without the null pen the default black pen would draw the outline over pixels near the edge
    // that are read below.
    const HGDIOBJ previousPen = SelectObject(surface.dc, GetStockObject(NULL_PEN));
    Ellipse(surface.dc, 0, 0, 40, 20);
    EXPECT_EQ(surface.At(0, 0), kWhite);
    // The expected colour is the one at 2/40 = 0.05 of the way: red 255 * 0.95 = 242 and blue 255
    // * 0.05 = 13. Sampling at the pixel centre, 2.5/40, gives about 239 and 16, still within the
    // margin of 8.
    EXPECT_LE(ChannelDistance(surface.At(2, 10), qRgb(242, 0, 13)), 8);
    EXPECT_LE(ChannelDistance(surface.At(37, 10), qRgb(13, 0, 242)), 8);
    SelectObject(surface.dc, previousPen);
    // The gradient brush was never stored in a variable, so its handle comes back from the call
    // that selects the old brush.
    DeleteObject(SelectObject(surface.dc, previousBrush));
}

TEST(GradientBrush, AGradientThatCannotBeDrawnMakesNoBrush)
{
    const std::vector<GRADIENTSTOP> stops = Stops();
    const std::vector<GRADIENTSTOP> descending{{0.8f, kWhite}, {0.2f, kBlack}};
    LOGGRADIENT good;
    good.x2 = 10;
    good.stops = stops.data();
    good.stopCount = UINT(stops.size());
    // Each refused description is a copy of the good one with a single aspect spoiled. The good
    // one is accepted below, so a refusal can only come from that change.
    LOGGRADIENT noStops = good;
    noStops.stopCount = 0;
    LOGGRADIENT outOfOrder = good;
    outOfOrder.stops = descending.data();
    outOfOrder.stopCount = 2;
    LOGGRADIENT flat = good;
    // The determinant is 1 * 4 - 2 * 2 = 0, so the plane collapses onto a line and a pixel cannot
    // be mapped back to a gradient position.
    flat.transform = XFORM{1, 2, 2, 4, 0, 0}; // no inverse
    LOGGRADIENT unknown = good;
    unknown.type = 7;
    for (const LOGGRADIENT* bad : {&noStops, &outOfOrder, &flat, &unknown})
        EXPECT_FALSE(CreateGradientBrush(bad));
    EXPECT_FALSE(CreateGradientBrush(nullptr));

    const HBRUSH brush = CreateGradientBrush(&good);
    LOGBRUSH info;
    ASSERT_EQ(GetObject(brush, sizeof(info), &info), int(sizeof(info)));
    EXPECT_EQ(info.lbStyle, BS_GRADIENT);
    // A gradient has no single colour, so the record answers with that of its first stop.
    EXPECT_EQ(info.lbColor, RGB(200, 20, 40));
    DeleteObject(brush);
}
