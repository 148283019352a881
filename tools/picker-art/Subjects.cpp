/*
 * Draws small pictures by name, each written as painter calls in a design space of its own.
 * DrawSubject looks the name up in the table, scales and centres that design in the caller's box,
 * runs its drawing and, for a ready-made, lays a headline and a balloon over the rectangle the
 * drawing returned. The small helpers at the top set the painter's pen and brush and leave them
 * set, so the order of calls within a drawing decides both colours and what covers what. Two
 * drawings take their ink from the pen the caller set beforehand.
 */
#include "tools/picker-art/Subjects.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QRectF>

#include <cmath>
#include <map>
#include <numbers>

namespace
{
// Each drawing paints in its own design units and answers the part of it
// that a ready-made design decorates (an empty rectangle when none).
using Drawing = QRectF (*)(QPainter&, bool readyMade);

// One row of the table: a drawing and the space it is drawn in. Nothing clips a drawing to that
// space, so its shapes, shadows and pen widths have to stay inside the size by their own
// coordinates.
struct RSubject
{
    // Width and height in design units; their ratio is kept when the design is fitted to a box. A
    // 24 x 24 design in a 48 x 48 box has every length doubled, pen widths included.
    QSizeF size;
    Drawing draw;
};

const QColor kInk(0x30, 0x30, 0x38);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kRed(0xD8, 0x3A, 0x3A);
const QColor kBlue(0x3A, 0x6E, 0xC8);
const QColor kGreen(0x3C, 0xA0, 0x50);
const QColor kYellow(0xF2, 0xC0, 0x30);
const QColor kPurple(0x8A, 0x4C, 0xB8);
const QColor kOrange(0xEE, 0x88, 0x2A);
const QColor kBrown(0x96, 0x64, 0x3C);
const QColor kGrey(0xB0, 0xB0, 0xB8);

// Sets the brush and pen for whatever is drawn next, and both stay until something changes them. A
// pen of 0 has to become NoPen, because Qt draws a zero-width pen as a one-pixel line instead of
// leaving it out. Passing Qt::NoBrush gives an outline alone, with ink as its colour.
void Fill(QPainter& p, const QBrush& fill, double pen = 1.2, const QColor& ink = kInk)
{
    p.setBrush(fill);
    p.setPen(pen > 0 ? QPen(ink, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
}

// A sheet of paper with a soft shadow.
void Sheet(QPainter& p, const QRectF& r, const QColor& colour = kPaper)
{
    // The shadow goes first, translucent black two units right and down, so the sheet then covers
    // all but a strip along its right and bottom edges. That strip lies outside r, so callers need
    // two spare units there.
    Fill(p, QColor(0, 0, 0, 40), 0);
    p.drawRect(r.translated(2, 2));
    Fill(p, colour);
    p.drawRect(r);
}

// Grey text lines standing for writing.
void Lines(QPainter& p, const QRectF& r, int count, double thickness = 2)
{
    p.setPen(QPen(kGrey, thickness, Qt::SolidLine, Qt::RoundCap));
    // A single line has no gap to divide by, so its step is 0. Four lines over a height of 24 are
    // 8 apart, the first on the top edge and the last on the bottom one.
    const double step = count > 1 ? r.height() / (count - 1) : 0;
    for (int i = 0; i < count; ++i)
    {
        // The last line stops at 60% of the width, like the end of a paragraph; with a count of 1
        // the single line is that short one.
        const double right = i == count - 1 ? r.left() + r.width() * 0.6 : r.right();
        p.drawLine(QPointF(r.left(), r.top() + i * step), QPointF(right, r.top() + i * step));
    }
}

// Two mirrored curves, from the bottom tip up to the notch and back. The tip lies 0.9 s below c
// and the notch 0.35 s above it, so with s = 10 at (50, 50) they fall at y = 59 and y = 46.5.
void Heart(QPainter& p, const QPointF& c, double s, const QColor& colour = kRed)
{
    QPainterPath heart(QPointF(c.x(), c.y() + s * 0.9));
    heart.cubicTo(c.x() - s * 1.4, c.y() + s * 0.1, c.x() - s * 0.9, c.y() - s * 1.0, c.x(),
                  c.y() - s * 0.35);
    heart.cubicTo(c.x() + s * 0.9, c.y() - s * 1.0, c.x() + s * 1.4, c.y() + s * 0.1, c.x(), c.y() + s * 0.9);
    Fill(p, colour, 0.8);
    p.drawPath(heart);
}

// Ten corners 36 degrees apart, alternating between the outer radius and 45% of it. The first
// angle is minus 90 degrees, which is straight up because y grows downwards; an outer radius of 24
// gives inner corners at 10.8.
void Star(QPainter& p, const QPointF& c, double outer, const QColor& colour = kYellow)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i)
    {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 ? outer * 0.45 : outer;
        star << QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
    }
    Fill(p, colour, 0.8);
    p.drawPolygon(star);
}

// Here c is the middle of the body, not of the whole figure: it reaches 1.2 s above c and 2.8 s
// below, string included. With s = 10 at y = 30 it runs from 18 to 58. The string is drawn first
// so that the knot covers its upper end.
void Balloon(QPainter& p, const QPointF& c, double s, const QColor& colour)
{
    p.setPen(QPen(kInk, 0.8));
    QPainterPath string(QPointF(c.x(), c.y() + s * 1.25));
    string.cubicTo(c.x() - s * 0.4, c.y() + s * 1.8, c.x() + s * 0.4, c.y() + s * 2.2, c.x(),
                   c.y() + s * 2.8);
    // The string is an open curve, and drawPath would fill it with whatever brush the last shape
    // left.
    p.setBrush(Qt::NoBrush);
    p.drawPath(string);
    Fill(p, colour, 0.8);
    p.drawEllipse(c, s, s * 1.2);
    p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() + s * 1.15), QPointF(c.x() - s * 0.2, c.y() + s * 1.4),
                             QPointF(c.x() + s * 0.2, c.y() + s * 1.4)}));
    // A translucent white spot up and to the left, drawn last so that it lies on the body as a
    // highlight.
    Fill(p, QColor(255, 255, 255, 150), 0);
    p.drawEllipse(QPointF(c.x() - s * 0.4, c.y() - s * 0.5), s * 0.2, s * 0.3);
}

// Sets the text as large as fits in r on one line, centred. The font size is in design units and
// grows with the painter's scale. The text must not be empty, since its measured width is a
// divisor.
void Headline(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, bool bold = true)
{
    QFont font("DejaVu Sans");
    font.setBold(bold);
    // Measured once at a reference size of 100, then scaled in proportion, which saves trying
    // sizes one by one.
    font.setPixelSize(100);
    p.setFont(font);
    const QRectF natural = p.boundingRect(QRectF(0, 0, 10000, 1000), Qt::AlignLeft | Qt::AlignTop, text);
    // The tighter of the two ratios wins. A text measuring 250 x 120 at size 100, put into 72 x
    // 34, gives 0.288 and about 0.283, so the size becomes 28. The cast below rounds down, and the
    // floor of 1 is there because Qt does not accept a pixel size of 0.
    const double scale = std::min(r.width() / natural.width(), r.height() / natural.height());
    font.setPixelSize(std::max(1, static_cast<int>(100 * scale)));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// A landscape whose parts are all shares of r, so it can be drawn at any size or shape. Both radii
// of the sun come from the width, which keeps it round in a tall or flat rectangle.
void Photo(QPainter& p, const QRectF& r)
{
    Fill(p, QColor(0xA8, 0xD8, 0xF0), 0);
    p.drawRect(r);
    Fill(p, kYellow, 0);
    p.drawEllipse(QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.3), r.width() * 0.1,
                  r.width() * 0.1);
    Fill(p, kGreen, 0);
    p.drawPolygon(
        QPolygonF({r.bottomLeft(), QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.4),
                   QPointF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.7),
                   QPointF(r.left() + r.width() * 0.75, r.top() + r.height() * 0.55), r.bottomRight()}));
    // The frame comes last and without a brush, so it trims the edges of sky and hills but does
    // not paint over them. The brush stays off afterwards; a filled shape drawn next needs its own
    // Fill.
    Fill(p, Qt::NoBrush, 1.2);
    p.drawRect(r);
}

// --- The project kinds ---------------------------------------------------

// A card standing half open: the inside panel behind, the front ahead.
QRectF FoldedCard(QPainter& p, const QRectF& inside, const QPolygonF& front, const QPointF& heart,
                  const QRectF& face)
{
    // The inside panel is painted before the front, so the front lies on top where the two meet at
    // the fold. The face is handed back unchanged, which lets a caller draw the card and answer
    // its decorated part in one expression.
    Sheet(p, inside, QColor(0xF4, 0xF0, 0xE8));
    Fill(p, QColor(0xFC, 0xE4, 0xE8));
    p.drawPolygon(front);
    Heart(p, heart, 6.5);
    return face;
}

// The front shares the edge x = 38 with the inside panel, which makes that edge the fold. The
// decorated part ends at y = 44 and the writing starts at y = 50, so a ready-made's headline stays
// above the lines.
QRectF Card(QPainter& p, bool)
{
    const QRectF face =
        FoldedCard(p, QRectF(38, 10, 50, 78),
                   QPolygonF({QPointF(38, 10), QPointF(14, 18), QPointF(14, 96), QPointF(38, 88)}),
                   QPointF(26, 50), QRectF(40, 14, 46, 30));
    Lines(p, QRectF(46, 50, 34, 24), 4);
    return face;
}

// The one drawing that looks at readyMade: it leaves its own word out, because Decorate will set a
// headline over the same board.
QRectF Sign(QPainter& p, bool readyMade)
{
    // The posts start at y = 55, above the board's lower edge at 62, so the board painted next
    // hides their tops and no gap shows.
    Fill(p, kBrown);
    p.drawRect(QRectF(22, 55, 6, 42));
    p.drawRect(QRectF(72, 55, 6, 42));
    Fill(p, kYellow, 1.6);
    p.drawRoundedRect(QRectF(6, 12, 88, 50), 4, 4);
    if (!readyMade)
        Headline(p, QRectF(14, 20, 72, 34), "SALE", kRed);
    return QRectF(10, 16, 80, 42);
}

QRectF Banner(QPainter& p, bool)
{
    // The points at x = 148 and x = 12 lie inside the ends, which gives the strip its notched
    // tails.
    QPolygonF strip({QPointF(4, 12), QPointF(156, 12), QPointF(148, 30), QPointF(156, 48), QPointF(4, 48),
                     QPointF(12, 30)});
    Fill(p, QColor(0xFF, 0xF4, 0xD0));
    p.drawPolygon(strip);
    static const QColor kFlags[] = {kRed, kBlue, kGreen, kYellow, kPurple, kOrange};
    for (int i = 0; i < 12; ++i)
    {
        Fill(p, kFlags[i % 6], 0.6);
        // Twelve flags, 11 units apart and 9 wide, run from x = 18 to x = 148, using the six
        // colours twice. Their tips end at y = 24, just above the decorated part, which starts at
        // 26.
        const double x = 18 + i * 11;
        p.drawPolygon(QPolygonF({QPointF(x, 14), QPointF(x + 9, 14), QPointF(x + 4.5, 24)}));
    }
    Lines(p, QRectF(30, 34, 100, 6), 2, 3);
    return QRectF(18, 26, 124, 20);
}

QRectF Envelope(QPainter& p, bool)
{
    Sheet(p, QRectF(6, 12, 108, 62), QColor(0xFA, 0xF6, 0xEC));
    p.setPen(QPen(kInk, 1.2));
    // A polyline stays open and unfilled, so the flap shows as two creases meeting at (60, 48).
    p.drawPolyline(QPolygonF({QPointF(6, 12), QPointF(60, 48), QPointF(114, 12)}));
    Fill(p, kRed, 0.8);
    p.drawRect(QRectF(92, 18, 16, 18));
    // A paper-coloured outline two units inside the stamp, standing for its border.
    Fill(p, Qt::NoBrush, 0.6, kPaper);
    p.drawRect(QRectF(94, 20, 12, 14));
    Lines(p, QRectF(40, 56, 40, 10), 3, 1.6);
    return QRectF(12, 16, 40, 12);
}

// Draws a month's cells with one day marked. The marked day is in the fourth column and the third
// row, so a call with fewer than three rows would put it below the grid.
void MonthGrid(QPainter& p, const QRectF& r, int rows = 5)
{
    p.setPen(QPen(kGrey, 0.8));
    // Both loops run to <= so that the closing edge is drawn too: five rows take six lines and
    // seven columns take eight.
    for (int row = 0; row <= rows; ++row)
        p.drawLine(QPointF(r.left(), r.top() + row * r.height() / rows),
                   QPointF(r.right(), r.top() + row * r.height() / rows));
    for (int column = 0; column <= 7; ++column)
        p.drawLine(QPointF(r.left() + column * r.width() / 7, r.top()),
                   QPointF(r.left() + column * r.width() / 7, r.bottom()));
    Fill(p, kRed, 0);
    p.drawRect(QRectF(r.left() + 3 * r.width() / 7, r.top() + 2 * r.height() / rows, r.width() / 7,
                      r.height() / rows));
}

// Stacks a photo, a coloured band and a month grid down the page; pictureShare is the photo's part
// of the page height. The photo is returned as the part to decorate. The page needs more than four
// units free above it, because the rings straddle its top edge.
QRectF CalendarPage(QPainter& p, const QRectF& page, double pictureShare)
{
    Sheet(p, page);
    const QRectF picture(page.left() + 5, page.top() + 8, page.width() - 10, page.height() * pictureShare);
    Photo(p, picture);
    Fill(p, kBlue, 0);
    const double bandTop = picture.bottom() + 3;
    p.drawRect(QRectF(page.left() + 5, bandTop, page.width() - 10, 6));
    // The 13 is the 8 down from the band's top plus a margin of 5. For a page from y = 8 to 96
    // with a share of 0.4, the photo ends at 51.2, the band starts at 54.2 and the grid runs from
    // 62.2 to 91, five above the page's end.
    MonthGrid(p, QRectF(page.left() + 5, bandTop + 8, page.width() - 10, page.bottom() - bandTop - 13));
    Fill(p, kGrey, 0.8);
    for (int ring = 0; ring < 4; ++ring)
        p.drawEllipse(QPointF(page.left() + page.width() * (0.2 + ring * 0.2), page.top()), 2.5, 4);
    return picture;
}

// The same parts side by side: photo on the left, band and grid on the right, with the grid ending
// at y = 72 level with the photo.
QRectF CalendarWide(QPainter& p, bool)
{
    const QRectF page(4, 6, 112, 72);
    Sheet(p, page);
    const QRectF picture(8, 12, 50, 60);
    Photo(p, picture);
    Fill(p, kBlue, 0);
    p.drawRect(QRectF(62, 12, 50, 6));
    MonthGrid(p, QRectF(62, 21, 50, 51));
    return picture;
}

QRectF YearPage(QPainter& p, const QRectF& page, int columns)
{
    Sheet(p, page);
    const QRectF title(page.left() + 5, page.top() + 5, page.width() - 10, 10);
    Fill(p, kBlue, 0);
    p.drawRect(title);
    // Whole-number division, so columns has to divide 12, or the last months would run below the
    // page. Three columns give four rows, and four give three.
    const int rows = 12 / columns;
    const double width = (page.width() - 10) / columns;
    // The 6 is the gap of 4 under the title plus 2 more at the foot. On a page from y = 4 to 98
    // with three columns the title ends at 19, each row is 18.25 high, and the last month ends at
    // 92.
    const double height = (page.bottom() - title.bottom() - 6) / rows;
    for (int month = 0; month < 12; ++month)
    {
        const QRectF cell(page.left() + 5 + (month % columns) * width + 1.5,
                          title.bottom() + 4 + (month / columns) * height, width - 3, height - 4);
        Fill(p, kRed, 0);
        p.drawRect(QRectF(cell.left(), cell.top(), cell.width(), 2.5));
        p.setPen(QPen(kGrey, 0.5));
        // Four lines split the space below the month's red bar into five weeks; the bottom edge is
        // left open.
        for (int row = 1; row < 5; ++row)
            p.drawLine(QPointF(cell.left(), cell.top() + 2.5 + row * (cell.height() - 2.5) / 5),
                       QPointF(cell.right(), cell.top() + 2.5 + row * (cell.height() - 2.5) / 5));
    }
    return title;
}

QRectF PostCard(QPainter& p, bool)
{
    Sheet(p, QRectF(4, 10, 112, 70));
    Photo(p, QRectF(10, 16, 48, 58));
    p.setPen(QPen(kGrey, 1));
    p.drawLine(QPointF(64, 18), QPointF(64, 72));
    Fill(p, kBlue, 0.8);
    p.drawRect(QRectF(94, 16, 16, 18));
    Star(p, QPointF(102, 25), 5, kPaper);
    Lines(p, QRectF(70, 48, 38, 20), 3, 1.6);
    // The same rectangle as the photo, so a ready-made's headline is set over the picture and
    // stays clear of the message and stamp.
    return QRectF(10, 16, 48, 58);
}

QRectF Online(QPainter& p, bool)
{
    Fill(p, QColor(0x50, 0x54, 0x60));
    p.drawRoundedRect(QRectF(6, 8, 88, 62), 4, 4);
    Fill(p, QColor(0xE0, 0xF0, 0xFF), 0);
    p.drawRect(QRectF(12, 14, 76, 50));
    Fill(p, QColor(0x50, 0x54, 0x60));
    p.drawRect(QRectF(42, 70, 16, 12));
    p.drawRoundedRect(QRectF(28, 82, 44, 8), 3, 3);
    // A letter flying into the screen.
    Fill(p, kPaper, 1);
    // The letter is painted over the screen, and the flap and heart over the letter. The flap is
    // an open polyline, so the brush still set for the paper does not fill it.
    p.drawRect(QRectF(30, 26, 40, 26));
    p.drawPolyline(QPolygonF({QPointF(30, 26), QPointF(50, 42), QPointF(70, 26)}));
    Heart(p, QPointF(62, 46), 3.5);
    return QRectF(14, 16, 72, 46);
}

// A rosette of radius about 1.3 r with two ribbons below it. The ribbons go first so that the star
// and disc hide where they join. They reach 2.1 r below c, so with r = 22 at y = 40 the lowest
// point is at about y = 86.
void Seal(QPainter& p, const QPointF& c, double r)
{
    Fill(p, kBlue, 0.6);
    p.drawPolygon(QPolygonF({QPointF(c.x() - r * 0.7, c.y()), QPointF(c.x() - r * 1.0, c.y() + r * 2.0),
                             QPointF(c.x() - r * 0.4, c.y() + r * 1.6),
                             QPointF(c.x() - r * 0.1, c.y() + r * 2.1), QPointF(c.x() + r * 0.2, c.y())}));
    p.drawPolygon(QPolygonF({QPointF(c.x() + r * 0.7, c.y()), QPointF(c.x() + r * 1.0, c.y() + r * 2.0),
                             QPointF(c.x() + r * 0.4, c.y() + r * 1.6),
                             QPointF(c.x() + r * 0.1, c.y() + r * 2.1), QPointF(c.x() - r * 0.2, c.y())}));
    Star(p, c, r * 1.3, kYellow);
    Fill(p, QColor(0xF8, 0xD8, 0x60), 0.6);
    p.drawEllipse(c, r * 0.7, r * 0.7);
}

QRectF Certificate(QPainter& p, bool)
{
    Sheet(p, QRectF(4, 6, 112, 80), QColor(0xFF, 0xFC, 0xF0));
    // Two outlines in one gilt colour, a heavy one and a fine one four units inside it; without a
    // brush, so the second does not cover the sheet.
    Fill(p, Qt::NoBrush, 2.2, QColor(0xB8, 0x90, 0x30));
    p.drawRect(QRectF(9, 11, 102, 70));
    Fill(p, Qt::NoBrush, 0.8, QColor(0xB8, 0x90, 0x30));
    p.drawRect(QRectF(13, 15, 94, 62));
    Headline(p, QRectF(24, 19, 72, 14), "Award", kInk, false);
    Lines(p, QRectF(28, 40, 64, 12), 3, 1.6);
    // With a radius of 7 the ribbons end at y = 76.7, just inside the inner frame's lower edge at
    // 77. A larger seal would cross it.
    Seal(p, QPointF(92, 62), 7);
    return QRectF(24, 19, 72, 14);
}

QRectF Page(QPainter& p, bool)
{
    // The sheet lacks its top right corner, so it cannot go through Sheet, which draws rectangles;
    // the shadow is made the same way from a shifted copy of the outline.
    QPolygonF sheet({QPointF(16, 6), QPointF(66, 6), QPointF(84, 24), QPointF(84, 96), QPointF(16, 96)});
    Fill(p, QColor(0, 0, 0, 40), 0);
    p.drawPolygon(sheet.translated(2, 2));
    Fill(p, kPaper);
    p.drawPolygon(sheet);
    Fill(p, QColor(0xE4, 0xE4, 0xEA));
    // The turned-down corner: its long side is the slanted cut from (66, 6) to (84, 24).
    p.drawPolygon(QPolygonF({QPointF(66, 6), QPointF(66, 24), QPointF(84, 24)}));
    return QRectF(22, 30, 56, 56);
}

QRectF PageTall(QPainter& p, bool)
{
    Sheet(p, QRectF(4, 4, 72, 92));
    Photo(p, QRectF(10, 24, 60, 40));
    Lines(p, QRectF(10, 70, 60, 18), 4);
    // The strip above the photo, which nothing else uses: it ends at y = 22 and the photo starts
    // at 24.
    return QRectF(10, 8, 60, 14);
}

QRectF PageWide(QPainter& p, bool)
{
    Sheet(p, QRectF(4, 4, 112, 72));
    Photo(p, QRectF(10, 22, 50, 48));
    Lines(p, QRectF(66, 28, 44, 40), 5);
    // Spans the sheet above both the photo and the lines, which start at y = 22 and y = 28.
    return QRectF(10, 8, 100, 12);
}

// Handles to the left of c and open blades to the right, about 0.9 s each way. Pen widths are
// shares of s as well, so the figure keeps its proportions at any size.
void Scissors(QPainter& p, const QPointF& c, double s)
{
    p.setPen(QPen(QColor(0x90, 0x90, 0x98), s * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - s * 0.35, c.y() + s * 0.2), QPointF(c.x() + s * 0.9, c.y() - s * 0.7));
    p.drawLine(QPointF(c.x() - s * 0.35, c.y() - s * 0.2), QPointF(c.x() + s * 0.9, c.y() + s * 0.7));
    Fill(p, Qt::NoBrush, s * 0.12, kRed);
    p.drawEllipse(QPointF(c.x() - s * 0.6, c.y() - s * 0.4), s * 0.3, s * 0.25);
    p.drawEllipse(QPointF(c.x() - s * 0.6, c.y() + s * 0.4), s * 0.3, s * 0.25);
}

QRectF Craft(QPainter& p, bool)
{
    Sheet(p, QRectF(8, 8, 64, 80), QColor(0xD8, 0xEC, 0xFF));
    Star(p, QPointF(40, 42), 24, kOrange);
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    // Without this the circle would be filled with the star's orange and hide the star it goes
    // round.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(40, 44), 30, 30);
    Scissors(p, QPointF(70, 78), 24);
    return QRectF(16, 14, 48, 20);
}

QRectF PhotoFrame(QPainter& p, bool)
{
    Fill(p, kBrown, 1);
    // Wooden frame, mat and photo are nested rectangles, each painted over the one before, so what
    // stays visible of the outer ones is their rim.
    p.drawRect(QRectF(8, 10, 84, 80));
    Fill(p, QColor(0xF4, 0xEC, 0xDC), 0.8);
    p.drawRect(QRectF(15, 17, 70, 66));
    Photo(p, QRectF(21, 23, 58, 54));
    return QRectF(21, 23, 58, 20);
}

QRectF Sticker(QPainter& p, bool)
{
    Sheet(p, QRectF(10, 4, 80, 92), QColor(0xF4, 0xF4, 0xF8));
    static const QColor kLabels[] = {kRed, kBlue, kGreen, kYellow, kPurple};
    for (int i = 0; i < 10; ++i)
    {
        // Two columns by five rows: i % 2 picks the column and i / 2 the row. Label 3 lands at
        // (52, 27), and the test below leaves it blank, with neither dot nor writing.
        const QRectF label(16 + (i % 2) * 36, 10 + (i / 2) * 17, 32, 14);
        Fill(p, kPaper, 0.8, kGrey);
        p.drawRoundedRect(label, 3, 3);
        if (i != 3)
        {
            Fill(p, kLabels[i % 5], 0);
            p.drawEllipse(QPointF(label.left() + 7, label.center().y()), 4, 4);
            Lines(p, QRectF(label.left() + 14, label.top() + 5, 14, 4), 2, 1.2);
        }
    }
    // One label peeling off.
    Fill(p, kPaper, 0.8, kGrey);
    // The shift puts this label at (64, 38), so it lies over its neighbours and sticks out past
    // the sheet's right edge, from 90 to 96.
    p.drawRoundedRect(QRectF(58, 42, 32, 14).translated(6, -4), 3, 3);
    return QRectF(16, 10, 68, 14);
}

QRectF Letter(QPainter& p, bool)
{
    Sheet(p, QRectF(12, 4, 76, 92));
    Fill(p, kBlue, 0);
    p.drawRect(QRectF(12, 4, 76, 14));
    Fill(p, kYellow, 0.6);
    p.drawEllipse(QPointF(24, 11), 5, 5);
    Lines(p, QRectF(20, 30, 60, 50), 7);
    // Inside the blue heading band, to the right of the round badge, which ends at x = 29.
    return QRectF(32, 6, 52, 10);
}

QRectF NotePad(QPainter& p, bool)
{
    Sheet(p, QRectF(18, 10, 64, 86), QColor(0xFF, 0xF8, 0xC8));
    Fill(p, kRed, 0);
    p.drawRect(QRectF(18, 10, 64, 8));
    Fill(p, kGrey, 0.8);
    // Five rings, 12 apart, from x = 26 to x = 74, centred on the pad's top edge so that half of
    // each stands above the paper.
    for (int ring = 0; ring < 5; ++ring)
        p.drawEllipse(QPointF(26 + ring * 12, 10), 2.5, 4);
    Lines(p, QRectF(24, 30, 52, 56), 7, 1.4);
    return QRectF(24, 20, 52, 10);
}

// An envelope unfolded: its four flaps around the face.
QRectF EnvelopeTemplate(QPainter& p, bool)
{
    // The points alternate between a corner of the envelope's face and the tip of a flap. The four
    // corners are those of the dashed rectangle drawn below, so its sides are the fold lines.
    QPolygonF flat({QPointF(30, 30), QPointF(60, 4), QPointF(90, 30), QPointF(116, 42), QPointF(90, 54),
                    QPointF(60, 80), QPointF(30, 54), QPointF(4, 42)});
    Fill(p, QColor(0, 0, 0, 40), 0);
    p.drawPolygon(flat.translated(2, 2));
    Fill(p, QColor(0xFA, 0xF6, 0xEC));
    p.drawPolygon(flat);
    p.setPen(QPen(kInk, 0.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(30, 30, 60, 24));
    Lines(p, QRectF(46, 38, 30, 8), 3, 1.2);
    // An empty rectangle means there is nothing to decorate, so asking for the ready-made form
    // changes nothing here.
    return QRectF();
}

// A present: box, lid, ribbon and bow, the lid a fifth of the height.
void GiftBox(QPainter& p, const QRectF& box, const QColor& paper, const QColor& ribbon)
{
    const double lid = box.height() / 5;
    const double band = box.width() / 6;
    // The body starts below the lid and is a twelfth of the width narrower on each side, which
    // leaves the lid overhanging. For a box 76 wide and 62 high the lid is 12.4 high and the body
    // about 63.3 wide.
    const QRectF body = box.adjusted(box.width() / 12, lid, -box.width() / 12, 0);
    // Body and lid each get their paper and their piece of ribbon in turn, so the lid's outline
    // also crosses the ribbon.
    for (const QRectF& part : {body, QRectF(box.left(), box.top(), box.width(), lid)})
    {
        Fill(p, paper);
        p.drawRect(part);
        Fill(p, ribbon, 0.8);
        p.drawRect(QRectF(box.center().x() - band / 2, part.top(), band, part.height()));
    }
    // The two loops stand above the box by a fifth of its width, outside the rectangle given, so
    // callers leave that room. They are filled with the ribbon colour still set from the loop.
    const double bow = box.width() / 4;
    p.drawEllipse(QRectF(box.center().x() - bow, box.top() - bow * 0.8, bow, bow * 0.8));
    p.drawEllipse(QRectF(box.center().x(), box.top() - bow * 0.8, bow, bow * 0.8));
}

QRectF Kit(QPainter& p, bool)
{
    Balloon(p, QPointF(30, 26), 13, kRed);
    Balloon(p, QPointF(56, 20), 13, kBlue);
    Balloon(p, QPointF(78, 30), 11, kYellow);
    // The lid is at y = 62, close to where the three strings end (62.4, 56.4 and 60.8), so the
    // balloons seem tied to the box. It is drawn after them so that the bow lies in front.
    GiftBox(p, QRectF(32, 62, 48, 34), kPurple, kYellow);
    return QRectF();
}

QRectF Trade(QPainter& p, bool)
{
    Fill(p, kBlue, 1.2);
    p.drawRoundedRect(QRectF(6, 4, 58, 92), 5, 5);
    Fill(p, kPaper, 0.8);
    p.drawRect(QRectF(12, 10, 46, 56));
    Fill(p, QColor(0xF0, 0xC8, 0xA0), 0.8);
    p.drawEllipse(QPointF(35, 30), 9, 10);
    Fill(p, kRed, 0.8);
    // Qt counts these angles in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the
    // ellipse: shoulders with a flat edge at y = 62, inside the picture window that ends at 66.
    p.drawChord(QRectF(17, 42, 36, 40), 0, 180 * 16);
    Fill(p, kYellow, 0.8);
    p.drawRect(QRectF(12, 70, 46, 20));
    Lines(p, QRectF(16, 75, 38, 10), 3, 1.4);
    return QRectF(12, 10, 46, 12);
}

QRectF OpenFolder(QPainter& p, bool)
{
    Fill(p, QColor(0xE8, 0xB8, 0x50));
    p.drawPolygon(QPolygonF({QPointF(8, 22), QPointF(34, 22), QPointF(40, 30), QPointF(88, 30),
                             QPointF(88, 84), QPointF(8, 84)}));
    // The paper goes between the folder's back and its front flap. The flap, painted last, covers
    // the sheet from y = 46 down, which is what makes it look put inside.
    Sheet(p, QRectF(22, 14, 50, 56));
    Lines(p, QRectF(28, 24, 38, 30), 5, 1.6);
    Fill(p, QColor(0xF6, 0xCC, 0x68));
    p.drawPolygon(QPolygonF({QPointF(4, 46), QPointF(80, 46), QPointF(92, 84), QPointF(8, 84)}));
    return QRectF();
}

QRectF ExitDoor(QPainter& p, bool)
{
    Fill(p, QColor(0xE8, 0xE8, 0xEC));
    p.drawRect(QRectF(14, 8, 50, 86));
    Fill(p, kBrown);
    // The free edge at x = 42 sits lower than the hinge edge at x = 14, so the leaf appears to
    // swing out of the frame.
    p.drawPolygon(QPolygonF({QPointF(14, 8), QPointF(42, 16), QPointF(42, 100), QPointF(14, 94)}));
    Fill(p, kYellow, 0.6);
    p.drawEllipse(QPointF(36, 56), 2.5, 2.5);
    p.setPen(QPen(kGreen, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(54, 50), QPointF(88, 50));
    p.drawPolyline(QPolygonF({QPointF(76, 38), QPointF(88, 50), QPointF(76, 62)}));
    return QRectF();
}

QRectF CloseWindow(QPainter& p, bool)
{
    Fill(p, kPaper);
    p.drawRect(QRectF(8, 12, 84, 72));
    Fill(p, kBlue);
    p.drawRect(QRectF(8, 12, 84, 12));
    Lines(p, QRectF(16, 34, 40, 40), 5);
    Fill(p, kRed, 1);
    p.drawEllipse(QPointF(72, 62), 17, 17);
    p.setPen(QPen(kPaper, 5, Qt::SolidLine, Qt::RoundCap));
    // The two strokes cross at (72, 62), the centre of the red disc.
    p.drawLine(QPointF(65, 55), QPointF(79, 69));
    p.drawLine(QPointF(79, 55), QPointF(65, 69));
    return QRectF();
}

QRectF SideFold(QPainter& p, bool)
{
    // The front's lower corner reaches y = 100, and its outline goes a little further, so the
    // table gives this design a height of 104.
    return FoldedCard(p, QRectF(50, 8, 40, 84),
                      QPolygonF({QPointF(50, 8), QPointF(22, 16), QPointF(22, 100), QPointF(50, 92)}),
                      QPointF(36, 52), QRectF(54, 14, 32, 24));
}

QRectF TopFold(QPainter& p, bool)
{
    // Here the fold is the horizontal edge y = 46, and the front narrows from 84 units at the fold
    // to 68 at the top, so it seems to lean away.
    return FoldedCard(p, QRectF(8, 46, 84, 42),
                      QPolygonF({QPointF(8, 46), QPointF(92, 46), QPointF(84, 14), QPointF(16, 14)}),
                      QPointF(50, 30), QRectF(14, 52, 72, 30));
}

// A card opened flat: its two inside panels side by side (tall cards) or
// one above the other (wide ones), the design across both or on one.
QRectF OpenCard(QPainter& p, bool wide, bool spread)
{
    // The two panels share an edge, x = 60 for a tall card and y = 46 for a wide one; uniting them
    // therefore gives one sheet without a gap, and the dashed line is drawn along that edge.
    const QRectF first = wide ? QRectF(14, 6, 92, 40) : QRectF(6, 10, 54, 70);
    const QRectF second = wide ? QRectF(14, 46, 92, 40) : QRectF(60, 10, 54, 70);
    Sheet(p, first.united(second), QColor(0xF4, 0xF0, 0xE8));
    p.setPen(QPen(kGrey, 1, Qt::DashLine));
    p.drawLine(wide ? QLineF(first.bottomLeft(), first.bottomRight())
                    : QLineF(first.topRight(), first.bottomRight()));
    // A spread uses both panels with a margin of 8, otherwise the second panel alone with a margin
    // of 6. A tall card with a single page gets a design of 42 x 58 at (66, 16): its photo is 31.9
    // high, and the lines start at about y = 53.7.
    const QRectF design =
        spread ? first.united(second).adjusted(8, 8, -8, -8) : second.adjusted(6, 6, -6, -6);
    Photo(p, wide ? QRectF(design.left(), design.top(), design.width() * 0.5, design.height())
                  : QRectF(design.left(), design.top(), design.width(), design.height() * 0.55));
    Lines(p,
          wide ? QRectF(design.left() + design.width() * 0.56, design.top() + 4, design.width() * 0.44,
                        design.height() - 8)
               : QRectF(design.left(), design.top() + design.height() * 0.65, design.width(),
                        design.height() * 0.3),
          spread ? 4 : 3);
    return QRectF();
}

// --- The picture menus' placements ---------------------------------------

void Cells(QPainter& p, int columns, int rows)
{
    // The cells share an 80 x 80 area starting at (10, 10), and each photo is set in by 2 on every
    // side, so neighbours are 4 apart. Two by two gives photos of 36 x 36; three in a row gives
    // them about 22.7 wide and 76 high.
    const double width = 80.0 / columns;
    const double height = 80.0 / rows;
    for (int i = 0; i < columns * rows; ++i)
        Photo(p,
              QRectF(10 + (i % columns) * width + 2, 10 + (i / columns) * height + 2, width - 4, height - 4));
}

QRectF GridSquare(QPainter& p, bool)
{
    Cells(p, 2, 2);
    return QRectF();
}

QRectF GridRow(QPainter& p, bool)
{
    Cells(p, 3, 1);
    return QRectF();
}

QRectF GridColumn(QPainter& p, bool)
{
    Cells(p, 1, 3);
    return QRectF();
}

QRectF TextBlock(QPainter& p, bool)
{
    Sheet(p, QRectF(10, 10, 80, 80));
    Headline(p, QRectF(18, 16, 40, 18), "Aa", kBlue);
    Lines(p, QRectF(18, 42, 64, 40), 6);
    return QRectF();
}

QRectF ReturnAddress(QPainter& p, bool)
{
    Sheet(p, QRectF(4, 18, 92, 62), QColor(0xFA, 0xF6, 0xEC));
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(10, 26 + i * 6), QPointF(i == 2 ? 28 : 38, 26 + i * 6));
    Lines(p, QRectF(40, 54, 36, 14), 3, 1.6);
    Fill(p, kRed, 0.6);
    p.drawRect(QRectF(78, 24, 12, 14));
    return QRectF();
}

// Takes its two ends instead of the flag, so it does not have the table's function type itself;
// the table reaches it through small lambdas that fix the ends.
QRectF StraightLine(QPainter& p, const QPointF& from, const QPointF& to)
{
    p.setPen(QPen(kBlue, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    return QRectF();
}

QRectF Frame(QPainter& p, bool)
{
    Fill(p, Qt::NoBrush, 6, kBlue);
    p.drawRect(QRectF(14, 18, 72, 64));
    return QRectF();
}

QRectF HeadlineWord(QPainter& p, bool)
{
    Headline(p, QRectF(8, 28, 84, 44), "Abc", kBlue);
    return QRectF();
}

// A small border: a band of dots round a sheet.
QRectF MiniBorder(QPainter& p, bool)
{
    Sheet(p, QRectF(14, 14, 72, 72));
    Fill(p, kRed, 0.8);
    for (int i = 0; i <= 6; ++i)
    {
        // Seven dots a side from 18 to 82, about 10.7 apart. Each pass places one dot on each of
        // the four sides; the first and last passes meet in the corners, where two equal dots
        // coincide.
        const double along = 18 + i * 64.0 / 6;
        for (const QPointF& dot : {QPointF(along, 18), QPointF(along, 82), QPointF(18, along), QPointF(82, along)})
            p.drawEllipse(dot, 3, 3);
    }
    return QRectF();
}

// --- Themes --------------------------------------------------------------

QRectF Balloons(QPainter& p, bool)
{
    Balloon(p, QPointF(34, 30), 16, kRed);
    Balloon(p, QPointF(64, 24), 16, kBlue);
    return QRectF();
}

QRectF Hearts(QPainter& p, bool)
{
    Heart(p, QPointF(40, 50), 22);
    Heart(p, QPointF(68, 34), 12, QColor(0xF0, 0x80, 0xA0));
    return QRectF();
}

QRectF Gift(QPainter& p, bool)
{
    GiftBox(p, QRectF(12, 30, 76, 62), kGreen, kRed);
    return QRectF();
}

QRectF Rings(QPainter& p, bool)
{
    Fill(p, Qt::NoBrush, 6, QColor(0xD8, 0xB0, 0x30));
    p.drawEllipse(QPointF(38, 58), 22, 22);
    Fill(p, Qt::NoBrush, 6, QColor(0xC0, 0xC0, 0xC8));
    // The second ring is drawn over the first, and they overlap between x = 40 and x = 60. Neither
    // has a fill, so the background shows through both.
    p.drawEllipse(QPointF(62, 58), 22, 22);
    Star(p, QPointF(38, 30), 8, QColor(0xC8, 0xE8, 0xFF));
    return QRectF();
}

QRectF Flower(QPainter& p, bool)
{
    p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 50), QPointF(50, 96));
    Fill(p, kGreen, 0.8);
    p.drawEllipse(QRectF(50, 66, 22, 10));
    for (int i = 0; i < 6; ++i)
    {
        // Six petals, 60 degrees apart, with centres 16 units from the middle. The yellow disc
        // after the loop covers their inner ends.
        const double angle = i * std::numbers::pi / 3;
        Fill(p, QColor(0xF0, 0x80, 0xB0), 0.8);
        p.drawEllipse(QPointF(50 + 16 * std::cos(angle), 36 + 16 * std::sin(angle)), 10, 10);
    }
    Fill(p, kYellow, 0.8);
    p.drawEllipse(QPointF(50, 36), 9, 9);
    return QRectF();
}

QRectF PriceTag(QPainter& p, bool)
{
    Fill(p, kOrange, 1.4);
    p.drawPolygon(
        QPolygonF({QPointF(30, 16), QPointF(90, 16), QPointF(90, 84), QPointF(30, 84), QPointF(8, 50)}));
    Fill(p, kPaper, 1);
    p.drawEllipse(QPointF(24, 50), 5, 5);
    Headline(p, QRectF(36, 30, 48, 40), "$5", kPaper);
    return QRectF();
}

QRectF House(QPainter& p, bool)
{
    Fill(p, QColor(0xF4, 0xE0, 0xC0));
    p.drawRect(QRectF(20, 46, 60, 46));
    Fill(p, kRed);
    // The roof's lower edge is at y = 48, two units below the top of the walls, so no gap opens
    // between them.
    p.drawPolygon(QPolygonF({QPointF(10, 48), QPointF(50, 12), QPointF(90, 48)}));
    Fill(p, kBrown);
    p.drawRect(QRectF(44, 64, 14, 28));
    Fill(p, QColor(0xA8, 0xD8, 0xF0));
    p.drawRect(QRectF(26, 56, 12, 12));
    p.drawRect(QRectF(64, 56, 12, 12));
    return QRectF();
}

// A house with a board in front of it.
void HouseWithBoard(QPainter& p, const QRectF& board, const QString& text, const QColor& fill,
                    const QColor& ink, bool onPost)
{
    // The house fixes the scene's coordinates, so boards are placed in the same 100 x 100 space.
    // It is drawn first because the board has to hide part of it.
    House(p, false);
    if (onPost)
    {
        Fill(p, kBrown);
        // The post is drawn before the board, so the board hides its middle. For a board from y =
        // 62 to 78 it runs from 60 to 96, showing two units above and the rest below.
        p.drawRect(QRectF(board.center().x() - 2, board.top() - 2, 4, 36));
    }
    Fill(p, fill, 1);
    p.drawRect(board);
    Headline(p, board.adjusted(2, 1, -2, -1), text, ink);
}

QRectF WelcomeHouse(QPainter& p, bool)
{
    HouseWithBoard(p, QRectF(56, 74, 40, 14), "Hello", kYellow, kInk, false);
    return QRectF();
}

QRectF ForSale(QPainter& p, bool)
{
    HouseWithBoard(p, QRectF(62, 62, 34, 16), "SALE", kRed, kPaper, true);
    return QRectF();
}

QRectF PartyHat(QPainter& p, bool)
{
    Fill(p, kPurple);
    p.drawPolygon(QPolygonF({QPointF(50, 10), QPointF(26, 84), QPointF(74, 84)}));
    Fill(p, kYellow, 0.8);
    p.drawEllipse(QPointF(50, 10), 6, 6);
    // The dots keep the yellow set for the bobble; they step down to the right along the hat.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(44 + i * 6, 40 + i * 14), 3, 3);
    static const QColor kConfetti[] = {kRed, kBlue, kGreen, kOrange};
    for (int i = 0; i < 8; ++i)
    {
        Fill(p, kConfetti[i % 4], 0);
        // Odd pieces fall to the right of the hat and even ones to the left, shifted by 0, 5 or
        // 10. Piece 4 is at (13, 56) and piece 5 at (88, 65); the hat between them spans x = 26 to
        // 74.
        p.drawRect(QRectF(i % 2 ? 78 + (i % 3) * 5 : 8 + (i % 3) * 5, 20 + i * 9, 4, 4));
    }
    return QRectF();
}

QRectF Camera(QPainter& p, bool)
{
    Fill(p, QColor(0x50, 0x54, 0x60));
    p.drawRoundedRect(QRectF(8, 28, 84, 56), 6, 6);
    p.drawRect(QRectF(32, 18, 30, 12));
    Fill(p, QColor(0xC8, 0xD8, 0xE8), 1.4);
    p.drawEllipse(QPointF(50, 56), 18, 18);
    Fill(p, QColor(0x30, 0x40, 0x60), 0);
    p.drawEllipse(QPointF(50, 56), 10, 10);
    Fill(p, kYellow, 0);
    p.drawRect(QRectF(74, 34, 10, 6));
    return QRectF();
}

QRectF Briefcase(QPainter& p, bool)
{
    Fill(p, Qt::NoBrush, 5, kBrown);
    p.drawRoundedRect(QRectF(36, 16, 28, 22), 4, 4);
    Fill(p, kBrown);
    // The case starts at y = 30 and hides the lower part of the handle, which runs down to 38.
    p.drawRoundedRect(QRectF(10, 30, 80, 58), 5, 5);
    Fill(p, kYellow, 0.8);
    p.drawRect(QRectF(44, 50, 12, 10));
    return QRectF();
}

// foot is the middle of the figure's lower edge, and every size is a share of height, so figures
// of different heights stand on one line when given the same y. At 70 high with the foot at y =
// 92, the head is centred at 32.5 and the body is 28 wide and 47.6 high.
void Person(QPainter& p, const QPointF& foot, double height, const QColor& colour)
{
    Fill(p, QColor(0xF0, 0xC8, 0xA0), 0.8);
    p.drawEllipse(QPointF(foot.x(), foot.y() - height * 0.85), height * 0.14, height * 0.14);
    Fill(p, colour, 0.8);
    p.drawRoundedRect(QRectF(foot.x() - height * 0.2, foot.y() - height * 0.68, height * 0.4, height * 0.68),
                      height * 0.1, height * 0.1);
}

QRectF Family(QPainter& p, bool)
{
    Person(p, QPointF(24, 92), 70, kBlue);
    Person(p, QPointF(50, 92), 64, kRed);
    Person(p, QPointF(72, 92), 40, kGreen);
    Person(p, QPointF(88, 92), 32, kYellow);
    return QRectF();
}

QRectF Ball(QPainter& p, bool)
{
    Fill(p, kOrange, 1.4);
    p.drawEllipse(QPointF(50, 50), 38, 38);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(12, 50), QPointF(88, 50));
    p.drawLine(QPointF(50, 12), QPointF(50, 88));
    // The seams are parts of two ellipses centred outside the middle: 60 degrees either side of
    // three o'clock on the left one, and of nine o'clock on the right one. They curve in to x = 36
    // and x = 64 and end just inside the ball's outline.
    p.drawArc(QRectF(-10, 20, 46, 60), -60 * 16, 120 * 16);
    p.drawArc(QRectF(64, 20, 46, 60), 120 * 16, 120 * 16);
    return QRectF();
}

QRectF Palette(QPainter& p, bool)
{
    QPainterPath board;
    board.addEllipse(QRectF(8, 18, 84, 66));
    QPainterPath hole;
    hole.addEllipse(QPointF(66, 66), 8, 8);
    Fill(p, QColor(0xE8, 0xC8, 0x90));
    // The hole is cut out of the shape, not painted, so whatever lies behind the picture shows
    // through it.
    p.drawPath(board.subtracted(hole));
    static const QColor kPaints[] = {kRed, kBlue, kGreen, kYellow, kPurple};
    for (int i = 0; i < 5; ++i)
    {
        Fill(p, kPaints[i], 0.6);
        p.drawEllipse(QPointF(24 + i * 12, i % 2 ? 44 : 36), 6, 6);
    }
    return QRectF();
}

QRectF Leaf(QPainter& p, bool)
{
    QPainterPath leaf(QPointF(20, 84));
    // One curve runs from the stalk end to the tip at (88, 12) and the other returns, which closes
    // the shape. The vein below starts outside it, at (12, 94), so that it also serves as the
    // stalk.
    leaf.cubicTo(10, 30, 50, 10, 88, 12);
    leaf.cubicTo(86, 50, 66, 90, 20, 84);
    Fill(p, kOrange, 1.2);
    p.drawPath(leaf);
    p.setPen(QPen(kBrown, 2));
    p.drawLine(QPointF(12, 94), QPointF(70, 32));
    return QRectF();
}

QRectF Plane(QPainter& p, bool)
{
    Fill(p, QColor(0xD8, 0xE8, 0xF8), 1.2);
    p.drawPolygon(QPolygonF({QPointF(10, 56), QPointF(88, 30), QPointF(94, 36), QPointF(40, 62)}));
    Fill(p, kBlue, 1.2);
    p.drawPolygon(QPolygonF({QPointF(50, 44), QPointF(30, 16), QPointF(40, 16), QPointF(66, 40)}));
    p.drawPolygon(QPolygonF({QPointF(50, 56), QPointF(48, 86), QPointF(56, 86), QPointF(66, 50)}));
    p.drawPolygon(QPolygonF({QPointF(14, 55), QPointF(8, 40), QPointF(14, 40), QPointF(22, 52)}));
    return QRectF();
}

QRectF Crafts(QPainter& p, bool)
{
    Star(p, QPointF(40, 40), 28, kOrange);
    Scissors(p, QPointF(62, 70), 30);
    return QRectF();
}

QRectF Kite(QPainter& p, bool)
{
    Fill(p, kRed);
    p.drawPolygon(QPolygonF({QPointF(50, 8), QPointF(80, 38), QPointF(50, 74), QPointF(20, 38)}));
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(50, 8), QPointF(50, 74));
    p.drawLine(QPointF(20, 38), QPointF(80, 38));
    QPainterPath tail(QPointF(50, 74));
    tail.cubicTo(40, 84, 60, 88, 48, 98);
    // The tail is an open curve; with the kite's red brush still set it would be filled.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    Fill(p, kYellow, 0.6);
    p.drawEllipse(QPointF(46, 84), 3, 2);
    return QRectF();
}

QRectF Medal(QPainter& p, bool)
{
    // The seal at a radius of 22 fills most of the 100 x 100 design, from about y = 11 to 86.
    Seal(p, QPointF(50, 40), 22);
    return QRectF();
}

QRectF Apple(QPainter& p, bool)
{
    QPainterPath apple(QPointF(50, 30));
    // Four curves that return to (50, 30). The left half mirrors the right about x = 50, so a
    // point changed on one side needs its partner changed too, for example 96 with 4 and 86 with
    // 14.
    apple.cubicTo(70, 18, 96, 30, 86, 62);
    apple.cubicTo(78, 90, 60, 92, 50, 86);
    apple.cubicTo(40, 92, 22, 90, 14, 62);
    apple.cubicTo(4, 30, 30, 18, 50, 30);
    Fill(p, kRed, 1.2);
    p.drawPath(apple);
    p.setPen(QPen(kBrown, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 30), QPointF(54, 12));
    Fill(p, kGreen, 0.8);
    p.drawEllipse(QRectF(56, 12, 18, 9));
    return QRectF();
}

QRectF Smile(QPainter& p, bool)
{
    Fill(p, kYellow, 1.4);
    p.drawEllipse(QPointF(50, 50), 40, 40);
    Fill(p, kInk, 0);
    p.drawEllipse(QPointF(36, 40), 5, 7);
    p.drawEllipse(QPointF(64, 40), 5, 7);
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Negative angles go clockwise from three o'clock, so the arc runs from 30 to 150 degrees
    // below it, along the bottom of the ellipse.
    p.drawArc(QRectF(26, 30, 48, 44), -30 * 16, -120 * 16);
    return QRectF();
}

QRectF Collage(QPainter& p, bool)
{
    p.save();
    // Moves the origin to the middle of the design, so that the turns below go round that point
    // and not round the top left corner.
    p.translate(50, 50);
    for (int i = 0; i < 3; ++i)
    {
        // Rotations add up on the painter, so the three prints lie at -12, 0 and 12 degrees.
        p.rotate(i == 0 ? -12 : 12);
        Sheet(p, QRectF(-30 + i * 8, -30 + i * 6, 44, 36));
        Photo(p, QRectF(-27 + i * 8, -27 + i * 6, 38, 30));
    }
    p.restore();
    return QRectF();
}

QRectF Poster(QPainter& p, bool)
{
    Sheet(p, QRectF(16, 4, 68, 92));
    Photo(p, QRectF(22, 10, 56, 60));
    Headline(p, QRectF(22, 74, 56, 16), "Poster", kInk);
    return QRectF();
}

QRectF Puzzle(QPainter& p, bool)
{
    Photo(p, QRectF(8, 8, 84, 84));
    p.setPen(QPen(kPaper, 2));
    p.setBrush(Qt::NoBrush);
    // Two cuts each way, at 36 and 64, divide the 84 x 84 photo into nine pieces of 28. One pass
    // builds a horizontal and a vertical cut together.
    for (int i = 1; i < 3; ++i)
    {
        QPainterPath across(QPointF(8, 8 + i * 28));
        QPainterPath down(QPointF(8 + i * 28, 8));
        for (int j = 0; j < 3; ++j)
        {
            const double a = 8 + j * 28;
            across.lineTo(a + 10, 8 + i * 28);
            // The tab takes the middle 8 of a piece's 28 units. The sweep of -180 goes clockwise,
            // which puts it above the horizontal cut and, below, to the right of the vertical one.
            // arcTo joins the arc to the line before it with a straight stroke, so the path stays
            // in one piece.
            across.arcTo(QRectF(a + 10, 8 + i * 28 - 8, 8, 8), 180, -180);
            across.lineTo(a + 28, 8 + i * 28);
            down.lineTo(8 + i * 28, a + 10);
            down.arcTo(QRectF(8 + i * 28, a + 10, 8, 8), 90, -180);
            down.lineTo(8 + i * 28, a + 28);
        }
        p.drawPath(across);
        p.drawPath(down);
    }
    return QRectF();
}

// The image editor's crop tools, on a 24-unit square.
void Handle(QPainter& p, const QPointF& c)
{
    Fill(p, kPaper, 1);
    // A square of 3 units centred on c, so a corner of the outline passes through its middle.
    p.drawRect(QRectF(c.x() - 1.5, c.y() - 1.5, 3, 3));
}

// Two overlapping angles that enclose the square from 7 to 17 on both axes. The crop tool paints
// that square beneath the marks, and the uncrop tool puts its cross inside it, so all three have
// to move together.
void CropMarks(QPainter& p)
{
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(7, 3), QPointF(7, 17), QPointF(21, 17)}));
    p.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(17, 7), QPointF(17, 21)}));
}

QRectF ToolShapes(QPainter& p, bool)
{
    Fill(p, kBlue);
    p.drawRect(QRectF(3, 4, 9, 9));
    Fill(p, kRed);
    p.drawEllipse(QPointF(16, 16), 5, 5);
    Fill(p, kYellow);
    p.drawPolygon(QPolygonF({QPointF(16, 2), QPointF(21.5, 11), QPointF(10.5, 11)}));
    return QRectF();
}

QRectF ToolOutline(QPainter& p, bool)
{
    const QPolygonF outline({QPointF(5, 18), QPointF(8, 6), QPointF(18, 5), QPointF(19, 17)});
    Fill(p, QColor(0xC8, 0xDC, 0xF4), 1.4);
    p.drawPolygon(outline);
    // The handles come after the polygon so that they lie on top of its corners.
    for (const QPointF& corner : outline)
        Handle(p, corner);
    return QRectF();
}

QRectF ToolCrop(QPainter& p, bool)
{
    Fill(p, QColor(0xC8, 0xDC, 0xF4), 0);
    p.drawRect(QRectF(7, 7, 10, 10));
    CropMarks(p);
    return QRectF();
}

QRectF ToolUncrop(QPainter& p, bool)
{
    CropMarks(p);
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(14.5, 9.5), QPointF(9.5, 14.5));
    return QRectF();
}

// The handle goes first so that the lens covers its upper end. The horizontal stroke is always
// drawn and serves as the minus; plus adds the upright one.
void Magnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(kBrown, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
    Fill(p, QColor(0xDC, 0xEC, 0xFC), 1.6);
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (plus)
        p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

QRectF ToolZoomIn(QPainter& p, bool)
{
    Magnifier(p, true);
    return QRectF();
}

QRectF ToolZoomOut(QPainter& p, bool)
{
    Magnifier(p, false);
    return QRectF();
}

// A curved arrow through the sweep (degrees, counter-clockwise from three
// o'clock), its head at the sweep's end.
void CurvedArrow(QPainter& p, const QRectF& round, double start, double sweep)
{
    QPainterPath arc;
    // Starts the path on the ellipse itself; without it arcTo would first draw a line from the
    // origin.
    arc.arcMoveTo(round, start);
    arc.arcTo(round, start, sweep);
    p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    const QPointF tip = arc.pointAtPercent(1);
    // The path's angle is counter-clockwise in degrees while the painter's y grows downwards,
    // hence the minus before the sine. ahead is then the unit direction of travel at the end, and
    // side is at right angles to it.
    const double angle = arc.angleAtPercent(1) * std::numbers::pi / 180;
    const QPointF ahead(std::cos(angle), -std::sin(angle));
    const QPointF side(-ahead.y(), ahead.x());
    Fill(p, kBlue, 0);
    // The head's point lies 4 units beyond the arc's end and its base is 7 wide, so the figure
    // reaches past round. In the turn tool the sweep ends at 240 + 290 = 530, that is 170 degrees:
    // at the far left, with the head pointing down.
    p.drawPolygon(QPolygonF({tip + ahead * 4, tip + side * 3.5, tip - side * 3.5}));
}

QRectF ToolUndo(QPainter& p, bool)
{
    CurvedArrow(p, QRectF(5, 6, 15, 14), 300, 210);
    return QRectF();
}

QRectF ToolTurn(QPainter& p, bool)
{
    CurvedArrow(p, QRectF(4, 4, 16, 16), 240, 290);
    return QRectF();
}

// A colour button's sunken well, around the face's pixels 6,5 to 33,14 that
// the program paints in the chosen colour; outlined in the look's ink.
QRectF ColourWell(QPainter& p, bool)
{
    // Keeps the frame's edges on whole pixels. DrawSubject's restore puts the hint back.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // Reads the colour from the pen the caller set, so nothing may change the pen before this
    // line. A width of 0 gives one pixel whatever the scale.
    p.setPen(QPen(p.pen().color(), 0));
    // With its one-pixel pen the frame covers 30 x 12 pixels when drawn unscaled, which leaves 28
    // x 10 inside, the size of the area the program paints.
    p.drawRect(QRect(2, 1, 29, 11));
    return QRectF();
}

// The headline font panel's strip of cells 23 pixels wide: bold and italic
// (cells 2 and 3), then left, centred, right and full justification (5 to 8).
QRectF StyleStrip(QPainter& p, bool)
{
    constexpr int kCell = 23;
    // Taken before anything else, because the pen is switched off further down and the bars still
    // need its colour.
    const QColor ink = p.pen().color();
    for (const auto& [cell, italic] : {std::pair{2, false}, std::pair{3, true}})
    {
        QFont font(italic ? "DejaVu Serif" : "DejaVu Sans");
        font.setBold(true);
        font.setItalic(italic);
        font.setPixelSize(13);
        font.setHintingPreference(QFont::PreferFullHinting);
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(cell * kCell, 0, kCell, 16), Qt::AlignCenter, italic ? "I" : "B");
    }
    // Without smoothing or an outline, a rectangle one unit high fills exactly one row of pixels
    // at the design's own size.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Each line's left edge and length, by justification.
    const int lengths[4] = {15, 11, 15, 11};
    for (int justification = 0; justification < 4; ++justification)
    {
        // The bars are at most 15 wide and start 4 into the cell, which leaves 4 on the right as
        // well (4 + 15 + 4 = 23). The left-justified cell is number 5, so its bars start at 119.
        const int left = (5 + justification) * kCell + 4;
        for (int line = 0; line < 4; ++line)
        {
            const int length = justification == 3 ? 15 : lengths[line];
            // A bar of 11 is moved by half the spare 4 when centred, by all of it when set right,
            // and not at all otherwise. Full justification makes every bar 15, so none has to
            // move. The four bars lie on rows 3, 6, 9 and 12.
            const int x = justification == 1 ? left + (15 - length) / 2 : justification == 2 ? left + 15 - length : left;
            p.drawRect(QRect(x, 3 + line * 3, length, 1));
        }
    }
    return QRectF();
}

// The names that draw= can use. The table is built on the first call and kept, so references into
// it stay good. Lambdas without captures convert to the plain function type and supply the extra
// arguments of shared drawings. A new name should not end in "+", since that mark asks for the
// ready-made form.
const std::map<std::string, RSubject>& Subjects()
{
    static const std::map<std::string, RSubject> subjects = {
        {"card", {{100, 100}, Card}},
        {"sign", {{100, 100}, Sign}},
        {"banner", {{160, 60}, Banner}},
        {"envelope", {{120, 84}, Envelope}},
        {"calendar",
         {{100, 100}, [](QPainter& p, bool) { return CalendarPage(p, QRectF(12, 8, 76, 88), 0.4); }}},
        {"calendar-tall",
         {{80, 100}, [](QPainter& p, bool) { return CalendarPage(p, QRectF(4, 6, 72, 92), 0.45); }}},
        {"calendar-wide", {{120, 82}, CalendarWide}},
        {"calendar-year",
         {{100, 100}, [](QPainter& p, bool) { return YearPage(p, QRectF(10, 4, 80, 94), 3); }}},
        {"calendar-year-wide",
         {{120, 82}, [](QPainter& p, bool) { return YearPage(p, QRectF(4, 6, 112, 72), 4); }}},
        {"notepad", {{100, 100}, NotePad}},
        {"envelope-template", {{120, 84}, EnvelopeTemplate}},
        {"postcard", {{120, 84}, PostCard}},
        {"online", {{100, 100}, Online}},
        {"certificate", {{120, 90}, Certificate}},
        {"page", {{100, 100}, Page}},
        {"page-tall", {{80, 100}, PageTall}},
        {"page-wide", {{120, 80}, PageWide}},
        {"craft", {{100, 100}, Craft}},
        {"photo", {{100, 100}, PhotoFrame}},
        {"sticker", {{100, 100}, Sticker}},
        {"letter", {{100, 100}, Letter}},
        {"kit", {{100, 100}, Kit}},
        {"trade", {{70, 100}, Trade}},
        {"open", {{100, 100}, OpenFolder}},
        {"exit", {{100, 100}, ExitDoor}},
        {"close", {{100, 100}, CloseWindow}},
        {"side-fold", {{100, 104}, SideFold}},
        {"top-fold", {{100, 100}, TopFold}},
        {"spread-tall", {{120, 90}, [](QPainter& p, bool) { return OpenCard(p, false, true); }}},
        {"one-page-tall", {{120, 90}, [](QPainter& p, bool) { return OpenCard(p, false, false); }}},
        {"spread-wide", {{120, 92}, [](QPainter& p, bool) { return OpenCard(p, true, true); }}},
        {"one-page-wide", {{120, 92}, [](QPainter& p, bool) { return OpenCard(p, true, false); }}},
        {"grid-square", {{100, 100}, GridSquare}},
        {"grid-row", {{100, 100}, GridRow}},
        {"grid-column", {{100, 100}, GridColumn}},
        {"text", {{100, 100}, TextBlock}},
        {"return", {{100, 100}, ReturnAddress}},
        {"line", {{100, 100}, [](QPainter& p, bool) { return StraightLine(p, {14, 80}, {86, 20}); }}},
        {"frame", {{100, 100}, Frame}},
        {"headline", {{100, 100}, HeadlineWord}},
        {"line-across", {{100, 100}, [](QPainter& p, bool) { return StraightLine(p, {12, 50}, {88, 50}); }}},
        {"line-down", {{100, 100}, [](QPainter& p, bool) { return StraightLine(p, {50, 12}, {50, 88}); }}},
        {"mini-border", {{100, 100}, MiniBorder}},
        {"balloons", {{100, 100}, Balloons}},
        {"hearts", {{100, 100}, Hearts}},
        {"gift", {{100, 100}, Gift}},
        {"rings", {{100, 100}, Rings}},
        {"flower", {{100, 100}, Flower}},
        {"price-tag", {{100, 100}, PriceTag}},
        {"for-sale", {{100, 100}, ForSale}},
        {"welcome", {{100, 100}, WelcomeHouse}},
        {"party", {{100, 100}, PartyHat}},
        {"camera", {{100, 100}, Camera}},
        {"briefcase", {{100, 100}, Briefcase}},
        {"family", {{100, 100}, Family}},
        {"ball", {{100, 100}, Ball}},
        {"palette", {{100, 100}, Palette}},
        {"leaf", {{100, 100}, Leaf}},
        {"plane", {{100, 100}, Plane}},
        {"crafts", {{100, 100}, Crafts}},
        {"kite", {{100, 100}, Kite}},
        {"medal", {{100, 100}, Medal}},
        {"apple", {{100, 100}, Apple}},
        {"smile", {{100, 100}, Smile}},
        {"collage", {{100, 100}, Collage}},
        {"poster", {{100, 100}, Poster}},
        {"puzzle", {{100, 100}, Puzzle}},
        {"tool-shapes", {{24, 24}, ToolShapes}},
        {"tool-outline", {{24, 24}, ToolOutline}},
        {"tool-crop", {{24, 24}, ToolCrop}},
        {"tool-uncrop", {{24, 24}, ToolUncrop}},
        {"tool-zoom-in", {{24, 24}, ToolZoomIn}},
        {"tool-zoom-out", {{24, 24}, ToolZoomOut}},
        {"tool-undo", {{24, 24}, ToolUndo}},
        {"tool-turn", {{24, 24}, ToolTurn}},
        {"colour-well", {{34, 14}, ColourWell}},
        {"style-strip", {{207, 16}, StyleStrip}},
    };
    return subjects;
}

// A ready-made design: a headline across the decorated part and a balloon
// beside it.
void Decorate(QPainter& p, const QRectF& face)
{
    if (face.isEmpty())
        return;
    // Leaves the left 22% for the balloon and the lowest 30% free. On the sign's face, 80 x 42 at
    // (10, 16), the headline gets 62.4 x 29.4 starting at x = 27.6.
    Headline(p, face.adjusted(face.width() * 0.22, 0, 0, -face.height() * 0.3), "Happy Birthday!", kPurple);
    // The balloon ends 2.2 sizes from the left and about 4.1 below the top, so a tenth of the
    // width and a quarter of the height keep it beside the headline and roughly within the face.
    // On the sign the size is 8 and its right edge is at 27.6, where the headline starts.
    const double size = std::min(face.width() * 0.1, face.height() * 0.25);
    Balloon(p, QPointF(face.left() + size * 1.2, face.top() + size * 1.3), size, kRed);
}
} // namespace

// Draws the named design as large as the box allows without distortion, centred in it. An unknown
// name gives false with the painter untouched, and the callers turn that into an error. The pen
// should be set beforehand, because some designs draw in its colour.
bool DrawSubject(QPainter& painter, const QRectF& box, const std::string& name, bool readyMade)
{
    const auto found = Subjects().find(name);
    if (found == Subjects().end())
        return false;
    const RSubject& subject = found->second;
    // The smaller ratio fits both ways. A 120 x 84 design in a 60 x 60 box is scaled by 0.5 to 60
    // x 42, and the translation below moves it 9 down to centre it.
    const double scale = std::min(box.width() / subject.size.width(), box.height() / subject.size.height());
    painter.save();
    painter.translate(box.center().x() - subject.size.width() * scale / 2,
                      box.center().y() - subject.size.height() * scale / 2);
    // Scaling comes after the translation, whose offsets are in the box's own units; the other way
    // round they would be scaled too.
    painter.scale(scale, scale);
    const QRectF face = subject.draw(painter, readyMade);
    // Done before the restore because the face is in design units and needs the same scaling as
    // the drawing.
    if (readyMade)
        Decorate(painter, face);
    // Besides the position and scale, this gives back the pen, brush, font and smoothing that the
    // drawings change, so the caller can go on with its own settings.
    painter.restore();
    return true;
}
