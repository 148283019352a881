/*
 * Checks that a chosen month and year are joined with the day and hour already held, and that the
 * result is a valid date.
 */
#include "projects/RCalendarDateChoice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(RCalendarDateChoice, TheChosenMonthAndYearAtTheKeptDay)
{
    RCalendarDateChoice choice;
    choice.InitFromDate(2026, 12, 19);
    // An hour past 23 wraps round: 32 becomes 8, which is 480 minutes after midnight.
    choice.m_Hour = 32;
    choice.SetMonthYear(3, 2001);
    EXPECT_STREQ(choice.m_YearText, "2001");
    // The index counts from 0, so March is 2.
    EXPECT_EQ(choice.m_MonthIndex, 2);
    const RDateTime chosen = choice.GetDateTime();
    EXPECT_EQ(chosen.GetDate().GetMonth(), 3);
    EXPECT_EQ(chosen.GetDate().GetDay(), 19);
    EXPECT_EQ(chosen.GetDate().GetYear(), 2001);
    EXPECT_EQ(chosen.GetDate().GetDaysSinceBase(), RDate::GetDaysSinceBase(3, 19, 2001));
    EXPECT_EQ(chosen.GetTime().GetHour(), 8);
    EXPECT_EQ(chosen.GetTime().GetMinutesSinceMidnight(), 480u);
}

TEST(RCalendarDateChoice, ADayPastTheChosenMonthsEndBecomesItsLastDay)
{
    struct Case
    {
        int month;
        int year;
        int day;
    };
    // Each case starts from January 31. February is cut to 28, or to 29 in the leap year 2004,
    // April to 30, and January keeps its 31.
    const Case cases[] = {{2, 2001, 28}, {2, 2004, 29}, {4, 2001, 30}, {1, 2001, 31}};
    for (const Case& c : cases)
    {
        RCalendarDateChoice choice;
        choice.InitFromDate(2001, 1, 31);
        choice.SetMonthYear(c.month, c.year);
        EXPECT_EQ(choice.GetDateTime().GetDate().GetDay(), c.day) << c.month << "/" << c.year;
    }
}
} // namespace
