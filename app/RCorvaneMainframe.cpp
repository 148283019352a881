#include "app/RCorvaneMainframe.h"

#include "platform/shell/CWinApp.h"

BEGIN_MESSAGE_MAP(RCorvaneMainframe, CMDIFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

LRESULT RCorvaneMainframe::OnCreate(const MSG& message)
{
    if (CFrameWnd::OnCreate(message) != 0)
        return -1;
    return 0;
}

void RCorvaneMainframe::PostNcDestroy()
{
    if (CWinApp* application = AfxGetApp(); application && application->m_pMainWnd == this)
    {
        application->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    CMDIFrameWnd::PostNcDestroy();
}
