#include "framework/views/RViewDropTarget.h"

#include "framework/views/RView.h"

DROPEFFECT RViewDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD, POINT)
{
    return data != nullptr && data->IsDataAvailable(kComponentDragDropFormat) ? DROPEFFECT_COPY
                                                                              : DROPEFFECT_NONE;
}

BOOL RViewDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, POINT point)
{
    if (data == nullptr || !data->IsDataAvailable(kComponentDragDropFormat))
        return FALSE;
    const RRealPoint at(static_cast<float>(point.x), static_cast<float>(point.y));
    return m_View.DropComponentData(data->GetData(kComponentDragDropFormat), at) ? TRUE : FALSE;
}
