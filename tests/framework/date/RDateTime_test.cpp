/*
 * Checks the calendar arithmetic, weekdays and text formatting of dates against values written out
 * in tables. The At helper asks RDate for the day count and fills in the date and time parts
 * itself, so the weekday and formatting checks lean on that count too. Dates off the calendar are
 * checked through the error code they raise.
 */
#include "framework/date/RDateTime.h"

#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// The minutes since midnight come from the hour alone: hour 13 is stored as 780.
RDateTime At(int month, int day, int year, int hour = 0, std::uint8_t flag = 0)
{
    return RDateTime(RDate(RDate::GetDaysSinceBase(month, day, year), static_cast<std::uint8_t>(month),
                           static_cast<std::uint8_t>(day), static_cast<std::uint16_t>(year)),
                     RTime(static_cast<std::uint32_t>(hour * 60), static_cast<std::uint8_t>(hour), 0, flag));
}

// Day 0 is a Monday, so each weekday equals (days + 1) % 7. For 4 July 2024, 739070 % 7 is 3,
// which gives 4, a Thursday.
TEST(RDateTest, DaysCountFromTheBaseByGregorianRules)
{
    const struct
    {
        int month, day, year;
        std::uint32_t days;
        int weekday; // 0 Sunday
    } cases[] = {
        {1, 1, 1, 0, 1},         {12, 31, 1, 364, 1},     {1, 1, 1753, 639905, 1}, {2, 29, 2000, 730178, 2},
        {3, 1, 2000, 730179, 3}, {3, 1, 1900, 693654, 4}, {7, 4, 2024, 739070, 4}, {12, 31, 9999, 3652058, 5},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.year << "-" << test.month << "-" << test.day);
        EXPECT_EQ(RDate::GetDaysSinceBase(test.month, test.day, test.year), test.days);
        EXPECT_EQ(At(test.month, test.day, test.year).GetDate().GetDayOfWeek(), test.weekday);
    }
}

// 29 February 1900 is refused because a century year is a leap year only when 400 divides it. The
// last two rows lie just outside the accepted years, 1 to 9999.
TEST(RDateTest, ADateOffTheCalendarIsRefused)
{
    const struct
    {
        int month, day, year;
    } cases[] = {{0, 1, 2000}, {13, 1, 2000}, {2, 29, 1900}, {4, 31, 2024},
                 {1, 0, 2024}, {1, 1, 0},     {1, 1, 10000}};
    for (const auto& test : cases)
        EXPECT_EQ(CodeOf([&] { RDate::GetDaysSinceBase(test.month, test.day, test.year); }),
                  kDataFormatInvalid)
            << test.year << "-" << test.month << "-" << test.day;
}

// A doubled percent sign is consumed as a pair, so "%%d" gives "%d" and not a percent sign
// followed by the day. Unknown tokens and a lone percent sign at the end pass through unchanged.
TEST(RDateTimeTest, FormatStringReplacesItsTokensOnly)
{
    const RDateTime independence = At(7, 4, 2024, 13, 5);
    const struct
    {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"%B %Y", "July 2024"},
        {"%A, %d %b %Y", "Thursday, 04 Jul 2024"},
        {"100%% %B", "100% July"},
        {"%m/%H %y %s %", "%m/%H %y %s %"},
        {"%%d", "%d"},
        {"Ünïcødé %B", "Ünïcødé July"},
        {"", ""},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pattern);
        // The old text shows that formatting replaces the buffer's content, even when the pattern
        // is empty.
        RMBCString text("old");
        EXPECT_EQ(&independence.FormatString(test.pattern, text), &text);
        EXPECT_EQ(text, RMBCString(test.expected));
    }
    RMBCString text;
    At(12, 25, 1999).FormatString("%A %d %B", text);
    EXPECT_EQ(text, RMBCString("Saturday 25 December"));
    EXPECT_EQ(independence.GetTime().GetMinutesSinceMidnight(), 780u);
    EXPECT_EQ(independence.GetTime().GetFlag(), 5);
}

TEST(RDateTimeTest, TheDefaultIsTheCalendarBase)
{
    RMBCString text;
    RDateTime().FormatString("%A %d %B %Y", text);
    EXPECT_EQ(text, RMBCString("Monday 01 January 1"));
    EXPECT_EQ(RDateTime(), At(1, 1, 1));
}
} // namespace
