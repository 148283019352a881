/*
 * Parses operator streams into figures, maps and joins them, and turns them into polygons. Both
 * the integer arrays of callers and the archive's float points go through Merge, which holds the
 * grammar checks, and GetOperators produces the stream again for writing. Bounds and hit tests
 * work on the result of Flatten, so they see the same straight pieces as any other user of the
 * polygons. Curves keep their control points until then.
 */
#include "framework/graphics/RPath.h"

#include "framework/core/ErrorCodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// How far the straight pieces of a flattened curve may stray from it.
constexpr float kFlatteningTolerance = 0.25f;
// Most pieces one curve segment becomes.
constexpr int kMaxPiecesPerCurve = 256;

int PointsPerSegment(EPathOperator kind)
{
    switch (kind)
    {
    case kPathBezier:
        return 3;
    case kPathQuadratic:
        return 2;
    default:
        return 1;
    }
}

RRealPoint ToReal(const RIntPoint& point)
{
    return RRealPoint(static_cast<float>(point.x), static_cast<float>(point.y));
}

// Lets Merge take float points through the same call as integer ones.
RRealPoint ToReal(const RRealPoint& point)
{
    return point;
}

float Length(float dx, float dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

// Enough pieces that the curve's deviation from each stays within the
// tolerance: a bound from the curve's second differences.
int PiecesFor(float secondDifference, float factor)
{
    // A curve split into n pieces strays by at most factor * secondDifference / n², which is
    // solved here for n. For the quadratic (0, 0), (50, 100), (100, 0) the second difference is
    // 200 and the factor 0.25, so the root is 14.1 and 15 pieces result.
    const float pieces = std::ceil(std::sqrt(factor * secondDifference / kFlatteningTolerance));
    // Written as a negation so that NaN also ends here; a curve that is really straight gives 0
    // and becomes one piece.
    if (!(pieces >= 1.0f))
        return 1;
    // The limit is compared as a float, because casting a float past the int range is undefined.
    return pieces > static_cast<float>(kMaxPiecesPerCurve) ? kMaxPiecesPerCurve : static_cast<int>(pieces);
}

void AddQuadratic(std::vector<RRealPoint>& out, RRealPoint p0, RRealPoint p1, RRealPoint p2)
{
    const int pieces = PiecesFor(Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y), 0.25f);
    // Starts at 1 because p0 is already the last point in out; at i == pieces t is exactly 1, so
    // the curve ends on p2 without drift.
    for (int i = 1; i <= pieces; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        const float u = 1.0f - t;
        out.emplace_back(u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                         u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y);
    }
}

void AddCubic(std::vector<RRealPoint>& out, RRealPoint p0, RRealPoint p1, RRealPoint p2, RRealPoint p3)
{
    // A cubic's second derivative is largest at one of its ends, so the larger of the two second
    // differences bounds the whole curve.
    const float d = std::max(Length(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                             Length(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    const int pieces = PiecesFor(d, 0.75f);
    for (int i = 1; i <= pieces; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        const float u = 1.0f - t;
        const float a = u * u * u;
        const float b = 3 * u * u * t;
        const float c = 3 * u * t * t;
        const float e = t * t * t;
        out.emplace_back(a * p0.x + b * p1.x + c * p2.x + e * p3.x,
                         a * p0.y + b * p1.y + c * p2.y + e * p3.y);
    }
}

RIntSize MappedSize(const RIntSize& size, const R2dTransform& transform)
{
    const float width = static_cast<float>(size.width);
    const float height = static_cast<float>(size.height);
    // All four corners are needed, since a rotation can make any of them the extreme. A quarter
    // turn makes 100 by 50 into 50 by 100, and a shift cancels out in the differences.
    const RRealPoint corners[] = {RRealPoint(0, 0) * transform, RRealPoint(width, 0) * transform,
                                  RRealPoint(0, height) * transform, RRealPoint(width, height) * transform};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const RRealPoint& corner : corners)
    {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return RIntSize(RoundToLong(right - left), RoundToLong(bottom - top));
}
} // namespace

// Merge stores no run for a count of 0, so a figure with a run has a segment, and a figure that is
// only a start point does not make the path defined.
bool RPath::IsDefined() const
{
    return std::any_of(m_Figures.begin(), m_Figures.end(),
                       [](const RFigure& figure) { return !figure.runs.empty(); });
}

void RPath::Undefine()
{
    m_Figures.clear();
    m_Size = RIntSize();
}

void RPath::Define(const RArray<EPathOperator>& operators, const RArray<RIntPoint>& points)
{
    // Parsed into a separate path first, so a stream that throws does not cost this path its old
    // figures.
    RPath defined;
    defined.MergePoints(operators, points);
    m_Figures = std::move(defined.m_Figures);
    m_Size = RIntSize();
}

void RPath::MergePoints(const RArray<EPathOperator>& operators, const RArray<RIntPoint>& points)
{
    Merge(operators.GetData(), static_cast<std::size_t>(operators.Count()), points.GetData(),
          static_cast<std::size_t>(points.Count()));
}

// Collects the figures in a local list and adds them only once the whole stream has passed. One
// index walks the operators with their counts, the other the points. For 0, 2, 3, 1, 4 with four
// points, the move takes one point, the line run three, and the end leaves the indices at 5 and 4,
// matching both counts.
template <class TPoint>
void RPath::Merge(const EPathOperator* operators, std::size_t operatorCount, const TPoint* points,
                  std::size_t pointCount)
{
    std::vector<RFigure> figures;
    std::size_t next = 0;
    std::size_t point = 0;
    for (;;)
    {
        // Running out before kPathEnd is an error, so an empty stream is refused too.
        if (next >= operatorCount)
            ThrowException(kDataFormatInvalid);
        const EPathOperator op = operators[next++];
        // Tested outside the switch, where a break leaves the loop and not just the switch.
        if (op == kPathEnd)
            break;
        switch (op)
        {
        case kPathMoveTo:
            if (point >= pointCount)
                ThrowException(kDataFormatInvalid);
            // The previous figure need not be closed; it simply stays open.
            figures.push_back(RFigure{ToReal(points[point++]), {}, false});
            break;
        case kPathClose:
            if (figures.empty() || figures.back().closed)
                ThrowException(kDataFormatInvalid);
            figures.back().closed = true;
            break;
        case kPathLine:
        case kPathBezier:
        case kPathQuadratic:
        {
            // After a close, a new move must come before more segments. The count must be checked
            // for a negative value before it is cast, as it would turn into a huge unsigned
            // number.
            if (figures.empty() || figures.back().closed || next >= operatorCount || operators[next] < 0)
                ThrowException(kDataFormatInvalid);
            const std::size_t count =
                static_cast<std::size_t>(operators[next++]) * static_cast<std::size_t>(PointsPerSegment(op));
            // Compared with what remains instead of adding to point; point never passes
            // pointCount, so the subtraction cannot wrap.
            if (count > pointCount - point)
                ThrowException(kDataFormatInvalid);
            if (count == 0)
                break;
            RSegmentRun run{op, {}};
            run.points.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
                run.points.push_back(ToReal(points[point++]));
            // Neighbouring runs of one kind are not joined: 2, 1, 2, 1 and 2, 2 trace the same
            // lines but give paths that compare unequal.
            figures.back().runs.push_back(std::move(run));
            break;
        }
        default:
            ThrowException(kDataFormatInvalid);
        }
    }
    // Nothing may follow kPathEnd, and no point may be left over.
    if (next != operatorCount || point != pointCount)
        ThrowException(kDataFormatInvalid);
    m_Figures.insert(m_Figures.end(), std::make_move_iterator(figures.begin()),
                     std::make_move_iterator(figures.end()));
}

void RPath::Append(const RPath& source, const R2dTransform& transform)
{
    // Working on a copy leaves the source unchanged and lets a path be appended to itself.
    RPath mapped = source;
    mapped.Transform(transform, true);
    // Has to come before the insert, after which the path would no longer look empty.
    if (m_Figures.empty())
        m_Size = mapped.m_Size;
    m_Figures.insert(m_Figures.end(), mapped.m_Figures.begin(), mapped.m_Figures.end());
}

void RPath::Transform(const R2dTransform& transform, bool transformSize)
{
    for (RFigure& figure : m_Figures)
    {
        figure.start = figure.start * transform;
        // Mapping the control points maps the whole curve, so the runs keep their kinds and
        // counts.
        for (RSegmentRun& run : figure.runs)
            for (RRealPoint& point : run.points)
                point = point * transform;
    }
    if (transformSize)
        m_Size = MappedSize(m_Size, transform);
}

// Measures the flattened figures, because control points can lie well outside their curve. The
// edges round outward: x from -0.5 to 10.2 becomes -1 to 11.
RIntRect RPath::GetBoundingRect() const
{
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const RFlatFigure& figure : Flatten())
        for (const RRealPoint& point : figure.points)
        {
            // The first point sets all four sides; starting from zeros would always pull the
            // origin into the rectangle.
            if (!any)
            {
                left = right = point.x;
                top = bottom = point.y;
                any = true;
                continue;
            }
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
    if (!any)
        return RIntRect();
    // Stored coordinates may lie past the 32-bit range: they saturate.
    return RIntRect(RoundToLong(std::floor(left)), RoundToLong(std::floor(top)),
                    RoundToLong(std::ceil(right)), RoundToLong(std::ceil(bottom)));
}

bool RPath::PointInPath(const RRealPoint& point) const
{
    // One flag runs through all figures, so a figure inside another cuts a hole.
    bool inside = false;
    for (const RFlatFigure& figure : Flatten())
    {
        const std::vector<RRealPoint>& p = figure.points;
        // Starting j at the last point includes the closing edge even for an open figure; Flatten
        // gives each figure at least its start, so size() - 1 cannot wrap. The strict test on both
        // ends counts a vertex shared by two edges once and skips level edges, which would divide
        // by zero. In a square from 0 to 10, the point (5, 5) crosses only the right edge and is
        // inside.
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        {
            // Counts the edges that cross the horizontal ray to the right.
            if ((p[i].y > point.y) != (p[j].y > point.y) &&
                point.x < (p[j].x - p[i].x) * (point.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                inside = !inside;
        }
    }
    return inside;
}

// Curves are split after mapping, so the number of pieces follows the mapped size: at four times
// the scale a curve gets about twice the pieces, up to the limit.
std::vector<RFlatFigure> RPath::Flatten(const R2dTransform& transform) const
{
    std::vector<RFlatFigure> flat;
    flat.reserve(m_Figures.size());
    for (const RFigure& figure : m_Figures)
    {
        RFlatFigure out;
        out.closed = figure.closed;
        out.points.push_back(figure.start * transform);
        for (const RSegmentRun& run : figure.runs)
        {
            const std::size_t step = static_cast<std::size_t>(PointsPerSegment(run.kind));
            for (std::size_t i = 0; i + step <= run.points.size(); i += step)
            {
                // Already mapped, as the last point put out, so only the segment's own points go
                // through the transform.
                const RRealPoint from = out.points.back();
                if (run.kind == kPathLine)
                    out.points.push_back(run.points[i] * transform);
                else if (run.kind == kPathQuadratic)
                    AddQuadratic(out.points, from, run.points[i] * transform, run.points[i + 1] * transform);
                else
                    AddCubic(out.points, from, run.points[i] * transform, run.points[i + 1] * transform,
                             run.points[i + 2] * transform);
            }
        }
        flat.push_back(std::move(out));
    }
    return flat;
}

void RPath::GetOperators(std::vector<EPathOperator>& operators, std::vector<RRealPoint>& points) const
{
    operators.clear();
    points.clear();
    for (const RFigure& figure : m_Figures)
    {
        operators.push_back(kPathMoveTo);
        points.push_back(figure.start);
        for (const RSegmentRun& run : figure.runs)
        {
            operators.push_back(run.kind);
            // The count shares the array with the operators and is in segments, not points: six
            // Bézier points give 2.
            operators.push_back(static_cast<EPathOperator>(
                run.points.size() / static_cast<std::size_t>(PointsPerSegment(run.kind))));
            points.insert(points.end(), run.points.begin(), run.points.end());
        }
        if (figure.closed)
            operators.push_back(kPathClose);
    }
    operators.push_back(kPathEnd);
}

RArchive& operator<<(RArchive& archive, const RPath& path)
{
    std::vector<EPathOperator> operators;
    std::vector<RRealPoint> points;
    path.GetOperators(operators, points);
    archive << static_cast<std::int32_t>(path.GetPathSize().width)
            << static_cast<std::int32_t>(path.GetPathSize().height);
    archive << static_cast<std::uint32_t>(operators.size());
    for (const EPathOperator op : operators)
        archive << static_cast<std::int32_t>(op);
    archive << static_cast<std::uint32_t>(points.size());
    for (const RRealPoint& point : points)
        archive << point.x << point.y;
    return archive;
}

RArchive& operator>>(RArchive& archive, RPath& path)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t operatorCount = 0;
    archive >> width >> height >> operatorCount;
    // An operator takes 4 bytes and a point 8, so each count is checked against the bytes left
    // before its vector is allocated.
    if (operatorCount > kMaxPathElements || operatorCount > archive.GetBytesLeft() / 4)
        ThrowException(kDataFormatInvalid);
    std::vector<EPathOperator> operators(operatorCount);
    for (EPathOperator& op : operators)
    {
        std::int32_t value = 0;
        archive >> value;
        // No value is refused here, because counts and operators look alike in the stream; Merge
        // judges each by its place.
        op = static_cast<EPathOperator>(value);
    }
    std::uint32_t pointCount = 0;
    archive >> pointCount;
    if (pointCount > kMaxPathElements || pointCount > archive.GetBytesLeft() / 8)
        ThrowException(kDataFormatInvalid);
    std::vector<RRealPoint> points(pointCount);
    for (RRealPoint& point : points)
    {
        archive >> point.x >> point.y;
        // Merge checks only the number of points, so infinities and NaN have to be stopped here.
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            ThrowException(kDataFormatInvalid);
    }
    // Built aside and moved over at the end, so a throw leaves the target path unchanged.
    RPath read;
    read.Merge(operators.data(), operators.size(), points.data(), points.size());
    read.m_Size = RIntSize(width, height);
    path = std::move(read);
    return archive;
}
