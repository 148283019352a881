/*
 * Reads and writes typed registry values under the key that the derived level returns from GetKey.
 * Any failure, a null key included, comes back as false. The getters assign their output only on
 * success, so a default preset by the caller survives.
 */
#include "framework/config/RTopLevelConfiguration.h"

#include "platform/system/SystemErrors.h"

#include <vector>

bool RTopLevelConfiguration::GetLongValue(const RMBCString& name, std::uint32_t& value) const
{
    DWORD type = REG_NONE;
    DWORD number = 0;
    DWORD size = sizeof number;
    // A value of another type or length is refused even when the name matches.
    if (!GetKey() ||
        RegQueryValueEx(GetKey(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof number)
        return false;
    value = number;
    return true;
}

bool RTopLevelConfiguration::GetStringValue(const RMBCString& name, RMBCString& value) const
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (!GetKey() ||
        RegQueryValueEx(GetKey(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // The spare zero byte ends text that was stored without a terminator. The second query is
    // still told the smaller size, so it cannot overwrite that byte.
    std::vector<BYTE> bytes(size + 1, 0);
    if (RegQueryValueEx(GetKey(), name.c_str(), nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS)
        return false;
    // The text ends at its terminator, wherever the stored bytes put it.
    value = RMBCString(reinterpret_cast<const char*>(bytes.data()));
    return true;
}

bool RTopLevelConfiguration::SetLongValue(const RMBCString& name, std::uint32_t value)
{
    const DWORD number = value;
    return GetKey() && RegSetValueEx(GetKey(), name.c_str(), 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&number), sizeof number) == ERROR_SUCCESS;
}

bool RTopLevelConfiguration::SetStringValue(const RMBCString& name, const RMBCString& value)
{
    // REG_SZ data includes its terminator, so 5 bytes of text are stored as 6.
    const auto size = static_cast<DWORD>(value.GetDataLength() + 1);
    return GetKey() && RegSetValueEx(GetKey(), name.c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(value.c_str()), size) == ERROR_SUCCESS;
}
