/*
 * Finds the active child's standalone document and passes the program's activation on to the view
 * in the global m_pActiveObject, which RMdiChildFrame keeps up to date.
 */
#include "framework/application/RMainframe.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/views/RView.h"

BEGIN_MESSAGE_MAP(RMainframe, CMDIFrameWnd)
ON_MESSAGE(WM_ACTIVATEAPP, &ThisClass::OnActivateApp)
END_MESSAGE_MAP()

RStandaloneDocument* RMainframe::GetActiveStandaloneDocument() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? dynamic_cast<RStandaloneDocument*>(child->GetActiveDocument()) : nullptr;
}

LRESULT RMainframe::OnActivateApp(const MSG& message)
{
    // Null when no framework view is active; then just the default handling runs.
    if (RView* view = RApplication::m_gsApplicationGlobals.m_pActiveObject)
        view->OnXActivateApp(message.wParam != 0);
    return Default();
}
