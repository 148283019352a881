#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
RDateTime FirstOf(int month, int year)
{
    return RDateTime(RDate(RDate::GetDaysSinceBase(month, 1, year), month, 1, year), RTime());
}

void SetDate(RComponentDocument& calendar, const RDateTime& date, std::uint8_t flag)
{
    dynamic_cast<RCalendarDateInterface&>(*calendar.GetInterface(kCalendarDateInterfaceId))
        .SetDateTime(date, flag);
}

bool Holds(const std::vector<std::uint8_t>& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// The stored title's text replaced by another of the same length.
std::vector<std::uint8_t> Retitled(std::vector<std::uint8_t> bytes, const std::string& from,
                                   const std::string& to)
{
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (at != bytes.end())
        std::copy(to.begin(), to.end(), at);
    return bytes;
}
} // namespace

// A monthly calendar given a new date without re-titling (as the picker gives
// a ready-made calendar its month) keeps its title in step with the date
// unless the title is the user's own.
TEST(CalendarTitle, ADateTitleFollowsTheNewDateAndAnOwnTitleStays)
{
    ScopedServers servers;
    const struct
    {
        const char* storedTitle; // null: the one the date gave
        std::uint8_t flag;
        const char* shown;
    } cases[] = {{nullptr, 0, "March 2001"},
                 {nullptr, 1, "March 2001"},
                 {"Our Month", 0, "Our Month"},
                 {"Our Month", 1, "March 2001"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.storedTitle ? c.storedTitle : "date title") + " flag " +
                     std::to_string(c.flag));
        std::unique_ptr<RComponentDocument> calendar = servers.Make("Monthly Calendar", 1440 * 7, 1440 * 6);
        SetDate(*calendar, FirstOf(6, 2024), 1);
        std::vector<std::uint8_t> bytes = WriteComponent(*calendar);
        ASSERT_TRUE(Holds(bytes, "June 2024"));
        if (c.storedTitle)
            bytes = Retitled(bytes, "June 2024", c.storedTitle);
        std::unique_ptr<RComponentDocument> read = ReadComponent(*servers.operator->(), bytes);
        ASSERT_NE(read, nullptr);
        SetDate(*read, FirstOf(3, 2001), c.flag);
        const std::vector<std::uint8_t> written = WriteComponent(*read);
        EXPECT_TRUE(Holds(written, c.shown));
        EXPECT_FALSE(Holds(written, "June 2024"));
    }
}
