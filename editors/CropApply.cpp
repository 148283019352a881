/*
 * Turns a crop made over the picture into a clipping path sized in the picture's pixels. ApplyCrop
 * reads the working component's bitmap, takes the path of the placed shape or else the view's
 * outline, and builds the transform that matches the source. The size check comes next, and only
 * then does a multi-undo group send the action. The exits that answer kNothing come before the
 * document is touched.
 */
#include "editors/CropApply.h"

#include "editors/ImageEditGeometry.h"
#include "editors/RApplyClipPathAction.h"
#include "editors/REditCropDocument.h"
#include "editors/REditCropView.h"
#include "editors/RPathDocument.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/actions/RComponentActions.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/RAlert.h"
#include "framework/images/RBitmapImage.h"
#include "framework/selection/RCompositeSelection.h"

void RemoveCropShape(REditCropDocument& document, REditCropView& view)
{
    if (RComponentDocument* shape = document.FindComponent(kPathComponentType))
    {
        RCompositeSelection* selection = view.GetSelection();
        // The delete action works on the selection, so the shape has to be the only thing in it.
        selection->UnselectAll();
        selection->Select(shape);
        document.SendAction(std::make_unique<RDeleteSelectionAction>(selection));
        return;
    }
    view.ClearPath();
    view.SetMode(kCropModeNone);
}

ECropApply ApplyCrop(REditCropDocument& document, REditCropView& view, RComponentDocument* working)
{
    if (working == nullptr)
        return ECropApply::kNothing;
    // The interface object is held to the end of the call because access points into it.
    std::unique_ptr<RInterface> object = working->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    const auto* picture = access != nullptr ? dynamic_cast<const RBitmapImage*>(access->GetImage()) : nullptr;
    if (picture == nullptr)
        return ECropApply::kNothing;
    const RRealSize logical = picture->GetSizeInLogicalUnits();
    const RIntSize pixels(LONG(picture->GetWidthInPixels()), LONG(picture->GetHeightInPixels()));
    const std::optional<R2dTransform> toPicture =
        CropViewToPicture(working->GetFrame().m_Transform, logical, working->GetFrame().m_Size);
    if (!toPicture)
        return ECropApply::kNothing;

    auto* shape = dynamic_cast<RPathDocument*>(document.FindComponent(kPathComponentType));
    RPath path;
    R2dTransform transform;
    if (shape != nullptr)
    {
        path = shape->GetPath();
        // The shape's path is in its own units, drawn fitted to its frame.
        R2dTransform fit;
        // A path size with a zero side skips this step, which would divide by it. A shape 2 wide
        // with a path size of 400 is scaled by 0.005.
        const RIntSize pathSize = path.GetPathSize();
        if (pathSize.width > 0 && pathSize.height > 0)
            fit.PostScale(shape->GetSize().width / float(pathSize.width),
                          shape->GetSize().height / float(pathSize.height));
        fit.PostScale(kCropPathInverse, kCropPathInverse);
        transform = fit * ShapeToClipPath(*toPicture, shape->GetFrame().m_Transform, logical, pixels);
    }
    else
    {
        if (!view.MakeClipPath(path, false))
            return ECropApply::kNothing;
        transform = OutlineToClipPath(*toPicture, logical, pixels);
    }
    if (!path.IsDefined())
        return ECropApply::kNothing;

    RClippingPath clip(path, transform, false);
    // The path is tested both in its own units and after the transform, so one that shrinks to
    // almost nothing on the picture is refused too.
    if (IsCropTooSmall(path.GetBoundingRect()) || IsCropTooSmall(clip.GetBoundingRect()))
    {
        RAlert::AlertUser(YResourceId(kCropTooSmallAlertId));
        // No undo group is open yet, so removing a shape here is a step of its own.
        RemoveCropShape(document, view);
        view.Invalidate(true);
        return ECropApply::kTooSmall;
    }
    clip.SetPathSize(pixels.width, pixels.height);

    ECropApply result = ECropApply::kApplied;
    document.BeginMultiUndo();
    try
    {
        if (shape == nullptr)
            view.ClearPath();
        // A refusal becomes an exception so that it reaches CancelMultiUndo like other failures.
        // The callback refers to view, which has to live as long as the action can call it.
        if (!document.SendAction(
                std::make_unique<RApplyClipPathAction>(working, &clip, [&view] { view.FitImage(false); })))
            throw std::runtime_error("the clipping path was refused");
        if (shape != nullptr)
            RemoveCropShape(document, view);
        document.EndMultiUndo(kUndoImageStringId, kUndoImageStringId);
    }
    catch (...)
    {
        document.CancelMultiUndo();
        result = ECropApply::kFailed;
    }
    view.Invalidate(true);
    return result;
}
