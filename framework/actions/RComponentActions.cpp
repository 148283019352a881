/*
 * Undoable actions that add, paste, replace and delete components by passing their ownership
 * between the document and the action. While a component is out of the document, the action holds
 * it in a unique_ptr; a raw pointer beside it still names the component once it has moved into the
 * document. Do hands components over and keeps what it takes out, and Undo reverses this, so Undo
 * may only follow a Do that succeeded. A selection is optional and is kept in step with each
 * change.
 */
#include "framework/actions/RComponentActions.h"

#include "framework/actions/ActionStringIds.h"
#include "framework/actions/IComponentSelection.h"
#include "framework/components/RComponentDocument.h"

namespace
{
// A null component just clears the selection.
void SelectOnly(IComponentSelection* selection, RComponentDocument* component)
{
    if (selection == nullptr)
        return;
    selection->UnselectAll();
    if (component != nullptr)
        selection->Select(component);
}
} // namespace

// m_pComponent is read from m_pOut, and members are initialised in the order of their declaration,
// so the class must declare m_pOut first.
RNewComponentAction::RNewComponentAction(std::unique_ptr<RComponentDocument> component, RDocument* document,
                                         IComponentSelection* selection, std::uint16_t undoStringId)
    : RUndoableAction("RNewComponentAction", undoStringId, undoStringId), m_pOut(std::move(component)),
      m_pComponent(m_pOut.get()), m_pDocument(document), m_pSelection(selection)
{
}

RNewComponentAction::~RNewComponentAction() = default;

bool RNewComponentAction::Do()
{
    // m_pOut is empty while the document owns the component, so a second Do without an Undo in
    // between is refused.
    if (m_pOut == nullptr || m_pDocument == nullptr)
        return false;
    RUndoableAction::Do();
    m_pDocument->AddComponent(std::move(m_pOut));
    SelectOnly(m_pSelection, m_pComponent);
    return true;
}

void RNewComponentAction::Undo()
{
    RUndoableAction::Undo();
    // Unselected before it leaves the document, so the selection does not keep a component the
    // document no longer has.
    if (m_pSelection != nullptr)
        m_pSelection->Unselect(m_pComponent);
    m_pOut = m_pDocument->RemoveComponent(m_pComponent);
}

RPasteComponentHereAction::RPasteComponentHereAction(RDocument* document,
                                                     std::unique_ptr<RComponentDocument> component,
                                                     const RRealPoint& point, IComponentSelection* selection)
    : RUndoableAction("RPasteComponentHereAction", kUndoPasteStringId, kRedoPasteStringId),
      m_pOut(std::move(component)), m_pComponent(m_pOut.get()), m_pDocument(document), m_Point(point),
      m_pSelection(selection)
{
}

RPasteComponentHereAction::~RPasteComponentHereAction() = default;

bool RPasteComponentHereAction::Do()
{
    if (m_pOut == nullptr || m_pDocument == nullptr)
        return false;
    RUndoableAction::Do();
    // The shift brings the centre of the frame to the chosen point: a centre at (10, 20) and a
    // point at (50, 50) give (40, 30). It is kept in m_Moved for Undo.
    const RRealPoint centre = m_pComponent->GetFrame().GetCenterPoint();
    m_Moved = RRealPoint(m_Point.x - centre.x, m_Point.y - centre.y);
    m_pComponent->Offset(m_Moved.x, m_Moved.y);
    m_pDocument->AddComponent(std::move(m_pOut));
    SelectOnly(m_pSelection, m_pComponent);
    return true;
}

void RPasteComponentHereAction::Undo()
{
    RUndoableAction::Undo();
    if (m_pSelection != nullptr)
        m_pSelection->Unselect(m_pComponent);
    m_pOut = m_pDocument->RemoveComponent(m_pComponent);
    // Taking the shift back returns the component to where it came from, so a redo measures from
    // the same place.
    m_pComponent->Offset(-m_Moved.x, -m_Moved.y);
}

RReplaceComponentAction::RReplaceComponentAction(IComponentSelection* selection,
                                                 RComponentDocument* oldComponent,
                                                 std::unique_ptr<RComponentDocument> newComponent,
                                                 std::uint16_t undoStringId, bool fKeepFrame,
                                                 bool fKeepEffects)
    : RReplaceComponentAction("RReplaceComponentAction", selection, oldComponent, std::move(newComponent),
                              undoStringId, fKeepFrame, fKeepEffects)
{
}

// m_pNew must be read before newComponent is moved into m_pOut, so the class must declare m_pNew
// ahead of m_pOut. In the other order m_pNew would be null and Do would refuse.
RReplaceComponentAction::RReplaceComponentAction(const RMBCString& name, IComponentSelection* selection,
                                                 RComponentDocument* oldComponent,
                                                 std::unique_ptr<RComponentDocument> newComponent,
                                                 std::uint16_t undoStringId, bool fKeepFrame,
                                                 bool fKeepEffects)
    : RUndoableAction(name, undoStringId, undoStringId), m_pSelection(selection), m_pOld(oldComponent),
      m_pNew(newComponent.get()), m_pOut(std::move(newComponent)), m_fKeepFrame(fKeepFrame),
      m_fKeepEffects(fKeepEffects)
{
}

RReplaceComponentAction::~RReplaceComponentAction() = default;

// Exchanges the component in the document for the one in holder, at the same place in the z-order.
// The parameter in must name what holder owns, since holder ends up with the removed component.
// This symmetry lets Do and Undo share the method.
bool RReplaceComponentAction::Swap(RComponentDocument* out, std::unique_ptr<RComponentDocument>& holder,
                                   RComponentDocument* in)
{
    // The place must be looked up before the removal. If out is not in the parent, nothing has
    // changed yet.
    const std::size_t zOrder = m_pParent->GetComponentCollection().IndexOf(out);
    if (zOrder == RComponentCollection::npos)
        return false;
    std::unique_ptr<RComponentDocument> removed = m_pParent->RemoveComponent(out);
    m_pParent->AddComponent(std::move(holder), zOrder);
    holder = std::move(removed);
    if (m_pSelection != nullptr)
    {
        m_pSelection->Unselect(out);
        m_pSelection->Select(in);
    }
    return true;
}

bool RReplaceComponentAction::Do()
{
    // After a successful Do, m_pOut holds the old component instead of the new one, so Do is
    // refused until Undo has swapped them back.
    if (m_pOld == nullptr || m_pOut.get() != m_pNew || m_pNew == nullptr)
        return false;
    // Done only the first time. A redo reuses the parent and leaves the new component's frame and
    // effects as they are.
    if (!m_fPrepared)
    {
        m_pParent = m_pOld->GetParentDocument();
        if (m_pParent == nullptr)
            return false;
        if (m_fKeepFrame)
            m_pNew->SetFrame(m_pOld->GetFrame());
        if (m_fKeepEffects)
            m_pNew->SetEffects(m_pOld->GetEffects());
        m_fPrepared = true;
    }
    // The swap comes before the base call, so a failed swap does not reach the base class.
    if (!Swap(m_pOld, m_pOut, m_pNew))
        return false;
    RUndoableAction::Do();
    return true;
}

void RReplaceComponentAction::Undo()
{
    RUndoableAction::Undo();
    // The same swap with the roles reversed: the new component leaves and the old one returns from
    // m_pOut.
    Swap(m_pNew, m_pOut, m_pOld);
}

RReplaceImageAction::RReplaceImageAction(IComponentSelection* selection, RComponentDocument* oldComponent,
                                         std::unique_ptr<RComponentDocument> editedComponent,
                                         std::uint16_t undoStringId)
    : RReplaceComponentAction("RReplaceImageAction", selection, oldComponent, std::move(editedComponent),
                              undoStringId, true, true)
{
}

RDeleteComponentAction::RDeleteComponentAction(IComponentSelection* selection, RComponentDocument* component)
    : RDeleteComponentAction("RDeleteComponentAction", selection, std::vector<RComponentDocument*>{component})
{
}

RDeleteComponentAction::RDeleteComponentAction(const RMBCString& name, IComponentSelection* selection,
                                               std::vector<RComponentDocument*> components)
    : RUndoableAction(name, kUndoDeleteStringId, kRedoDeleteStringId), m_pSelection(selection)
{
    // Null entries are dropped here. An action made for a single null component therefore has an
    // empty list, and its Do returns false.
    for (RComponentDocument* component : components)
        if (component != nullptr)
            m_Removed.push_back(Removed{component, nullptr, 0, nullptr});
}

RDeleteComponentAction::~RDeleteComponentAction() = default;

bool RDeleteComponentAction::Do()
{
    // Checking the whole list before the first removal makes the deletion all or nothing: one
    // component without a parent or not deletable stops it.
    for (const Removed& removed : m_Removed)
        if (removed.component->GetParentDocument() == nullptr ||
            !removed.component->GetComponentAttributes().IsDeletable())
            return false; // nothing was touched yet
    if (m_Removed.empty())
        return false;
    RUndoableAction::Do();
    for (Removed& removed : m_Removed)
    {
        if (m_pSelection != nullptr)
            m_pSelection->Unselect(removed.component);
        removed.parent = removed.component->GetParentDocument();
        // Recorded just before each removal, so it already reflects the earlier ones. Of
        // neighbours at 1 and 2, the first records 1 and the second, having moved down, also 1.
        // Undo puts the second back at 1, then the first at 1, which pushes the second up to 2
        // again.
        removed.zOrder = removed.component->GetZOrder();
        removed.held = removed.parent->RemoveComponent(removed.component);
    }
    return true;
}

void RDeleteComponentAction::Undo()
{
    RUndoableAction::Undo();
    // Back in reverse, so each returns to the place it had.
    for (auto removed = m_Removed.rbegin(); removed != m_Removed.rend(); ++removed)
    {
        removed->parent->AddComponent(std::move(removed->held), removed->zOrder);
        // Restored components are added to the current selection, which is not cleared first.
        if (m_pSelection != nullptr)
            m_pSelection->Select(removed->component);
    }
}

namespace
{
// Leaves out what cannot be deleted, so that one such component does not make Do refuse the rest.
// A null selection gives an empty list.
std::vector<RComponentDocument*> DeletableOf(IComponentSelection* selection)
{
    std::vector<RComponentDocument*> components;
    if (selection != nullptr)
        for (RComponentDocument* component : selection->GetSelectedComponents())
            if (component->GetComponentAttributes().IsDeletable())
                components.push_back(component);
    return components;
}
} // namespace

// The list is taken once, at construction; later changes to the selection do not alter what is
// deleted.
RDeleteSelectionAction::RDeleteSelectionAction(IComponentSelection* selection)
    : RDeleteComponentAction("RDeleteSelectionAction", selection, DeletableOf(selection))
{
}
