// Undoable actions on what a view shows rather than on components: ending
// the in-place activation of a component and a pane's background colour.
// They act through the small interfaces below, which the views implement.
#pragma once

#include "framework/actions/RUndoableAction.h"
#include "framework/graphics/RColor.h"

class RComponentDocument;

class IComponentActivation
{
public:
    virtual ~IComponentActivation() = default;
    // The component being edited in place, or null.
    virtual RComponentDocument* GetActiveComponent() const = 0;
    virtual void ActivateComponent(RComponentDocument* component) = 0;
    virtual void DeactivateComponent() = 0;
};

class IBackgroundColorHolder
{
public:
    virtual ~IBackgroundColorHolder() = default;
    virtual RColor GetBackgroundColor() const = 0;
    virtual void SetBackgroundColor(const RColor& color) = 0;
};

// Ends in-place editing; undo activates the component again. Transparent:
// the file keeps nothing of it.
class RDeactivateComponentAction : public RUndoableAction
{
public:
    explicit RDeactivateComponentAction(IComponentActivation* view);
    bool Do() override;
    void Undo() override;
    bool IsTransparent() const override { return true; }

private:
    IComponentActivation* m_pView;
    RComponentDocument* m_pDeactivated = nullptr;
};

class RChangePaneViewBackgroundColorAction : public RUndoableAction
{
public:
    RChangePaneViewBackgroundColorAction(IBackgroundColorHolder* paneView, const RColor& color);
    bool Do() override;
    void Undo() override;

private:
    IBackgroundColorHolder* m_pPaneView;
    RColor m_NewColor;
    RColor m_OldColor;
};
