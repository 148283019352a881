// TConfiguration<T>: one configuration level on top of the level T. It opens
// (creating when missing) the key T::kLevelKey under T's key, answers it as
// the most derived key, and closes it before T's own key goes.
#pragma once

#include "framework/text/RMBCString.h"
#include "platform/system/Registry.h"

template <class T>
class TConfiguration : public T
{
public:
    TConfiguration()
        : m_KeyName(JoinKeyName(T::GetKeyName(), T::kLevelKey)), m_hKey(OpenLevelKey(T::GetKey()))
    {
    }
    ~TConfiguration() override { RegCloseKey(m_hKey); }

    const RMBCString& GetKeyName() const override { return m_KeyName; }
    HKEY GetKey() const override { return m_hKey; }

private:
    static RMBCString JoinKeyName(const RMBCString& parent, const char* level)
    {
        return parent.IsEmpty() ? RMBCString(level) : parent + RMBCString("\\") + RMBCString(level);
    }

    // A level whose key cannot be opened holds none: its reads answer false
    // and its writes store nothing.
    static HKEY OpenLevelKey(HKEY parent)
    {
        HKEY key;
        if (!parent || RegCreateKeyEx(parent, T::kLevelKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0)
            return HKEY();
        return key;
    }

    RMBCString m_KeyName;
    HKEY m_hKey;
};
