// A date with a time of day, and the title texts made from it.
#pragma once

#include "framework/date/RDate.h"
#include "framework/date/RTime.h"
#include "framework/text/RMBCString.h"

class RDateTime
{
public:
    RDateTime() = default;
    RDateTime(const RDate& date, const RTime& time) : m_Date(date), m_Time(time) {}

    const RDate& GetDate() const { return m_Date; }
    const RTime& GetTime() const { return m_Time; }

    // Sets text to the pattern with %A (weekday), %B (month), %b (month,
    // three letters), %d (day, two digits), %Y (year) and %% replaced, in
    // English; everything else stays as written. Answers text.
    RMBCString& FormatString(const RMBCString& pattern, RMBCString& text) const;

    friend bool operator==(const RDateTime&, const RDateTime&) = default;

private:
    RDate m_Date;
    RTime m_Time;
};
