// The paint device a print session hands out for one page. Painting on it
// goes straight through to the session's own painter on the real output,
// moved to the printable area's corner, so a PDF page stays vector. Its
// size is the printable area and its resolution the printer's.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>
#include <QTransform>

class QPainter;

class RPageForwardingEngine final : public QPaintEngine
{
public:
    RPageForwardingEngine();

    void Attach(QPainter* target, const QTransform& toPrintable);
    void Detach();

    bool begin(QPaintDevice* device) override;
    bool end() override;
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;

    void drawPath(const QPainterPath& path) override;
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawEllipse(const QRectF& rect) override;
    void drawPoints(const QPointF* points, int count) override;
    void drawTiledPixmap(const QRectF& rect, const QPixmap& pixmap, const QPointF& origin) override;

private:
    QPainter* m_Target = nullptr;
    QTransform m_ToPrintable;
    bool m_Saved = false;
};

class RPageDevice final : public QPaintDevice
{
public:
    RPageDevice() = default;
    ~RPageDevice() override;

    // sizePixels is the printable area at dotsPerInch.
    void Attach(QPainter* target, const QTransform& toPrintable, QSize sizePixels, int dotsPerInch);
    void Detach();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    mutable RPageForwardingEngine m_Engine;
    QSize m_Size;
    int m_DotsPerInch = 72;
};
