/*
 * Runs each step through the base document and then calls the callback given at construction, even
 * when the step failed, so its owner can reread the state.
 */
#include "editors/REditCropDocument.h"

#include "editors/REditCropView.h"
#include "framework/components/RComponentDocument.h"

REditCropDocument::REditCropDocument(std::function<void()> changed) : m_Changed(std::move(changed))
{
}

RControlView* REditCropDocument::CreateView(CDialog* dialog, int controlId)
{
    return new REditCropView(dialog, controlId, this);
}

bool REditCropDocument::SendAction(std::unique_ptr<RAction> action)
{
    const bool done = RScrollControlDocument::SendAction(std::move(action));
    if (m_Changed)
        m_Changed();
    return done;
}

RComponentDocument* REditCropDocument::FindComponent(const RMBCString& type) const
{
    for (const auto& component : GetComponentCollection())
        if (component->GetComponentType() == type)
            return component.get();
    return nullptr;
}

void REditCropDocument::UndoLast()
{
    GetUndoManager().UndoAction();
    // Must follow the undo: freed first, the step just undone would stay behind and could be
    // redone.
    GetUndoManager().FreeUndoneActions();
    if (m_Changed)
        m_Changed();
}
