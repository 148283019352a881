// The undoable step that gives the image editor's working picture a new
// clipping path, or removes the one it has.
#pragma once

#include "framework/actions/RUndoableAction.h"
#include "framework/graphics/RClippingPath.h"
#include "framework_templates/RVectorRect.h"

#include <functional>
#include <optional>

class RComponentDocument;

class RApplyClipPathAction : public RUndoableAction
{
public:
    static const RMBCString kActionName;
    // path null removes the clipping path. relayout, when given, lays the
    // picture out again after the path changed (the crop view's FitImage).
    RApplyClipPathAction(RComponentDocument* component, const RClippingPath* path,
                         std::function<void()> relayout = {});

    bool Do() override;
    void Undo() override;
    bool WriteScript(RScript&) const override { return true; }

private:
    void SetPath(const std::optional<RClippingPath>& path);

    RComponentDocument* m_pComponent;
    RRealVectorRect m_Frame;
    std::optional<RClippingPath> m_NewPath;
    std::optional<RClippingPath> m_OldPath;
    std::function<void()> m_Relayout;
};
