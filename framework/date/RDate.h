// A calendar date: its day count since the calendar base (1 January of the
// year 1, Gregorian rules throughout), and its month, day and year.
#pragma once

#include <cstdint>

class RDate
{
public:
    // The calendar base itself.
    RDate() = default;
    RDate(std::uint32_t daysSinceBase, std::uint8_t month, std::uint8_t day, std::uint16_t year)
        : m_DaysSinceBase(daysSinceBase), m_Month(month), m_Day(day), m_Year(year)
    {
    }

    // Days from the base to the date. A month outside 1 to 12, a day outside
    // its month or a year outside 1 to 9999 throws kDataFormatInvalid.
    static std::uint32_t GetDaysSinceBase(int month, int day, int year);
    static int GetDaysInMonth(int month, int year);

    std::uint32_t GetDaysSinceBase() const { return m_DaysSinceBase; }
    std::uint8_t GetMonth() const { return m_Month; }
    std::uint8_t GetDay() const { return m_Day; }
    std::uint16_t GetYear() const { return m_Year; }
    // 0 Sunday to 6 Saturday, from the day count.
    int GetDayOfWeek() const;

    friend bool operator==(const RDate&, const RDate&) = default;

private:
    std::uint32_t m_DaysSinceBase = 0;
    std::uint8_t m_Month = 1;
    std::uint8_t m_Day = 1;
    std::uint16_t m_Year = 1;
};
