/*
 * Swallows left clicks on a month calendar's month name while the month menu is not allowed, and
 * sets the calendar's range and shown month by sending it common-control messages.
 */
#include "controls/page/RMonthYearCtrl.h"

#include "platform/controls/ControlDefs.h"

LRESULT RMonthYearCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN && !m_fAllowMonthMenu)
    {
        MCHITTESTINFO hit;
        hit.pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // Goes to the base class directly, so the control answers the hit test without coming back
        // into this override.
        CWnd::WindowProc(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.uHit == MCHT_TITLEMONTH)
            return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void RMonthYearCtrl::SetFullRange()
{
    SYSTEMTIME range[2] = {};
    range[0].wYear = 1753;
    range[0].wMonth = 1;
    range[0].wDay = 1;
    range[1].wYear = 9999;
    range[1].wMonth = 12;
    range[1].wDay = 31;
    SendMessage(MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
}

void RMonthYearCtrl::ShowMonth(int year, int month)
{
    SYSTEMTIME shown = {};
    shown.wYear = static_cast<WORD>(year);
    shown.wMonth = static_cast<WORD>(month);
    shown.wDay = 1;
    SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
}
