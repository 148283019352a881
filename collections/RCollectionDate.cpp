/*
 * Turns the month, day and year digits of a date text into one comparable number, and writes the
 * current local time in that same digit layout from a replaceable process-wide clock.
 */
#include "collections/RCollectionDate.h"

#include <cstdio>
#include <cstring>

namespace
{
std::time_t SystemClock()
{
    return std::time(nullptr);
}

RCollectionDate::YClock g_Clock = SystemClock;

// Reads exactly width digits; false when a character is not a digit.
bool ReadDigits(const char*& text, int width, int& value)
{
    value = 0;
    for (int i = 0; i < width; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    text += width;
    return true;
}
} // namespace

void RCollectionDate::Parse(const char* text)
{
    if (text == nullptr || text[0] == 0)
    {
        return;
    }
    int month = 0;
    int day = 0;
    int year = 0;
    // Each successful read moves text on to the next field. A text that is too short fails at its
    // terminating zero, so nothing beyond it is read.
    if (!ReadDigits(text, 2, month) || !ReadDigits(text, 2, day) || !ReadDigits(text, 4, year))
    {
        m_Value = 0;
        return;
    }
    // With the year on top, integer order is date order: "03151998" gives 0x07CE030F.
    m_Value = (static_cast<std::uint32_t>(year) << 16) | (static_cast<std::uint32_t>(month) << 8) |
              static_cast<std::uint32_t>(day);
}

void RCollectionDate::FormatNow(char* buffer)
{
    const std::time_t now = g_Clock();
    struct tm local = {};
    localtime_r(&now, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d%02d%04d%02d%02d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                  local.tm_hour, local.tm_min);
    // The caller's 13 bytes suffice even if the formatted text came out longer.
    std::memcpy(buffer, text, 12);
    buffer[12] = 0;
}

void RCollectionDate::SetClock(YClock clock)
{
    g_Clock = clock ? clock : SystemClock;
}
