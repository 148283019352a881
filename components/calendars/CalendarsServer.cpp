// The calendars server: yearly, monthly, weekly and daily calendars.
#include "components/ServerSupport.h"
#include "components/calendars/RCalendarComponent.h"

namespace
{
// The span is captured by value, so the maker stays valid after this call. The string it is given
// goes unused, because the table entry has already settled the span.
RTableComponentServer::YMaker Maker(ECalendarSpan span)
{
    return [span](const RMBCString&) { return std::make_unique<RCalendarComponent>(span); };
}

RComponentServer* CreateServer()
{
    return new RTableComponentServer({
        {"Yearly Calendar", Maker(ECalendarSpan::kYear)},
        {"Monthly Calendar", Maker(ECalendarSpan::kMonth)},
        {"Weekly Calendar", Maker(ECalendarSpan::kWeek)},
        {"Daily Calendar", Maker(ECalendarSpan::kDay)},
    });
}

// The exported function hands out this object's address, so it needs static storage.
const RComponentServerRegistration kRegistration{kComponentServerApiVersion, &CreateServer};
} // namespace

extern "C" DESIGNER_COMPONENT_SERVER_EXPORT const RComponentServerRegistration* ComponentServerRegistration()
{
    return &kRegistration;
}
