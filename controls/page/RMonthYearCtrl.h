// A month calendar whose title's month name can be kept from opening the
// month menu, so a yearly calendar is chosen by year only.
#pragma once

#include "platform/window/CWnd.h"

class RMonthYearCtrl : public CWnd
{
public:
    RMonthYearCtrl() = default;

    void AllowMonthMenu(bool allow) { m_fAllowMonthMenu = allow; }
    bool IsMonthMenuAllowed() const { return m_fAllowMonthMenu; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool m_fAllowMonthMenu = true;
};
