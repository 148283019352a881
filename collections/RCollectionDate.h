// A collection's creation date as one comparable number: the year in the
// upper 16 bits, the month in bits 8 to 15, the day in bits 0 to 7; 0 when
// there is none. Date texts are twelve digits: month, day, year, hour, minute.
#pragma once

#include <cstdint>
#include <ctime>

class RCollectionDate
{
public:
    RCollectionDate() = default;
    explicit RCollectionDate(std::uint32_t value) : m_Value(value) {}
    virtual ~RCollectionDate() = default;

    std::uint32_t GetValue() const { return m_Value; }

    // Sets the value from a date text. An empty text changes nothing; a text
    // that does not start with month, day and year digits gives 0. Hour and
    // minute are not read.
    void Parse(const char* text);
    // The current local date and time as a date text: twelve digits and the
    // terminating zero (13 bytes).
    static void FormatNow(char* buffer);

    // The clock FormatNow reads; null restores the system clock.
    using YClock = std::time_t (*)();
    static void SetClock(YClock clock);

private:
    std::uint32_t m_Value = 0;
};
