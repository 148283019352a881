/*
 * Implements a month calendar control whose selection, limits and shown month live in its own
 * fields, while a QCalendarWidget mirrors them for display. Dates are turned into day counts for
 * comparing, clamping and stepping, then back into SYSTEMTIME with the weekday filled in. Messages
 * and clicks check a date against the limits first, then set the selection, which also moves the
 * shown month and updates the mirror. Only clicks notify the parent; changes made by message are
 * silent. Clicks are resolved from the control's own title, day-name, grid and today areas.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"

#include <QCalendarWidget>

#include <algorithm>

namespace
{
// Heights and widths in pixels of the areas that HitTest tells apart. MCM_GETMINREQRECT adds up
// the same heights.
constexpr int kTitleHeight = 28;
constexpr int kButtonWidth = 24;
constexpr int kDayNamesHeight = 18;
constexpr int kTodayHeight = 20;
// The first and last year accepted by ValidDate, also used as the limits when the caller has set
// none.
constexpr int kFirstYear = 1753;
constexpr int kLastYear = 9999;

// Days since 1 January 1970 of a civil date, and back.
long long DayNumber(int year, int month, int day)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end of its year.
    year -= month <= 2 ? 1 : 0;
    // An era is 400 years, or 146097 days, after which the leap-year pattern repeats. The
    // adjustment for negative years makes the division round down.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // Months run from 0 for March to 11 for February, and (153 * m + 2) / 5 is the number of days
    // before month m: April is 1, giving 155 / 5 = 31.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 shifts the zero point to 1970. For 1 January 1970 the era is 4 and dayOfEra 135080,
    // and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// Reverses DayNumber step by step: era, year in the era, day in the March-based year, then month
// and day. SetSelection and the hit test rely on the weekday it fills in.
SYSTEMTIME FromDayNumber(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // The corrections take out leap days so that dividing by 365 gives the year. On the last day
    // of an era, 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it
    // would be 400, one year too many.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    SYSTEMTIME time;
    time.wDay = static_cast<WORD>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    // Turns the March-based month back: 0 to 9 become March to December, 10 and 11 become January
    // and February, for which the next line adds the year back.
    time.wMonth = static_cast<WORD>(shifted < 10 ? shifted + 3 : shifted - 9);
    time.wYear = static_cast<WORD>(yearOfEra + era * 400 + (time.wMonth <= 2 ? 1 : 0));
    // 1 January 1970 was a Thursday (4).
    time.wDayOfWeek = static_cast<WORD>(((days - 719468) % 7 + 11) % 7);
    return time;
}

// Subtracts the first of this month from the first of the next, so leap years need no case of
// their own; December looks to January of the following year.
int DaysInMonth(int year, int month)
{
    return static_cast<int>(DayNumber(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) -
                            DayNumber(year, month, 1));
}

bool ValidDate(const SYSTEMTIME& time)
{
    // The month is checked before DaysInMonth is called, since the day arithmetic expects a month
    // from 1 to 12.
    return time.wYear >= kFirstYear && time.wYear <= kLastYear && time.wMonth >= 1 && time.wMonth <= 12 &&
           time.wDay >= 1 && time.wDay <= DaysInMonth(time.wYear, time.wMonth);
}

long long DayOf(const SYSTEMTIME& time)
{
    return DayNumber(time.wYear, time.wMonth, time.wDay);
}

// A date only: the time of day is cleared, the weekday filled in.
SYSTEMTIME DateOnly(const SYSTEMTIME& time)
{
    return FromDayNumber(DayOf(time));
}

// The control's state is authoritative and Sync copies it to the mirror. The selection is a start
// and an end date, equal when one day is selected, with the start no later than the end.
class RMonthCal : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CREATE:
        {
            if (auto* calendar = MakeMirror<QCalendarWidget>())
                calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
            // Takes the current date as a distance from 1 January 2000 and adds it to that day's
            // number, so the result comes from FromDayNumber with its weekday set.
            SYSTEMTIME today =
                FromDayNumber(DayNumber(2000, 1, 1) + QDate(2000, 1, 1).daysTo(QDate::currentDate()));
            m_today = m_start = m_end = today;
            m_shownYear = today.wYear;
            m_shownMonth = today.wMonth;
            Sync();
            return Default(message, wParam, lParam);
        }
        case MCM_GETCURSEL:
            // The single-date messages are refused in multiple-selection mode, and the range
            // messages are refused outside it.
            if (Multi() || !lParam)
                return FALSE;
            *reinterpret_cast<SYSTEMTIME*>(lParam) = m_start;
            return TRUE;
        case MCM_SETCURSEL:
        {
            if (Multi() || !lParam)
                return FALSE;
            const SYSTEMTIME& time = *reinterpret_cast<const SYSTEMTIME*>(lParam);
            if (!Allowed(time))
                return FALSE;
            SetSelection(DateOnly(time), DateOnly(time));
            return TRUE;
        }
        case MCM_GETMAXSELCOUNT:
            return m_maxSelection;
        case MCM_SETMAXSELCOUNT:
            if (!Multi() || static_cast<INT>(wParam) < 1)
                return FALSE;
            m_maxSelection = static_cast<int>(wParam);
            return TRUE;
        case MCM_GETSELRANGE:
            if (!Multi() || !lParam)
                return FALSE;
            reinterpret_cast<SYSTEMTIME*>(lParam)[0] = m_start;
            reinterpret_cast<SYSTEMTIME*>(lParam)[1] = m_end;
            return TRUE;
        case MCM_SETSELRANGE:
        {
            if (!Multi() || !lParam)
                return FALSE;
            const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
            // Both ends must lie within the limits and in order. The difference leaves out the
            // first day, hence >=: with a maximum of 7, a difference of 6 is seven days and
            // passes, while 7 is refused.
            if (!Allowed(range[0]) || !Allowed(range[1]) || DayOf(range[1]) < DayOf(range[0]) ||
                DayOf(range[1]) - DayOf(range[0]) >= m_maxSelection)
                return FALSE;
            SetSelection(DateOnly(range[0]), DateOnly(range[1]));
            return TRUE;
        }
        case MCM_SETRANGE:
            return SetRange(wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
        case MCM_GETRANGE:
        {
            auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
            if (range)
            {
                // A limit that is not set is returned as a zeroed date; the returned flags tell
                // the caller which entries hold a real limit.
                range[0] = m_hasMin ? m_min : SYSTEMTIME{};
                range[1] = m_hasMax ? m_max : SYSTEMTIME{};
            }
            return (m_hasMin ? GDTR_MIN : 0) | (m_hasMax ? GDTR_MAX : 0);
        }
        case MCM_GETMONTHDELTA:
            return m_delta;
        case MCM_SETMONTHDELTA:
            // Returns the previous delta. A value of 0 or less goes back to scrolling one month at
            // a time.
            return std::exchange(m_delta, static_cast<int>(wParam) > 0 ? static_cast<int>(wParam) : 1);
        case MCM_GETTODAY:
            if (!lParam)
                return FALSE;
            *reinterpret_cast<SYSTEMTIME*>(lParam) = m_today;
            return TRUE;
        case MCM_SETTODAY:
            // A null or invalid date leaves the stored today as it was.
            if (lParam && ValidDate(*reinterpret_cast<const SYSTEMTIME*>(lParam)))
                m_today = DateOnly(*reinterpret_cast<const SYSTEMTIME*>(lParam));
            return 0;
        case MCM_GETMINREQRECT:
            if (!lParam)
                return FALSE;
            *reinterpret_cast<RECT*>(lParam) =
                RECT{0, 0, 7 * 24, kTitleHeight + kDayNamesHeight + 6 * 18 + kTodayHeight};
            return TRUE;
        case MCM_HITTEST:
        {
            auto* info = reinterpret_cast<MCHITTESTINFO*>(lParam);
            if (!info)
                return static_cast<LRESULT>(MCHT_NOWHERE);
            HitTest(*info);
            return static_cast<LRESULT>(info->uHit);
        }
        case WM_LBUTTONDOWN:
        {
            SetFocus(Window());
            MCHITTESTINFO info;
            info.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            HitTest(info);
            Click(info);
            return 0;
        }
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    bool Multi() const { return (Style() & MCS_MULTISELECT) != 0; }

    // The test applied to dates from callers and clicks before they are selected. ValidDate comes
    // first, so the day arithmetic sees only real dates.
    bool Allowed(const SYSTEMTIME& time) const
    {
        return ValidDate(time) && (!m_hasMin || DayOf(time) >= DayOf(m_min)) &&
               (!m_hasMax || DayOf(time) <= DayOf(m_max));
    }

    // Limits outside 1753-9999 are refused, never stored.
    LRESULT SetRange(WPARAM which, const SYSTEMTIME* range)
    {
        if (!range)
            return FALSE;
        // All checks come before the first assignment, so a refused call leaves the old limits and
        // selection intact. Entries whose flag is absent are not examined.
        if (((which & GDTR_MIN) && !ValidDate(range[0])) || ((which & GDTR_MAX) && !ValidDate(range[1])))
            return FALSE;
        if ((which & GDTR_MIN) && (which & GDTR_MAX) && DayOf(range[1]) < DayOf(range[0]))
            return FALSE;
        // A limit whose flag is missing is removed, not kept: passing only GDTR_MIN drops an
        // earlier maximum.
        m_hasMin = (which & GDTR_MIN) != 0;
        m_hasMax = (which & GDTR_MAX) != 0;
        if (m_hasMin)
            m_min = DateOnly(range[0]);
        if (m_hasMax)
            m_max = DateOnly(range[1]);
        const long long low = m_hasMin ? DayOf(m_min) : DayNumber(kFirstYear, 1, 1);
        const long long high = m_hasMax ? DayOf(m_max) : DayNumber(kLastYear, 12, 31);
        const long long span = DayOf(m_end) - DayOf(m_start);
        // Pulls the selection inside the new limits, keeping its length where it fits. With limits
        // 10 to 20, a selection of 5 to 8 becomes 10 to 13; with 10 to 12, it becomes 10 to 12.
        const long long start = std::clamp(DayOf(m_start), low, high);
        SetSelection(FromDayNumber(start), FromDayNumber(std::min(start + span, high)));
        return TRUE;
    }

    // Callers pass dates already checked and in order, with the weekday filled in. The shown month
    // follows the start date, and no notice is sent from here.
    void SetSelection(const SYSTEMTIME& start, const SYSTEMTIME& end)
    {
        m_start = start;
        m_end = end;
        m_shownYear = start.wYear;
        m_shownMonth = start.wMonth;
        Sync();
    }

    long long FirstShownDay() const
    {
        // Steps back from the first of the month by its weekday. January 1970 began on a Thursday
        // (4), so its grid starts four days earlier, on Sunday 28 December 1969.
        const long long first = DayNumber(m_shownYear, m_shownMonth, 1);
        return first - FromDayNumber(first).wDayOfWeek; // weeks start on Sunday
    }

    // Tests the areas from top to bottom, each returning once it matches, so later tests can
    // assume the point lies lower. The date stays zeroed for areas that do not stand for one.
    void HitTest(MCHITTESTINFO& info) const
    {
        RECT client;
        GetClientRect(Window(), &client);
        const POINT p = info.pt;
        info.st = SYSTEMTIME{};
        info.uHit = MCHT_NOWHERE;
        if (p.x < 0 || p.y < 0 || p.x >= client.right || p.y >= client.bottom)
            return;
        const SYSTEMTIME shown = FromDayNumber(DayNumber(m_shownYear, m_shownMonth, 1));
        if (p.y < kTitleHeight)
        {
            info.st = shown;
            if (p.x < kButtonWidth)
                info.uHit = MCHT_TITLEBTNPREV;
            else if (p.x >= client.right - kButtonWidth)
                info.uHit = MCHT_TITLEBTNNEXT;
            else
                // The title reads "month year": the month left of the middle.
                info.uHit = p.x < client.right / 2 + 10 ? MCHT_TITLEMONTH : MCHT_TITLEYEAR;
            return;
        }
        if (p.y < kTitleHeight + kDayNamesHeight)
        {
            info.uHit = MCHT_CALENDARDAY;
            return;
        }
        // Without the today line the grid reaches down to the bottom edge, and the next test can
        // no longer match.
        const int todayHeight = (Style() & MCS_NOTODAY) ? 0 : kTodayHeight;
        const int gridBottom = client.bottom - todayHeight;
        if (p.y >= gridBottom)
        {
            info.uHit = MCHT_TODAYLINK;
            return;
        }
        // The grid is always six rows by seven columns, stretched over the space left. In a client
        // area 168 by 174 with the today line, the point (100, 100) gives row 54 * 6 / 108 = 3 and
        // column 700 / 168 = 4, so day 25 after the first shown day.
        const int row = (p.y - kTitleHeight - kDayNamesHeight) * 6 /
                        std::max(1, gridBottom - kTitleHeight - kDayNamesHeight);
        const int column = p.x * 7 / std::max<int>(1, client.right);
        info.st = FromDayNumber(FirstShownDay() + row * 7 + column);
        // Days of neighboring months also appear in the grid; comparing with the first of the
        // shown month tells leading days from trailing ones.
        info.uHit = info.st.wMonth == m_shownMonth  ? MCHT_CALENDARDATE
                    : DayOf(info.st) < DayOf(shown) ? MCHT_CALENDARDATEPREV
                                                    : MCHT_CALENDARDATENEXT;
    }

    // Months scroll by the month delta and carry the selection with them.
    void Click(const MCHITTESTINFO& info)
    {
        if (info.uHit == MCHT_TITLEBTNPREV || info.uHit == MCHT_TITLEBTNNEXT)
        {
            const int step = info.uHit == MCHT_TITLEBTNNEXT ? m_delta : -m_delta;
            // Counts months from year 0 with January as 0, so a step crosses years by itself:
            // January 2000 less one is 23999, which splits into year 1999 and month 11 + 1 = 12.
            const int months = m_start.wYear * 12 + (m_start.wMonth - 1) + step;
            SYSTEMTIME moved;
            moved.wYear = static_cast<WORD>(months / 12);
            moved.wMonth = static_cast<WORD>(months % 12 + 1);
            if (moved.wYear < kFirstYear || moved.wYear > kLastYear)
                return;
            // Shortens the day to fit the new month: 31 March 2000 moved back one month becomes 29
            // February.
            moved.wDay =
                static_cast<WORD>(std::min<int>(m_start.wDay, DaysInMonth(moved.wYear, moved.wMonth)));
            if (!Allowed(moved))
                return;
            const long long span = DayOf(m_end) - DayOf(m_start);
            SetSelection(DateOnly(moved), FromDayNumber(DayOf(moved) + span));
            Notify(MCN_SELCHANGE);
            return;
        }
        // The codes for days of the previous and next month contain the bits of the plain date
        // code, so this masked test accepts all three; the day-name row does not match.
        if ((info.uHit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE || info.uHit == MCHT_TODAYLINK)
        {
            const SYSTEMTIME date = info.uHit == MCHT_TODAYLINK ? m_today : info.st;
            if (!Allowed(date))
                return;
            SetSelection(date, date);
            // A click on a date both changes and completes the selection, so two notices go out;
            // scrolling by month sends the change alone.
            Notify(MCN_SELCHANGE);
            Notify(MCN_SELECT);
        }
    }

    // Sends the current selection, so it must be called after SetSelection.
    void Notify(UINT code) const
    {
        NMSELCHANGE notice;
        notice.stSelStart = m_start;
        notice.stSelEnd = m_end;
        NotifyParent(notice.nmhdr, code);
    }

    void Sync() const
    {
        if (auto* calendar = dynamic_cast<QCalendarWidget*>(Mirror()))
        {
            // The range goes in first because QCalendarWidget accepts a selected date only within
            // its range; a new date outside the old limits would otherwise be lost. Unset limits
            // are sent as the full range of years.
            calendar->setDateRange(
                m_hasMin ? QDate(m_min.wYear, m_min.wMonth, m_min.wDay) : QDate(kFirstYear, 1, 1),
                m_hasMax ? QDate(m_max.wYear, m_max.wMonth, m_max.wDay) : QDate(kLastYear, 12, 31));
            // Only the start date is mirrored; a longer selection is kept in m_start and m_end
            // alone.
            calendar->setSelectedDate(QDate(m_start.wYear, m_start.wMonth, m_start.wDay));
            calendar->setCurrentPage(m_shownYear, m_shownMonth);
        }
    }

    SYSTEMTIME m_today;
    SYSTEMTIME m_start;
    SYSTEMTIME m_end;
    // m_min and m_max are meaningful only while the matching flag below is set.
    SYSTEMTIME m_min;
    SYSTEMTIME m_max;
    bool m_hasMin = false;
    bool m_hasMax = false;
    // The largest number of days MCM_SETSELRANGE accepts, counting both ends.
    int m_maxSelection = 7;
    int m_delta = 1;
    int m_shownYear = 2000;
    int m_shownMonth = 1;
};
} // namespace

void RegisterMonthCalClass()
{
    // Registered without CS_DBLCLKS, so quick clicks on a title button each arrive as
    // WM_LBUTTONDOWN and each scroll the calendar.
    RegisterControlClass("SysMonthCal32", &ControlProc<RMonthCal>, 0);
}
