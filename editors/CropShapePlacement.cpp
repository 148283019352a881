/*
 * Builds a path component from a crop shape's path and puts it over the picture through document
 * actions. An existing path component is swapped by a single replace action; otherwise the new
 * shape is centred, fitted and added inside an undo group that first clears the other kinds of
 * crop.
 */
#include "editors/CropShapePlacement.h"

#include "editors/ImageEditGeometry.h"
#include "editors/RApplyClipPathAction.h"
#include "editors/REditCropDocument.h"
#include "editors/REditCropView.h"
#include "editors/RPathDocument.h"
#include "framework/actions/RComponentActions.h"
#include "framework/selection/RCompositeSelection.h"

#include <stdexcept>

void RemoveUserClipPath(REditCropDocument& document, REditCropView& view, RComponentDocument* working)
{
    // The view answers for the image it shows, so a different working component is left alone.
    if (working == nullptr || view.GetImage() != working || !view.HasEditableClipPath())
        return;
    // The null path asks for removal instead of a new clipping path.
    document.SendAction(
        std::make_unique<RApplyClipPathAction>(working, nullptr, [&view] { view.FitImage(false); }));
}

bool PlaceCropShape(REditCropDocument& document, REditCropView& view, RComponentDocument* working,
                    const RClippingPath& path)
{
    if (!path.IsDefined())
        return false;
    R2dTransform toLogical;
    toLogical.PostScale(kCropPathScale, kCropPathScale);
    RComponentAttributes attributes;
    attributes.SetClipToParent(true);
    attributes.SetRotatable(false);
    auto shape = std::make_unique<RPathDocument>(nullptr, attributes, kPathComponentType, 0);
    shape->SetPath(path, toLogical, true);

    RCompositeSelection* selection = view.GetSelection();
    if (RComponentDocument* existing = document.FindComponent(kPathComponentType))
    {
        selection->UnselectAll();
        selection->Select(existing);
        const bool done = document.SendAction(std::make_unique<RReplaceComponentAction>(
            selection, existing, std::move(shape), kUndoCropShapeStringId, true, true));
        view.Invalidate(true);
        return done;
    }

    // Centred on the picture, and no larger than it.
    const RRealRect picture = view.GetImageBounds();
    RRealVectorRect frame = shape->GetFrame();
    // Centring starts from an identity transform: a 2 by 1 frame on a picture centred at (5, 4)
    // moves to (4, 3.5). The bounding rectangle is stored separately and has to be updated after
    // each change.
    frame.m_Transform = R2dTransform();
    frame.UpdateBoundingRect();
    const RRealPoint centre = picture.GetCenterPoint();
    frame.m_Transform.PostTranslate(centre.x - frame.m_Size.width / 2, centre.y - frame.m_Size.height / 2);
    frame.UpdateBoundingRect();
    FitShapeIntoPicture(frame, picture);
    shape->SetFrame(frame);

    document.BeginMultiUndo();
    try
    {
        view.ClearPath();
        view.SetMode(kCropModeNone);
        RemoveUserClipPath(document, view, working);
        if (!document.SendAction(std::make_unique<RNewComponentAction>(std::move(shape), &document, selection,
                                                                       kUndoCropShapeStringId)))
            throw std::runtime_error("the shape was refused");
        document.EndMultiUndo(kUndoCropShapeStringId, kUndoCropShapeStringId);
    }
    catch (...)
    {
        document.CancelMultiUndo();
        // Failure on this route reaches the caller as an exception, while a refused replacement
        // above returns false.
        throw;
    }
    view.Invalidate(true);
    return true;
}
