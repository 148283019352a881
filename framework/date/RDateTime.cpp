/*
 * Expands a date pattern, copying plain characters and replacing % codes with English names or
 * numbers from m_Date. The result is built apart and stored at the end, so pattern and text may be
 * the same object.
 */
#include "framework/date/RDateTime.h"

#include <string>

namespace
{
// Sunday comes first to match GetDayOfWeek, which answers 0 for it.
constexpr const char* kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// A month outside 1 to 12 has no name and shows as nothing.
std::string MonthName(int month)
{
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}
} // namespace

RMBCString& RDateTime::FormatString(const RMBCString& pattern, RMBCString& text) const
{
    const std::string& in = pattern.ToStdString();
    std::string out;
    out.reserve(in.size() + 16);
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        if (in[i] != '%' || i + 1 == in.size())
        {
            out += in[i];
            continue;
        }
        switch (in[i + 1])
        {
        case 'A':
            out += kWeekdays[m_Date.GetDayOfWeek()];
            break;
        case 'B':
            out += MonthName(m_Date.GetMonth());
            break;
        case 'b':
            // September becomes Sep; an empty name stays empty.
            out += MonthName(m_Date.GetMonth()).substr(0, 3);
            break;
        case 'd':
            if (m_Date.GetDay() < 10)
                out += '0';
            out += std::to_string(m_Date.GetDay());
            break;
        case 'Y':
            out += std::to_string(m_Date.GetYear());
            break;
        case '%':
            out += '%';
            break;
        default:
            // An unknown code keeps its %, and skipping the extra step below leaves its letter to
            // be copied on the next pass.
            out += in[i];
            continue;
        }
        ++i;
    }
    text = RMBCString(std::move(out));
    return text;
}
