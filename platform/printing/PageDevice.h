// The paint device a print session hands out for one page. Painting on it
// goes straight through to the session's own painter on the real output,
// moved to the printable area's corner, so a PDF page stays vector. Its
// size is the printable area and its resolution the printer's.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRegion>
#include <QSize>
#include <QTransform>

#include <vector>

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
    // One clip the page's painter set, in the output's coordinates of then.
    struct RClip
    {
        bool isPath = false;
        QRegion region;
        QPainterPath path;
        Qt::ClipOperation operation = Qt::ReplaceClip;
        QTransform transform;
        friend bool operator==(const RClip&, const RClip&) = default;
    };
    // What the page's painter asks for and what the output has: state is
    // handed on only when a drawing needs it and it differs, so a save and
    // restore around each drawing costs the output nothing.
    struct RState
    {
        QTransform transform;
        QPen pen;
        QBrush brush;
        QPointF brushOrigin;
        QBrush background;
        Qt::BGMode backgroundMode = Qt::TransparentMode;
        QFont font;
        QPainter::RenderHints hints;
        QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
        qreal opacity = 1.0;
        std::vector<RClip> clips;
        bool clipEnabled = true;
    };

    void AddClip(RClip clip);
    // Puts the wanted state on the output before a drawing.
    void Apply();

    QPainter* m_Target = nullptr;
    QTransform m_ToPrintable;
    bool m_Saved = false;
    RState m_Wanted;
    RState m_Applied;
    DirtyFlags m_Pending;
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
