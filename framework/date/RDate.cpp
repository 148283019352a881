/*
 * Computes day counts and weekdays by the Gregorian leap rules, counting 1 January of the year 1
 * as day 0.
 */
#include "framework/date/RDate.h"

#include "framework/core/ErrorCodes.h"

namespace
{
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
} // namespace

int RDate::GetDaysInMonth(int month, int year)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

std::uint32_t RDate::GetDaysSinceBase(int month, int day, int year)
{
    // A bad month is caught by the day test, because GetDaysInMonth answers 0 for it.
    if (year < 1 || year > 9999 || day < 1 || day > GetDaysInMonth(month, year))
        ThrowException(kDataFormatInvalid);
    const int before = year - 1;
    // Days in the full years before, leap days included: for 2001 that is 730000 + 500 - 20 + 5 =
    // 730485.
    std::uint32_t days = static_cast<std::uint32_t>(before * 365 + before / 4 - before / 100 + before / 400);
    for (int m = 1; m < month; ++m)
        days += static_cast<std::uint32_t>(GetDaysInMonth(m, year));
    return days + static_cast<std::uint32_t>(day - 1);
}

int RDate::GetDayOfWeek() const
{
    // The base, 1 January 1, was a Monday.
    return static_cast<int>((m_DaysSinceBase + 1) % 7);
}
