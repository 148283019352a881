/*
 * Keeps a calendar's starting date as year text with zero-based month and day indexes, and builds
 * a date and time from them on request. The setters take one-based values and subtract one;
 * GetDateTime adds it back.
 */
#include "projects/RCalendarDateChoice.h"

#include "framework/date/RDate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

void RCalendarDateChoice::InitFromDate(int year, int month, int day)
{
    std::snprintf(m_YearText, sizeof m_YearText, "%d", year);
    m_MonthIndex = static_cast<std::uint16_t>(month - 1);
    m_DayIndex = static_cast<std::uint16_t>(day - 1);
}

void RCalendarDateChoice::InitFromLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    InitFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void RCalendarDateChoice::SetMonthYear(int month, int year)
{
    std::snprintf(m_YearText, sizeof m_YearText, "%d", year);
    m_MonthIndex = static_cast<std::uint16_t>(month - 1);
}

int RCalendarDateChoice::GetYear() const
{
    return std::atoi(m_YearText);
}

RDateTime RCalendarDateChoice::GetDateTime() const
{
    const int year = GetYear();
    const int month = m_MonthIndex + 1;
    // Day index 30 in February 2023 gives min(31, 28) = 28. The stored index stays 30, so a longer
    // month chosen later gets its 31st.
    const int day = std::min(m_DayIndex + 1, RDate::GetDaysInMonth(month, year));
    // The modulo keeps the hour within 0 to 23.
    const int hour = m_Hour % 24;
    const RDate date(RDate::GetDaysSinceBase(month, day, year), static_cast<std::uint8_t>(month),
                     static_cast<std::uint8_t>(day), static_cast<std::uint16_t>(year));
    const RTime time(static_cast<std::uint32_t>(hour * 60), static_cast<std::uint8_t>(hour), 0,
                     static_cast<std::uint8_t>(m_TimeFlag));
    return RDateTime(date, time);
}
