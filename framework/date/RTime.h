// A time of day: minutes since midnight, hour and minute, and a flag byte
// that the calendar components carry through unread.
#pragma once

#include <cstdint>

class RTime
{
public:
    RTime() = default;
    RTime(std::uint32_t minutesSinceMidnight, std::uint8_t hour, std::uint8_t minute, std::uint8_t flag)
        : m_MinutesSinceMidnight(minutesSinceMidnight), m_Hour(hour), m_Minute(minute), m_Flag(flag)
    {
    }

    std::uint32_t GetMinutesSinceMidnight() const { return m_MinutesSinceMidnight; }
    std::uint8_t GetHour() const { return m_Hour; }
    std::uint8_t GetMinute() const { return m_Minute; }
    std::uint8_t GetFlag() const { return m_Flag; }

    friend bool operator==(const RTime&, const RTime&) = default;

private:
    std::uint32_t m_MinutesSinceMidnight = 0;
    std::uint8_t m_Hour = 0;
    std::uint8_t m_Minute = 0;
    std::uint8_t m_Flag = 0;
};
