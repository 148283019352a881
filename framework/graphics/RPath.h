// A path of figures: each starts at a point and runs through straight lines,
// cubic Béziers and quadratic segments, open or closed. Paths are built from
// an operator stream with its points, carry the size of the picture they
// belong to, map through transforms and flatten into polygons for drawing
// and hit testing.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/storage/RArchive.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RPoint.h"
#include "framework_templates/RRect.h"

#include <cstdint>
#include <vector>

// The operator stream: kPathMoveTo takes one point and starts a figure; the
// three segment operators are each followed in the stream by their count n
// and take 1, 3 or 2 points per segment; kPathClose closes the figure;
// kPathEnd ends the stream. So a closed polygon of n points is
// 0, 2, n − 1, 1, 4.
enum EPathOperator : std::int32_t
{
    kPathMoveTo = 0,
    kPathClose = 1,
    kPathLine = 2,
    kPathBezier = 3,
    kPathEnd = 4,
    kPathQuadratic = 5,
};

// Longest operator stream and most points the archive form admits.
inline constexpr std::uint32_t kMaxPathElements = 1u << 18;

// One figure as a polygon: curves are replaced by straight pieces.
struct RFlatFigure
{
    std::vector<RRealPoint> points;
    bool closed = false;
};

class RPath
{
public:
    RPath() = default;

    // True when the path holds at least one segment.
    bool IsDefined() const;
    // Removes every figure and the size.
    void Undefine();

    // Undefine, then MergePoints.
    void Define(const RArray<EPathOperator>& operators, const RArray<RIntPoint>& points);
    // Adds the figures of an operator stream. A stream that does not follow
    // the grammar above, or whose points are too few or too many, throws
    // kDataFormatInvalid and leaves the path as it was.
    void MergePoints(const RArray<EPathOperator>& operators, const RArray<RIntPoint>& points);

    // Adds the source's figures mapped through the transform. A path that had
    // no figures takes the source's size through the transform too.
    void Append(const RPath& source, const R2dTransform& transform);

    // Maps every point through the transform; with transformSize the size
    // becomes the extent of the size's rectangle so mapped.
    void Transform(const R2dTransform& transform, bool transformSize = true);

    // The size of the picture the path belongs to, in whole units.
    RIntSize GetPathSize() const { return m_Size; }
    void SetPathSize(LONG width, LONG height) { m_Size = RIntSize(width, height); }

    // The smallest whole-number rectangle that holds the flattened figures;
    // (0, 0, 0, 0) for a path without figures.
    RIntRect GetBoundingRect() const;

    // Whether the point lies inside, by the even-odd rule, every figure taken
    // as closed.
    bool PointInPath(const RRealPoint& point) const;

    // The figures as polygons, mapped through the transform first so that the
    // straight pieces stay within a quarter unit of the curve there.
    std::vector<RFlatFigure> Flatten(const R2dTransform& transform = R2dTransform()) const;

    // The operator stream and points that rebuild this path.
    void GetOperators(std::vector<EPathOperator>& operators, std::vector<RRealPoint>& points) const;

    friend bool operator==(const RPath&, const RPath&) = default;

private:
    // n segments of one kind and their points (1, 3 or 2 per segment).
    struct RSegmentRun
    {
        EPathOperator kind = kPathLine;
        std::vector<RRealPoint> points;
        friend bool operator==(const RSegmentRun&, const RSegmentRun&) = default;
    };

    struct RFigure
    {
        RRealPoint start;
        std::vector<RSegmentRun> runs;
        bool closed = false;
        friend bool operator==(const RFigure&, const RFigure&) = default;
    };

    template <class TPoint>
    void Merge(const EPathOperator* operators, std::size_t operatorCount, const TPoint* points,
               std::size_t pointCount);

    friend RArchive& operator>>(RArchive& archive, RPath& path);

    std::vector<RFigure> m_Figures;
    RIntSize m_Size;
};

// Archive form: i32 width and height, u32 operator count and the operators
// as i32 (the stream above, ending with kPathEnd), u32 point count and the
// points as f32 x, y. Reading refuses counts past kMaxPathElements or the
// bytes left, points that are not finite and a stream off the grammar
// (kDataFormatInvalid).
RArchive& operator<<(RArchive& archive, const RPath& path);
RArchive& operator>>(RArchive& archive, RPath& path);
