/*
 * Draws small pictures of sample text and returns them as rows of 0xRRGGBB pixels. The public
 * functions turn text into an outline path, bend it where needed by a mapping on the box of the
 * path, and pass a painting callback to a shared helper that owns the image. Most outlines are
 * then scaled evenly and centred in their place, so a mapping sets only proportions and its
 * absolute units don't matter. The warps come from one table of curves addressed by position.
 * Letters are measured through Qt's fonts, so a QGuiApplication must exist before any of this
 * runs.
 */
#include "tools/readymade_gen/ShapePictures.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace
{
const QColor kInk(20, 30, 120);
const QColor kGuide(150, 150, 160);
constexpr double kPi = std::numbers::pi;

// An edge of an envelope: its offset, in parts of the text's size, along the text (0 to 1).
using RCurve = std::function<double(double)>;

// The order is part of the contract: callers take 0 as flat and 1 as arched out, curveOf holds
// positions in this table, and WarpPair derives pairs from its size. Moving or inserting an entry
// changes which picture an item gets. As y grows downward, a negative offset lifts an edge, or
// moves it left in stacked text.
const std::array<RCurve, 7>& Curves()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // its entries.
    static const std::array<RCurve, 7> curves{
        [](double) { return 0.0; },                                 // flat
        [](double u) { return -0.6 * std::sin(kPi * u); },         // arched out
        [](double u) { return 0.6 * std::sin(kPi * u); },          // arched in
        [](double u) { return 0.7 * (u - 0.5); },                  // falling
        [](double u) { return -0.7 * (u - 0.5); },                 // rising
        [](double u) { return 0.4 * std::sin(2 * kPi * u); },      // wave
        [](double u) { return 0.6 * std::fabs(2 * u - 1) - 0.3; } // pointed
    };
    return curves;
}

// Letters are laid out at 100 pixels with the baseline at y = 0, so most of the outline has
// negative y. Callers must work from boundingRect() and not assume that the path starts at the
// origin.
QPainterPath TextPath(bool stacked)
{
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    if (stacked)
    {
        path.addText(0, 0, font, "A");
        const QRectF first = path.boundingRect();
        QPainterPath second;
        second.addText(0, 0, font, "b");
        const QRectF box = second.boundingRect();
        // Centres the second letter under the first by their outlines, not their advance widths,
        // and leaves a gap of 12 units between them.
        path.addPath(second.translated(first.center().x() - box.center().x(), first.bottom() + 12 - box.top()));
    }
    else
        path.addText(0, 0, font, "ABC");
    return path;
}

// The path with each point (u, v), in parts of its box, moved by the mapping:
// flattened, and its edges cut short, so that bends follow the mapping.
QPainterPath Mapped(const QPainterPath& path, const std::function<QPointF(double, double)>& map)
{
    // The box is the divisor for u and v below, so the path must have both width and height.
    const QRectF box = path.boundingRect();
    // No piece is longer than a sixtieth of the longer side. A box 240 by 75 gives a step of 4, so
    // an edge 30 long is cut into 8 pieces. A larger step would leave visible corners in bent
    // straight edges.
    const double step = std::max(box.width(), box.height()) / 60;
    QPainterPath result;
    // Under this rule an outline inside another cuts a hole, which keeps the inside of an A or B
    // open whatever way the mapping turns the outlines.
    result.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& outline : path.toSubpathPolygons())
    {
        QPolygonF moved;
        // Only the start of each piece is added, since its end is the start of the next one. The
        // last point of an outline is left out too: glyph outlines end where they began, and
        // closeSubpath() joins them up.
        for (qsizetype index = 0; index + 1 < outline.size(); ++index)
        {
            const QPointF from = outline[index];
            const QPointF to = outline[index + 1];
            // An edge of zero length would give 0 pieces; the lower bound still keeps its point.
            const int pieces = std::max(1, int(std::ceil(QLineF(from, to).length() / step)));
            for (int piece = 0; piece < pieces; ++piece)
            {
                const QPointF point = from + (to - from) * (double(piece) / pieces);
                moved << map((point.x() - box.left()) / box.width(), (point.y() - box.top()) / box.height());
            }
        }
        result.addPolygon(moved);
        result.closeSubpath();
    }
    return result;
}

// Fills a path given in the unit square (a little beyond where curves reach) into the cell.
std::vector<std::uint32_t> Draw(int width, int height, const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read from the image.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The callback gets the cell less a margin of 5 pixels on each side: a 60 by 40 cell gives
        // an area of 50 by 30. Width and height must therefore be above 10.
        paint(painter, QRectF(5, 5, width - 10, height - 10));
    }
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(width * height));
    for (int y = 0; y < height; ++y)
    {
        // Rows are read through constScanLine() since the image may pad them. RGB32 keeps 0xFF in
        // the top byte, which the mask removes, so white becomes 0xFFFFFF.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            pixels.push_back(row[x] & 0xFFFFFF);
    }
    return pixels;
}

// Takes a path of any size and position, as long as its box isn't empty. The smaller of the two
// ratios keeps the proportions: a 2 by 1 path in a 50 by 30 area is scaled by 25 to 50 by 25, with
// 2.5 pixels free above and below.
void FillIn(QPainter& painter, const QPainterPath& unitPath, const QRectF& area)
{
    const QRectF box = unitPath.boundingRect();
    const double scale = std::min(area.width() / box.width(), area.height() / box.height());
    // QTransform applies the last call first: the path's centre goes to the origin, is scaled
    // there, and then moves to the area's centre.
    QTransform place;
    place.translate(area.center().x(), area.center().y());
    place.scale(scale, scale);
    place.translate(-box.center().x(), -box.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawPath(place.map(unitPath));
}

// Envelope: the text's top follows one curve and its bottom another (across),
// or its left and right edges (stacked).
QPainterPath Envelope(const QPainterPath& text, const RCurve& first, const RCurve& second, bool stacked)
{
    // The text is first fitted to a box of 2 by 1, or 1 by 2 when stacked, and v (or u) then runs
    // between the two edges. With arched out for both, the middle runs from -0.6 to 0.4: still 1
    // high, so the text is bent but not squeezed. With a flat bottom it would run from -0.6 to 1
    // and be stretched.
    return Mapped(text,
                  [&](double u, double v)
                  {
                      if (stacked)
                      {
                          const double left = first(v), right = 1 + second(v);
                          return QPointF(left + u * (right - left), v * 2);
                      }
                      const double top = first(u), bottom = 1 + second(u);
                      return QPointF(u * 2, top + v * (bottom - top));
                  });
}

// The warped rows' pairs of edges; item 0's pair (flat, flat) is straight text.
std::pair<int, int> WarpPair(int item)
{
    // Counts through the pairs with the second edge changing fastest: item 10 gives (1, 3), arched
    // out above and falling below. With 7 curves, items 0 to 48 are valid; 49 would give a first
    // index past the table.
    const int count = int(Curves().size());
    return {item / count, item % count};
}
} // namespace

// Item 0 and the whole kVertical row give unbent text; otherwise kShaped goes through curveOf and
// the two warped rows through WarpPair. Items must not be negative, as they become array indexes.
std::vector<std::uint32_t> ShapePicture(EShapeRow row, int item, int width, int height)
{
    const bool stacked = row == EShapeRow::kVertical || row == EShapeRow::kVerticalWarped;
    const QPainterPath text = TextPath(stacked);
    return Draw(width, height,
                [&](QPainter& painter, const QRectF& area)
                {
                    const RCurve& flat = Curves()[0];
                    if (item == 0 || row == EShapeRow::kVertical)
                    {
                        FillIn(painter, Envelope(text, flat, flat, stacked), area);
                        return;
                    }
                    if (row == EShapeRow::kShaped)
                    {
                        // Text along a curve: both edges follow it; items 3 and 7 go round a circle.
                        static const std::array<int, 8> curveOf{1, 2, -1, 5, 4, 3, -2, 6};
                        // Item 1 takes the first entry, item 8 the last, and item 9 starts again.
                        // Negative entries aren't curve positions but mark the two circles, so
                        // they must be caught before Curves() is indexed.
                        const int curve = curveOf[std::size_t((item - 1) % 8)];
                        if (curve < 0)
                        {
                            // Round the top of a circle, letters outward, or along its
                            // bottom, letters inward; enough letters to go round.
                            const bool top = curve == -1;
                            QFont font("DejaVu Sans");
                            font.setBold(true);
                            font.setPixelSize(100);
                            QPainterPath ring;
                            ring.addText(0, 0, font, top ? "ABCDEFG" : "ABCD");
                            const double sweep = top ? 1.4 * kPi : 0.8 * kPi;
                            FillIn(painter,
                                   Mapped(ring,
                                          [&](double u, double v)
                                          {
                                              // With y downward, -pi/2 is the top of the circle
                                              // and growing angles run clockwise. The top text
                                              // goes from -1.2 pi to 0.2 pi; the bottom text goes
                                              // from 0.9 pi back to 0.1 pi, so that it still reads
                                              // left to right.
                                              const double angle =
                                                  top ? -kPi / 2 + sweep * (u - 0.5) : kPi / 2 - sweep * (u - 0.5);
                                              // The tops of the letters (v = 0) lie on the outer
                                              // radius 1.4 for the upper text and on the inner
                                              // radius 0.6 for the lower one, which keeps both
                                              // upright at the middle of their arc.
                                              const double radius = top ? 1.4 - 0.8 * v : 0.6 + 0.8 * v;
                                              return QPointF(radius * std::cos(angle), radius * std::sin(angle));
                                          }),
                                   area);
                            return;
                        }
                        // The same curve on both edges keeps the text's height constant along the
                        // bend.
                        const RCurve& along = Curves()[std::size_t(curve)];
                        FillIn(painter, Envelope(text, along, along, false), area);
                        return;
                    }
                    const auto [first, second] = WarpPair(item);
                    FillIn(painter, Envelope(text, Curves()[std::size_t(first)], Curves()[std::size_t(second)],
                                             stacked),
                           area);
                });
}

std::vector<std::uint32_t> PositionPicture(const std::vector<double>& fields, int width, int height)
{
    // Missing trailing values read as 0, so an empty list gives plain text in the middle, without
    // the line under it.
    auto field = [&](std::size_t index) { return index < fields.size() ? fields[index] : 0.0; };
    const int mode = int(field(0));
    const int kind = int(field(1));
    const QPainterPath text = TextPath(false);
    return Draw(width, height,
                [&](QPainter& painter, const QRectF& area)
                {
                    // The headline's frame, and the text placed in it by the mode: middle, top,
                    // bottom, or filling it.
                    painter.setPen(QPen(kGuide, 1, Qt::DashLine));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(area);
                    QRectF place = area.adjusted(3, 3, -3, -3);
                    // For a 60 by 40 cell the place is 24 high and the strip about 10.9: y runs
                    // from 8 to 18.9 at the top, 14.5 to 25.5 in the middle and 21.1 to 32 at the
                    // bottom. Other modes keep the whole place.
                    const double third = place.height() / 2.2;
                    if (mode == 1)
                        place.setBottom(place.top() + third);
                    else if (mode == 2)
                        place.setTop(place.bottom() - third);
                    else if (mode == 0)
                        place = QRectF(place.left(), place.center().y() - third / 2, place.width(), third);
                    QPainterPath shaped = text;
                    if (kind == 3)
                    {
                        // Perspective: the top narrows by parameter 3.
                        const double narrowing = field(4) / 100 * 0.35;
                        // The value comes multiplied by 100. At 50 the narrowing is 0.175, so the
                        // top edge is 0.65 of the width while the bottom edge keeps all of it.
                        shaped = Mapped(text,
                                        [&](double u, double v)
                                        {
                                            const double inset = narrowing * (1 - v);
                                            return QPointF(inset + u * (1 - 2 * inset), v * 0.6);
                                        });
                    }
                    else if (kind == 4)
                    {
                        // Leaning right (1) or left (2).
                        const double lean = field(2) == 1 ? 0.3 : -0.3;
                        // The baseline stays put and the tops shift by 0.3 of the width; values
                        // other than 1 lean left.
                        shaped = Mapped(text, [&](double u, double v) { return QPointF(u + lean * (1 - v), v * 0.6); });
                    }
                    else if (kind == 5)
                    {
                        // A quarter turn, up (1) or down (2).
                        QTransform turn;
                        // Positive angles turn clockwise on screen, so -90 makes the text read
                        // upward.
                        turn.rotate(field(2) == 1 ? -90 : 90);
                        shaped = turn.map(text);
                        // Turned text is tall, so it gets the whole frame whatever the mode; in a
                        // strip it would shrink to a sliver.
                        place = area.adjusted(3, 3, -3, -3);
                    }
                    // Here the axes are scaled separately, unlike in FillIn. Kinds 3 to 5 go
                    // through FillIn even in mode 3, so that their slant or turn isn't distorted.
                    if (mode == 3 && kind < 3)
                    {
                        // Filling the frame: stretched to it.
                        const QRectF box = shaped.boundingRect();
                        QTransform stretch;
                        stretch.translate(place.left(), place.top());
                        stretch.scale(place.width() / box.width(), place.height() / box.height());
                        stretch.translate(-box.left(), -box.top());
                        painter.setPen(Qt::NoPen);
                        painter.setBrush(kInk);
                        painter.drawPath(stretch.map(shaped));
                    }
                    else
                        FillIn(painter, shaped, place);
                    if (field(5) != 0)
                    {
                        // The flag keeps the text clear of the frame's edge: a line under it.
                        painter.setPen(QPen(kInk, 1));
                        // Both branches above leave the painter without a pen, hence the new one.
                        // The place ends at least 3 pixels inside the frame, so 1.5 below it the
                        // line still falls within the frame.
                        painter.drawLine(QPointF(place.left(), place.bottom() + 1.5),
                                         QPointF(place.right(), place.bottom() + 1.5));
                    }
                });
}

std::vector<std::uint32_t> ProportionPicture(const std::vector<double>& fields, bool warped, int width,
                                             int height)
{
    auto field = [&](std::size_t index) { return index < fields.size() ? fields[index] : 0.0; };
    // Three zeros, or no values, mean that no sizes are set: the letters are then "Abc" at their
    // natural size.
    const bool own = field(0) == 0 && field(1) == 0 && field(2) == 0;
    // Three letters on one baseline, each at the size that the values give at its place.
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath letters;
    double along = 0;
    for (int index = 0; index < 3; ++index)
    {
        // Values are percentages, so 50 gives half size. The floor of 0.1 keeps a zero or negative
        // value from collapsing or flipping a letter.
        const double size = own ? 1.0 : std::max(0.1, field(std::size_t(index)) / 100);
        QPainterPath letter;
        letter.addText(0, 0, font, QString(QChar(own ? "Abc"[index] : "ABC"[index])));
        QTransform sized;
        // Scaling is about the origin, which lies on the baseline, so letters of different sizes
        // still stand on one line.
        sized.scale(size, size);
        letter = sized.map(letter);
        const QRectF box = letter.boundingRect();
        // Subtracting box.left() drops the letter's side bearing, so the gap between outlines is 6
        // units at any size.
        letters.addPath(letter.translated(along - box.left(), 0));
        along += box.width() + 6;
    }
    if (warped)
    {
        // A warped headline keeps its warp: the letters' tops arch over it.
        const QRectF box = letters.boundingRect();
        letters = Mapped(letters,
                         [&](double u, double v)
                         {
                             // At the middle the top is -0.6, so letters there are 1.6 times as
                             // high, while v = 1 always gives 1 and the baseline stays straight.
                             // Multiplying by the box keeps the proportions that the sizes gave.
                             const double top = Curves()[1](u);
                             return QPointF(u * box.width(), (top + v * (1 - top)) * box.height());
                         });
    }
    return Draw(width, height, [&](QPainter& painter, const QRectF& area) { FillIn(painter, letters, area); });
}

std::vector<std::uint32_t> GlowPicture(int width, int height)
{
    return Draw(width, height,
                [&](QPainter& painter, const QRectF& area)
                {
                    QFont font("DejaVu Sans");
                    font.setBold(true);
                    font.setPixelSize(100);
                    QPainterPath word;
                    word.addText(0, 0, font, "Glow");
                    const QRectF box = word.boundingRect();
                    const QRectF room = area.adjusted(1, 0, -1, 0);
                    const double scale = std::min(room.width() / box.width(), room.height() / box.height());
                    QTransform place;
                    place.translate(room.center().x(), room.center().y());
                    place.scale(scale, scale);
                    place.translate(-box.center().x(), -box.center().y());
                    // The path itself is scaled, not the painter, so the pen widths below are in
                    // picture pixels.
                    const QPainterPath shown = place.map(word);
                    // The glow: wide soft strokes fading outward, under the letters.
                    painter.setBrush(Qt::NoBrush);
                    // Strokes are centred on the outline, so the widest, 8.8 pixels, reaches 4.4
                    // outward and stays within the cell's margin. Near the letters all four
                    // translucent strokes overlap, farther out only the widest remains, and this
                    // makes the fade.
                    for (int ring = 4; ring >= 1; --ring)
                    {
                        painter.setPen(QPen(QColor(240, 150, 0, 70), ring * 2.2, Qt::SolidLine, Qt::RoundCap,
                                            Qt::RoundJoin));
                        painter.drawPath(shown);
                    }
                    painter.setPen(QPen(kInk, 0.8));
                    painter.setBrush(QColor(255, 250, 230));
                    // Drawn last, so the pale fill covers the half of the strokes that falls
                    // inside the letters.
                    painter.drawPath(shown);
                });
}
