/*
 * Holds one replaceable lookup function for string ids, which FindFrameworkString calls and
 * LoadFrameworkString wraps to give an empty text for a miss.
 */
#include "framework/core/StringSource.h"

#include <utility>

namespace
{
RStringSource& CurrentSource()
{
    static RStringSource source;
    return source;
}
} // namespace

RStringSource SetStringSource(RStringSource source)
{
    return std::exchange(CurrentSource(), std::move(source));
}

std::optional<RMBCString> FindFrameworkString(YResourceId id)
{
    const RStringSource& source = CurrentSource();
    // Calling an empty std::function would throw.
    if (!source)
        return std::nullopt;
    return source(id);
}

RMBCString LoadFrameworkString(YResourceId id)
{
    return FindFrameworkString(id).value_or(RMBCString());
}
