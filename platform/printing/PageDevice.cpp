/*
 * Lets a painter on the page device draw through a second painter that is already active on the
 * real output. Qt reports state changes to updateState, which only notes them in m_Wanted; a
 * drawing call then runs Apply, which sends the output what differs from m_Applied and forwards
 * the shape. The device must be attached before a painter begins on it and detached before the
 * output's painter goes away, because the engine keeps a bare pointer to it. Between begin and end
 * the output's painter holds one extra saved state, tracked by m_Saved.
 */
#include "platform/printing/PageDevice.h"

#include <QPainter>
#include <QPainterPath>

#include <climits>

RPageForwardingEngine::RPageForwardingEngine() : QPaintEngine(QPaintEngine::AllFeatures)
{
}

// Only stores the target and the offset; the output's painter is first touched in begin.
void RPageForwardingEngine::Attach(QPainter* target, const QTransform& toPrintable)
{
    m_Target = target;
    m_ToPrintable = toPrintable;
}

// Also covers a painter that began but never ended: its saved state is taken back before the
// pointer is dropped. A second call finds m_Saved false and the target null, so it does nothing.
void RPageForwardingEngine::Detach()
{
    if (m_Saved && m_Target)
    {
        m_Target->restore();
    }
    m_Saved = false;
    m_Target = nullptr;
}

bool RPageForwardingEngine::begin(QPaintDevice*)
{
    // Without an attached page there is nothing to draw on; answering false makes the QPainter's
    // own begin fail.
    if (!m_Target || !m_Target->isActive())
    {
        return false;
    }
    // Each painter on the page starts from a clean state and leaves none behind.
    m_Target->save();
    m_Saved = true;
    // Set directly, not through Apply, so that even a drawing before any transform change lands
    // relative to the printable area's corner.
    m_Target->setTransform(m_ToPrintable);
    // m_Applied must mirror the output exactly, since Apply skips whatever compares equal. The
    // remaining attributes are therefore read back from the target instead of assumed.
    m_Applied = RState{};
    // RState defaults this to true, but with no clips listed Apply works out "off"; starting at
    // false spares a needless setClipping call.
    m_Applied.clipEnabled = false;
    m_Applied.transform = m_ToPrintable;
    m_Applied.pen = m_Target->pen();
    m_Applied.brush = m_Target->brush();
    m_Applied.brushOrigin = m_Target->brushOrigin();
    m_Applied.background = m_Target->background();
    m_Applied.backgroundMode = m_Target->backgroundMode();
    m_Applied.font = m_Target->font();
    m_Applied.hints = m_Target->renderHints();
    m_Applied.composition = m_Target->compositionMode();
    m_Applied.opacity = m_Target->opacity();
    m_Wanted = m_Applied;
    m_Pending = {};
    return true;
}

bool RPageForwardingEngine::end()
{
    if (m_Saved && m_Target)
    {
        m_Target->restore();
    }
    m_Saved = false;
    return true;
}

// Keeps the clips as a list to be replayed: NoClip empties it, ReplaceClip empties it and starts
// again, and other operations append. Clips A, then B by intersection, then C by replacement leave
// just C. Each entry carries the transform it was set under, because a later transform change must
// not move it.
void RPageForwardingEngine::AddClip(RClip clip)
{
    if (clip.operation == Qt::NoClip)
    {
        m_Wanted.clips.clear();
        return;
    }
    if (clip.operation == Qt::ReplaceClip)
    {
        m_Wanted.clips.clear();
    }
    m_Wanted.clips.push_back(std::move(clip));
    m_Wanted.clipEnabled = true;
}

// Records the painter's changes without touching the output. Only flagged attributes are read, so
// the others keep their earlier wanted values.
void RPageForwardingEngine::updateState(const QPaintEngineState& state)
{
    if (!m_Target)
    {
        return;
    }
    const DirtyFlags flags = state.state();
    // Accumulates over several updates until a drawing consumes it; Apply returns at once while
    // nothing is pending.
    m_Pending |= flags;
    // The transform goes first: clips are read in the coordinates current when they are set.
    if (flags & DirtyTransform)
        m_Wanted.transform = state.transform() * m_ToPrintable;
    // The transform above maps page coordinates first and the printable offset second: with an
    // offset of (100, 50), page point (10, 10) lands at (110, 60) on the output.
    if (flags & DirtyPen)
        m_Wanted.pen = state.pen();
    if (flags & DirtyBrush)
        m_Wanted.brush = state.brush();
    if (flags & DirtyBrushOrigin)
        m_Wanted.brushOrigin = state.brushOrigin();
    if (flags & DirtyBackground)
        m_Wanted.background = state.backgroundBrush();
    if (flags & DirtyBackgroundMode)
        m_Wanted.backgroundMode = state.backgroundMode();
    if (flags & DirtyFont)
        m_Wanted.font = state.font();
    if (flags & DirtyClipPath)
        AddClip(RClip{true, QRegion(), state.clipPath(), state.clipOperation(), m_Wanted.transform});
    if (flags & DirtyClipRegion)
        AddClip(RClip{false, state.clipRegion(), QPainterPath(), state.clipOperation(), m_Wanted.transform});
    // Comes after the clips because AddClip switches clipping on; an explicit "off" in the same
    // update has to win.
    if (flags & DirtyClipEnabled)
        m_Wanted.clipEnabled = state.isClipEnabled();
    if (flags & DirtyHints)
        m_Wanted.hints = state.renderHints();
    if (flags & DirtyCompositionMode)
        m_Wanted.composition = state.compositionMode();
    if (flags & DirtyOpacity)
        m_Wanted.opacity = state.opacity();
}

// Compares wanted with applied state attribute by attribute. A pen changed to red and back before
// the next drawing is pending, yet compares equal and sends nothing.
void RPageForwardingEngine::Apply()
{
    if (!m_Pending)
    {
        return;
    }
    m_Pending = {};
    RState& wanted = m_Wanted;
    RState& applied = m_Applied;
    // Clips are compared as a whole list, transforms included, so clearing and re-adding the same
    // clips sends nothing. Any difference clears the output's clip and replays the list in order,
    // since intersections depend on what came before.
    if (wanted.clips != applied.clips)
    {
        m_Target->setClipRegion(QRegion(), Qt::NoClip);
        for (const RClip& clip : wanted.clips)
        {
            // The output reads a clip in its current coordinates, so the transform recorded with
            // that clip has to be set first.
            m_Target->setTransform(clip.transform);
            if (clip.isPath)
                m_Target->setClipPath(clip.path, clip.operation);
            else
                m_Target->setClipRegion(clip.region, clip.operation);
        }
        applied.clips = wanted.clips;
        // The replay leaves the last clip's transform on the output. Recording it here lets the
        // transform comparison below notice and set the wanted one again; without it, shapes would
        // be drawn in the clip's coordinates.
        applied.transform = wanted.clips.empty() ? applied.transform : wanted.clips.back().transform;
        applied.clipEnabled = !wanted.clips.empty();
    }
    // Switching clipping on or off means something only while there are clips.
    const bool clipOn = wanted.clipEnabled && !wanted.clips.empty();
    if (clipOn != applied.clipEnabled)
    {
        m_Target->setClipping(clipOn);
        applied.clipEnabled = clipOn;
    }
    // This must follow the clip replay, which changes the output's transform. Here and below, the
    // inner assignment updates the applied copy in the same step as the output.
    if (wanted.transform != applied.transform)
        m_Target->setTransform(applied.transform = wanted.transform);
    if (wanted.pen != applied.pen)
        m_Target->setPen(applied.pen = wanted.pen);
    if (wanted.brush != applied.brush)
        m_Target->setBrush(applied.brush = wanted.brush);
    if (wanted.brushOrigin != applied.brushOrigin)
        m_Target->setBrushOrigin(applied.brushOrigin = wanted.brushOrigin);
    if (wanted.background != applied.background)
        m_Target->setBackground(applied.background = wanted.background);
    if (wanted.backgroundMode != applied.backgroundMode)
        m_Target->setBackgroundMode(applied.backgroundMode = wanted.backgroundMode);
    if (wanted.font != applied.font)
        m_Target->setFont(applied.font = wanted.font);
    if (wanted.hints != applied.hints)
    {
        // Setting hints only adds them: the ones the page's painter dropped go too.
        m_Target->setRenderHints(~wanted.hints, false);
        // Example: with antialiasing applied and only smooth pixmaps wanted, the call above
        // switches antialiasing off and this one switches smooth pixmaps on.
        m_Target->setRenderHints(applied.hints = wanted.hints, true);
    }
    if (wanted.composition != applied.composition)
        m_Target->setCompositionMode(applied.composition = wanted.composition);
    if (wanted.opacity != applied.opacity)
        m_Target->setOpacity(applied.opacity = wanted.opacity);
}

// The pattern of the drawing methods here: bring the output's state up to date, then forward the
// call with unchanged coordinates, as the output's transform already holds the offset.
void RPageForwardingEngine::drawPath(const QPainterPath& path)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawPath(path);
    }
}

void RPageForwardingEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawPixmap(target, pixmap, source);
    }
}

void RPageForwardingEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                                      Qt::ImageConversionFlags flags)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawImage(target, image, source, flags);
    }
}

void RPageForwardingEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawTextItem(origin, item);
    }
}

void RPageForwardingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    if (!m_Target)
    {
        return;
    }
    Apply();
    // The mode carries the fill rule: a polyline stays open and unfilled, while the odd-even and
    // winding modes differ in how self-crossing areas fill.
    switch (mode)
    {
    case PolylineMode:
        m_Target->drawPolyline(points, count);
        break;
    case OddEvenMode:
        m_Target->drawPolygon(points, count, Qt::OddEvenFill);
        break;
    case WindingMode:
        m_Target->drawPolygon(points, count, Qt::WindingFill);
        break;
    case ConvexMode:
        m_Target->drawConvexPolygon(points, count);
        break;
    }
}

void RPageForwardingEngine::drawRects(const QRectF* rects, int count)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawRects(rects, count);
    }
}

void RPageForwardingEngine::drawLines(const QLineF* lines, int count)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawLines(lines, count);
    }
}

void RPageForwardingEngine::drawEllipse(const QRectF& rect)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawEllipse(rect);
    }
}

void RPageForwardingEngine::drawPoints(const QPointF* points, int count)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawPoints(points, count);
    }
}

// Passes the tile and its origin on whole, leaving the repetition to the output's painter.
void RPageForwardingEngine::drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& origin)
{
    if (m_Target)
    {
        Apply();
        m_Target->drawTiledPixmap(rect, pixmap, origin);
    }
}

RPageDevice::~RPageDevice()
{
    m_Engine.Detach();
}

// The resolution must not be zero, because metric divides by it. Size and resolution are kept
// after Detach; only the engine lets go of its target.
void RPageDevice::Attach(QPainter* target, const QTransform& toPrintable, QSize sizePixels, int dotsPerInch)
{
    m_Engine.Attach(target, toPrintable);
    m_Size = sizePixels;
    m_DotsPerInch = dotsPerInch;
}

void RPageDevice::Detach()
{
    m_Engine.Detach();
}

QPaintEngine* RPageDevice::paintEngine() const
{
    return &m_Engine;
}

// Tells Qt the page's size and resolution, from which painters scale point-sized fonts, for
// instance.
int RPageDevice::metric(PaintDeviceMetric metric) const
{
    constexpr double kMillimetresPerInch = 25.4;
    switch (metric)
    {
    case PdmWidth:
        return m_Size.width();
    case PdmHeight:
        return m_Size.height();
    case PdmWidthMM:
        // Truncates to whole millimetres: 5100 pixels at 600 dots per inch are 8.5 inches, or
        // 215.9 mm, answered as 215.
        return int(m_Size.width() * kMillimetresPerInch / m_DotsPerInch);
    case PdmHeightMM:
        return int(m_Size.height() * kMillimetresPerInch / m_DotsPerInch);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_DotsPerInch;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects the ratio multiplied by its fixed scale here; returning the bare scale means
        // a ratio of exactly 1.
        return int(devicePixelRatioFScale());
    }
    return 0;
}
