/*
 * Applies the same two tests while dragging and on dropping, the drag format first and then a view
 * that takes the data, so a copy is offered only where a drop would be tried.
 */
#include "framework/views/RViewDropTarget.h"

#include "framework/views/RView.h"

DROPEFFECT RViewDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD, POINT point)
{
    return data != nullptr && data->IsDataAvailable(kComponentDragDropFormat) &&
                   TargetView(*data, point) != nullptr
               ? DROPEFFECT_COPY
               : DROPEFFECT_NONE;
}

BOOL RViewDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, POINT point)
{
    if (data == nullptr || !data->IsDataAvailable(kComponentDragDropFormat))
        return FALSE;
    RView* target = TargetView(*data, point);
    // The target converts the window's point itself, as the view would.
    return target != nullptr &&
                   target->DropComponentData(data->GetData(kComponentDragDropFormat), DevicePoint(point))
               ? TRUE
               : FALSE;
}

RRealPoint RViewDropTarget::DevicePoint(POINT point)
{
    return RRealPoint(static_cast<float>(point.x), static_cast<float>(point.y));
}

RView* RViewDropTarget::TargetView(const COleDataObject& data, POINT point) const
{
    // GetLowestViewSupportingData fills this in as well, but the caller needs only the view, since
    // DropComponentData is given device pixels.
    RRealPoint local;
    return m_View.GetLowestViewSupportingData(data, DevicePoint(point), local);
}
