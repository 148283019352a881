// The root of every configuration level: named values read and written under
// the registry key of the most derived level. A configuration object is a
// short-lived local: its levels open their keys when it is made and close
// them when it goes.
#pragma once

#include "framework/text/RMBCString.h"
#include "platform/system/Registry.h"

#include <cstdint>

class RTopLevelConfiguration
{
public:
    virtual ~RTopLevelConfiguration() = default;

    virtual const RMBCString& GetKeyName() const = 0;
    virtual HKEY GetKey() const = 0;

    // False when the value is not there or is not a number.
    bool GetLongValue(const RMBCString& name, std::uint32_t& value) const;
    // False when the value is not there or is not a string.
    bool GetStringValue(const RMBCString& name, RMBCString& value) const;
    // Each answers whether the value was stored.
    bool SetLongValue(const RMBCString& name, std::uint32_t value);
    bool SetStringValue(const RMBCString& name, const RMBCString& value);

protected:
    RTopLevelConfiguration() = default;
    RTopLevelConfiguration(const RTopLevelConfiguration&) = delete;
    RTopLevelConfiguration& operator=(const RTopLevelConfiguration&) = delete;
};
