// The image editor's geometry as plain functions: zoom steps and scroll
// ranges of the scroll view, the limits of the bounded trackers, the layout
// of the picture in the crop view, the outline's path stream, the crop in
// pixels, the preview size and the transforms that carry a crop shape or an
// outline into the picture's clipping path.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/graphics/RPath.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RVectorRect.h"

#include <optional>
#include <vector>

// ---- Zoom and scroll bars ---------------------------------------------------

// The scroll view's zoom table.
std::vector<float> DefaultZoomLevels();

struct RZoomStep
{
    std::optional<float> zoom; // the level to set; none when the zoom stays
    bool atLargest = false;
    bool atSmallest = false;
};

// One step up or down the table from the current zoom; the flags come in as
// they stand and go out as the step leaves them.
RZoomStep ZoomInStep(const std::vector<float>& levels, float zoom, bool atLargest, bool atSmallest);
RZoomStep ZoomOutStep(const std::vector<float>& levels, float zoom, bool atLargest, bool atSmallest);

struct RScrollRange
{
    LONG start = 0;
    LONG end = 0;
    bool Fits() const { return start == 0 && end == 0; }
    friend bool operator==(const RScrollRange&, const RScrollRange&) = default;
};

// One bar's range: (0, 0) when the content lies within [0, extent], else the
// union's ends.
RScrollRange ScrollRangeFor(float contentStart, float contentEnd, float extent, LONG unionStart,
                            LONG unionEnd);
// Whether a bar is set to the range: reason 3 leaves a bar that needs a range
// alone; a nested call leaves a bar that needs none alone.
bool ShouldSetScrollRange(int reason, bool nested, const RScrollRange& range);

// ---- Bounded trackers ---------------------------------------------------------

inline RRealRect UnionRect(const RRealRect& a, const RRealRect& b)
{
    return RRealRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
}

struct RDragMargins
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// How far the selection may move towards each side: within the union of its
// own rectangle and the bounds.
RDragMargins ComputeDragMargins(const RRealRect& selection, const RRealRect& bounds);
// Keeps the tracked point within the margins of where tracking began; the
// right and bottom margins less one unit.
void ConstrainDragPoint(RRealPoint& point, const RRealPoint& anchor, const RDragMargins& margins);

// The bounds of the resize and rotate trackers: the union with the
// selection's rectangle, grown by how far the selection's frame stands out of
// it.
RRealRect GrowTrackerBounds(const RRealRect& bounds, const RRealRect& selection,
                            const RRealRect& frameBounds);

// The largest scale factors the grabbed handle allows (handles 3 to 10);
// limits hold the tracker's factors on entry. A side of zero length keeps
// its limit.
RRealSize ResizeScaleLimits(int handle, const RRealRect& selection, const RRealRect& bounds,
                            RRealSize limits);
// A factor past a limit makes both factors the smaller limit.
void ClampScaleFactor(RRealSize& factor, const RRealSize& limits);

RRealVectorRect RotateAboutCenter(RRealVectorRect rect, float angle);
// Both corners of the frame's bounds inside the bounds (bottom-right strictly).
bool ContainsFrame(const RRealRect& bounds, const RRealVectorRect& frame);

struct RRotateLimit
{
    bool constrain = false;
    float startAngle = 0;
    float maxDeviation = 0; // radians from a quarter turn
};
// Whether a frame can turn freely inside the bounds, and if not how far from
// each quarter turn it may go.
RRotateLimit ComputeRotateLimit(const RRealVectorRect& frame, const RRealRect& bounds);
// An angle in a forbidden band snaps to the nearer allowed edge.
float ConstrainRotateAngle(float angle, const RRotateLimit& limit);

// ---- Crop view layout ---------------------------------------------------------

// The scale that fits a picture into the viewable area; none for a zero size.
std::optional<float> FitImageScale(const RRealSize& pictureSize, const RRealSize& viewable);
// The picture component's frame: the picture's logical size scaled about its
// centre, cut to the crop rectangle (each offset truncated to a whole unit).
RRealVectorRect FitImageFrame(const RRealSize& pictureSize, float scale, const RCropSettings& crop);

// The operator stream of a closed polygon: 0, first point, 2, n − 1, the
// rest, 1, 4; y turned upwards and each point rounded. Nothing for no points.
void BuildClipPathStream(const RArray<RRealPoint>& points, RArray<EPathOperator>& operators,
                         RArray<RIntPoint>& streamPoints);

// The crop rectangle in pixels of a picture of width × height pixels.
RIntRect GetCropPixelRect(LONG width, LONG height, const RCropSettings& crop);

// The size of a preview of a picture fitted into the area, at most the
// bitmap's pixel size when there is one, at least 1 × 1.
RIntSize FitPreviewSize(const RIntRect& area, const std::optional<RRealSize>& pictureSize,
                        const std::optional<RIntSize>& pixelSize);

// ---- Applying a crop ----------------------------------------------------------

// Logical units per unit of a clipping path (1/200 inch).
inline constexpr float kCropPathScale = 7.2f;
inline constexpr float kCropPathInverse = 0.13888889f;

// From crop-view coordinates to the picture's logical coordinates, given the
// picture view's transform, the picture's logical size and the view's
// untransformed size. None when a size is zero.
std::optional<R2dTransform> CropViewToPicture(const R2dTransform& viewTransform, const RRealSize& pictureSize,
                                              const RRealSize& frameSize);
// The picture's clipping paths are held in its pixels, y down. A crop
// shape's path (1/200 inch, y down, in the shape's own frame) to those
// pixels, through the shape's transform in the crop view.
R2dTransform ShapeToClipPath(const R2dTransform& cropViewToPicture, const R2dTransform& shapeTransform,
                             const RRealSize& pictureSize, const RIntSize& pixelSize);
// An outline made by BuildClipPathStream (crop-view coordinates, y up) to
// the picture's pixels.
R2dTransform OutlineToClipPath(const R2dTransform& cropViewToPicture, const RRealSize& pictureSize,
                               const RIntSize& pixelSize);
// A crop whose bounds are at most one unit wide or high cuts nothing usable.
bool IsCropTooSmall(const RIntRect& bounds);

// A shape frame that does not fit the picture frame grown by one unit is
// scaled down uniformly about its centre so the shape fits; one that fits, or
// is only offset, keeps its size.
void FitShapeIntoPicture(RRealVectorRect& shape, const RRealRect& pictureBounds);

// The picture's clipping path (pixels, y down) turned with the picture by
// angle, as the image library turns pixels: width and height are the
// unturned picture's pixel size.
R2dTransform TurnClipPathTransform(LONG width, LONG height, float angle);
