/*
 * Lays a picture out centred in a scrolling control, lets the user draw an outline over it and
 * paints both. Mouse points are turned into local coordinates and given to the outline, whose
 * answer decides whether an undoable action goes to the document, the press goes on to the base
 * view, or the view just repaints. SetImage has to come before FitImage, which works out the scale
 * and the rectangle that the pale backdrop is later painted in. The picture and its bitmap are
 * borrowed; the tinted copy belongs to the view.
 */
#include "editors/REditCropView.h"

#include "editors/ImageEditGeometry.h"
#include "editors/RGroupDialogTrackers.h"
#include "framework/ScreenResolution.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/documents/RDocument.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework_templates/Rounding.h"

namespace
{
// What is left of each pixel's distance from white behind the crop.
constexpr std::uint32_t kTintPercent = 30;
} // namespace

REditCropView::REditCropView(CDialog* dialog, int controlId, RControlDocument* document)
    : RScrollControlView(dialog, controlId, document)
{
    UpdateHandleUnits();
}

void REditCropView::UpdateHandleUnits()
{
    // Handles are so many screen pixels wide at the view's resolution.
    const RIntSize dpi = GetDPI();
    // 1440 units to the inch divided by the dots per inch gives the units one pixel covers: 15 at
    // 96 dpi, 10 at 144. A resolution of zero keeps the earlier units and avoids dividing by zero.
    if (dpi.width > 0 && dpi.height > 0)
        m_Outline.SetHandleUnits(RRealSize(1440.0f / float(dpi.width), 1440.0f / float(dpi.height)));
}

REditCropView::~REditCropView() = default;

void REditCropView::SetImage(RComponentDocument* image, RBitmapImage* tintBitmap)
{
    m_pImage = image;
    m_pTintBitmap = tintBitmap;
    // The copy was made from the previous bitmap. Without it, RenderBackground makes a new one
    // from the current bitmap when it next needs it.
    m_pTintCopy.reset();
}

RRealRect REditCropView::GetImageBounds() const
{
    return m_pImage != nullptr ? m_pImage->GetBoundingRect() : RRealRect();
}

void REditCropView::FitImage(bool fitToView)
{
    if (m_pImage == nullptr || m_pTintBitmap == nullptr)
        return;
    const RRealSize size = m_pTintBitmap->GetSizeInLogicalUnits();
    const RRealRect viewable = GetViewableArea();
    if (fitToView)
    {
        // A picture without size keeps the layout it has.
        const std::optional<float> scale = FitImageScale(size, viewable.WidthHeight());
        if (!scale)
            return;
        // Kept in the member, so a later call with fitToView false lays the picture out again at
        // the same size. Before any fit the scale is 1.
        m_ImageScale = *scale;
    }
    // Keeps its default values when the component offers no image editing interface; the frame is
    // then computed from those.
    RCropSettings crop;
    {
        std::unique_ptr<RInterface> object = m_pImage->GetInterface(kEditImageInterfaceId);
        if (auto* edit = dynamic_cast<REditImageInterface*>(object.get()))
            crop = edit->GetCropSettings();
    }
    RRealVectorRect frame = FitImageFrame(size, m_ImageScale, crop);
    // Centred on what the control shows.
    const RRealPoint centre = viewable.GetCenterPoint();
    // A picture of 2000 by 1000 at scale 0.5 has halves of 500 and 250. Around a centre of (3000,
    // 2000) it covers 2500 to 3500 across and 1750 to 2250 down.
    const float halfWidth = size.width * m_ImageScale * 0.5f;
    const float halfHeight = size.height * m_ImageScale * 0.5f;
    m_PictureBounds =
        RRealRect(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight);
    // Moved by the same centre as m_PictureBounds, so the cropped picture and its pale backdrop
    // stay aligned. The bounding rectangle is brought up to date after the move and before the
    // component gets the frame.
    frame.m_Transform.PostTranslate(centre.x, centre.y);
    frame.UpdateBoundingRect();
    m_pImage->SetFrame(frame);
    Invalidate(true);
}

void REditCropView::ClearPath()
{
    // Without this check an empty outline would still put a step in the undo history. The mode
    // stays as it is in that case.
    if (m_Outline.GetPointCount() == 0)
        return;
    GetRDocument()->SendAction(std::make_unique<REditModeAction>(this, RArray<RRealPoint>(), kCropModeNone));
    Invalidate(true);
}

bool REditCropView::HasEditableClipPath() const
{
    if (m_pImage == nullptr)
        return false;
    // The returned object is owned here and the cast pointer only looks into it, so it has to live
    // as long as edit is used.
    std::unique_ptr<RInterface> object = m_pImage->GetInterface(kEditImageInterfaceId);
    auto* edit = dynamic_cast<REditImageInterface*>(object.get());
    if (edit == nullptr)
        return false;
    const std::optional<RClippingPath> path = edit->GetClipPath();
    if (!path || !path->IsDefined())
        return false;
    std::unique_ptr<RInterface> imageObject = m_pImage->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(imageObject.get());
    const auto* picture = access != nullptr ? dynamic_cast<const RBitmapImage*>(access->GetImage()) : nullptr;
    // A path counts as the user's unless the bitmap records that it came with an import. An image
    // that is not an RBitmapImage has no such record, so its path counts as editable too.
    return picture == nullptr || picture->PathFromImport() == 0;
}

void REditCropView::OnXSetCursor(const RRealPoint& point, unsigned flags)
{
    const ECropEditMode mode = m_Outline.GetMode();
    RCursor* cursor = RApplication::m_gsApplicationGlobals.m_pCursor;
    // The frame is tested in local coordinates, hence the conversion. If the outline cursor cannot
    // be set, the base view chooses one instead.
    if ((mode == kCropModeStartPath || mode == kCropModeAddPoints) && m_pImage != nullptr &&
        cursor != nullptr && m_pImage->GetFrame().PointInRect(ConvertPointToLocalCoordinateSystem(point)) &&
        cursor->SetCursor(kOutlineCursorId))
        return;
    RScrollControlView::OnXSetCursor(point, flags);
}

void REditCropView::OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags)
{
    const ECropEditMode mode = m_Outline.GetMode();
    const bool pathMode = mode != kCropModeNone;
    // Outside the outline modes, and for other messages in any mode, the base view does the work
    // alone and the outline sees nothing.
    if (!pathMode || (message != kLeftButtonDown && message != kLeftButtonDoubleClick &&
                      message != kLeftButtonUp && message != kMouseMove))
    {
        RScrollControlView::OnXMouseMessage(message, point, flags);
        return;
    }
    const RRealPoint local = ConvertPointToLocalCoordinateSystem(point);
    const RRealRect bounds = GetImageBounds();
    switch (message)
    {
    case kLeftButtonDown:
    case kLeftButtonDoubleClick:
    {
        // The resolution may differ from the one at construction, so the handle size is refreshed
        // before the outline judges the press.
        UpdateHandleUnits();
        const bool inside = m_pImage != nullptr && m_pImage->GetFrame().PointInRect(local);
        RArray<RRealPoint> closing;
        // On a closing press the finished points come back in closing and are applied through an
        // action. The action takes the old points and mode from the view as it is built, so the
        // outline must not be replaced before that.
        const RCropOutline::EPress result =
            m_Outline.Press(local, inside, message == kLeftButtonDoubleClick, closing);
        if (result == RCropOutline::EPress::kClose)
            GetRDocument()->SendAction(std::make_unique<REditModeAction>(this, closing, kCropModeEditPoints));
        else if (result == RCropOutline::EPress::kNotMine)
            RScrollControlView::OnXMouseMessage(message, point, flags);
        Invalidate(true);
        break;
    }
    case kMouseMove:
        if (m_Outline.GetMode() == kCropModeDragPoint)
        {
            m_Outline.DragTo(local, bounds);
            Invalidate(true);
        }
        else if (m_Outline.GetMode() == kCropModeAddPoints)
            Invalidate(true); // the rubber band follows
        break;
    case kLeftButtonUp:
        if (m_Outline.GetMode() == kCropModeDragPoint)
        {
            // The whole drag becomes one undo step, from where the point was picked up to where it
            // was released; the moves in between are not recorded.
            const RRealPoint end = m_Outline.Release(local, bounds);
            GetRDocument()->SendAction(std::make_unique<REditPointAction>(this, m_Outline.GetPickedPoint(),
                                                                          m_Outline.GetPickedStart(), end));
            Invalidate(true);
        }
        break;
    default:
        break;
    }
    // Handling the message may have changed the mode, and the cursor depends on the mode, so it is
    // chosen again.
    OnXSetCursor(point, flags);
}

void REditCropView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip)
{
    RScrollControlView::Render(surface, transform, clip);
    const RArray<RRealPoint>& points = m_Outline.GetPoints();
    if (points.Count() == 0)
        return;
    // Exclusive-or with white inverts what lies below, so the outline shows
    // on any picture.
    const RColor oldPen = surface.GetPenColor();
    // The pen, fill and mode are saved here and put back at the end; otherwise whatever is painted
    // next on this surface would be inverted too.
    const RColor oldFill = surface.GetFillColor();
    const int oldMode = surface.GetForegroundMode();
    surface.SetForegroundMode(kXorMode);
    surface.SetPenColor(RColor(kColorWhite));
    surface.SetFillColor(RColor(kColorWhite));
    RArray<EPathOperator> operators;
    RArray<RIntPoint> stream;
    const int n = points.Count();
    // The line operator is followed by its number of points, stored among the operators, hence the
    // cast. Four points give move, line, 3, close, end: the first point serves the move and the
    // other three the line.
    operators.Append(kPathMoveTo);
    operators.Append(kPathLine);
    operators.Append(static_cast<EPathOperator>(n - 1));
    // While points are still being added the outline stays open, with no line from the last point
    // back to the first.
    if (m_Outline.GetMode() != kCropModeAddPoints)
        operators.Append(kPathClose);
    operators.Append(kPathEnd);
    for (int i = 0; i < n; ++i)
        stream.Append(RIntPoint(RoundToLong(points[i].x), RoundToLong(points[i].y)));
    RPath outline;
    try
    {
        outline.Define(operators, stream);
        surface.FramePath(outline, transform);
    }
    catch (...)
    {
        // a single point has no line to draw
    }
    const RArray<RRealRect>& handles = m_Outline.GetHandles();
    for (int i = 0; i < handles.Count(); ++i)
        surface.FillRectangle(handles[i], transform);
    surface.SetForegroundMode(oldMode);
    surface.SetFillColor(oldFill);
    surface.SetPenColor(oldPen);
}

void REditCropView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                                     const RIntRect& clip)
{
    RScrollControlView::RenderBackground(surface, transform, clip);
    // The path is looked up at each paint, so the backdrop comes and goes with it and needs no
    // notice of the change.
    if (m_pTintBitmap == nullptr || !HasEditableClipPath())
        return;
    if (m_pTintCopy == nullptr)
    {
        // Tinting the editor's bitmap itself would let the pale pixels reach
        // the picture through any step that copies it (a turn, an export).
        auto copy = std::make_unique<RBitmapImage>(*m_pTintBitmap);
        RImageLibrary library;
        // The member is set only after the tint succeeds. A failure leaves it null: this paint has
        // no backdrop and the next one tries again.
        if (!library.Tint(*copy, kTintPercent))
            return;
        m_pTintCopy = std::move(copy);
    }
    // These are the bounds of the uncropped picture, not of the component's frame, so the backdrop
    // also covers the parts cut away.
    const RRealPoint topLeft = RRealPoint(m_PictureBounds.left, m_PictureBounds.top) * transform;
    const RRealPoint bottomRight = RRealPoint(m_PictureBounds.right, m_PictureBounds.bottom) * transform;
    m_pTintCopy->Render(surface, RIntRect(RoundToLong(topLeft.x), RoundToLong(topLeft.y),
                                          RoundToLong(bottomRight.x), RoundToLong(bottomRight.y)));
}

// Like the other two trackers, this one gets the picture's bounds as they are when it is made; a
// later layout does not reach a tracker already running.
std::unique_ptr<RMouseTracker> REditCropView::GetResizeTracker()
{
    return std::make_unique<RGroupDialogResizeSelectionTracker>(GetSelection(), GetImageBounds(), true);
}

std::unique_ptr<RMouseTracker> REditCropView::GetRotateTracker()
{
    return std::make_unique<RGroupDialogRotateSelectionTracker>(GetSelection(), GetImageBounds());
}

std::unique_ptr<RMouseTracker> REditCropView::GetDragTracker()
{
    return std::make_unique<RGroupDialogDragSelectionTracker>(GetSelection(), GetImageBounds());
}
