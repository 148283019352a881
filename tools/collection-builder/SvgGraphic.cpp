/*
 * Turns the bytes of an SVG file into graphic figures, with title and subject words from its
 * metadata. Qt's SVG renderer paints on a device that has no pixels: its paint engine receives the
 * paths and stores them as figures in whole device units. Fills become a gradient where the format
 * can hold it, otherwise one solid colour. ReadSvgGraphic sets the order: check the file, read
 * metadata, fix the size, paint, then judge the result. The engine writes straight into the
 * caller's graphic, and a drawing with too many figures is dropped whole.
 */
#include "tools/collection-builder/SvgGraphic.h"

#include <QByteArray>
#include <QGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace
{
// The brush's colour as one solid: gradients the format cannot carry give
// the mean of their stops, the nearest one colour comes.
std::optional<RSolidColor> SolidOf(const QBrush& brush, qreal opacity)
{
    QColor color;
    // Opacity acts as a switch: 0 gives no colour, while a half transparent shape is recorded in
    // its full colour.
    if (brush.style() == Qt::NoBrush || opacity <= 0)
    {
        return std::nullopt;
    }
    if (const QGradient* pGradient = brush.gradient())
    {
        const QGradientStops stops = pGradient->stops();
        if (stops.isEmpty())
        {
            return std::nullopt;
        }
        // The mean ignores where the stops lie: red at 0 and blue at 1 give 0.5, 0, 0.5, and so
        // would stops at 0 and 0.1. Brushes with stops arrive here when GradientOf refused them,
        // for example for a translucent stop.
        double red = 0, green = 0, blue = 0, alpha = 0;
        for (const QGradientStop& stop : stops)
        {
            red += stop.second.redF();
            green += stop.second.greenF();
            blue += stop.second.blueF();
            alpha += stop.second.alphaF();
        }
        const double count = static_cast<double>(stops.size());
        color = QColor::fromRgbF(static_cast<float>(red / count), static_cast<float>(green / count),
                                 static_cast<float>(blue / count), static_cast<float>(alpha / count));
    }
    else
    {
        color = brush.color();
    }
    // Catches fully transparent colours, including a gradient whose stops are all transparent. Any
    // other alpha is dropped and the colour counts as solid.
    if (color.alpha() == 0)
    {
        return std::nullopt;
    }
    return RSolidColor(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                       static_cast<std::uint8_t>(color.blue()));
}

R2dTransform ToTransform(const QTransform& t)
{
    // Carries the six affine values with the translation last; the projective column of QTransform
    // has no place here.
    return R2dTransform(static_cast<float>(t.m11()), static_cast<float>(t.m12()), static_cast<float>(t.m21()),
                        static_cast<float>(t.m22()), static_cast<float>(t.dx()), static_cast<float>(t.dy()));
}

// The brush's linear or radial gradient, laid out in device units, when all
// its stops are opaque: the format's colours carry no transparency, so a
// gradient that fades out stays one solid colour.
std::optional<RGradientFill> GradientOf(const QBrush& brush, const QPainterPath& path, const QTransform& world)
{
    // Null for plain colours and patterns. An empty result sends drawPath on to SolidOf, so
    // refusing a gradient still leaves the figure a fill.
    const QGradient* pGradient = brush.gradient();
    if (pGradient == nullptr || pGradient->stops().isEmpty())
    {
        return std::nullopt;
    }
    RGradientFill fill;
    for (const QGradientStop& stop : pGradient->stops())
    {
        if (stop.second.alpha() < 255)
        {
            return std::nullopt;
        }
        fill.stops.push_back(RGradientStop{static_cast<float>(stop.first),
                                           RSolidColor(static_cast<std::uint8_t>(stop.second.red()),
                                                       static_cast<std::uint8_t>(stop.second.green()),
                                                       static_cast<std::uint8_t>(stop.second.blue()))});
    }
    if (pGradient->type() == QGradient::LinearGradient)
    {
        const auto& linear = static_cast<const QLinearGradient&>(*pGradient);
        fill.type = EGradientType::kLinear;
        fill.start = RRealPoint(static_cast<float>(linear.start().x()), static_cast<float>(linear.start().y()));
        fill.end = RRealPoint(static_cast<float>(linear.finalStop().x()), static_cast<float>(linear.finalStop().y()));
    }
    else if (pGradient->type() == QGradient::RadialGradient)
    {
        const auto& radial = static_cast<const QRadialGradient&>(*pGradient);
        fill.type = EGradientType::kRadial;
        // In a radial fill, start holds the centre and end the focal point; the radius is kept
        // apart and in gradient units, as fill.transform does the scaling.
        fill.start = RRealPoint(static_cast<float>(radial.center().x()), static_cast<float>(radial.center().y()));
        fill.end = RRealPoint(static_cast<float>(radial.focalPoint().x()), static_cast<float>(radial.focalPoint().y()));
        fill.radius = static_cast<float>(radial.radius());
    }
    else
    {
        return std::nullopt;
    }
    fill.spread = pGradient->spread() == QGradient::ReflectSpread  ? EGradientSpread::kReflect
                  : pGradient->spread() == QGradient::RepeatSpread ? EGradientSpread::kRepeat
                                                                   : EGradientSpread::kPad;
    // Object modes count from the figure's box, with the brush's transform
    // inside the box (ObjectMode) or around it (ObjectBoundingMode).
    const QRectF box = path.boundingRect();
    // Maps the unit square onto the box: with a box at 10, 20 of size 100 by 40, the point 0.5,
    // 0.5 lands on 60, 40.
    const QTransform toBox(box.width(), 0, 0, box.height(), box.x(), box.y());
    QTransform toDevice;
    switch (pGradient->coordinateMode())
    {
    // QTransform products apply the left factor first, so the order of the factors decides whether
    // the brush's transform works inside or around the box. The world transform comes last and
    // leads to device units.
    case QGradient::LogicalMode: toDevice = brush.transform() * world; break;
    case QGradient::ObjectMode: toDevice = brush.transform() * toBox * world; break;
    case QGradient::ObjectBoundingMode: toDevice = toBox * brush.transform() * world; break;
    default: return std::nullopt;
    }
    // A box without height or width, as a horizontal line has, makes toBox singular. Such a figure
    // falls back to a solid colour.
    if (!toDevice.isInvertible())
    {
        return std::nullopt;
    }
    fill.transform = ToTransform(toDevice);
    return fill;
}

// The path's figures in device units, curves kept.
RPath ToPath(const QPainterPath& source, const QTransform& transform, int width, int height)
{
    // The operators hold kinds and counts, the points only coordinates. Both run over all
    // subpaths, so a shape with holes stays one figure.
    std::vector<EPathOperator> operators;
    std::vector<RIntPoint> points;
    auto point = [&](int i) {
        // Mapped first and rounded after, so the rounding error stays within half a device unit
        // whatever the scale.
        const QPointF mapped = transform.map(QPointF(source.elementAt(i).x, source.elementAt(i).y));
        return RIntPoint(static_cast<LONG>(std::lround(mapped.x())), static_cast<LONG>(std::lround(mapped.y())));
    };
    const int count = source.elementCount();
    int i = 0;
    while (i < count)
    {
        const RIntPoint start = point(i);
        RIntPoint last = start;
        std::vector<EPathOperator> figure{kPathMoveTo};
        std::vector<RIntPoint> figurePoints{start};
        ++i;
        while (i < count && !source.elementAt(i).isMoveTo())
        {
            // Qt stores a curve as three elements, two control points and the end point, and marks
            // the first as the curve. A line is one element.
            const bool fCurve = source.elementAt(i).isCurveTo();
            const int take = fCurve ? 3 : 1;
            // Keeps point from reading past the last element when a curve is cut short.
            if (i + take > count)
            {
                break;
            }
            const EPathOperator kind = fCurve ? kPathBezier : kPathLine;
            // Equal segments in a row share one kind and count pair, with the kind second to last
            // and the count last. Two lines and a curve give kPathMoveTo, kPathLine, 2,
            // kPathBezier, 1. Below three entries there is only the move, so a pair must be
            // started.
            if (figure.size() < 3 || figure[figure.size() - 2] != kind)
            {
                figure.push_back(kind);
                figure.push_back(static_cast<EPathOperator>(0));
            }
            // Counts segments, not points: a curve adds one here and three points below.
            figure.back() = static_cast<EPathOperator>(figure.back() + 1);
            for (int k = 0; k < take; ++k)
            {
                figurePoints.push_back(point(i + k));
            }
            last = figurePoints.back();
            i += take;
        }
        if (figure.size() == 1)
        {
            continue; // a lone move draws nothing
        }
        // QPainterPath has no close element; closing adds a line back to the start, so equal ends
        // are the sign. The test uses rounded points, and ends that meet after rounding count as
        // closed.
        if (last == start)
        {
            figure.push_back(kPathClose);
        }
        operators.insert(operators.end(), figure.begin(), figure.end());
        points.insert(points.end(), figurePoints.begin(), figurePoints.end());
    }
    RPath path;
    // Nothing but lone moves, or no elements. The path goes back without Define, and drawPath
    // leaves out a figure whose path is not defined.
    if (operators.empty())
    {
        return path;
    }
    // One end mark serves all subpaths together, so it is added after the loop.
    operators.push_back(kPathEnd);
    RArray<EPathOperator> operatorArray;
    for (const EPathOperator op : operators)
    {
        operatorArray.Append(op);
    }
    RArray<RIntPoint> pointArray;
    for (const RIntPoint& p : points)
    {
        pointArray.Append(p);
    }
    path.Define(operatorArray, pointArray);
    path.SetPathSize(width, height);
    return path;
}

// Records what the renderer paints as graphic figures.
class RRecordingEngine : public QPaintEngine
{
public:
    // AllFeatures tells QPainter that the engine handles everything itself. Gradients and
    // transforms then arrive as they are, rather than being emulated by the painter beforehand.
    RRecordingEngine(RGraphicData& graphic, int width, int height)
        : QPaintEngine(QPaintEngine::AllFeatures), m_Graphic(graphic), m_Width(width), m_Height(height)
    {
    }

    // A false result would make QPainter refuse to start on the device.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing to store, since drawPath asks the painter for pen, brush, opacity and transform at
    // the time of the call.
    void updateState(const QPaintEngineState&) override {}
    // Must be defined because it is pure virtual in QPaintEngine. Pixmaps leave no figure.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }

    // Makes at most one figure from a path, with either a gradient or a solid fill, never both.
    // Figures are appended in painting order.
    void drawPath(const QPainterPath& source) override
    {
        if (source.isEmpty() || m_fTooComplex)
        {
            return;
        }
        const QPainter& painter = *this->painter();
        RGraphicData::RFigure figure;
        const QPen pen = painter.pen();
        const QTransform transform = painter.transform();
        if (painter.opacity() > 0)
        {
            figure.gradient = GradientOf(painter.brush(), source, transform);
        }
        if (!figure.gradient)
        {
            figure.fill = SolidOf(painter.brush(), painter.opacity());
        }
        if (pen.style() != Qt::NoPen)
        {
            figure.stroke = SolidOf(pen.brush(), painter.opacity());
            // The square root of the determinant is the mean scale of both axes: scaled by 2
            // across and 8 down it is 4, so a pen 3 wide becomes 12. Cosmetic pens keep their
            // width under any transform and skip this factor. The result is at least 1, so a thin
            // line does not vanish.
            const double scale = std::sqrt(std::abs(transform.determinant()));
            const double width = pen.isCosmetic() ? std::max(1.0, pen.widthF()) : pen.widthF() * scale;
            figure.strokeWidth = static_cast<std::uint32_t>(std::max(1L, std::lround(width)));
        }
        if (!figure.fill && !figure.gradient && !figure.stroke)
        {
            return;
        }
        figure.path = ToPath(source, transform, m_Width, m_Height);
        if (!figure.path.IsDefined())
        {
            return;
        }
        // Tested before adding, so exactly kMaxFigures still fit and the next one sets the flag.
        // From then on drawPath returns at once, and ReadSvgGraphic discards what was recorded.
        if (m_Graphic.m_Figures.size() == RGraphicData::kMaxFigures)
        {
            m_fTooComplex = true;
            return;
        }
        m_Graphic.m_Figures.push_back(std::move(figure));
    }

    // Qt's default drawing of rectangles, lines and ellipses ends in drawPath or here, so these
    // two catch such shapes as well.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2)
        {
            return;
        }
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
        {
            path.lineTo(points[i]);
        }
        if (mode != PolylineMode)
        {
            // Adds the line back to the first point, by which ToPath recognises a closed figure.
            path.closeSubpath();
        }
        // An open polyline must not be filled, but drawPath takes the brush from the painter. The
        // brush is therefore removed for the call and put back afterwards, or later shapes would
        // lose their fill.
        const QBrush brush = painter()->brush();
        if (mode == PolylineMode)
        {
            painter()->setBrush(Qt::NoBrush);
        }
        drawPath(path);
        painter()->setBrush(brush);
    }

    bool IsTooComplex() const { return m_fTooComplex; }

private:
    RGraphicData& m_Graphic;
    int m_Width;
    int m_Height;
    bool m_fTooComplex = false;
};

// Gives QPainter a surface of the design size and owns the engine that records. The graphic is
// held by reference and must outlive the device.
class RRecordingDevice : public QPaintDevice
{
public:
    RRecordingDevice(RGraphicData& graphic, int width, int height)
        : m_Engine(graphic, width, height), m_Width(width), m_Height(height)
    {
    }
    ~RRecordingDevice() override = default;

    QPaintEngine* paintEngine() const override { return &m_Engine; }
    const RRecordingEngine& Engine() const { return m_Engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric)
        {
        case PdmWidth: return m_Width;
        case PdmHeight: return m_Height;
        // Pixels to millimetres at the 96 dpi reported below, in whole numbers: 25.4 / 96 is 254 /
        // 960, so 96 pixels give 25.
        case PdmWidthMM: return m_Width * 254 / 960;
        case PdmHeightMM: return m_Height * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7FFFFFFF;
        case PdmDevicePixelRatio: return 1;
        // Qt expects the ratio as an integer times its fixed scale; the bare scale therefore means
        // a ratio of 1.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    // Mutable because paintEngine is const in Qt yet has to hand out an engine that can be
    // changed.
    mutable RRecordingEngine m_Engine;
    int m_Width;
    int m_Height;
};

// Trims the ends and turns runs of white space, line breaks included, into one blank; the result
// is UTF-8.
std::string Simplified(const QString& text)
{
    return text.simplified().toStdString();
}

// The work's dc:title (not its creator's or publisher's) and the rdf:li
// words of its dc:subject, from the file's metadata.
void ReadMetadata(const QByteArray& bytes, RSvgGraphic& out)
{
    QXmlStreamReader xml(bytes);
    // The names of the elements around the current position, outermost first. Names are compared
    // with their prefix as written, so the prefixes cc, dc and rdf have to appear in the file.
    std::vector<QString> open;
    while (!xml.atEnd() && !xml.hasError())
    {
        xml.readNext();
        if (xml.isStartElement())
        {
            const QString name = xml.qualifiedName().toString();
            // The title must sit directly in the work, which leaves out titles nested in an agent.
            // A subject word may lie deeper, as a list element usually stands between it and
            // dc:subject.
            const bool fInWork = !open.empty() && open.back() == u"cc:Work";
            const bool fInSubject = std::find(open.begin(), open.end(), u"dc:subject") != open.end();
            if (name == u"dc:title" && fInWork && out.title.empty())
            {
                // readElementText also consumes the end tag, so this name must not be pushed on
                // open; the same holds for the words below. The first title that is not empty
                // wins.
                out.title = Simplified(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            }
            else if (name == u"rdf:li" && fInSubject)
            {
                const std::string word = Simplified(xml.readElementText());
                if (!word.empty())
                {
                    out.subjects.push_back(word);
                }
            }
            else
            {
                open.push_back(name);
            }
        }
        else if (xml.isEndElement() && !open.empty())
        {
            open.pop_back();
        }
    }
}
} // namespace

RSvgGraphic ReadSvgGraphic(const std::string& bytes)
{
    RSvgGraphic out;
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QSvgRenderer renderer(data);
    if (!renderer.isValid())
    {
        // The result keeps its default value, and title and subjects stay empty.
        return out;
    }
    // Comes before the size checks, so a file that draws nothing still delivers its title and
    // subjects.
    ReadMetadata(data, out);
    QSizeF size = renderer.viewBoxF().size();
    if (size.isEmpty())
    {
        size = renderer.defaultSize();
    }
    if (size.isEmpty())
    {
        out.result = RSvgGraphic::EResult::kEmpty;
        return out;
    }
    // The longer side becomes kSvgDesignSize and the proportions stay: a 200 by 50 view box gives
    // a height of a quarter of the width. The lower bound of 1 keeps a very narrow drawing from
    // rounding to a side of 0.
    const double scale = kSvgDesignSize / std::max(size.width(), size.height());
    const int width = std::max(1, static_cast<int>(std::lround(size.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(size.height() * scale)));
    out.graphic.m_Width = width;
    out.graphic.m_Height = height;
    RRecordingDevice device(out.graphic, width, height);
    {
        // The inner block ends the painter before the engine's result is read and before the
        // device is destroyed, which Qt requires to outlive its painter.
        QPainter painter(&device);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }
    if (device.Engine().IsTooComplex())
    {
        // Part of a drawing would be misleading, so none is kept; size, title and subjects remain.
        out.graphic.m_Figures.clear();
        out.result = RSvgGraphic::EResult::kTooComplex;
    }
    else
    {
        // A valid file can still end up empty, for instance when it holds only pixmaps or
        // invisible shapes.
        out.result = out.graphic.m_Figures.empty() ? RSvgGraphic::EResult::kEmpty : RSvgGraphic::EResult::kDrawn;
    }
    return out;
}
