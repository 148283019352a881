#include "framework/config/ConfigurationLevels.h"

namespace
{
// The roots are the predefined keys themselves; their names are empty.
const RMBCString& RootKeyName()
{
    static const RMBCString name;
    return name;
}
} // namespace

const RMBCString& RUserConfiguration::GetKeyName() const
{
    return RootKeyName();
}

const RMBCString& RSystemConfiguration::GetKeyName() const
{
    return RootKeyName();
}
