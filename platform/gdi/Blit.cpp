/*
 * Carries out block transfers by turning source pixels into 32-bit words of the destination's kind
 * and combining them a row at a time with brush and destination. BitBlt, StretchBlt and PatBlt all
 * go through Blit, which takes the lock, resolves the handles, turns negative sizes into mirror
 * flags and moves to device coordinates. RunBlit then maps destination pixels to source pixels,
 * cuts the work to the clip and either writes into a pixel buffer or hands an image to a painter.
 * DrawMaskedBitmap follows its own path, sharing only the sampling helpers.
 */
#include "platform/gdi/Blit.h"

#include "platform/gdi/GdiTable.h"
#include "platform/gdi/Rop3.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace gdi_detail;

namespace
{
// Maps destination offsets to source offsets, nearest pixel centre.
std::vector<int> SampleMap(int destCount, int srcStart, int srcCount, bool mirror)
{
    // The result can point outside the source bitmap when the requested rectangle does. Callers
    // trim it with ValidRange before they read pixels.
    std::vector<int> map(static_cast<std::size_t>(destCount));
    for (int i = 0; i < destCount; ++i)
    {
        // The centre of pixel i is (2i + 1) / 2, so doubling both sides keeps the sum in integers.
        // Growing 2 pixels to 4 gives offsets 0, 0, 1, 1; shrinking 4 to 2 gives 1 and 3. The
        // offset stays below srcCount because 2i + 1 is less than 2 * destCount.
        const long long offset = ((2LL * i + 1) * srcCount) / (2LL * destCount);
        map[i] = srcStart + int(mirror ? srcCount - 1 - offset : offset);
    }
    return map;
}

// What reading a source needs besides its pixels: the background colour decides which colour
// pixels turn into 1 on a mono destination. RunBlit fills it only when the operation reads a
// source.
struct RSourceFacts
{
    RSurface surface;
    COLORREF bkColour = 0;
};

// The two words are already in the destination's form, so expanding a mono source is a choice
// between them, without a colour conversion per pixel.
struct RDestFacts
{
    bool mono = false;
    std::uint32_t zeroWord = 0; // a mono source's 0 (text colour)
    std::uint32_t oneWord = 0;  // a mono source's 1 (background colour)
};

// Source pixels as words of the destination's kind.
void SourceWords(const RSourceFacts& src, const RDestFacts& dest, int y, const int* xs, int count,
                 std::uint32_t* out)
{
    // Four cases, by the kind of each side. From mono to mono the bits pass through as all ones or
    // all zeros, and the text and background colours play no part.
    const RSurface& s = src.surface;
    if (s.mono)
    {
        for (int i = 0; i < count; ++i)
        {
            const bool bit = s.MonoBit(xs[i], y);
            out[i] = dest.mono ? (bit ? 0xFFFFFFFFu : 0u) : (bit ? dest.oneWord : dest.zeroWord);
        }
        return;
    }
    const std::uint32_t* row = s.ColourRow(y);
    if (dest.mono)
    {
        // The top byte is masked off on both sides, so only the red, green and blue values decide
        // whether a pixel matches.
        const std::uint32_t key = ToWord(src.bkColour) & 0xFFFFFF;
        for (int i = 0; i < count; ++i)
            out[i] = (row[xs[i]] & 0xFFFFFF) == key ? 0xFFFFFFFFu : 0u;
        return;
    }
    for (int i = 0; i < count; ++i)
        out[i] = row[xs[i]];
}

// A mono run read in order into colour words, eight pixels a byte.
void ExpandMonoRun(const RSurface& s, int y, int x, int count, std::uint32_t zero, std::uint32_t one,
                   std::uint32_t* out)
{
    // Usable only where neighbouring destination pixels read neighbouring source pixels, since it
    // takes a start column and not a sample map. RunBlit keeps it for unscaled, unmirrored copies
    // from mono to colour.
    const std::uint8_t* row = s.bits + std::size_t(y) * std::size_t(s.stride);
    const std::uint32_t words[2] = {zero, one};
    int i = 0;
    // Single pixels up to the first byte boundary. With x = 5 and count = 20 this handles 3
    // pixels, the byte loop 16 and the last loop 1.
    for (; i < count && ((x + i) & 7) != 0; ++i)
        out[i] = words[(row[(x + i) >> 3] >> (7 - ((x + i) & 7))) & 1];
    for (; i + 8 <= count; i += 8)
    {
        const unsigned byte = row[(x + i) >> 3];
        // The highest bit of a byte is its leftmost pixel, hence the shift by 7 - bit.
        for (int bit = 0; bit < 8; ++bit)
            out[i + bit] = words[(byte >> (7 - bit)) & 1];
    }
    for (; i < count; ++i)
        out[i] = words[(row[(x + i) >> 3] >> (7 - ((x + i) & 7))) & 1];
}

// The source pixels that one destination pixel stands for along one axis.
struct RSourceSpan
{
    int first = 0;
    int count = 1;
};

// When an axis shrinks, each destination offset covers the source offsets
// [i * n / d, (i + 1) * n / d), cut to the source; an axis that grows or keeps
// its size maps each offset to its nearest pixel alone.
std::vector<RSourceSpan> SpanMap(const std::vector<int>& nearest, int srcStart, int srcCount, bool mirror,
                                 int limit)
{
    const int destCount = int(nearest.size());
    std::vector<RSourceSpan> spans(nearest.size());
    for (int i = 0; i < destCount; ++i)
    {
        // Decided per axis, so a blit that shrinks in width but grows in height still gets one row
        // per destination row.
        if (srcCount <= destCount)
        {
            spans[std::size_t(i)] = {nearest[std::size_t(i)], 1};
            continue;
        }
        // The end of one span is the start of the next, so no source pixel is skipped or counted
        // twice. Shrinking 5 pixels to 2 gives offsets 0 to 1 and 2 to 4.
        const int from = int((1LL * i * srcCount) / destCount);
        const int to = int((1LL * (i + 1) * srcCount) / destCount);
        // Mirroring counts the span from the far end: in the 5 to 2 case the first destination
        // pixel covers offsets 3 and 4.
        int first = srcStart + (mirror ? srcCount - to : from);
        int last = first + (to - from);
        first = std::max(first, 0);
        last = std::min(last, limit);
        // A span cut to nothing falls back to the nearest pixel, which rounding can place just
        // beyond the span. With srcStart -3 and 5 pixels shrunk to 4, offset 2 covers only column
        // -1, yet its nearest pixel is column 0 and so is still drawn. The count therefore never
        // drops to 0, which the mean divides by.
        spans[std::size_t(i)] = last > first ? RSourceSpan{first, last - first}
                                             : RSourceSpan{nearest[std::size_t(i)], 1};
    }
    return spans;
}

// Folds the source words under each destination pixel by the stretch mode:
// BLACKONWHITE keeps the AND (dark wins), WHITEONBLACK the OR (light wins),
// HALFTONE the mean of each channel (on a mono target, the majority).
void ReducedSourceWords(const RSourceFacts& src, const RDestFacts& dest, int mode, RSourceSpan rows,
                        const RSourceSpan* columns, int count, std::uint32_t* out)
{
    // Both buffers are scratch space kept across the loop, so they are not allocated afresh for
    // each destination pixel.
    std::vector<int> xs;
    std::vector<std::uint32_t> words;
    for (int i = 0; i < count; ++i)
    {
        const RSourceSpan column = columns[i];
        xs.resize(std::size_t(column.count));
        for (int k = 0; k < column.count; ++k)
            xs[std::size_t(k)] = column.first + k;
        // Each fold starts from its neutral value: all ones for AND, zero for OR.
        std::uint32_t folded = mode == BLACKONWHITE ? 0xFFFFFFFFu : 0u;
        std::uint64_t sums[3] = {0, 0, 0};
        words.resize(std::size_t(column.count));
        for (int y = rows.first; y < rows.first + rows.count; ++y)
        {
            // Pixels are converted to the destination's kind before they are folded. On a mono
            // target the modes thus work on black and white results, not on the source colours.
            SourceWords(src, dest, y, xs.data(), column.count, words.data());
            for (const std::uint32_t word : words)
            {
                if (mode == BLACKONWHITE)
                    folded &= word;
                else if (mode == WHITEONBLACK)
                    folded |= word;
                else
                    for (int c = 0; c < 3; ++c)
                        sums[c] += (word >> (8 * c)) & 0xFF;
            }
        }
        if (mode == HALFTONE)
        {
            const std::uint64_t n = std::uint64_t(rows.count) * std::uint64_t(column.count);
            if (dest.mono)
            {
                // Mono words are all ones or all zeros, so one channel is enough to count the
                // white pixels at 255 each. A tie goes to white: 3 white of 6 gives 1530 >= 1530.
                folded = sums[0] * 2 >= n * 255 ? 0xFFFFFFFFu : 0u;
            }
            else
            {
                folded = 0xFF000000u;
                // Adding n / 2 rounds to the nearest value: a mean of 10 and 11 is (21 + 1) / 2 =
                // 11.
                for (int c = 0; c < 3; ++c)
                    folded |= std::uint32_t((sums[c] + n / 2) / n) << (8 * c);
            }
        }
        out[i] = folded;
    }
}

// The destination columns (or rows) whose samples fall inside the source.
std::pair<int, int> ValidRange(const std::vector<int>& map, int limit)
{
    // A sample map only rises, or only falls when mirrored, so trimming both ends leaves one
    // unbroken run of usable entries. For the map -2, -1, 0, 1, 2 and limit 2 the result is 2 to
    // 4, end excluded; equal ends mean that nothing is usable.
    int first = 0;
    int last = int(map.size());
    while (first < last && (map[first] < 0 || map[first] >= limit))
        ++first;
    while (last > first && (map[last - 1] < 0 || map[last - 1] >= limit))
        --last;
    return {first, last};
}

// One transfer after Blit has normalised it: sizes are not negative, flips are held in the mirror
// flags and the source position is in device coordinates. The context pointers are used only while
// Blit holds the lock.
struct RBlit
{
    RDeviceContext* dest = nullptr;
    // Null when the caller passed no source handle.
    RDeviceContext* src = nullptr;
    QRect destRect; // device coordinates, normalised
    int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
    bool mirrorX = false, mirrorY = false;
    BYTE rop = 0;
};

// The bitmap behind a memory context, for what it knows of its pixels' origin.
const RBitmapObject* SelectedBitmap(const RDeviceContext& dc)
{
    // Callers must allow for null, which other kinds of context give.
    return dc.kind == EDcKind::Memory ? FindData<RBitmapObject>(dc.state.bitmap, OBJ_BITMAP) : nullptr;
}

// A picture on a painter target goes in once, at the source's own pixels,
// scaled by the target. Only the source pixels that the clip lets through are
// drawn, so a poster's tile carries its own part of a picture; a copy of a
// colour bitmap passes its image as it is, and a copy of all of one goes in
// whole under the page's clip, so a writer that keeps each picture once
// stores a picture drawn in many places once.
void DrawPicture(const RBlit& blit, const RSourceFacts& source, const RDestFacts& destFacts,
                 const RRopTerms& terms)
{
    const QRect& rect = blit.destRect;
    const QRect wanted(blit.srcX, blit.srcY, blit.srcWidth, blit.srcHeight);
    // Target units per source pixel. The source size cannot be 0 here, because Blit refuses that
    // for operations that read a source.
    const double scaleX = double(rect.width()) / wanted.width();
    const double scaleY = double(rect.height()) / wanted.height();
    const QRect clip = EffectiveClip(*blit.dest).boundingRect() & rect;
    if (clip.isEmpty())
        return;
    const RBitmapObject* bitmap = SelectedBitmap(*blit.src);
    // Only a plain copy of colour pixels can skip SourceWords and RopRow, as its result equals the
    // source.
    const bool passedAsIs = bitmap && !bitmap->mono && blit.rop == 0xCC;
    RPainterScope scope(*blit.dest);
    // Pictures decoded from a lossy file may be stored lossy again; others stay exact.
    scope.Painter().setRenderHint(QPainter::LosslessImageRendering, !(bitmap && bitmap->lossyOrigin));
    if (passedAsIs && wanted == bitmap->colour.rect())
    {
        scope.Painter().drawImage(QRectF(rect), bitmap->colour, QRectF(wanted));
        return;
    }
    // Rounding the start down and the end up keeps source pixels that are only partly visible. At
    // scale 3 with clip pixels 4 to 7 from the left edge, the start is floor(4 / 3) = 1 and the
    // end ceil(8 / 3) = 3, so columns 1 and 2 are drawn.
    const QPoint first(wanted.left() + int(std::floor((clip.left() - rect.left()) / scaleX)),
                       wanted.top() + int(std::floor((clip.top() - rect.top()) / scaleY)));
    const QPoint end(wanted.left() + int(std::ceil((clip.right() + 1 - rect.left()) / scaleX)),
                     wanted.top() + int(std::ceil((clip.bottom() + 1 - rect.top()) / scaleY)));
    // The end point is exclusive but QRect takes an inclusive corner, hence the step back by one.
    // The requested rectangle may reach past the bitmap, so the surface bounds cut it as well.
    const QRect shown =
        QRect(first, end - QPoint(1, 1)) & wanted & QRect(0, 0, source.surface.width, source.surface.height);
    if (shown.isEmpty())
        return;
    QImage picture;
    QRect pictureRect = shown;
    if (passedAsIs)
    {
        // QImage shares its pixels on assignment, so nothing is copied here. pictureRect stays in
        // the bitmap's own coordinates, unlike in the other branch, where the new image starts at
        // 0, 0.
        picture = bitmap->colour;
    }
    else
    {
        picture = QImage(shown.size(), QImage::Format_RGB32);
        std::vector<int> xs(static_cast<std::size_t>(shown.width()));
        for (int i = 0; i < shown.width(); ++i)
            xs[std::size_t(i)] = shown.left() + i;
        for (int y = 0; y < shown.height(); ++y)
        {
            auto* row = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
            SourceWords(source, destFacts, shown.top() + y, xs.data(), shown.width(), row);
            // The row serves as source and destination at once. RunBlit turns away operations that
            // read the destination when there is no pixel buffer, so the result depends only on
            // source and brush. The mask sets the top byte to 0xFF.
            RopRow(terms, row, row, shown.width(), 0xFF000000u);
        }
        pictureRect = QRect(QPoint(0, 0), shown.size());
    }
    // Computed from whole source pixels in floating point, so parts of one picture drawn under
    // different clips line up exactly with the whole.
    const QRectF target(rect.left() + (shown.left() - wanted.left()) * scaleX,
                        rect.top() + (shown.top() - wanted.top()) * scaleY, shown.width() * scaleX,
                        shown.height() * scaleY);
    scope.Painter().drawImage(target, picture, pictureRect);
}

// Returns FALSE only before anything is drawn, when the target or a needed source cannot be used.
// A transfer that is clipped away entirely counts as success.
BOOL RunBlit(RBlit& blit)
{
    RDeviceContext& dest = *blit.dest;
    const bool usesSource = RopUsesSource(blit.rop);
    const bool usesPattern = RopUsesPattern(blit.rop);
    const bool usesDest = RopUsesDestination(blit.rop);
    auto destSurface = ContextSurface(dest);
    // Without a pixel buffer only a painter target can go on, and only if the operation does not
    // read what is already on the page.
    if (!destSurface && (usesDest || dest.kind != EDcKind::Painter))
        return FALSE;
    const bool destMono = destSurface && destSurface->mono;

    RSourceFacts source;
    // Declared outside the block below because the source surface may point into it until the last
    // row is done.
    std::vector<std::uint8_t> sourceCopy;
    if (usesSource)
    {
        auto surface = blit.src ? ContextSourceSurface(*blit.src) : std::nullopt;
        if (!surface)
            return FALSE;
        source.surface = *surface;
        source.bkColour = blit.src->state.bkColour;
        if (destSurface && destSurface->bits == source.surface.bits)
        {
            // Overlapping copies within one buffer read from a snapshot.
            sourceCopy.assign(source.surface.bits, source.surface.bits + std::size_t(source.surface.stride) *
                                                                             source.surface.height);
            source.surface.bits = sourceCopy.data();
        }
    }

    const QRect& rect = blit.destRect;
    std::vector<int> xs, ys;
    int colFirst = 0, colLast = rect.width(), rowFirst = 0, rowLast = rect.height();
    if (usesSource)
    {
        xs = SampleMap(rect.width(), blit.srcX, blit.srcWidth, blit.mirrorX);
        ys = SampleMap(rect.height(), blit.srcY, blit.srcHeight, blit.mirrorY);
        // Destination pixels whose sample lies outside the source are left untouched. Without a
        // source the full rectangle stays in play.
        std::tie(colFirst, colLast) = ValidRange(xs, source.surface.width);
        std::tie(rowFirst, rowLast) = ValidRange(ys, source.surface.height);
    }
    const QRect valid(rect.left() + colFirst, rect.top() + rowFirst, colLast - colFirst, rowLast - rowFirst);
    const QRegion region = EffectiveClip(dest) & valid;
    if (region.isEmpty())
        return TRUE;

    RDestFacts destFacts{destMono, ToTargetWord(dest.state.textColour, destMono),
                         ToTargetWord(dest.state.bkColour, destMono)};
    const RBrushTile brush = usesPattern ? ResolveBrush(dest, dest.state.brush, destMono) : RBrushTile{};
    const bool solidBrush = !usesPattern || !brush.Patterned();
    // A brush of one colour is folded into the terms once, so rows need no brush lookup. The 0
    // stands in when the operation uses no pattern.
    const RRopTerms solidTerms = MakeRopTerms(blit.rop, brush.words.empty() ? 0u : brush.words[0]);
    // At equal size without mirroring the maps rise by one per pixel, which lets rows be read as
    // runs from their first column.
    const bool identity = usesSource && blit.srcWidth == rect.width() && blit.srcHeight == rect.height() &&
                          !blit.mirrorX && !blit.mirrorY;
    // Only a shrinking blit has pixels to eliminate; COLORONCOLOR drops them.
    const int mode = dest.state.stretchMode;
    // One shrinking axis is enough; SpanMap gives the other axis single pixels.
    const bool reduces = usesSource && mode != COLORONCOLOR &&
                         (blit.srcWidth > rect.width() || blit.srcHeight > rect.height());
    std::vector<RSourceSpan> columnSpans, rowSpans;
    if (reduces)
    {
        columnSpans = SpanMap(xs, blit.srcX, blit.srcWidth, blit.mirrorX, source.surface.width);
        rowSpans = SpanMap(ys, blit.srcY, blit.srcHeight, blit.mirrorY, source.surface.height);
    }

    std::vector<std::uint32_t> sourceRow, destRow;
    std::vector<std::uint32_t> patternRun;

    // On entry row holds the destination's words and on return the result. The run must lie inside
    // the valid rectangle, because the maps are indexed without a check.
    auto combineRow = [&](int deviceX, int deviceY, int count, std::uint32_t* row, std::uint32_t orMask)
    {
        const int column = deviceX - rect.left();
        // Gives operations without a source a pointer to pass on; they take nothing from it.
        const std::uint32_t* s = row;
        if (usesSource)
        {
            const int sy = ys[deviceY - rect.top()];
            if (identity && !source.surface.mono && !destMono)
            {
                s = source.surface.ColourRow(sy) + xs[column];
            }
            else if (identity && source.surface.mono && !destMono)
            {
                sourceRow.resize(std::size_t(count));
                ExpandMonoRun(source.surface, sy, xs[column], count, destFacts.zeroWord, destFacts.oneWord,
                              sourceRow.data());
                s = sourceRow.data();
            }
            else if (reduces)
            {
                sourceRow.resize(std::size_t(count));
                ReducedSourceWords(source, destFacts, mode, rowSpans[std::size_t(deviceY - rect.top())],
                                   columnSpans.data() + column, count, sourceRow.data());
                s = sourceRow.data();
            }
            else
            {
                sourceRow.resize(std::size_t(count));
                SourceWords(source, destFacts, sy, xs.data() + column, count, sourceRow.data());
                s = sourceRow.data();
            }
        }
        if (solidBrush)
        {
            RopRow(solidTerms, s, row, count, orMask);
            return;
        }
        RopRowPatterned(blit.rop, brush.Run(deviceX, deviceY, count, patternRun), s, row, count, orMask);
    };

    if (destSurface)
    {
        const RSurface& d = *destSurface;
        // The memcpy below needs ranges that do not overlap. A source in the same buffer has
        // already been replaced by the snapshot, so the pointers are apart.
        const bool plainCopy = identity && blit.rop == 0xCC && !d.mono && !source.surface.mono;
        for (const QRect& part : region)
            for (int y = part.top(); y <= part.bottom(); ++y)
            {
                const int count = part.width();
                if (plainCopy)
                {
                    const std::uint32_t* from =
                        source.surface.ColourRow(ys[y - rect.top()]) + xs[part.left() - rect.left()];
                    std::memcpy(d.ColourRow(y) + part.left(), from, std::size_t(count) * 4);
                    continue;
                }
                if (!d.mono)
                {
                    combineRow(part.left(), y, count, d.ColourRow(y) + part.left(), 0xFF000000u);
                    continue;
                }
                // A mono row is widened to words, combined like a colour row and packed again from
                // the lowest bit. The mask is 0 because there is no top byte to force.
                destRow.resize(std::size_t(count));
                for (int i = 0; i < count; ++i)
                    destRow[i] = d.Word(part.left() + i, y);
                combineRow(part.left(), y, count, destRow.data(), 0);
                for (int i = 0; i < count; ++i)
                    d.SetMonoBit(part.left() + i, y, destRow[i] & 1);
            }
        return TRUE;
    }

    if (!usesSource)
    {
        FillRegion(dest, region, brush, blit.rop);
        return TRUE;
    }
    // DrawPicture takes neither mirror flags nor a patterned brush, so those cases are worked out
    // pixel by pixel below.
    if (solidBrush && !blit.mirrorX && !blit.mirrorY)
    {
        DrawPicture(blit, source, destFacts, solidTerms);
        return TRUE;
    }
    // Mirrored or patterned pictures: the result at the page's pixels.
    const QRect bounds = region.boundingRect();
    // The bounding rectangle still lies inside the valid one, so combineRow may fill it
    // completely, including parts the clip leaves out.
    QImage image(bounds.size(), QImage::Format_RGB32);
    image.fill(0xFF000000u);
    for (int y = 0; y < bounds.height(); ++y)
        combineRow(bounds.left(), bounds.top() + y, bounds.width(),
                   reinterpret_cast<std::uint32_t*>(image.scanLine(y)), 0xFF000000u);
    RPainterScope scope(dest);
    // The region can have gaps inside its bounds; this clip keeps the image out of them.
    scope.Painter().setClipRegion(region, Qt::IntersectClip);
    scope.Painter().drawImage(bounds.topLeft(), image);
    return TRUE;
}

BOOL Blit(const char* call, HDC destHandle, int x, int y, int width, int height, HDC srcHandle, int srcX,
          int srcY, int srcWidth, int srcHeight, DWORD rop)
{
    // Held until RunBlit returns, since the contexts found below are used all the way through.
    RLock lock(Mutex());
    RBlit blit;
    blit.dest = Table().FindContext(destHandle.id);
    blit.src = srcHandle ? Table().FindContext(srcHandle.id) : nullptr;
    blit.rop = RopIndex(rop);
    // A missing source handle is allowed, but one that names no context is an error.
    if (!blit.dest || (srcHandle && !blit.src))
        return FALSE;
    // Two negative sizes cancel out, so only differing signs mirror. This must be read before the
    // signs are removed below.
    blit.mirrorX = (width < 0) != (srcWidth < 0);
    blit.mirrorY = (height < 0) != (srcHeight < 0);
    if (width < 0)
    {
        // Moves the origin to the lower edge of the span: x = 10 with width -4 becomes x = 6 with
        // width 4.
        x += width;
        width = -width;
    }
    if (height < 0)
    {
        y += height;
        height = -height;
    }
    if (srcWidth < 0)
    {
        srcX += srcWidth;
        srcWidth = -srcWidth;
    }
    if (srcHeight < 0)
    {
        srcY += srcHeight;
        srcHeight = -srcHeight;
    }
    // Checked before the source size, so an empty destination succeeds even when the source is
    // empty too.
    if (width == 0 || height == 0)
        return TRUE;
    if (RopUsesSource(blit.rop) && (srcWidth == 0 || srcHeight == 0))
        return FALSE;
    // Only the corner is converted; width and height are used as device pixels unchanged.
    const QPoint origin = ToDevice(*blit.dest, x, y);
    blit.destRect = QRect(origin.x(), origin.y(), width, height);
    ReportDraw(*blit.dest, call, blit.destRect);
    if (blit.src)
    {
        const QPoint srcOrigin = ToDevice(*blit.src, srcX, srcY);
        blit.srcX = srcOrigin.x();
        blit.srcY = srcOrigin.y();
    }
    blit.srcWidth = srcWidth;
    blit.srcHeight = srcHeight;
    return RunBlit(blit);
}
} // namespace

// The same width and height serve for both sides, so their signs agree and a negative size never
// mirrors.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    return Blit("BitBlt", dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop)
{
    return Blit("StretchBlt", dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL PatBlt(HDC dest, int x, int y, int width, int height, DWORD rop)
{
    // Refused up front because Blit gets an empty source handle below.
    if (RopUsesSource(RopIndex(rop)))
        return FALSE;
    return Blit("PatBlt", dest, x, y, width, height, HDC(), 0, 0, width, height, rop);
}

BOOL DrawMaskedBitmap(HDC destHandle, int x, int y, int width, int height, HBITMAP imageHandle, int srcX,
                      int srcY, int srcWidth, int srcHeight, HBITMAP maskHandle)
{
    RLock lock(Mutex());
    RDeviceContext* dest = Table().FindContext(destHandle.id);
    auto* image = FindData<RBitmapObject>(imageHandle.id, OBJ_BITMAP);
    auto* mask = FindData<RBitmapObject>(maskHandle.id, OBJ_BITMAP);
    // One sample position reads both image and mask, so their sizes must match. Negative sizes are
    // refused, so this call cannot mirror.
    if (!dest || !image || !mask || mask->width != image->width || mask->height != image->height ||
        width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return FALSE;
    const RSurface imageSurface = BitmapSurface(*image);
    const RSurface maskSurface = BitmapSurface(*mask);
    const QPoint origin = ToDevice(*dest, x, y);
    const QRect rect(origin.x(), origin.y(), width, height);
    ReportDraw(*dest, "DrawMaskedBitmap", rect);
    // Samples the nearest pixel whatever the destination's stretch mode is.
    const std::vector<int> xs = SampleMap(width, srcX, srcWidth, false);
    const std::vector<int> ys = SampleMap(height, srcY, srcHeight, false);
    const auto [colFirst, colLast] = ValidRange(xs, image->width);
    const auto [rowFirst, rowLast] = ValidRange(ys, image->height);
    const QRect valid(rect.left() + colFirst, rect.top() + rowFirst, colLast - colFirst, rowLast - rowFirst);
    const QRegion region = EffectiveClip(*dest) & valid;
    if (region.isEmpty())
        return TRUE;
    auto destSurface = ContextSurface(*dest);
    const bool destMono = destSurface && destSurface->mono;
    const std::uint32_t zero = ToTargetWord(dest->state.textColour, destMono);
    const std::uint32_t one = ToTargetWord(dest->state.bkColour, destMono);
    auto imageWord = [&](int sx, int sy)
    {
        if (imageSurface.mono)
            return imageSurface.MonoBit(sx, sy) ? one : zero;
        const std::uint32_t word = imageSurface.Word(sx, sy);
        // A colour image on a mono target is converted by its own colour, not compared with a
        // background colour as in SourceWords.
        return destMono ? ToTargetWord(ToColour(word), true) : word;
    };
    auto coverage = [&](int sx, int sy) -> int
    {
        if (maskSurface.mono)
            return maskSurface.MonoBit(sx, sy) ? 255 : 0;
        // Reads the lowest channel only, which is the grey level when all three channels are
        // equal.
        return int(maskSurface.Word(sx, sy) & 0xFF);
    };
    if (destSurface)
    {
        for (const QRect& part : region)
            for (int dy = part.top(); dy <= part.bottom(); ++dy)
                for (int dx = part.left(); dx <= part.right(); ++dx)
                {
                    const int sx = xs[dx - rect.left()];
                    const int sy = ys[dy - rect.top()];
                    const int alpha = coverage(sx, sy);
                    if (alpha == 0)
                        continue;
                    const std::uint32_t s = imageWord(sx, sy);
                    // A mono target cannot blend, so coverage is cut at 128: 127 leaves the pixel
                    // alone and 128 replaces it.
                    if (alpha == 255 || destMono)
                    {
                        if (alpha >= 128)
                            destSurface->SetWord(dx, dy, s);
                        continue;
                    }
                    const std::uint32_t d = destSurface->Word(dx, dy);
                    std::uint32_t blended = 0;
                    for (int shift = 0; shift < 24; shift += 8)
                    {
                        // Adding 127 rounds the division by 255 to the nearest value. Source 200
                        // over destination 100 at alpha 64 gives (12800 + 19100 + 127) / 255 =
                        // 125.
                        const int channel = (int((s >> shift) & 0xFF) * alpha +
                                             int((d >> shift) & 0xFF) * (255 - alpha) + 127) /
                                            255;
                        blended |= std::uint32_t(channel) << shift;
                    }
                    destSurface->SetWord(dx, dy, blended);
                }
        return TRUE;
    }
    if (dest->kind != EDcKind::Painter)
        return FALSE;
    // Vector targets get the cell as an image with an alpha channel.
    QImage cell(srcWidth, srcHeight, QImage::Format_ARGB32);
    // The cell keeps one pixel per source pixel and leaves the scaling to the painter. Positions
    // outside the bitmap are skipped in the loop and stay transparent.
    cell.fill(Qt::transparent);
    for (int sy = 0; sy < srcHeight; ++sy)
        for (int sx = 0; sx < srcWidth; ++sx)
        {
            const int ix = srcX + sx;
            const int iy = srcY + sy;
            if (ix < 0 || iy < 0 || ix >= image->width || iy >= image->height)
                continue;
            const std::uint32_t alpha = std::uint32_t(coverage(ix, iy));
            // ARGB32 is not premultiplied, so the colour goes in unscaled beside its alpha.
            cell.setPixel(sx, sy, (imageWord(ix, iy) & 0xFFFFFF) | (alpha << 24));
        }
    RPainterScope scope(*dest);
    scope.Painter().setClipRegion(region, Qt::IntersectClip);
    scope.Painter().setRenderHint(QPainter::LosslessImageRendering, !image->lossyOrigin);
    // The full rectangle is passed even when the region is smaller, because a trimmed one would
    // change the scale.
    scope.Painter().drawImage(rect, cell);
    return TRUE;
}
