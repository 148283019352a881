/*
 * Sets the frames of several components as one undoable step. The old frames are recorded when the
 * action is built, and Do and Undo then write one list or the other, tell the parent documents'
 * views and ask for a redraw. The components are held by plain pointers, so they must still exist
 * whenever the action is done or undone.
 */
#include "framework/selection/RSetFramesAction.h"

#include "framework/components/RComponentDocument.h"
#include "framework/documents/RDocument.h"
#include "framework/views/RView.h"

RSetFramesAction::RSetFramesAction(const RMBCString& name, std::vector<RComponentDocument*> components,
                                   std::vector<RRealVectorRect> newFrames, std::uint16_t undoStringId,
                                   std::uint16_t redoStringId)
    : RUndoableAction(name, undoStringId, redoStringId), m_Components(std::move(components)),
      m_NewFrames(std::move(newFrames))
{
    // Reads the member, as the parameter has already been moved from. The action must be built
    // before the frames change, or Undo would restore the wrong ones.
    for (const RComponentDocument* component : m_Components)
        m_OldFrames.push_back(component->GetFrame());
}

bool RSetFramesAction::Do()
{
    // Checked before the base class is told, so a refused action changes nothing; the loop below
    // needs one new frame for each component.
    if (m_Components.empty() || m_Components.size() != m_NewFrames.size())
        return false;
    RUndoableAction::Do();
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        m_Components[i]->SetFrame(m_NewFrames[i]);
    TellViews();
    Invalidate();
    return true;
}

void RSetFramesAction::Undo()
{
    RUndoableAction::Undo();
    for (std::size_t i = 0; i < m_Components.size(); ++i)
        m_Components[i]->SetFrame(m_OldFrames[i]);
    TellViews();
    Invalidate();
}

void RSetFramesAction::TellViews() const
{
    for (RComponentDocument* component : m_Components)
        if (RDocument* parent = component->GetParentDocument())
        {
            // A copy: a view may lay its panel out again.
            const std::vector<RView*> views = parent->GetViews();
            for (RView* view : views)
                view->OnFrameComponent(view->GetComponentView(component));
        }
}

void RSetFramesAction::Invalidate() const
{
    // One redraw request is made, through the first component's top-level document.
    if (!m_Components.empty())
        if (RDocument* top = m_Components.front()->GetTopLevelDocument())
            top->InvalidateAllViews(false);
}
