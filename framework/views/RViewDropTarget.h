// A view's window as a drop target: a drag that carries components in the
// program's drag format is taken as a copy by the view that supports it
// there, and dropping it pastes the components centred on the drop point,
// one undo step.
#pragma once

#include "framework_templates/RPoint.h"
#include "platform/ole/DropTarget.h"

class RView;

class RViewDropTarget : public COleDropTarget
{
public:
    explicit RViewDropTarget(RView& view) : m_View(view) {}

    DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, POINT point) override;
    BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, POINT point) override;

private:
    static RRealPoint DevicePoint(POINT point);
    // The view that takes the data at the window's point; null for none.
    RView* TargetView(const COleDataObject& data, POINT point) const;

    RView& m_View;
};
