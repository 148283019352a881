/*
 * Draws and measures text in the font selected into a device context. The output calls decode
 * UTF-8, work out a left edge and a baseline in device coordinates and pass each run to DrawRun,
 * or to AddRunOutline when TextAt finds a path open. DrawRun turns glyphs into a filled region on
 * raster surfaces and uses a QPainter on painter contexts. Positions and line breaks come from the
 * same measuring font that supplies the drawing font, so layout and output agree. Each public call
 * holds the table lock while it uses the context.
 */
#include "platform/gdi/Text.h"

#include "platform/gdi/GdiTable.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTransform>

#include <cstring>

using namespace gdi_detail;

namespace
{
RDeviceContext* Context(HDC handle)
{
    return Table().FindContext(handle.id);
}

// With no font object selected, a default LOGFONT and an empty face name are used, so callers get
// a font in either case. SelectedMeasuringFont follows the same rule, and the two must stay alike
// or reported metrics would differ from the drawn text.
QFont SelectedFont(RDeviceContext& dc)
{
    const auto* font = FindData<RFontObject>(dc.state.font, OBJ_FONT);
    return MakeQFont(font ? font->logFont : LOGFONT{}, dc.kind != EDcKind::Painter,
                     font ? std::string_view(font->face) : std::string_view());
}

RMeasuringFont SelectedMeasuringFont(RDeviceContext& dc)
{
    const auto* font = FindData<RFontObject>(dc.state.font, OBJ_FONT);
    return RMeasuringFont(font ? font->logFont : LOGFONT{}, dc.kind != EDcKind::Painter,
                          font ? std::string_view(font->face) : std::string_view());
}

QString Decode(const char* text, int count)
{
    // A null pointer or a zero count gives an empty string. A negative count reads up to the
    // terminating NUL; any other count must not exceed the bytes the caller can supply.
    if (!text || count == 0)
        return {};
    return QString::fromUtf8(text, count < 0 ? qsizetype(std::strlen(text)) : qsizetype(count));
}

int RunWidth(const RMeasuringFont& font, const QString& text, const INT* advances)
{
    if (!advances)
        return font.Width(text);
    // There must be one advance for each UTF-16 unit of the text. Advances of 8, 6 and 7 make a
    // run 21 wide, the same steps by which DrawRun places the characters.
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        width += advances[i];
    return width;
}

void FillSolid(RDeviceContext& dc, const QRegion& region, COLORREF colour)
{
    if (region.isEmpty())
        return;
    // Raster contexts fill the region in the surface's own pixel format; painter contexts use Qt
    // further down. A context that is neither draws nothing.
    if (auto surface = ContextSurface(dc))
    {
        RBrushTile tile;
        tile.none = false;
        tile.words.push_back(ToTargetWord(colour, surface->mono));
        FillRegion(dc, region, tile, 0xF0);
        return;
    }
    if (dc.kind != EDcKind::Painter)
        return;
    RPainterScope scope(dc);
    // The clip gives the fill its shape: the rectangle below covers the whole bounding box, which
    // for a turned or clipped region is larger than the region.
    scope.Painter().setClipRegion(region, Qt::IntersectClip);
    scope.Painter().fillRect(region.boundingRect(), ToQColor(colour));
}

// One run of text with its left edge at x and its baseline at baseline
// (device), turned by degrees counter-clockwise about pivot, as a font's
// escapement turns it; width is the run's, as RunWidth measures it.
void DrawRun(RDeviceContext& dc, const char* call, const QFont& font, const QFontMetrics& metrics,
             const QString& text, int x, int baseline, int width, const INT* advances, const QRegion& limit,
             QPoint pivot, double degrees)
{
    // The cell spans the font's full ascent and descent, whatever the letters. With ascent 12,
    // descent 3 and baseline 50 it starts at row 38 and is 15 rows high.
    const QRect cell(x, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    QTransform turn;
    if (degrees != 0.0)
    {
        // Device y runs down: a counter-clockwise turn is a negative one for Qt.
        turn.translate(pivot.x(), pivot.y());
        turn.rotate(-degrees);
        // Qt applies the step added last first: a point is moved so that the pivot is the origin,
        // then turned, then moved back.
        turn.translate(-pivot.x(), -pivot.y());
    }
    // Comes before the return for empty text, so an empty run is reported too, with the box that
    // encloses the turned cell.
    ReportDraw(dc, call, turn.mapRect(cell), text);
    // The background goes down before the glyphs, which it would otherwise cover. The polygon
    // follows the turn, so a slanted run gets a slanted background.
    if (dc.state.bkMode == OPAQUE)
        FillSolid(dc, QRegion(turn.mapToPolygon(cell)) & limit, dc.state.bkColour);
    if (text.isEmpty())
        return;
    // Shared by both targets. The origin is in unturned coordinates, since each painter already
    // carries the turn when this runs.
    auto paint = [&](QPainter& painter, QPoint origin)
    {
        painter.setFont(font);
        if (!advances)
        {
            painter.drawText(origin, text);
            return;
        }
        // Each character is drawn on its own at the sum of the advances before it: 8, 6 and 7 give
        // offsets 0, 8 and 14.
        int offset = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
        {
            painter.drawText(origin + QPoint(offset, 0), QString(text[i]));
            offset += advances[i];
        }
    };
    if (auto surface = ContextSurface(dc))
    {
        // Glyphs may overhang their cell (italics, accents).
        const int margin = metrics.height();
        const QRect box = turn.mapRect(cell).adjusted(-margin, -margin, margin, margin);
        QImage coverage(box.size(), QImage::Format_ARGB32_Premultiplied);
        coverage.fill(Qt::transparent);
        {
            QPainter painter(&coverage);
            // Without antialiasing a pixel is either drawn or not, which is all that a region can
            // express.
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setPen(Qt::white);
            // The turn comes first and the shift second, so the box's top left corner lands on
            // pixel (0, 0) of the coverage image. Passing box.topLeft() below moves the region
            // back to its place in the context.
            painter.setTransform(turn * QTransform::fromTranslate(-box.left(), -box.top()));
            paint(painter, QPoint(x, baseline));
        }
        RBrushTile tile;
        tile.none = false;
        tile.words.push_back(ToTargetWord(dc.state.textColour, surface->mono));
        FillRegion(dc, RegionFromCoverage(coverage, box.topLeft()) & limit, tile, 0xF0);
        return;
    }
    if (dc.kind != EDcKind::Painter)
        return;
    // A run wholly inside its limit and the clip is drawn unclipped.
    const int margin = metrics.height();
    const QRect box = turn.mapRect(cell).adjusted(-margin, -margin, margin, margin);
    // The test uses the padded box rather than the cell, so that overhanging parts of glyphs count
    // as well.
    const bool inside = (QRegion(box) - limit).isEmpty();
    RPainterScope scope(dc, inside ? &box : nullptr);
    // The scope clips to the context's clip: the run's limit is added only where it is narrower.
    const bool scoped = dc.systemClip || dc.state.clip;
    // When the limit equals the context's clip, the scope has already applied it and a second clip
    // would add nothing.
    if (!inside && (!scoped || limit != EffectiveClip(dc)))
        scope.Painter().setClipRegion(limit, Qt::IntersectClip);
    scope.Painter().setPen(ToQColor(dc.state.textColour));
    // The true argument combines the turn with the transform the painter already has instead of
    // replacing it.
    scope.Painter().setWorldTransform(turn, true);
    paint(scope.Painter(), QPoint(x, baseline));
}

// The run's glyph outlines added to the open path, placed and turned as
// DrawRun draws them.
void AddRunOutline(RDeviceContext& dc, const QFont& font, const QString& text, int x, int baseline,
                   const INT* advances, QPoint pivot, double degrees)
{
    // The run is collected in a path of its own so that the turn moves only this run and not the
    // figures already in the open path. The caller must have checked that a path is open.
    QPainterPath run;
    if (!advances)
        run.addText(QPointF(x, baseline), font, text);
    else
    {
        int offset = 0;
        for (qsizetype i = 0; i < text.size(); ++i)
        {
            run.addText(QPointF(x + offset, baseline), font, QString(text[i]));
            offset += advances[i];
        }
    }
    QTransform turn;
    turn.translate(pivot.x(), pivot.y());
    turn.rotate(-degrees);
    turn.translate(-pivot.x(), -pivot.y());
    dc.path->addPath(turn.map(run));
}

// Common to TextOut and ExtTextOut: settles the reference point, the alignment and the clip, then
// draws the run or adds it to the open path. Fails only when the handle names no context.
BOOL TextAt(HDC handle, const char* call, int x, int y, UINT options, const RECT* rect, const QString& text,
            const INT* advances)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    const RMeasuringFont measuring = SelectedMeasuringFont(*dc);
    const QFont& font = measuring.Font();
    const QFontMetrics& metrics = measuring.Metrics();
    const UINT align = dc->state.textAlign;
    const bool updateCp = align & TA_UPDATECP;
    // With TA_UPDATECP the caller's x and y are ignored and the current position is the reference
    // point.
    if (updateCp)
    {
        x = dc->state.position.x;
        y = dc->state.position.y;
    }
    const int width = RunWidth(measuring, text, advances);
    QRegion limit = EffectiveClip(*dc);
    if (rect)
    {
        const QRegion box(DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom));
        // This fill depends on the option alone, not on the background mode. It comes before the
        // text, and the fill is held to the context's clip.
        if (options & ETO_OPAQUE)
            FillSolid(*dc, box & limit, dc->state.bkColour);
        if (options & ETO_CLIPPED)
            limit &= box;
    }
    const QPoint anchor = ToDevice(*dc, x, y);
    int left = anchor.x();
    // TA_CENTER includes the bit of TA_RIGHT, so the full mask has to be compared first or centred
    // text would be taken for right-aligned. With the anchor at 100 and a width of 40, the left
    // edge is 80 centred, 60 right-aligned and 100 otherwise.
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    // By default y is the top of the cell. With y 20, ascent 12 and descent 3 the baseline is 32;
    // TA_BASELINE makes it 20 and TA_BOTTOM 17. TA_BASELINE also needs its full mask tested before
    // TA_BOTTOM.
    int baseline = anchor.y() + metrics.ascent();
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = anchor.y();
    else if (align & TA_BOTTOM)
        baseline = anchor.y() - metrics.descent();
    const auto* selected = FindData<RFontObject>(dc->state.font, OBJ_FONT);
    // The escapement is in tenths of a degree, so 900 becomes 90.0. Without a font object the text
    // is upright.
    const double degrees = selected != nullptr ? double(selected->logFont.lfEscapement) / 10.0 : 0.0;
    // While a path is open nothing of the run is painted, neither glyphs nor the cell's
    // background.
    if (dc->pathOpen)
        AddRunOutline(*dc, font, text, left, baseline, advances, anchor, degrees);
    else
        DrawRun(*dc, call, font, metrics, text, left, baseline, width, advances, limit, anchor, degrees);
    if (updateCp)
    {
        // Centred text leaves the position where it was. Right-aligned text moves it left by the
        // width and other text moves it right, so the next run continues from this one's far edge.
        if ((align & TA_CENTER) == TA_CENTER)
            ;
        else if (align & TA_RIGHT)
            dc->state.position.x -= width;
        else
            dc->state.position.x += width;
    }
    return TRUE;
}

// The text without its prefix marks, and the index of the underlined character.
QString StripPrefixes(const QString& text, qsizetype& underlined)
{
    underlined = -1;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        // "Save &As" becomes "Save As" with index 5, and "A && B" becomes "A & B" with no
        // underline. A mark at the very end is kept as a character, and of several marks the last
        // one sets the index.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
        {
            ++i;
            if (text[i] != QLatin1Char('&'))
                underlined = out.size();
        }
        out += text[i];
    }
    return out;
}

QStringList BreakLines(const QString& text, UINT format, const QFontMetrics& metrics, int width)
{
    // Tested first, so DT_SINGLELINE overrides DT_WORDBREAK. Line breaks become spaces, and "\r\n"
    // is replaced before "\n" so that the pair gives one space.
    if (format & DT_SINGLELINE)
    {
        QString line = text;
        line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return {line};
    }
    QStringList lines;
    QString normalised = text;
    normalised.remove(QLatin1Char('\r'));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n')))
    {
        if (!(format & DT_WORDBREAK))
        {
            lines << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' ')))
        {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The whole candidate line is measured, not a sum of words, and a line exactly as wide
            // as the limit still fits. With a limit of 50, a line of 48 stays and a candidate of
            // 75 starts a new one. A single word wider than the limit is not split: it gets a line
            // to itself.
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width)
            {
                lines << line;
                line = word;
            }
            else
            {
                line = candidate;
            }
        }
        // Adds what remains of the paragraph. A blank paragraph adds an empty line here, so it
        // keeps its height in the layout.
        lines << line;
    }
    return lines;
}
} // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int count)
{
    // The count must be given here: a negative one fails instead of reading to the NUL as DrawText
    // does.
    if (count < 0)
        return FALSE;
    return TextAt(dc, "TextOut", x, y, 0, nullptr, Decode(text, count), nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                const INT* advances)
{
    // A two-byte letter with a count of 2 decodes to one character. The sizes then differ, so the
    // advances are dropped and the font's own widths place the text.
    const QString decoded = Decode(text, int(count));
    // Advances are per character; they only apply when each byte is one.
    const INT* perCharacter = advances && decoded.size() == qsizetype(count) ? advances : nullptr;
    return TextAt(dc, "ExtTextOut", x, y, options, rect, decoded, perCharacter);
}

int DrawText(HDC handle, const char* text, int count, RECT* rect, UINT format)
{
    if (!rect)
        return 0;
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return 0;
    const RMeasuringFont measuring = SelectedMeasuringFont(*dc);
    const QFont& font = measuring.Font();
    const QFontMetrics& metrics = measuring.Metrics();
    qsizetype underlined = -1;
    QString content = Decode(text, count);
    // The marks go before the lines are broken, so they take no part in any width.
    if (!(format & DT_NOPREFIX))
        content = StripPrefixes(content, underlined);
    // Breaking uses the rectangle's present width even for DT_CALCRECT, so a caller measuring with
    // DT_WORDBREAK must set left and right beforehand.
    const QStringList lines = BreakLines(content, format, metrics, rect->right - rect->left);
    const int lineHeight = metrics.height();
    const int height = lineHeight * int(lines.size());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, measuring.Width(line));
    if (format & DT_CALCRECT)
    {
        // The rectangle is set to the measured size, so it can shrink as well as grow. Its top
        // left corner stays put.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    // Vertical alignment applies to single lines only. In a rectangle from 10 to 50 with a line
    // height of 16, the top is 22 when centred and 34 at the bottom.
    if (format & DT_SINGLELINE)
    {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    QRegion limit = EffectiveClip(*dc);
    // DT_NOCLIP drops only the rectangle; the context's own clip still applies.
    if (!(format & DT_NOCLIP))
        limit &= QRegion(DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom));
    qsizetype consumed = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        const QString& line = lines[i];
        const int lineWidth = measuring.Width(line);
        int left = rect->left;
        if (format & DT_CENTER)
            left = rect->left + (rect->right - rect->left - lineWidth) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - lineWidth;
        const QPoint origin = ToDevice(*dc, left, top + int(i) * lineHeight);
        const int baseline = origin.y() + metrics.ascent();
        // DrawText lays lines out upright, whatever the font's escapement.
        DrawRun(*dc, "DrawText", font, metrics, line, origin.x(), baseline, lineWidth, nullptr, limit, origin,
                0.0);
        // The index counts through the whole text, so it is matched against the range this line
        // covers. The value -1 for no underline lies below every range.
        if (underlined >= consumed && underlined < consumed + line.size())
        {
            const qsizetype at = underlined - consumed;
            const int from = origin.x() + metrics.horizontalAdvance(line.left(at));
            const int to = from + metrics.horizontalAdvance(line.mid(at, 1));
            const QRegion underline = QRegion(QRect(from, baseline + 1, to - from, 1)) & limit;
            const int mode = dc->state.bkMode;
            dc->state.bkMode = TRANSPARENT;
            FillSolid(*dc, underline, dc->state.textColour);
            // The mode has to be put back before the next line, which would otherwise lose its
            // opaque background.
            dc->state.bkMode = mode;
        }
        // The extra 1 stands for the separator removed at the break. When "ab cd" is split at the
        // space, the second line starts at index 3.
        consumed += line.size() + 1;
    }
    return height;
}

BOOL GetTextExtentPoint32(HDC handle, const char* text, int count, SIZE* size)
{
    if (!size || count < 0)
        return FALSE;
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    const RMeasuringFont font = SelectedMeasuringFont(*dc);
    size->cx = font.Width(Decode(text, count));
    // The width depends on the text, but the height below is the font's line height whatever the
    // string holds.
    size->cy = font.Metrics().height();
    return TRUE;
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* out)
{
    if (!out)
        return FALSE;
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return FALSE;
    const auto* font = FindData<RFontObject>(dc->state.font, OBJ_FONT);
    const LOGFONT logFont = font ? font->logFont : LOGFONT{};
    const QFont qfont = SelectedFont(*dc);
    const QFontMetrics metrics(qfont);
    TEXTMETRIC tm;
    tm.tmAscent = metrics.ascent();
    tm.tmDescent = metrics.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell beyond the font's pixel size: ascent 12 and descent 3 with a size of 13
    // leave 2. It is held at 0 when the size is the larger.
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - qfont.pixelSize());
    tm.tmExternalLeading = std::max(0, metrics.leading());
    tm.tmAveCharWidth = metrics.averageCharWidth();
    tm.tmMaxCharWidth = metrics.maxWidth();
    // A weight of zero or less is reported as FW_NORMAL.
    tm.tmWeight = logFont.lfWeight > 0 ? logFont.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = dc->facts.dpiX;
    tm.tmDigitizedAspectY = dc->facts.dpiY;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = logFont.lfItalic ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut ? 1 : 0;
    // Low bit set means a variable pitch, as the platform defines it.
    tm.tmPitchAndFamily = BYTE((QFontInfo(qfont).fixedPitch() ? 0 : 1) | (logFont.lfPitchAndFamily & 0xF0));
    tm.tmCharSet = logFont.lfCharSet;
    *out = tm;
    return TRUE;
}

int GetTextFace(HDC handle, int size, char* face)
{
    RLock lock(Mutex());
    RDeviceContext* dc = Context(handle);
    if (!dc)
        return 0;
    const std::string family = SelectedFont(*dc).family().toStdString();
    // Without a usable buffer the answer is the room needed, including the NUL. After a copy it is
    // the number of bytes written without the NUL.
    if (!face || size <= 0)
        return int(family.size()) + 1;
    // One byte is kept for the NUL: with a size of 4, "Arial" is cut to "Ari" and the answer is 3.
    const std::size_t copied = std::min(family.size(), std::size_t(size - 1));
    std::memcpy(face, family.data(), copied);
    face[copied] = '\0';
    return int(copied);
}
