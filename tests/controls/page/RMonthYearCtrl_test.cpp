/*
 * Drives a month calendar through window messages to check which presses on its title reach it
 * while its month menu is refused or allowed. The fixture builds a popup parent with the calendar
 * as its child, selects 10 May 2024 and gives the parent the focus. A test then finds a title part
 * by hit test, presses there, and reads the effect from the focus window or from the selected
 * month.
 */
#include "controls/page/RMonthYearCtrl.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"

#include <gtest/gtest.h>

namespace
{
class MonthYearCtrlTest : public testing::Test
{
protected:
    MonthYearCtrlTest()
    {
        RegisterControlClasses();
        EXPECT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 260, HWND(), HMENU()));
        EXPECT_TRUE(calendar.Create("SysMonthCal32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 240, 200},
                                    &parent, 1000));
        SYSTEMTIME day{};
        day.wYear = 2024;
        day.wMonth = 5;
        day.wDay = 10;
        calendar.SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
        // The focus starts on the parent, so finding it on the calendar later shows that a press
        // got through.
        parent.SetFocus();
    }
    ~MonthYearCtrlTest() override
    {
        calendar.DestroyWindow();
        parent.DestroyWindow();
    }

    // The point of a part of the title, found by the control's own hit test.
    POINT Find(UINT part)
    {
        // Scans the single row y = 10 from the left and returns the first point that hits the
        // part. A part not met on that row adds a failure and gives (0, 0).
        for (int x = 1; x < 240; ++x)
        {
            MCHITTESTINFO hit;
            hit.pt = POINT{x, 10};
            calendar.SendMessage(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if (hit.uHit == part)
                return hit.pt;
        }
        ADD_FAILURE() << "no title part " << part;
        return POINT{};
    }

    void Press(POINT point) { calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y)); }

    WORD Month()
    {
        SYSTEMTIME day{};
        calendar.SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
        return day.wMonth;
    }

    CWnd parent;
    RMonthYearCtrl calendar;
};

TEST_F(MonthYearCtrlTest, ARefusedMonthMenuIgnoresTheMonthNameButNotTheArrows)
{
    calendar.AllowMonthMenu(false);
    Press(Find(MCHT_TITLEMONTH));
    EXPECT_NE(::GetFocus(), calendar.GetSafeHwnd()); // the press never reached the calendar
    Press(Find(MCHT_TITLEBTNNEXT));
    // May is selected at the start, so the next arrow gives 6 and the previous arrow returns to 5.
    EXPECT_EQ(Month(), 6);
    Press(Find(MCHT_TITLEBTNPREV));
    EXPECT_EQ(Month(), 5);
}

TEST_F(MonthYearCtrlTest, AnAllowedMonthMenuTakesThePress)
{
    EXPECT_TRUE(calendar.IsMonthMenuAllowed());
    Press(Find(MCHT_TITLEMONTH));
    EXPECT_EQ(::GetFocus(), calendar.GetSafeHwnd());
}
} // namespace
