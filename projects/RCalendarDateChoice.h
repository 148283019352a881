// The month and year a calendar starts with: chosen on the picker's type
// page, handed to a new calendar, and shared with the calendar's month and
// year dialogs.
#pragma once

#include "framework/date/RDateTime.h"

#include <cstdint>

struct RCalendarDateChoice
{
    char m_YearText[8] = {};
    std::uint32_t m_TimeFlagClear = 1;
    std::uint32_t m_TimeFlag = 0;
    std::uint16_t m_DayIndex = 0;
    std::uint16_t m_Hour = 0;
    std::uint16_t m_MonthIndex = 0;

    // Year, month (1 to 12) and day (1 to 31) of today, say.
    void InitFromDate(int year, int month, int day);
    void InitFromLocalTime();
    // What the type page's calendar shows when OK is pressed.
    void SetMonthYear(int month, int year);
    int GetYear() const;

    // The chosen month and year at the kept day, which is moved back to the
    // month's last day when the month is shorter (the 31st in February),
    // and at the kept hour. A year outside 1 to 9999 throws.
    RDateTime GetDateTime() const;
};
