#include "framework/application/RMdiChildFrame.h"

#include "framework/application/RStandaloneApplication.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/views/RView.h"
#include "platform/shell/CView.h"

BEGIN_MESSAGE_MAP(RMdiChildFrame, CMDIChildWnd)
ON_MESSAGE(WM_MDIACTIVATE, &ThisClass::OnMDIActivate)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

RView* RMdiChildFrame::GetRView() const
{
    // A new child is activated before its view becomes the active one.
    CView* view = GetActiveView();
    if (view == nullptr)
        view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
    return dynamic_cast<RView*>(view);
}

LRESULT RMdiChildFrame::OnMDIActivate(const MSG& message)
{
    RApplicationGlobals& globals = RApplication::m_gsApplicationGlobals;
    RView* view = GetRView();
    if (static_cast<std::uint32_t>(message.lParam) == m_hWnd.id)
        globals.m_pActiveObject = view;
    else if (view != nullptr && globals.m_pActiveObject == view)
        globals.m_pActiveObject = nullptr;
    return Default();
}

LRESULT RMdiChildFrame::OnClose(const MSG&)
{
    auto* application =
        dynamic_cast<RStandaloneApplication*>(RApplication::m_gsApplicationGlobals.m_pApplication);
    auto* document = dynamic_cast<RStandaloneDocument*>(GetActiveDocument());
    if (application != nullptr && document != nullptr && application->IsOpenDocument(document))
        application->CloseDocument(document); // destroys this frame with the document's others
    else
        DestroyWindow();
    return 0;
}

LRESULT RMdiChildFrame::OnDestroy(const MSG&)
{
    RApplicationGlobals& globals = RApplication::m_gsApplicationGlobals;
    if (RView* view = GetRView(); view != nullptr && globals.m_pActiveObject == view)
        globals.m_pActiveObject = nullptr;
    return Default();
}
