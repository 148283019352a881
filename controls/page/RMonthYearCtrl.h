// A month calendar whose title's month name can be kept from opening the
// month menu, so a yearly calendar is chosen by year only.
#pragma once

#include "platform/window/CWnd.h"

class RMonthYearCtrl : public CWnd
{
public:
    RMonthYearCtrl() = default;

    void AllowMonthMenu(bool allow) { m_fAllowMonthMenu = allow; }
    // Every date the calendar can show: 1 January 1753 to 31 December 9999.
    void SetFullRange();
    // Shows the month and selects its first day.
    void ShowMonth(int year, int month);
    bool IsMonthMenuAllowed() const { return m_fAllowMonthMenu; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_fAllowMonthMenu = true;
};
