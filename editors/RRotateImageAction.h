// The undoable step that turns the image editor's picture, with its
// clipping path, and fits the working component to the turned picture.
#pragma once

#include "framework/actions/RUndoableAction.h"
#include "framework_templates/RVectorRect.h"

class IImageEditorHost;

class RRotateImageAction : public RUndoableAction
{
public:
    static const RMBCString kActionName;
    // angle in radians as the image library turns pictures.
    RRotateImageAction(IImageEditorHost* editor, float angle);

    bool Do() override;
    void Undo() override;
    bool WriteScript(RScript&) const override { return true; }

private:
    // Builds the turned picture and path first; only then are they swapped
    // in, so a failure leaves everything as it was.
    bool Rotate(float angle);

    IImageEditorHost* m_pEditor;
    RRealVectorRect m_Frame;
    float m_Angle;
};
