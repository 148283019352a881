// A view's window as a drop target: a drag that carries components in the
// program's drag format is taken as a copy, and dropping it pastes the
// components centred on the drop point, one undo step.
#pragma once

#include "platform/ole/DropTarget.h"

class RView;

class RViewDropTarget : public COleDropTarget
{
public:
    explicit RViewDropTarget(RView& view) : m_View(view) {}

    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, POINT point) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, POINT point) override;

private:
    RView& m_View;
};
