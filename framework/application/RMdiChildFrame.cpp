/*
 * Keeps the global m_pActiveObject in step with the active document window, and tells the view and
 * then its document of each change.
 */
#include "framework/application/RMdiChildFrame.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/documents/RDocument.h"
#include "framework/views/RView.h"
#include "platform/shell/CView.h"

BEGIN_MESSAGE_MAP(RMdiChildFrame, CMDIChildWnd)
ON_MESSAGE(WM_MDIACTIVATE, &ThisClass::OnMDIActivate)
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
    // lParam holds the handle of the child that gains the activation, so another handle there
    // means this frame loses it.
    const bool fActivating = static_cast<std::uint32_t>(message.lParam) == m_hWnd.id;
    // On losing it the pointer is cleared only while it still names this view, since the next
    // child may already have stored its own.
    if (fActivating)
        globals.m_pActiveObject = view;
    else if (view != nullptr && globals.m_pActiveObject == view)
        globals.m_pActiveObject = nullptr;
    if (view != nullptr)
        view->OnXActivate(fActivating);
    if (view != nullptr && view->GetRDocument() != nullptr)
        view->GetRDocument()->OnXActivate(fActivating);
    return Default();
}

LRESULT RMdiChildFrame::OnDestroy(const MSG&)
{
    RApplicationGlobals& globals = RApplication::m_gsApplicationGlobals;
    // A pointer left behind here would lead RMainframe::OnActivateApp to a destroyed view.
    if (RView* view = GetRView(); view != nullptr && globals.m_pActiveObject == view)
        globals.m_pActiveObject = nullptr;
    return Default();
}
