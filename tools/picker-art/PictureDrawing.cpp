#include "tools/picker-art/PictureDrawing.h"

#include "tools/picker-art/Subjects.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <stdexcept>

namespace
{
enum ELook
{
    kUp = 0,
    kDown = 1,
    kFocus = 2,
    kOff = 3
};

// Pictures at least this tall are page backgrounds.
constexpr int kPageHeightAtLeast = 400;
const QColor kCaptionInk(0x20, 0x20, 0x28);
const QColor kLitInk(0x1C, 0x5C, 0xC8);

QColor Colour(std::uint32_t rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

QFont CaptionFont(double pixels, bool bold)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Writes the caption in the box at the largest size up to the box's height
// that shows it whole, on one line or, failing that, on two.
void Caption(QPainter& p, const QRectF& box, const std::string& caption, const QColor& ink, bool bold,
             double largest, Qt::Alignment align = Qt::AlignCenter)
{
    if (caption.empty())
        return;
    const QString text = QString::fromStdString(caption);
    // A second line comes before a smaller size, where the box is tall enough.
    for (double size = std::min(largest, box.height() * 0.8); size >= 7; size -= 0.5)
        for (int lines = 1; lines <= 2 && size * lines * 1.25 <= box.height(); ++lines)
        {
            const QFont font = CaptionFont(size, bold);
            const QFontMetricsF metrics(font);
            const int flags = static_cast<int>(align) | (lines == 2 ? Qt::TextWordWrap : 0);
            const QRectF needed = metrics.boundingRect(box, flags, text);
            if (needed.width() <= box.width() && needed.height() <= box.height())
            {
                p.setFont(font);
                p.setPen(ink);
                p.drawText(box, flags, text);
                return;
            }
        }
    throw std::runtime_error("the caption \"" + caption + "\" does not fit its picture");
}

void Icon(QPainter& p, const QRectF& box, const std::filesystem::path& file, const QColor& ink)
{
    QSvgRenderer renderer(QString::fromStdString(file.string()));
    if (!renderer.isValid())
        throw std::runtime_error("cannot draw the icon " + file.string());
    // A symbolic icon is one shape: drawn alone, then dyed the ink's colour.
    const int side = static_cast<int>(std::min(box.width(), box.height()));
    QImage shape(side, side, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter shapePainter(&shape);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&shapePainter, QRectF(0, 0, side, side));
        shapePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        shapePainter.fillRect(shape.rect(), ink);
    }
    p.drawImage(QPointF(box.center().x() - side / 2.0, box.center().y() - side / 2.0), shape);
}

// The drawing, the icon or both leave the caption the rest.
void Content(QPainter& p, const RPictureSpec& spec, const QRectF& inner, const std::filesystem::path& icons,
             const QColor& ink)
{
    const bool readyMade = !spec.subject.empty() && spec.subject.back() == '+';
    const std::string subject = readyMade ? spec.subject.substr(0, spec.subject.size() - 1) : spec.subject;
    const bool drawn = !subject.empty() || !spec.icon.empty();
    const bool page = spec.height >= kPageHeightAtLeast;
    QRectF picture = inner;
    QRectF words;
    Qt::Alignment align = Qt::AlignCenter;
    if (page && subject.empty())
        words = QRectF(inner.left(), inner.top() + 8, inner.width(), 34);
    else if (page)
    {
        // Bottom left, clear of the controls and the Back and Next buttons.
        picture = QRectF(inner.left() + 14, inner.bottom() - 50, 44, 44);
        words = QRectF(picture.right() + 8, picture.top() + 8, 300, 30);
        align = Qt::AlignLeft | Qt::AlignVCenter;
    }
    else if (!drawn)
        words = inner;
    else if (spec.width > 2 * spec.height)
    {
        picture = QRectF(inner.left() + 4, inner.top() + 4, inner.height() - 8, inner.height() - 8);
        words =
            QRectF(picture.right() + 10, inner.top(), inner.right() - picture.right() - 16, inner.height());
    }
    else if (!spec.caption.empty())
    {
        const double band = std::clamp(inner.height() * 0.22, 13.0, 30.0);
        picture = inner.adjusted(3, 3, -3, -band);
        words = QRectF(inner.left() + 1, inner.bottom() - band, inner.width() - 2, band - 1);
    }
    else
        picture = inner.adjusted(2, 2, -2, -2);

    // A drawing drawn in the look's ink takes it from the pen.
    p.setPen(ink);
    if (!subject.empty() && !DrawSubject(p, picture, subject, readyMade))
        throw std::runtime_error("picture " + std::to_string(spec.id) + " names no known drawing " + subject);
    if (!spec.icon.empty())
        Icon(p, picture, icons / spec.icon, ink);
    // "Title|line": a wide picture sets its title bold above the line.
    const std::size_t bar = spec.caption.find('|');
    if (bar == std::string::npos)
        Caption(p, words, spec.caption, ink, page || spec.width > 2 * spec.height,
                page ? 24 : (spec.height > 140 ? 16 : 13), align);
    else
    {
        const QRectF title(words.left(), words.top() + words.height() * 0.12, words.width(),
                           words.height() * 0.4);
        Caption(p, title, spec.caption.substr(0, bar), ink, true, 24, Qt::AlignLeft | Qt::AlignVCenter);
        Caption(p, QRectF(words.left(), title.bottom(), words.width(), words.bottom() - title.bottom() - 8),
                spec.caption.substr(bar + 1), ink, false, 13, Qt::AlignLeft | Qt::AlignTop);
    }
}

// Restores the painter however the drawing ends.
class RSavedState
{
public:
    explicit RSavedState(QPainter& painter) : m_Painter(painter) { m_Painter.save(); }
    ~RSavedState() { m_Painter.restore(); }
    RSavedState(const RSavedState&) = delete;
    RSavedState& operator=(const RSavedState&) = delete;

private:
    QPainter& m_Painter;
};

// A pressed face: every colour a shade darker.
void Darken(QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(qRed(row[x]) * 5 / 6, qGreen(row[x]) * 5 / 6, qBlue(row[x]) * 5 / 6);
    }
}

// A disabled face: every colour greyed and faded towards the face.
void Grey(QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            const int grey = qGray(row[x]);
            const int faded = std::min(255, 150 + grey * 105 / 255);
            row[x] = qRgb(faded, faded, faded);
        }
    }
}
} // namespace

std::vector<std::uint32_t> DrawPicture(const RPictureSpec& spec, const std::filesystem::path& icons)
{
    const int w = spec.width;
    const int h = spec.height;
    const QColor face = Colour(spec.colour);
    QImage image(w, h, QImage::Format_RGB32);
    if (spec.bare)
    {
        image.fill(face);
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        // A strip's glyphs are black, as the buttons that show them expect.
        p.setPen(Qt::black);
        if (!DrawSubject(p, QRectF(image.rect()), spec.subject, false))
            throw std::runtime_error("picture " + std::to_string(spec.id) + " names no known drawing " +
                                     spec.subject);
    }
    else
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (spec.flat)
            p.fillRect(image.rect(), face);
        else
        {
            QLinearGradient shade(0, 0, 0, h);
            shade.setColorAt(0, face.lighter(104));
            shade.setColorAt(1, face.darker(106));
            p.fillRect(image.rect(), shade);
        }
        // On a dark face, captions are white and the lit look is warm.
        const bool darkFace = qGray(face.rgb()) < 128;
        const QColor lit = darkFace ? QColor(0xFF, 0xD8, 0x60) : kLitInk;
        // A focused face is framed heavier, as far as its size allows.
        const int border = spec.look == kFocus && std::min(w, h) >= 24 ? 3 : 1;
        const QRectF inner(border, border, w - 2 * border, h - 2 * border);
        {
            const RSavedState saved(p);
            // A flat face shows its press by moving; a shaded one darkens.
            if (spec.flat && spec.look == kDown)
                p.translate(1, 1);
            QColor ink = darkFace ? QColor(Qt::white) : kCaptionInk;
            if (spec.look == kFocus)
                ink = lit;
            else if (spec.flat && spec.look == kOff)
                ink = QColor(0x80, 0x80, 0x80);
            Content(p, spec, inner, icons, ink);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        // Drawn last over exact rectangles, the frame's top-left colour is
        // also the key colour that transparent controls leave out.
        const QColor dark = Colour((spec.colour >> 1) & 0x7F7F7F);
        const QColor light = Colour(spec.colour + ((0xFFFFFF - spec.colour) >> 1 & 0x7F7F7F));
        const bool raised = spec.flat && spec.look != kDown && spec.look != kFocus;
        const QColor topLeft = spec.look == kFocus ? lit : raised ? light : dark;
        const QColor bottomRight = spec.look == kFocus ? lit : spec.flat && !raised ? light : dark;
        p.setBrush(bottomRight);
        p.drawRect(0, h - border, w, border);
        p.drawRect(w - border, 0, border, h);
        p.setBrush(topLeft);
        p.drawRect(0, 0, w, border);
        p.drawRect(0, 0, border, h - border);
    }
    if (spec.look == kDown && !spec.flat)
        Darken(image);
    if (spec.look == kOff && !spec.flat)
        Grey(image);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
    {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            pixels.push_back(row[x] & 0xFFFFFF);
    }
    return pixels;
}
