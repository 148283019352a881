/*
 * Swaps the clipping path of a component it does not own, which must outlive the action. Do keeps
 * the replaced path for Undo, and both put back the frame recorded at construction when they
 * revert. Neither lets an exception out: Do answers false instead.
 */
#include "editors/RApplyClipPathAction.h"

#include "framework/actions/ActionStringIds.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/core/ErrorCodes.h"

const RMBCString RApplyClipPathAction::kActionName("RApplyClipPathAction");

RApplyClipPathAction::RApplyClipPathAction(RComponentDocument* component, const RClippingPath* path,
                                           std::function<void()> relayout)
    : RUndoableAction(kActionName, kUndoImageStringId, kUndoImageStringId), m_pComponent(component),
      m_Frame(component->GetFrame()), m_Relayout(std::move(relayout))
{
    // An undefined path counts as null: m_NewPath stays empty, and Do then removes the clipping
    // path.
    if (path != nullptr && path->IsDefined())
        m_NewPath = *path;
}

void RApplyClipPathAction::SetPath(const std::optional<RClippingPath>& path)
{
    std::unique_ptr<RInterface> object = m_pComponent->GetInterface(kEditImageInterfaceId);
    auto* edit = dynamic_cast<REditImageInterface*>(object.get());
    if (edit == nullptr)
        ThrowException(kUnsupportedVariant);
    edit->SetClipPath(path);
}

bool RApplyClipPathAction::Do()
{
    try
    {
        std::unique_ptr<RInterface> object = m_pComponent->GetInterface(kEditImageInterfaceId);
        auto* edit = dynamic_cast<REditImageInterface*>(object.get());
        if (edit == nullptr)
            return false;
        // Held locally until the relayout has succeeded, so a failed Do leaves m_OldPath alone.
        std::optional<RClippingPath> old = edit->GetClipPath();
        edit->SetClipPath(m_NewPath);
        try
        {
            if (m_Relayout)
                m_Relayout();
        }
        catch (...)
        {
            // a failed step leaves the picture as it was
            edit->SetClipPath(old);
            // The relayout may have changed the frame before it threw. The rethrow ends in the
            // outer catch, which returns false.
            m_pComponent->SetFrame(m_Frame);
            throw;
        }
        m_OldPath = std::move(old);
        m_pComponent->InvalidateAllViews(true);
        RUndoableAction::Do();
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void RApplyClipPathAction::Undo()
{
    try
    {
        RUndoableAction::Undo();
        SetPath(m_OldPath);
        // Undo does not run m_Relayout; the recorded frame takes its place.
        m_pComponent->SetFrame(m_Frame);
        m_pComponent->InvalidateAllViews(true);
    }
    catch (...)
    {
        // an undo has nobody to report to
    }
}
