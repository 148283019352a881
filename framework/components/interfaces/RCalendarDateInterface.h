// Interface 5: the date a calendar shows and the pattern of its title.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/date/RDateTime.h"

class RCalendarDateInterface : public RInterface
{
public:
    virtual RDateTime GetDateTime() const = 0;
    // flag 1 also re-titles the calendar for the new date.
    virtual void SetDateTime(const RDateTime& dateTime, std::uint8_t flag) = 0;
    // The string id of the title pattern.
    virtual std::uint16_t GetTitlePatternId() const = 0;
};
