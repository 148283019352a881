#include "controls/page/RMonthYearCtrl.h"

#include "platform/controls/ControlDefs.h"

LRESULT RMonthYearCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN && !m_fAllowMonthMenu)
    {
        MCHITTESTINFO hit;
        hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        CWnd::WindowProc(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.uHit == MCHT_TITLEMONTH)
            return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
