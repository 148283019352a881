/*
 * Turns the image being edited by an angle, as an undoable action. Do saves the component's frame
 * and calls Rotate; Undo calls Rotate with the opposite angle and then restores the saved frame.
 * Rotate works from the editor's image copy and renews both that copy and the component's image,
 * together with the clip path and the frame size, so that they stay in step.
 */
#include "editors/RRotateImageAction.h"

#include "editors/IImageEditorHost.h"
#include "editors/ImageEditGeometry.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"

const RMBCString RRotateImageAction::kActionName("RRotateImageAction");

RRotateImageAction::RRotateImageAction(IImageEditorHost* editor, float angle)
    : RUndoableAction(kActionName, kUndoImageStringId, kUndoImageStringId), m_pEditor(editor), m_Angle(angle)
{
}

bool RRotateImageAction::Do()
{
    RComponentDocument* component = m_pEditor->GetWorkingComponent();
    if (component == nullptr)
        return false;
    // Saved before the turn, because Rotate gives the frame a new size.
    m_Frame = component->GetFrame();
    if (!Rotate(m_Angle))
        return false;
    // The base class is told only after the turn has succeeded; a failed one just answers false.
    RUndoableAction::Do();
    return true;
}

void RRotateImageAction::Undo()
{
    try
    {
        RUndoableAction::Undo();
        m_pEditor->RefreshImage();
        // Rotate works out a frame size from the turned bitmap and the current scale; the saved
        // frame then replaces it exactly. If turning back fails, the frame is left alone.
        if (Rotate(-m_Angle))
            m_pEditor->GetWorkingComponent()->SetFrame(m_Frame);
        // Rotate has already laid out the image, but the frame was changed after that.
        m_pEditor->RelayoutImage();
    }
    catch (...)
    {
        // an undo has nobody to report to
    }
}

// Used in both directions. Exceptions are turned into false, so callers have a single kind of
// failure to handle.
bool RRotateImageAction::Rotate(float angle)
{
    try
    {
        const RBitmapImage* source = m_pEditor->GetImageCopy();
        RComponentDocument* component = m_pEditor->GetWorkingComponent();
        if (source == nullptr || component == nullptr)
            return false;
        std::unique_ptr<RInterface> editObject = component->GetInterface(kEditImageInterfaceId);
        std::unique_ptr<RInterface> imageObject = component->GetInterface(kImageInterfaceId);
        auto* edit = dynamic_cast<REditImageInterface*>(editObject.get());
        auto* image = dynamic_cast<RImageInterface*>(imageObject.get());
        if (edit == nullptr || image == nullptr)
            return false;
        const std::optional<RClippingPath> path = edit->GetClipPath();

        auto turned = std::make_unique<RBitmapImage>();
        RBitmapImage mask;
        RImageLibrary library;
        if (!library.Rotate(*source, *turned, mask, angle))
            return false;
        if (path && path->IsDefined())
        {
            // The clip path has to turn with the picture. Its transform is built from the source's
            // pixel size and the same angle, and its stored size then becomes that of the turned
            // bitmap.
            RClippingPath turnedPath(*path,
                                     TurnClipPathTransform(LONG(source->GetWidthInPixels()),
                                                           LONG(source->GetHeightInPixels()), angle),
                                     false);
            turnedPath.SetPathSize(LONG(turned->GetWidthInPixels()), LONG(turned->GetHeightInPixels()));
            turned->SetRPath(&turnedPath);
        }
        else
            turned->SetRPath(nullptr);

        // The component first: should it fail, the editor's copy is untouched.
        image->SetImage(*turned);
        // Read before the move, which leaves turned empty. The source pointer must not be used
        // after ReplaceImage either, since it refers to the copy being replaced.
        const RRealSize size = turned->GetSizeInLogicalUnits();
        m_pEditor->ReplaceImage(std::move(turned));
        RRealVectorRect frame = component->GetFrame();
        const float scale = m_pEditor->GetImageScale();
        // The frame follows the editor's scale: a turned image of 1000 by 500 units at scale 0.5
        // gets a frame of 500 by 250.
        frame.m_Size = RRealSize(size.width * scale, size.height * scale);
        frame.UpdateBoundingRect();
        component->SetFrame(frame);
        m_pEditor->RelayoutImage();
        return true;
    }
    catch (...)
    {
        return false;
    }
}
