// The undoable actions that put components into a document, take them out
// or swap one for another. Each keeps the components that are out of the
// document, so undo and redo move the same objects back and forth; the
// selection ends up on what the step put in.
#pragma once

#include "framework/actions/RUndoableAction.h"
#include "framework_templates/RPoint.h"

#include <cstddef>
#include <memory>
#include <vector>

class IComponentSelection;
class RComponentDocument;
class RDocument;

// Adds a new component in front of the others.
class RNewComponentAction : public RUndoableAction
{
public:
    RNewComponentAction(std::unique_ptr<RComponentDocument> component, RDocument* document,
                        IComponentSelection* selection, std::uint16_t undoStringId);
    ~RNewComponentAction() override;
    bool Do() override;
    void Undo() override;

private:
    std::unique_ptr<RComponentDocument> m_pOut; // held while not in the document
    RComponentDocument* m_pComponent;
    RDocument* m_pDocument;
    IComponentSelection* m_pSelection;
};

// Adds a pasted component centred on a point.
class RPasteComponentHereAction : public RUndoableAction
{
public:
    RPasteComponentHereAction(RDocument* document, std::unique_ptr<RComponentDocument> component,
                              const RRealPoint& point, IComponentSelection* selection = nullptr);
    ~RPasteComponentHereAction() override;
    bool Do() override;
    void Undo() override;

private:
    std::unique_ptr<RComponentDocument> m_pOut;
    RComponentDocument* m_pComponent;
    RDocument* m_pDocument;
    RRealPoint m_Point;
    IComponentSelection* m_pSelection;
    RRealPoint m_Moved; // how far Do moved it
};

// Puts a new component in the old one's place in z order. With fKeepFrame
// the new one takes the old one's frame; fKeepEffects copies the old soft
// effects over.
class RReplaceComponentAction : public RUndoableAction
{
public:
    RReplaceComponentAction(IComponentSelection* selection, RComponentDocument* oldComponent,
                            std::unique_ptr<RComponentDocument> newComponent, std::uint16_t undoStringId,
                            bool fKeepFrame, bool fKeepEffects);
    ~RReplaceComponentAction() override;
    bool Do() override;
    void Undo() override;

protected:
    RReplaceComponentAction(const RMBCString& name, IComponentSelection* selection,
                            RComponentDocument* oldComponent,
                            std::unique_ptr<RComponentDocument> newComponent, std::uint16_t undoStringId,
                            bool fKeepFrame, bool fKeepEffects);

private:
    bool Swap(RComponentDocument* out, std::unique_ptr<RComponentDocument>& holder, RComponentDocument* in);

    IComponentSelection* m_pSelection;
    RComponentDocument* m_pOld;
    RComponentDocument* m_pNew;
    std::unique_ptr<RComponentDocument> m_pOut; // whichever is out of the document
    RDocument* m_pParent = nullptr;
    bool m_fKeepFrame;
    bool m_fKeepEffects;
    bool m_fPrepared = false;
};

// An image component replaced by its edited copy (frame and effects kept).
class RReplaceImageAction : public RReplaceComponentAction
{
public:
    RReplaceImageAction(IComponentSelection* selection, RComponentDocument* oldComponent,
                        std::unique_ptr<RComponentDocument> editedComponent, std::uint16_t undoStringId);
};

// Removes components from their parents; undo puts each back at its place.
class RDeleteComponentAction : public RUndoableAction
{
public:
    RDeleteComponentAction(IComponentSelection* selection, RComponentDocument* component);
    ~RDeleteComponentAction() override;
    bool Do() override;
    void Undo() override;

protected:
    RDeleteComponentAction(const RMBCString& name, IComponentSelection* selection,
                           std::vector<RComponentDocument*> components);

private:
    struct Removed
    {
        RComponentDocument* component;
        RDocument* parent = nullptr;
        std::size_t zOrder = 0;
        std::unique_ptr<RComponentDocument> held;
    };

    IComponentSelection* m_pSelection;
    std::vector<Removed> m_Removed;
};

// Removes every selected component that may be deleted (a locked one stays).
class RDeleteSelectionAction : public RDeleteComponentAction
{
public:
    explicit RDeleteSelectionAction(IComponentSelection* selection);
};
