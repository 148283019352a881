#include "platform/printing/PageDevice.h"

#include <QPainter>
#include <QPainterPath>

#include <climits>

RPageForwardingEngine::RPageForwardingEngine() : QPaintEngine(QPaintEngine::AllFeatures)
{
}

void RPageForwardingEngine::Attach(QPainter* target, const QTransform& toPrintable)
{
    m_Target = target;
    m_ToPrintable = toPrintable;
}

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
    if (!m_Target || !m_Target->isActive())
    {
        return false;
    }
    // Each painter on the page starts from a clean state and leaves none behind.
    m_Target->save();
    m_Saved = true;
    m_Target->setTransform(m_ToPrintable);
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

void RPageForwardingEngine::updateState(const QPaintEngineState& state)
{
    if (!m_Target)
    {
        return;
    }
    const DirtyFlags flags = state.state();
    // The transform goes first: clips are read in the coordinates current when they are set.
    if (flags & DirtyTransform)
    {
        m_Target->setTransform(state.transform() * m_ToPrintable);
    }
    if (flags & DirtyPen)
    {
        m_Target->setPen(state.pen());
    }
    if (flags & DirtyBrush)
    {
        m_Target->setBrush(state.brush());
    }
    if (flags & DirtyBrushOrigin)
    {
        m_Target->setBrushOrigin(state.brushOrigin());
    }
    if (flags & DirtyBackground)
    {
        m_Target->setBackground(state.backgroundBrush());
    }
    if (flags & DirtyBackgroundMode)
    {
        m_Target->setBackgroundMode(state.backgroundMode());
    }
    if (flags & DirtyFont)
    {
        m_Target->setFont(state.font());
    }
    if (flags & DirtyClipPath)
    {
        m_Target->setClipPath(state.clipPath(), state.clipOperation());
    }
    if (flags & DirtyClipRegion)
    {
        m_Target->setClipRegion(state.clipRegion(), state.clipOperation());
    }
    if (flags & DirtyClipEnabled)
    {
        m_Target->setClipping(state.isClipEnabled());
    }
    if (flags & DirtyHints)
    {
        // Setting hints only adds them: the ones the page's painter dropped go too.
        m_Target->setRenderHints(~state.renderHints(), false);
        m_Target->setRenderHints(state.renderHints(), true);
    }
    if (flags & DirtyCompositionMode)
    {
        m_Target->setCompositionMode(state.compositionMode());
    }
    if (flags & DirtyOpacity)
    {
        m_Target->setOpacity(state.opacity());
    }
}

void RPageForwardingEngine::drawPath(const QPainterPath& path)
{
    if (m_Target)
    {
        m_Target->drawPath(path);
    }
}

void RPageForwardingEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source)
{
    if (m_Target)
    {
        m_Target->drawPixmap(target, pixmap, source);
    }
}

void RPageForwardingEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                                      Qt::ImageConversionFlags flags)
{
    if (m_Target)
    {
        m_Target->drawImage(target, image, source, flags);
    }
}

void RPageForwardingEngine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    if (m_Target)
    {
        m_Target->drawTextItem(origin, item);
    }
}

void RPageForwardingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    if (!m_Target)
    {
        return;
    }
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
        m_Target->drawRects(rects, count);
    }
}

void RPageForwardingEngine::drawLines(const QLineF* lines, int count)
{
    if (m_Target)
    {
        m_Target->drawLines(lines, count);
    }
}

void RPageForwardingEngine::drawEllipse(const QRectF& rect)
{
    if (m_Target)
    {
        m_Target->drawEllipse(rect);
    }
}

void RPageForwardingEngine::drawPoints(const QPointF* points, int count)
{
    if (m_Target)
    {
        m_Target->drawPoints(points, count);
    }
}

void RPageForwardingEngine::drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& origin)
{
    if (m_Target)
    {
        m_Target->drawTiledPixmap(rect, pixmap, origin);
    }
}

RPageDevice::~RPageDevice()
{
    m_Engine.Detach();
}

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
        return int(devicePixelRatioFScale());
    }
    return 0;
}
