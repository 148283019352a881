/*
 * Drives a SysMonthCal32 control through window messages and checks its hit testing, its date
 * limits and its reaction to clicks. The tests start from MakeCalendar, whose fixed size and
 * selected date decide what the pixel coordinates and expected days mean. Dates and hit results
 * travel in local structs passed by pointer, which are read or filled before SendMessage returns.
 * Click results are also read from the notices the fixture collects in m_notices, so RecordNotices
 * has to run before the click.
 */
#include "tests/platform/controls/ControlTestSupport.h"

using namespace control_test;

namespace
{
SYSTEMTIME Date(int year, int month, int day)
{
    SYSTEMTIME time;
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    return time;
}

class MonthCalendars : public RControlFixture
{
protected:
    // 210 x 186: title 0-28, day names 28-46, six rows of 20 from 46, today 166-186; columns of 30.
    HWND MakeCalendar(DWORD style = 0)
    {
        const HWND calendar = Make("SysMonthCal32", style, 100, RECT{0, 0, 210, 186});
        // A fixed date keeps the results independent of the day the tests run.
        SYSTEMTIME start = Date(2024, 3, 15);
        SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&start));
        return calendar;
    }
    static MCHITTESTINFO Hit(HWND calendar, int x, int y)
    {
        MCHITTESTINFO info;
        info.pt = POINT{x, y};
        SendMessage(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
        return info;
    }
};

TEST_F(MonthCalendars, HitTestNamesTitleMonthAndTheOtherParts)
{
    const HWND calendar = MakeCalendar();
    // March 2024 starts on a Friday: the first row runs 25 Feb - 2 Mar.
    struct RCase
    {
        int x;
        int y;
        UINT hit;
        // Title parts answer with the first of the month shown; zeros mark the parts that carry no
        // date.
        int month;
        int day;
    } const cases[] = {
        {80, 10, MCHT_TITLEMONTH, 3, 1},    {150, 10, MCHT_TITLEYEAR, 3, 1},
        {5, 10, MCHT_TITLEBTNPREV, 3, 1},   {205, 10, MCHT_TITLEBTNNEXT, 3, 1},
        {100, 35, MCHT_CALENDARDAY, 0, 0},  {5, 50, MCHT_CALENDARDATEPREV, 2, 25},
        {185, 50, MCHT_CALENDARDATE, 3, 2}, {155, 75, MCHT_CALENDARDATE, 3, 8},
        {5, 160, MCHT_CALENDARDATE, 3, 31}, {40, 160, MCHT_CALENDARDATENEXT, 4, 1},
        {100, 180, MCHT_TODAYLINK, 0, 0},   {300, 10, MCHT_NOWHERE, 0, 0},
    };
    for (const RCase& c : cases)
    {
        // For example, (155, 75) is column 155 / 30 = 5 and row (75 - 46) / 20 = 1, so 25 February
        // plus 12 days, which is 8 March.
        const MCHITTESTINFO info = Hit(calendar, c.x, c.y);
        EXPECT_EQ(info.uHit, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(info.st.wMonth, c.month) << c.x << "," << c.y;
        EXPECT_EQ(info.st.wDay, c.day) << c.x << "," << c.y;
    }
    EXPECT_EQ(MCHT_TITLEMONTH, 0x10001u);
}

TEST_F(MonthCalendars, SelectionStaysWithinTheRangeAndThePlatformYears)
{
    const HWND calendar = MakeCalendar();
    struct RCase
    {
        SYSTEMTIME date;
        BOOL accepted;
    } const cases[] = {
        {Date(1753, 1, 1), TRUE},   {Date(9999, 12, 31), TRUE}, {Date(1752, 12, 31), FALSE},
        {Date(10000, 1, 1), FALSE}, {Date(2023, 2, 29), FALSE}, {Date(2024, 2, 29), TRUE},
    };
    // Order matters: the last date, 29 February 2024, is accepted and stays selected for the
    // MCM_GETCURSEL check below.
    for (const RCase& c : cases)
    {
        SYSTEMTIME date = c.date;
        EXPECT_EQ(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date)), c.accepted)
            << c.date.wYear << "-" << c.date.wMonth << "-" << c.date.wDay;
    }
    SYSTEMTIME range[2] = {Date(2024, 1, 1), Date(2024, 6, 30)};
    EXPECT_TRUE(SendMessage(calendar, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    SYSTEMTIME current;
    SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&current));
    // The new range contains the selected 29 February, so setting it leaves the selection alone.
    EXPECT_EQ(current.wMonth, 2);
    SYSTEMTIME outside = Date(2024, 7, 1);
    EXPECT_FALSE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&outside)));
    SYSTEMTIME tooEarly[2] = {Date(1600, 1, 1), Date(2024, 6, 30)};
    // A minimum before 1753 is refused, and the earlier range stays in force, as the year read
    // back shows.
    EXPECT_FALSE(SendMessage(calendar, MCM_SETRANGE, GDTR_MIN, reinterpret_cast<LPARAM>(tooEarly)));
    SYSTEMTIME readBack[2];
    EXPECT_EQ(SendMessage(calendar, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(readBack)),
              static_cast<LRESULT>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(readBack[0].wYear, 2024);
}

TEST_F(MonthCalendars, ClicksMoveByTheMonthDeltaAndNotify)
{
    const HWND calendar = MakeCalendar();
    RecordNotices(sizeof(NMSELCHANGE));
    // The setter answers with the previous delta, which is one month by default.
    EXPECT_EQ(SendMessage(calendar, MCM_SETMONTHDELTA, 3, 0), 1);
    EXPECT_EQ(SendMessage(calendar, MCM_GETMONTHDELTA, 0, 0), 3);
    SendMessage(calendar, WM_LBUTTONDOWN, MK_LBUTTON, Point(205, 10));
    // The title arrow changes the selection without MCN_SELECT. It goes from March to June, three
    // months on, and keeps day 15.
    ASSERT_EQ(NoticeCodes(), std::vector<UINT>{MCN_SELCHANGE});
    const SYSTEMTIME moved = m_notices[0].As<NMSELCHANGE>().stSelStart;
    EXPECT_EQ(moved.wMonth, 6);
    EXPECT_EQ(moved.wDay, 15);
    m_notices.clear();
    // June 2024 starts on a Saturday; the second row's Monday is 3 June.
    SendMessage(calendar, WM_LBUTTONDOWN, MK_LBUTTON, Point(40, 75));
    // Picking a day adds MCN_SELECT after the change notice.
    EXPECT_EQ(NoticeCodes(), (std::vector<UINT>{MCN_SELCHANGE, MCN_SELECT}));
    SYSTEMTIME current;
    SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&current));
    EXPECT_EQ(current.wDay, 3);
    EXPECT_EQ(current.wDayOfWeek, 1);
}
} // namespace
